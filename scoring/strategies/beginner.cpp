#include "scoring/strategies/beginner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scoring/discard_choice.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/splitmix.h"

namespace scoring {

namespace {

// The seed of one decision, from what the side sees and the strategy's
// seed: the same position gives the same slip, whatever came before it.
class DecisionSeed {
 public:
  explicit DecisionSeed(uint64_t seed) : h_(seed ^ 0x6a09e667f3bcc908ull) {}
  void mix(uint64_t x) {
    h_ ^= x;
    h_ = splitmix(h_);
  }
  // A number in [0, 1) drawn from the seed so far.
  double uniform() {
    uint64_t s = h_;
    return static_cast<double>(splitmix(s) >> 11) * 0x1.0p-53;
  }

 private:
  uint64_t h_;
};

}  // namespace

bool parseBeginnerOptions(const std::string& text, BeginnerOptions& o) {
  return forEachOption(text, [&o](const std::string& key, const char* value) {
    const double v = std::atof(value);
    if (key == "margin")
      o.margin = v;
    else if (key == "top")
      o.top = static_cast<int>(v);
    else if (key == "spread")
      o.spread = v;
    else if (key == "crib")
      o.cribWeight = v;
    else if (key == "looks")
      o.looks = v;
    else if (key == "careless")
      o.careless = v;
    else if (key == "seed")
      o.seed = std::strtoull(value, nullptr, 10);
    else
      return false;
    return true;
  });
}

DiscardChoice BeginnerStrategy::discard(const DiscardView& view) {
  struct Option {
    double value;
    int row;
  };
  Option options[15];
  for (int row = 0; row < 15; ++row) {
    const Split& sp = splitTable[static_cast<size_t>(row)];
    Card kept[4], thrown[2];
    for (int i = 0; i < 4; ++i) kept[i] = view.cards[sp.kept[i] - 1];
    for (int i = 0; i < 2; ++i) thrown[i] = view.cards[sp.discarded[i] - 1];
    double value =
        (1 - options_.looks) * keptExpectation(kept, thrown) + options_.looks * fourPoints(kept);
    if (options_.cribWeight != 0) {
      const double crib = options_.cribWeight * cribExpectation(thrown[0], thrown[1]);
      value += view.ownCrib ? crib : -crib;
    }
    options[row] = Option{value, row};
  }
  // Best first; equal values keep the table's order (an insertion sort: the
  // page's module carries no merge sort for fifteen rows).
  for (int i = 1; i < 15; ++i)
    for (int k = i; k > 0 && options[k].value > options[k - 1].value; --k)
      std::swap(options[k], options[k - 1]);

  // The candidates: the best and those close below it, each weighed down by
  // how far below it is.
  double weight[15];
  double total = 0;
  int candidates = 0;
  const int most = std::max(1, std::min(options_.top, 15));
  while (candidates < most) {
    const double gap = options[0].value - options[candidates].value;
    if (candidates > 0 && gap > options_.margin) break;
    weight[candidates] = options_.spread > 0 ? std::exp(-gap / options_.spread) : 1.0;
    total += weight[candidates++];
  }

  DecisionSeed seed(options_.seed);
  for (const Card& c : view.cards) seed.mix(static_cast<uint64_t>(c.index()));
  seed.mix(static_cast<uint64_t>(view.ownCrib));
  seed.mix(static_cast<uint64_t>(view.ownScore) << 8 | static_cast<uint64_t>(view.opponentScore));
  double draw = seed.uniform() * total;
  int chosen = 0;
  while (chosen + 1 < candidates && draw >= weight[chosen]) draw -= weight[chosen++];

  const Split& sp = splitTable[static_cast<size_t>(options[chosen].row)];
  return DiscardChoice{sp.discarded[0] - 1, sp.discarded[1] - 1};
}

int BeginnerStrategy::play(const PlayView& view) {
  int8_t meld[9];
  const int length = meldOf(view, meld);

  // Whatever pegs at once is seen and taken, the most of it first.
  int best = -1, bestPoints = 0, playable = 0;
  for (int i = 0; i < view.handCount; ++i) {
    const Card c = view.hand[i];
    const int count = view.count + c.value();
    if (count > 31) continue;
    ++playable;
    meld[length] = c.rank;
    const int points = pegPointsOfLast(meld, length + 1, count) + (count == 31 ? 2 : 0);
    if (points > bestPoints) best = i, bestPoints = points;
  }
  if (best >= 0) return best;

  DecisionSeed seed(options_.seed);
  for (const Card& c : view.kept) seed.mix(static_cast<uint64_t>(c.index()));
  seed.mix(static_cast<uint64_t>(view.starter.index()));
  for (int k = 0; k < view.playedCount; ++k)
    seed.mix(static_cast<uint64_t>(view.played[k].index()) * 2 + view.playedByOwn[k]);
  seed.mix(static_cast<uint64_t>(view.handCount));
  const double draw = seed.uniform();
  if (draw < options_.careless) {
    // Any card that can go, without a thought for the reply.
    int pick = static_cast<int>(draw / options_.careless * playable);
    for (int i = 0; i < view.handCount; ++i) {
      if (view.count + view.hand[i].value() > 31) continue;
      if (pick-- == 0) return i;
    }
  }
  // The card that offers the other side least.
  return leastOffered(view);
}

}  // namespace scoring
