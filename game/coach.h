// The coach at the table (--coach, the setting "coach", the options page):
// after each show the page "How that hand went" (the player's discard
// against the best three, the costliest card laid), the review of the game
// at its end, and hints that say why. With the coach off nothing here is
// called and the game is as without it. The browser's module carries a
// coach that is always off (game/coach_off.cpp).
#pragma once

#include <string>

#include "state/game_state.h"

namespace game {

bool coachOn();
// The hint's sentence with the coach on: the expert's way to discard, or
// its card to lay, and why; "" when the coach has nothing to add (the coach
// off, no choice to make).
std::string coachDiscardHint(const GameState& gs);
std::string coachPlayHint(const GameState& gs);
// After the show of a hand that was recorded from its deal: the page, up
// to Continue; the table is left blank.
void showHandCoach(GameState& gs);
// The review of the game just ended, up to Continue; the table is left blank.
void showGameReview(GameState& gs);

}  // namespace game
