// The computer across the table: the game's own rules (game/choices.h) or an
// opponent's strategy, asked through what the side in question knows and
// nothing more. The opponents themselves are the table of state/opponent.h.
#pragma once

#include "scoring/discard_choice.h"
#include "scoring/strategies/strategy.h"
#include "state/game_state.h"

namespace game {

// The window's name for the opponent of gs: "Cribbage", "Cribbage (expert)".
void nameTheWindow(const GameState& gs);

// The strategy of the opponent (the one scoring::makeStrategy gives for its
// name), made at its first use and kept for the program's life: it keeps nothing but caches
// between calls, so every decision depends on the view alone.
scoring::Strategy& strategyOf(Opponent opponent);

// What a side knows at its discard (all six cards as dealt) and at its
// card in the play; positions gets the deck position of each card of
// view.hand.
scoring::DiscardView discardViewOf(const GameState& gs, bool computer);
scoring::PlayView playViewOf(const GameState& gs, bool computer, int (&positions)[4]);

// The two discards of gs's opponent's strategy for the six cards of a side
// (the computer's at deck positions 1 to 6, the player's at 7 to 12), slots
// 1 to 6.
scoring::DiscardSlots strategyDiscards(const GameState& gs, bool computer);

// The card of gs's opponent's strategy for a side in the play (the
// computer's positions 1 to 4, the player's 5 to 8), as a deck position; at
// least one card is playable.
int strategyPlay(const GameState& gs, bool computer);

}  // namespace game
