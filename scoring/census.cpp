#include "scoring/census.h"

#include <cstddef>

#include "scoring/score_core.h"

namespace scoring {

namespace {

int rankValue(int rank) { return rank < 10 ? rank : 10; }

void add(Census& census, int handScore, int cribScore, uint64_t ways) {
  if (handScore < 0 || handScore > kCensusMaxScore || cribScore < 0 ||
      cribScore > kCensusMaxScore) {
    census.outside += ways;
    return;
  }
  census.hand[static_cast<size_t>(handScore)] += ways;
  census.crib[static_cast<size_t>(cribScore)] += ways;
  census.handSum += ways * static_cast<uint64_t>(handScore);
  census.cribSum += ways * static_cast<uint64_t>(cribScore);
  census.counted += ways;
}

// n choose k for n up to 4.
uint64_t choose(int n, int k) {
  if (k < 0 || k > n) return 0;
  static constexpr uint64_t table[5][5] = {
      {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 2, 1, 0, 0}, {1, 3, 3, 1, 0}, {1, 4, 6, 4, 1}};
  return table[n][k];
}

constexpr int kJack = 11;

}  // namespace

Census censusByEnumeration() {
  int rank[53], suit[53], value[53];
  for (int n = 1; n <= 52; ++n) {
    suit[n] = (n - 1) / 13 + 1;
    rank[n] = n - 13 * (suit[n] - 1);
    value[n] = rankValue(rank[n]);
  }
  Census census;
  FiveCards cards;
  for (int a = 1; a <= 49; ++a)
    for (int b = a + 1; b <= 50; ++b)
      for (int c = b + 1; c <= 51; ++c)
        for (int d = c + 1; d <= 52; ++d) {
          const int four[4] = {a, b, c, d};
          for (int i = 0; i < 4; ++i) {
            cards.rank[i] = rank[four[i]];
            cards.suit[i] = suit[four[i]];
            cards.value[i] = value[four[i]];
          }
          for (int s = 1; s <= 52; ++s) {
            if (s == a || s == b || s == c || s == d) continue;
            cards.rank[4] = rank[s];
            cards.suit[4] = suit[s];
            cards.value[4] = value[s];
            add(census, showTotal(cards, false), showTotal(cards, true), 1);
          }
        }
  return census;
}

Census censusByRankClasses() {
  Census census;
  FiveCards cards;
  for (int r1 = 1; r1 <= 13; ++r1)
    for (int r2 = r1; r2 <= 13; ++r2)
      for (int r3 = r2; r3 <= 13; ++r3)
        for (int r4 = r3; r4 <= 13; ++r4) {
          const int ranks[4] = {r1, r2, r3, r4};
          int held[14] = {};  // cards of each rank among the four
          for (int r : ranks) ++held[r];
          uint64_t hands = 1;  // the ways the four can be dealt: a choice of suits for each rank
          bool distinct = true;
          for (int r = 1; r <= 13; ++r) {
            hands *= choose(4, held[r]);
            distinct = distinct && held[r] <= 1;
          }
          // One dealing of the four stands for all: card i in suit i + 1,
          // so that no two cards share a suit and there is no flush.
          for (int i = 0; i < 4; ++i) {
            cards.rank[i] = ranks[i];
            cards.suit[i] = i + 1;
            cards.value[i] = rankValue(ranks[i]);
          }
          const int jacks = held[kJack];
          for (int s = 1; s <= 13; ++s) {
            if (held[s] == 4) continue;  // no card of that rank is left
            // The starter in a suit no card of its rank has, and if it can
            // be, no jack of the four either.
            int starterSuit = 0;
            bool nobs = false;
            for (int pass = 0; pass < 2 && starterSuit == 0; ++pass) {
              for (int t = 1; t <= 4 && starterSuit == 0; ++t) {
                bool taken = false;
                for (int i = 0; i < 4; ++i) {
                  if (cards.suit[i] != t) continue;
                  if (ranks[i] == s || (pass == 0 && ranks[i] == kJack)) taken = true;
                }
                if (!taken) starterSuit = t;
              }
            }
            for (int i = 0; i < 4; ++i)
              nobs = nobs || (ranks[i] == kJack && cards.suit[i] == starterSuit);
            cards.rank[4] = s;
            cards.suit[4] = starterSuit;
            cards.value[4] = rankValue(s);
            // Fifteens, pairs and runs: what the five ranks make in every suit.
            const int byRanks = showTotal(cards, true) - (nobs ? 1 : 0);

            const uint64_t all = hands * static_cast<uint64_t>(4 - held[s]);
            // A flush of the four is one suit for four different ranks: four
            // ways, with three starters in other suits, and one in the same
            // suit unless the four hold its rank.
            const uint64_t flushFour = distinct ? 12 : 0;
            const uint64_t flushFive = distinct && held[s] == 0 ? 4 : 0;
            // His nobs: a jack of the four in the starter's suit. Summed over
            // the suits of the jacks and of the starter's rank in the four.
            uint64_t nobsWays = 0;
            if (jacks > 0 && s != kJack) {
              nobsWays = hands / (choose(4, jacks) * choose(4, held[s])) * 4 *
                         choose(3, jacks - 1) * choose(3, held[s]);
            }
            // In a flush of five a lone jack is in the starter's suit; in a
            // flush of four it never is.
            const uint64_t fiveWithNobs = jacks == 1 ? flushFive : 0;
            const uint64_t fiveAlone = flushFive - fiveWithNobs;
            const uint64_t nobsAlone = nobsWays - fiveWithNobs;
            const uint64_t plain = all - flushFour - flushFive - nobsAlone;
            add(census, byRanks + 6, byRanks + 6, fiveWithNobs);
            add(census, byRanks + 5, byRanks + 5, fiveAlone);
            add(census, byRanks + 4, byRanks, flushFour);  // a crib counts no flush of four
            add(census, byRanks + 1, byRanks + 1, nobsAlone);
            add(census, byRanks, byRanks, plain);
          }
        }
  return census;
}

}  // namespace scoring
