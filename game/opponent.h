// The computer across the table: the game's own rules (game/choices.h) or the
// expert, asked through what the side in question knows and nothing more.
#pragma once

#include "scoring/discard_choice.h"
#include "state/game_state.h"

namespace game {

// The window's name for the opponent: "Cribbage", or "Cribbage (expert)".
void nameTheWindow(const GameState& gs);

// The expert's two discards for the six cards of a side (the computer's at
// deck positions 1 to 6, the player's at 7 to 12), slots 1 to 6.
scoring::DiscardSlots expertDiscards(const GameState& gs, bool computer);

// The expert's card for a side in the play (the computer's positions 1 to 4,
// the player's 5 to 8), as a deck position; at least one card is playable.
int expertPlay(const GameState& gs, bool computer);

}  // namespace game
