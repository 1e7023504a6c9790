// The chance to win from every board position, and the per-hand point
// distributions it was computed from (measured in the arena, see
// win-table-tool). Scores are 0 to 120; the dealer is the side whose crib
// the coming hand is.
#pragma once

namespace scoring {

// Largest points one count or one side's pegging can bring in this model.
constexpr int maxHandPoints = 30;
constexpr int maxPegPoints = 40;

struct HandDistributions {
  double heels;                                // chance of a jack as starter
  double pegging[maxPegPoints][maxPegPoints];  // [dealer][pone] points in the play
  double poneHand[maxHandPoints];
  double dealerHand[maxHandPoints];
  double crib[maxHandPoints];
};

// The chance that the dealer of the coming hand wins the game, with the
// scores as the hand begins, by dynamic programming over the distributions:
// his heels, the play (a side that pegs out wins; both at once is even),
// the other side's hand, the dealer's hand, the crib.
void computeWinTable(const HandDistributions& d, double (*table)[121]);

// From the shipped table. False when no table is shipped.
bool winTableShipped();
const HandDistributions& shippedDistributions();
// The chance that the side with myScore wins, the coming hand being its
// crib (iDeal) or the other side's. A score of 121 has won.
double winChance(int myScore, int opponentScore, bool iDeal);

// For the endgame: after the play, with the dealer at d and the other side
// at p, the chance the dealer wins
//   afterPoneHand(p, d): once the other side has counted its hand,
//   afterDealerHand(p, d): once the dealer has counted its hand too
// (both scores below 121; the crib and the later hands to come).
double afterPoneHand(int p, int d);
double afterDealerHand(int p, int d);

}  // namespace scoring
