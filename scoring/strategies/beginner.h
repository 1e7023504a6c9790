// The beginner: a gentle opponent that plays as a new player does. It
// keeps a good four, though often not the best one, and gives the crib no
// thought (whoever's it is); in the play it takes every point in plain
// sight, the most of them, but when no card pegs it lays a card at random
// as often as not, without a thought for what it offers the other side.
// Its slips come from a generator seeded by what it sees and by the
// strategy's own seed, so the same cards bring the same choices.
#pragma once

#include <cstdint>
#include <string>

#include "scoring/strategies/strategy.h"

namespace scoring {

struct BeginnerOptions {
  // The discards: the splits whose kept four are worth on average within
  // margin points of the best, at most `top` of them, are the candidates.
  // One further below the best by g points is weighed exp(-g / spread);
  // with spread 0 every candidate is as likely as another.
  double margin = 4.0;
  int top = 8;
  double spread = 0.0;
  // How much the kept four's points as they stand, before the starter,
  // count against their mean over the starters (0: the mean alone, 1: the
  // points as they stand alone).
  double looks = 0.0;
  // How much the crib counts in a split's value (1: the expected crib of
  // the two thrown, added in one's own crib and taken away in the other's;
  // 0: a new player's, who keeps the best four and thinks no further).
  double cribWeight = 0.0;
  // The play: how often, when no card pegs, a card is laid at random
  // rather than the one that offers the other side least.
  double careless = 0.5;
  // Mixed into every decision's seed: another seed, another beginner.
  uint64_t seed = 0;
};

// Options from text, "margin=3,careless=0.25" (for trying variants in the
// arena); false on a name it does not know.
bool parseBeginnerOptions(const std::string& text, BeginnerOptions& options);

class BeginnerStrategy : public Strategy {
 public:
  explicit BeginnerStrategy(const BeginnerOptions& options = {}) : options_(options) {}
  const char* name() const override { return "beginner"; }
  DiscardChoice discard(const DiscardView& view) override;
  int play(const PlayView& view) override;

 private:
  BeginnerOptions options_;
};

}  // namespace scoring
