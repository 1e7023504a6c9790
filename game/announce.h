// The scores of the play and the show, announced on the message line and
// pegged: thin layers over the pure scoring core.
#pragma once

#include "state/game_state.h"

namespace game {

// Counts the five cards of gs.countPositions aloud; total in gs.pegPoints.
void countHand(GameState& gs);
// Scores the card just laid in the play and pegs it for the side to move.
void scorePegging(GameState& gs);
// The "Current Meld" display.
void showCurrentMeld(const GameState& gs);

}  // namespace game
