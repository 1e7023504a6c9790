// DISPLAY: one playing card drawn face up at (cardX, cardY) for the deck
// position cardIndex.
#pragma once

#include "state/game_state.h"

namespace board {

void drawCardFace(const game::GameState& gs);
// Back to no suit, as at start-up (a card with a suit outside 1 to 4 keeps
// the previous card's).
void forgetSuit();

}  // namespace board
