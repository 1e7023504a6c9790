/*
 * Gives two values for four kept cards: a fitted estimate of the play, summed from table terms,
 * and the chance to win the game near its end. The chance follows a hand in scoring order, from
 * heels through pegging to the show, weighing each outcome by the shipped distributions. Results
 * are remembered per hand value and jack starter for one pair of scores and one crib owner.
 */
#include "scoring/strategies/play_estimate.h"

#include <algorithm>
#include <cmath>

#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/win_table.h"

namespace scoring {

namespace {
#include "scoring/strategies/data/play_estimate.inc"

double meanCrib() {
  const HandDistributions& d = shippedDistributions();
  double m = 0;
  for (int c = 0; c < maxHandPoints; ++c) m += c * d.crib[c];
  return m;
}
}  // namespace

double playEstimate(const Card kept[4], bool ownCrib) {
  const int role = ownCrib ? 0 : 1;
  const int ranks[4] = {kept[0].rank, kept[1].rank, kept[2].rank, kept[3].rank};
  // This table is in hundredths, the other terms are not.
  double v = kKeptTerm[role][keptRanksIndex(ranks)] / 100.0;
  for (int i = 0; i < 4; ++i) {
    v += kRankTerm[role][kept[i].rank - 1];
  }
  // Each of the six pairs may earn several terms. 5, 5, 10, J gives one pair, four fifteens and
  // one neighbour; king and ace are not neighbours.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) {
      const Card a = kept[i], b = kept[j];
      if (a.rank == b.rank) v += kPairTerm[role];
      if (a.value() + b.value() == 15) v += kFifteenTerm[role];
      if (a.rank - b.rank == 1 || b.rank - a.rank == 1) v += kNeighbourTerm[role];
    }
  return v;
}

EndgameChances::EndgameChances(int myScore, int opponentScore, bool ownCrib)
    : my_(myScore), opp_(opponentScore), ownCrib_(ownCrib) {
  // Chances are never negative, so -1 marks an entry not yet computed.
  for (auto& row : memo_)
    for (double& m : row) m = -1;
}

double EndgameChances::chance(int h, bool jack) {
  // The crib shift can push h below zero, so it is clamped before it indexes the memo.
  h = std::clamp(h, 0, 63);
  double& m = memo_[jack][h];
  if (m >= 0) return m;
  const HandDistributions& dist = shippedDistributions();
  int d = ownCrib_ ? my_ : opp_;
  const int p = ownCrib_ ? opp_ : my_;
  // A jack pays the dealer before the play: from 119 that already wins.
  if (jack) d += 2;
  double dealerWins = 0;
  if (d >= gameHole) {
    dealerWins = 1;
  } else {
    for (int x = 0; x < maxPegPoints; ++x)
      for (int y = 0; y < maxPegPoints; ++y) {
        const double pxy = dist.pegging[x][y];
        if (pxy == 0) continue;
        const int d1 = d + x, p1 = p + y;
        const bool dealerOut = d1 >= gameHole, poneOut = p1 >= gameHole;
        if (dealerOut || poneOut) {
          // The distribution does not tell who got there first, so the win is split evenly.
          dealerWins += pxy * (dealerOut && poneOut ? 0.5 : dealerOut ? 1.0 : 0.0);
          continue;
        }
        if (ownCrib_) {
          // The other side counts first, then my hand of h, then the crib.
          double w = 0;
          for (int hp = 0; hp < maxHandPoints; ++hp) {
            const double php = dist.poneHand[hp];
            // Skipped outcomes where the other side goes out count as zero for the dealer.
            if (php == 0 || p1 + hp >= gameHole) continue;
            w += php * (d1 + h >= gameHole ? 1.0 : afterDealerHand(p1 + hp, d1 + h));
          }
          dealerWins += pxy * w;
        } else {
          dealerWins += pxy * (p1 + h >= gameHole ? 0.0 : afterPoneHand(p1 + h, d1));
        }
      }
  }
  // The sum is the dealer's chance; the other side's is what remains.
  m = ownCrib_ ? dealerWins : 1 - dealerWins;
  return m;
}

double endgameSplitChance(const Card kept[4], uint64_t dealt, double crib, bool ownCrib,
                          int myScore, int opponentScore) {
  // The chances depend on the scores and the crib only: kept for the
  // fifteen splits of a hand.
  static thread_local EndgameChances cache(0, 0, false);
  static thread_local int key = -1;
  // Distinct for scores below 128: 100 to 90 with the crib gives 25781.
  const int k = (myScore * 128 + opponentScore) * 2 + ownCrib;
  if (key != k) {
    cache = EndgameChances(myScore, opponentScore, ownCrib);
    key = k;
  }
  static const double mean = meanCrib();
  // In one's own crib, its surplus over the mean is counted as hand points: 1.4 above adds 1.
  // Otherwise the crib leaves the chance unchanged.
  const int shift = ownCrib ? static_cast<int>(std::lround(crib - mean)) : 0;
  FiveCards f = fiveOf(kept, Card{1, 1});
  double total = 0;
  int n = 0;
  for (int i = 0; i < 52; ++i) {
    if (dealt >> i & 1) continue;
    const Card s = Card::fromIndex(i);
    f.rank[4] = s.rank;
    f.suit[4] = s.suit;
    f.value[4] = s.value();
    total += cache.chance(showTotal(f, false) + shift, s.rank == 11);
    ++n;
  }
  return total / n;
}

}  // namespace scoring
