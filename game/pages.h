// The companion's pages in the window: the statistics of the games recorded
// and the options kept (opponent, pace, sound). Offered only when records
// are kept (game/companion.h).
#pragma once

#include "state/game_state.h"
#include "ui/buttons.h"

namespace game {

// The buttons beside Yes and No: Statistics (S) on the title and at the end
// of a game, Options (O) on the title.
inline constexpr ui::ExtraButton kStatisticsButton{28, "S", "tatistics "};
inline constexpr ui::ExtraButton kOptionsButton{44, "O", "ptions "};
// With the coach on, at the end of a game: the game's review (G).
inline constexpr ui::ExtraButton kReviewButton{44, "G", "ame review "};

// Each page takes the card table (the board stays), waits for Continue and
// leaves the table blank for the caller to draw again.
void showStatisticsPage(GameState& gs);
void showOptionsPage(GameState& gs);
// The sound key: on becomes off and off on, kept in the settings.
void switchSound();
// Puts the settings in force into the game: the pace, the sound, and the
// opponent of the next game.
void applySettings(GameState& gs);

}  // namespace game
