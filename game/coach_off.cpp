// The coach switched off: the browser's module carries none of the review.
#include "game/coach.h"

namespace game {

bool coachOn() { return false; }
std::string coachDiscardHint(const GameState&) { return ""; }
std::string coachPlayHint(const GameState&) { return ""; }
void showHandCoach(GameState&) {}
void showGameReview(GameState&) {}

}  // namespace game
