// The cards on the table in words (ui/narration.h), told by the game as it
// draws them: the player's hand, the starter, the current count and the
// hand counted at the show. Only words: nothing here waits.
#pragma once

#include <string>

#include "state/game_state.h"
#include "ui/narration.h"

namespace narration {

// Hands an event to the host of the run (game::Host::narrate): the
// narration's listener in every game.
void tellHost(const Event& event);
// The player's cards still in the hand: six at the discards, four in the
// play, each the press of its slot.
[[gnu::noinline]] void tellHand(const game::GameState& gs);
// The starter once it is turned (shown), or none.
[[gnu::noinline]] void tellStarter(const game::GameState& gs, bool shown);
// The cards of the current count with the count.
[[gnu::noinline]] void tellCount(const game::GameState& gs);
// The hand, the starter (shown: and the count) of a table drawn afresh.
void tellTable(const game::GameState& gs, bool starterShown);
// The four cards at deck positions first to first + 3 and the starter,
// being counted at the show; first 0: none.
[[gnu::noinline]] void tellShow(const game::GameState& gs, int first);

}  // namespace narration
