// DISPLAY: one playing card drawn face up at (cardX, cardY) for the deck
// position cardIndex.
#pragma once

#include "game/game_state.h"

namespace board {

void drawCardFace(const game::GameState& gs);

}  // namespace board
