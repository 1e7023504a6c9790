// Exact expectations of the show over the unseen starters, and the crib's
// expected value for two cards thrown into it.
#pragma once

#include "scoring/score_core.h"
#include "scoring/strategies/strategy.h"

namespace scoring {

inline FiveCards fiveOf(const Card* four, Card fifth) {
  FiveCards f{};
  for (int i = 0; i < 4; ++i) {
    f.rank[i] = four[i].rank;
    f.suit[i] = four[i].suit;
    f.value[i] = four[i].value();
  }
  f.rank[4] = fifth.rank;
  f.suit[4] = fifth.suit;
  f.value[4] = fifth.value();
  return f;
}

// The points of four cards at the show with each of the 52 cards as starter
// added up over the starters whose bit in `excluded` (bit = Card::index) is
// clear; returns the sum and sets starters to how many were counted.
int showSumOverStarters(const Card kept[4], uint64_t excluded, int& starters);

// The mean points of the kept four over the 46 starters the six dealt cards
// leave unseen.
double keptExpectation(const Card kept[4], const Card discards[2]);

// How likely a side is to throw two cards of ranks a and b (1 to 13) per
// pair of cards, relative to the other pairs: the discards of a player who
// keeps the four with the best expected show. Shipped with the crib table.
double discardWeight(int rankA, int rankB);

// The expected points of a crib holding a and b, over the other side's
// discards (weighted by discardWeight) and the starter. From the shipped
// table, by ranks and whether the two share a suit.
double cribExpectation(Card a, Card b);

// The same with the other side's two cards weighed by what the player that
// keeps the best expected show and crib throws: into the crib of the side
// that throws a and b (ownCrib) or into its own.
double cribExpectationByOwner(Card a, Card b, bool ownCrib);

// The same by enumeration: every pair of the other 50 cards as the other
// side's discards, every one of the remaining 48 as starter. weight is
// indexed [rankA - 1][rankB - 1]; nullptr weighs every pair the same.
double enumerateCribExpectation(Card a, Card b, const double (*weight)[13]);

// What four cards score by themselves, no starter: fifteens, pairs, runs,
// a flush of four (scoring::fourCardPoints, the classic split's count).
int fourPoints(const Card* four);

// How much likelier the four cards a player keeps are to score h points by
// themselves than four of its six at random (shipped with the crib table).
double keptLikelihood(int h);

// Four ranks kept, whatever their order: 0 to keptRanksCount - 1.
constexpr int keptRanksCount = 1820;
int keptRanksIndex(const int ranks[4]);

// How much likelier a player who keeps the four with the best expected
// show and crib (its own crib: dealer) is to keep four of these ranks than
// four of its six at random (shipped with the crib table).
double keptRanksLikelihood(const int ranks[4], bool dealer);

}  // namespace scoring
