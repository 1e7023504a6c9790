// The cards on the table in words (ui/narration.h), told by the game as it
// draws them: the player's hand, the starter, the current count and the
// hand counted at the show. Only words: nothing here waits.
#pragma once

#include "state/game_state.h"

namespace narration {

// The name of the card at a deck position.
std::string cardAt(const game::GameState& gs, int position);
// The player's cards still in the hand: six at the discards, four in the
// play, each the press of its slot.
void tellHand(const game::GameState& gs);
// The starter once it is turned (shown), or none.
void tellStarter(const game::GameState& gs, bool shown);
// The cards of the current count with the count.
void tellCount(const game::GameState& gs);
// The four cards at deck positions first to first + 3 and the starter,
// being counted at the show; first 0: none.
void tellShow(const game::GameState& gs, int first);

}  // namespace narration
