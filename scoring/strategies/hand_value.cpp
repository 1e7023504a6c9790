/*
 * Values a holding in two ways: by counting the show over the starters still possible, and by
 * reading shipped tables by rank. In the counts a card is a bit of a 64-bit mask, and a five-card
 * hand is filled once, with just its last slot rewritten for each starter. Ranks run from 1, so
 * lookups subtract one.
 */
#include "scoring/strategies/hand_value.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "scoring/discard_choice.h"

namespace scoring {

namespace {
#include "scoring/strategies/data/crib_table.inc"
}  // namespace

int showSumOverStarters(const Card kept[4], uint64_t excluded, int& starters) {
  // The fifth card is a placeholder; the loop overwrites rank, suit and value together before each
  // count.
  FiveCards f = fiveOf(kept, Card{1, 1});
  int sum = 0;
  starters = 0;
  for (int i = 0; i < 52; ++i) {
    if (excluded >> i & 1) continue;
    const Card s = Card::fromIndex(i);
    f.rank[4] = s.rank;
    f.suit[4] = s.suit;
    f.value[4] = s.value();
    sum += showTotal(f, false);
    ++starters;
  }
  return sum;
}

double keptExpectation(const Card kept[4], const Card discards[2]) {
  uint64_t excluded = 0;
  for (int i = 0; i < 4; ++i) excluded |= 1ull << kept[i].index();
  for (int i = 0; i < 2; ++i) excluded |= 1ull << discards[i].index();
  int n = 0;
  const int sum = showSumOverStarters(kept, excluded, n);
  // Six different cards leave n at 46.
  return static_cast<double>(sum) / n;
}

int fourPoints(const Card* c) {
  int rank[4], suit[4], value[4];
  for (int i = 0; i < 4; ++i) {
    rank[i] = c[i].rank;
    suit[i] = c[i].suit;
    value[i] = c[i].value();
  }
  return fourCardPoints(rank, suit, value);
}

double keptLikelihood(int h) { return kKeptLikelihood[std::clamp(h, 0, 31)]; }

int keptRanksIndex(const int ranks[4]) {
  int r[4] = {ranks[0], ranks[1], ranks[2], ranks[3]};
  std::sort(r, r + 4);
  // Four ranks with repeats are four different numbers r[i] - 1 + i of 0
  // to 15, numbered by the combinatorial number system.
  constexpr int choose[4][17] = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
      {0, 0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78, 91, 105, 120},
      {0, 0, 0, 1, 4, 10, 20, 35, 56, 84, 120, 165, 220, 286, 364, 455, 560},
      {0, 0, 0, 0, 1, 5, 15, 35, 70, 126, 210, 330, 495, 715, 1001, 1365, 1820},
  };
  // Sorting first makes the order of the ranks irrelevant. Four aces become 0, 1, 2, 3 and give 0;
  // four kings become 12, 13, 14, 15 and give 12 + 78 + 364 + 1365 = 1819, the last index.
  int index = 0;
  for (int i = 0; i < 4; ++i) index += choose[i][r[i] - 1 + i];
  return index;
}

double keptRanksLikelihood(const int ranks[4], bool dealer) {
  // The table holds logarithms in sixteenths: an entry of 16 means a factor of e.
  return std::exp(kKeptRanksLogLikelihood[dealer ? 0 : 1][keptRanksIndex(ranks)] / 16.0);
}

double discardWeight(int rankA, int rankB) { return kDiscardWeight[rankA - 1][rankB - 1]; }

double cribExpectation(Card a, Card b) {
  int lo = a.rank, hi = b.rank;
  if (lo > hi) std::swap(lo, hi);
  return kCribValue[lo - 1][hi - 1][a.suit == b.suit ? 1 : 0];
}

double cribExpectationByOwner(Card a, Card b, bool ownCrib) {
  int lo = a.rank, hi = b.rank;
  if (lo > hi) std::swap(lo, hi);
  // Here index 1 is the dealer's side, the reverse of the role index in keptRanksLikelihood.
  return kCribValueByOwner[ownCrib ? 1 : 0][lo - 1][hi - 1][a.suit == b.suit ? 1 : 0];
}

double enumerateCribExpectation(Card a, Card b, const double (*weight)[13]) {
  const uint64_t used = (1ull << a.index()) | (1ull << b.index());
  Card four[4] = {a, b, {}, {}};
  double total = 0, weights = 0;
  for (int i = 0; i < 52; ++i) {
    if (used >> i & 1) continue;
    for (int j = i + 1; j < 52; ++j) {
      if (used >> j & 1) continue;
      four[2] = Card::fromIndex(i);
      four[3] = Card::fromIndex(j);
      // Each pair is met once, in index order, so a weight table has to hold the same value for
      // both orders of two ranks.
      const double w = weight ? weight[four[2].rank - 1][four[3].rank - 1] : 1.0;
      if (w <= 0) continue;
      FiveCards f = fiveOf(four, Card{1, 1});
      int sum = 0;
      for (int s = 0; s < 52; ++s) {
        if (s == i || s == j || (used >> s & 1)) continue;
        const Card c = Card::fromIndex(s);
        f.rank[4] = c.rank;
        f.suit[4] = c.suit;
        f.value[4] = c.value();
        sum += showTotal(f, true);
      }
      total += w * sum / 48.0;
      weights += w;
    }
  }
  // Needs at least one pair of positive weight, or this divides zero by zero.
  return total / weights;
}

}  // namespace scoring
