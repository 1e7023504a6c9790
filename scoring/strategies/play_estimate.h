// Estimates behind the expert's discards: what four kept cards are worth in
// the play, and, near the end of the game, the chance to win with a hand
// that will count a given number of points.
#pragma once

#include <cstdint>

#include "scoring/strategies/strategy.h"

namespace scoring {

// The expected pegging difference (own points less the other side's) the
// kept four bring to the play, relative to an average four; ownCrib: the
// side deals (the other side leads).
double playEstimate(const Card kept[4], bool ownCrib);

// The chance to win of a side with myScore against opponentScore at the
// start of a hand, as a function of what its hand will count (crib shift
// included, so an index may pass 29) and of whether the starter is a jack.
class EndgameChances {
 public:
  EndgameChances(int myScore, int opponentScore, bool ownCrib);
  double chance(int handPoints, bool jackStarter);

 private:
  int my_, opp_;
  bool ownCrib_;
  double memo_[2][64] = {};
};

// The expert's value of a split near the end: the mean chance to win over
// the starters not dealt (bits of `dealt`), the expected crib of the two
// thrown shifting the total of its own crib.
double endgameSplitChance(const Card kept[4], uint64_t dealt, double crib, bool ownCrib,
                          int myScore, int opponentScore);

}  // namespace scoring
