#include "scoring/strategies/win_table.h"

#include <vector>

namespace scoring {

namespace {
#include "scoring/strategies/data/win_table.inc"

// Tables over (other side's score, dealer's score) after the pone's hand
// (B) and after the dealer's hand (A), given f, the chance that the dealer
// of a hand wins from its start.
struct Stages {
  std::vector<double> a, b;  // [p * 121 + d]
};

double cribStage(const HandDistributions& dist, const double (*f)[121], int p, int d) {
  double win = 0;
  for (int c = 0; c < maxHandPoints; ++c) {
    const double pc = dist.crib[c];
    if (pc == 0) continue;
    win += pc * (d + c >= 121 ? 1.0 : 1.0 - f[p][d + c]);
  }
  return win;
}

double dealerStage(const HandDistributions& dist, const std::vector<double>& a, int p, int d) {
  double win = 0;
  for (int h = 0; h < maxHandPoints; ++h) {
    const double ph = dist.dealerHand[h];
    if (ph == 0) continue;
    win += ph * (d + h >= 121 ? 1.0 : a[p * 121 + d + h]);
  }
  return win;
}

// After the play at (d, p): the pone's hand, then the rest.
double poneStage(const HandDistributions& dist, const std::vector<double>& b, int d, int p) {
  double win = 0;
  for (int h = 0; h < maxHandPoints; ++h) {
    const double ph = dist.poneHand[h];
    if (ph == 0) continue;
    if (p + h < 121) win += ph * b[(p + h) * 121 + d];
  }
  return win;
}

double handStart(const HandDistributions& dist, const std::vector<double>& g, int d, int p) {
  double total = 0;
  for (int heels = 0; heels < 2; ++heels) {
    const double ph = heels ? dist.heels : 1 - dist.heels;
    const int d0 = d + 2 * heels;
    if (d0 >= 121) {
      total += ph;
      continue;
    }
    double win = 0;
    for (int x = 0; x < maxPegPoints; ++x)
      for (int y = 0; y < maxPegPoints; ++y) {
        const double pxy = dist.pegging[x][y];
        if (pxy == 0) continue;
        const bool dealerOut = d0 + x >= 121, poneOut = p + y >= 121;
        if (dealerOut && poneOut)
          win += 0.5 * pxy;
        else if (dealerOut)
          win += pxy;
        else if (!poneOut)
          win += pxy * g[(d0 + x) * 121 + p + y];
      }
    total += ph * win;
  }
  return total;
}

Stages buildStages() {
  Stages s;
  s.a.assign(121 * 121, 0.0);
  s.b.assign(121 * 121, 0.0);
  if (!winTableShipped()) return s;
  double f[121][121];
  for (int d = 0; d < 121; ++d)
    for (int p = 0; p < 121; ++p) f[d][p] = kWinTable[d][p] / 65535.0;
  const HandDistributions& dist = shippedDistributions();
  // A reads f; B reads A at the same or higher dealer scores.
  for (int p = 0; p < 121; ++p)
    for (int d = 0; d < 121; ++d) s.a[p * 121 + d] = cribStage(dist, f, p, d);
  for (int p = 0; p < 121; ++p)
    for (int d = 0; d < 121; ++d) s.b[p * 121 + d] = dealerStage(dist, s.a, p, d);
  return s;
}

// Built on first use (by one thread; the others wait for it). The search
// reads it at every end of the play, so the check after that is only a
// flag.
const Stages& stages() {
  static const Stages s = buildStages();
  return s;
}

}  // namespace

void computeWinTable(const HandDistributions& dist, double (*f)[121]) {
  std::vector<double> a(121 * 121, 0.0), b(121 * 121, 0.0), g(121 * 121, 0.0);
  // Every hand brings at least one point in the play, so f at a sum of the
  // scores needs only larger sums; the stages after the play need f and
  // each other at the same sum or larger. Walk the sums downwards.
  for (int sum = 240; sum >= 0; --sum) {
    for (int d = 0; d < 121; ++d) {
      const int p = sum - d;
      if (p < 0 || p > 120) continue;
      f[d][p] = handStart(dist, g, d, p);
    }
    for (int d = 0; d < 121; ++d) {
      const int p = sum - d;
      if (p < 0 || p > 120) continue;
      a[p * 121 + d] = cribStage(dist, f, p, d);
    }
    for (int d = 0; d < 121; ++d) {
      const int p = sum - d;
      if (p < 0 || p > 120) continue;
      b[p * 121 + d] = dealerStage(dist, a, p, d);
    }
    for (int d = 0; d < 121; ++d) {
      const int p = sum - d;
      if (p < 0 || p > 120) continue;
      g[d * 121 + p] = poneStage(dist, b, d, p);
    }
  }
}

bool winTableShipped() { return kWinTableShipped; }

const HandDistributions& shippedDistributions() { return kDistributions; }

double winChance(int myScore, int opponentScore, bool iDeal) {
  if (myScore >= 121) return 1;
  if (opponentScore >= 121) return 0;
  if (iDeal) return kWinTable[myScore][opponentScore] / 65535.0;
  return 1 - kWinTable[opponentScore][myScore] / 65535.0;
}

double afterPoneHand(int p, int d) { return stages().b[p * 121 + d]; }
double afterDealerHand(int p, int d) { return stages().a[p * 121 + d]; }

}  // namespace scoring
