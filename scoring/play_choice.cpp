#include "scoring/play_choice.h"

#include <utility>

#include "scoring/score_core.h"

namespace scoring {

namespace {

// True when rank together with the k - 1 ranks before it are k consecutive
// ranks in some order.
bool completesRun(int rank, const int* lastRanks, int k) {
  int s[7];
  s[0] = rank;
  for (int i = 1; i < k; ++i) s[i] = lastRanks[i - 1];
  for (int i = 1; i < k; ++i)
    for (int j = i; j > 0 && s[j] < s[j - 1]; --j) std::swap(s[j], s[j - 1]);
  for (int i = 1; i < k; ++i)
    if (s[i] != s[i - 1] + 1) return false;
  return true;
}

}  // namespace

int choosePlayIndex(const int* candidateRanks, const int* candidateValues, int count,
                    const int* meldRanks, int meldLength, int meldCount) {
  if (meldLength <= 0) {  // leading: anything but a five
    for (int i = 0; i < count; ++i)
      if (candidateRanks[i] != 5) return i;
    return 0;
  }
  for (int k = 7; k >= 3; --k) {
    if (meldLength < k - 1) continue;
    const int* lastRanks = meldRanks + meldLength - (k - 1);
    for (int i = 0; i < count; ++i)
      if (completesRun(candidateRanks[i], lastRanks, k)) return i;
  }
  for (int i = 0; i < count; ++i)
    if (candidateValues[i] + meldCount == 15) return i;
  const int lastRank = meldRanks[meldLength - 1];
  for (int i = 0; i < count; ++i)
    if (candidateRanks[i] == lastRank) return i;
  return 0;
}

int choosePlay(const game::GameState& gs, int count) {
  if (count < 1) count = 1;
  if (count > 4) count = 4;
  int ranks[4], values[4];
  for (int i = 0; i < count; ++i) {
    const int p = gs.legalPlays[i + 1];
    ranks[i] = gs.cardRank[p];
    values[i] = gs.cardValue[p];
  }
  int meld[8];
  const int length = currentMeldRanks(gs, meld);
  return gs.legalPlays[1 + choosePlayIndex(ranks, values, count, meld, length, gs.meldCount)];
}

int legalPlayCount(const game::GameState& gs) {
  // The list holds one side's positions: 1 to 4 or 5 to 8.
  const int last = gs.legalPlays[1] >= 5 ? 8 : 4;
  int count = 0;
  int previous = last - 4;
  for (int i = 1; i <= 4; ++i) {
    const int p = gs.legalPlays[i];
    if (p <= previous || p > last || gs.cardNumber[p] == game::emptySlot ||
        gs.cardValue[p] + gs.meldCount > 31)
      break;
    previous = p;
    ++count;
  }
  return count;
}

int chooseComputerPlay(const game::GameState& gs) { return choosePlay(gs, legalPlayCount(gs)); }

}  // namespace scoring
