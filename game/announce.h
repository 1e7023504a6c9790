// The scores of the play and the show, announced on the message line and
// pegged: thin layers over the pure scoring core.
#pragma once

#include "state/game_state.h"

namespace game {

// Counts the five cards of gs.countPositions aloud; total in gs.pegPoints.
void countHand(GameState& gs);
// The player's own count of the hand or crib about to be shown, typed on the
// message line: digits (0 to 29), Backspace to take one back, Enter to give
// it. Enter with no digit gives nothing and the prompt waits on. Nineteen,
// the table's word for a hand of nothing, is taken as 0.
int askPlayersCount(GameState& gs);
// What the player's count came to, on the row above the message line: right,
// short (and with muggins the computer's claim) or over and corrected.
void tellPlayersCount(int claimed, int counted, bool muggins);
// Scores the card just laid in the play and pegs it for the side to move.
void scorePegging(GameState& gs);
// The "Current Meld" display.
void showCurrentMeld(const GameState& gs);

}  // namespace game
