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

}  // namespace scoring
