// The game's own computer behind the strategy interface, and the yardstick:
// the standard expected-value player.
#pragma once

#include "scoring/strategies/strategy.h"

namespace scoring {

// The game's discard and play rules, applied to the cards in the order the
// view holds them (the game holds the computer's six dealt cards sorted by
// rank and its four kept cards by rank, then suit).
class ClassicStrategy : public Strategy {
 public:
  const char* name() const override { return "classic"; }
  DiscardChoice discard(const DiscardView& view) override;
  int play(const PlayView& view) override;
};

// Discards: the split with the best exact expectation of the kept four over
// the 46 starters, plus the crib table's value of the two thrown (minus it
// for the other side's crib). Play: the card with the most points now less
// the other side's expected best reply over the cards it can hold.
class YardstickStrategy : public Strategy {
 public:
  const char* name() const override { return "yardstick"; }
  DiscardChoice discard(const DiscardView& view) override;
  int play(const PlayView& view) override;
};

// The yardstick's card laid: what it pegs less what the other side's best
// reply is expected to peg back, the most of it.
int leastOffered(const PlayView& view);

// The ranks of the current meld of a view, the count's sequence; returns
// its length.
int meldOf(const PlayView& view, int8_t* ranks);

// The unseen cards of a view: not in the side's own kept four or discards,
// not the starter, not laid by the other side. Bit i is Card::index i.
uint64_t unseenCards(const PlayView& view);

// How many cards the other side still holds.
int opponentCardsLeft(const PlayView& view);

}  // namespace scoring
