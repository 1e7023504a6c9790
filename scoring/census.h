// The census of the show: how many of the 12,994,800 four-card hands with a
// starter from the rest of the pack score each total, by the rules of a
// hand and by those of the crib, with the show count of score_core.h.
#pragma once

#include <array>
#include <cstdint>

namespace scoring {

constexpr int kCensusMaxScore = 29;

struct Census {
  std::array<uint64_t, kCensusMaxScore + 1> hand{};  // cases scoring each total as a hand
  std::array<uint64_t, kCensusMaxScore + 1> crib{};  // and as a crib
  uint64_t handSum = 0, cribSum = 0;                 // the totals of all the scores
  uint64_t counted = 0;                              // cases counted (12,994,800)
  uint64_t outside = 0;  // cases with a total beyond 0 to 29: a fault of the count

  bool operator==(const Census&) const = default;
};

// Every case card by card: each four of the 52 cards with each of the 48
// starters left, counted twice.
Census censusByEnumeration();

// The same figures by rank classes: the 1,820 multisets of four ranks by the
// 13 ranks of the starter, each counted once for its ranks (fifteens, pairs,
// runs) with the number of ways its suits can fall, split by what the suits
// add (a flush of four or five, his nobs).
Census censusByRankClasses();

}  // namespace scoring
