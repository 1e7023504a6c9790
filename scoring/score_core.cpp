#include "scoring/score_core.h"

#include <utility>

namespace scoring {

namespace {

struct CombinationInfo {
  int8_t points;
  const char* text;
};

// Indexed by Combination.
constexpr CombinationInfo showTable[] = {
    {2, "Fifteen for"},
    {5, "Five of the same suit for"},
    {4, "Four of the same suit for"},
    {12, "Four of a kind for"},
    {6, "Three of a kind for"},
    {2, "A pair for"},
    {1, "One for his heels makes"},
    {5, "A run of 5 for"},
    {4, "A run of 4 for"},
    {3, "A run of 3 for"},
};

// Indexed by PegCombination.
constexpr CombinationInfo pegTable[] = {
    {2, "Fifteen for two"},
    {12, "Four of a kind for 12"},
    {6, "Three of a kind for 6"},
    {2, "A Pair for two"},
    {7, "A run of seven for 7"},
    {6, "A run of six for 6"},
    {5, "A run of five for 5"},
    {4, "A run of four for 4"},
    {3, "A run of three for 3"},
};

// Card i of the five is bit i - 1 of a group mask.
constexpr unsigned group(int a, int b = 0, int c = 0, int d = 0, int e = 0) {
  unsigned mask = 0;
  for (int i : {a, b, c, d, e})
    if (i) mask |= 1u << (i - 1);
  return mask;
}

// The 26 groups tried for fifteen, in the order they are counted.
constexpr unsigned fifteenGroups[26] = {
    group(1, 2, 3, 4, 5),
    group(1, 2, 3, 4), group(1, 2, 3, 5), group(1, 2, 4, 5), group(1, 3, 4, 5), group(2, 3, 4, 5),
    group(1, 2, 3), group(1, 2, 4), group(1, 2, 5), group(1, 3, 4), group(1, 3, 5),
    group(1, 4, 5), group(2, 3, 4), group(2, 3, 5), group(2, 4, 5), group(3, 4, 5),
    group(1, 2), group(1, 3), group(1, 4), group(1, 5), group(2, 3),
    group(2, 4), group(2, 5), group(3, 4), group(3, 5), group(4, 5),
};

// Groups of the sorted ranks tried for runs of four and of three, in order
// (indices 0 to 4 stand for s1 to s5).
constexpr int runsOfFour[5][4] = {
    {0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 3, 4}, {1, 2, 3, 4}, {0, 2, 3, 4},
};
constexpr int runsOfThree[10][3] = {
    {0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
    {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4},
};

// Collects the announcements with their texts.
struct ListSink {
  Announcements& out;
  void add(Combination kind) {
    const CombinationInfo& info = showTable[static_cast<int>(kind)];
    out.items[out.count++] = Announcement{kind, info.points, info.text};
    out.total += info.points;
  }
};

// Only adds up the points.
struct TotalSink {
  int total = 0;
  void add(Combination kind) { total += showTable[static_cast<int>(kind)].points; }
};

inline void sortFive(int s[5]) {
  auto order = [&](int a, int b) {
    if (s[b] < s[a]) std::swap(s[a], s[b]);
  };
  // An optimal sorting network for five entries.
  order(0, 1); order(3, 4); order(2, 4);
  order(2, 3); order(0, 3); order(0, 2);
  order(1, 4); order(1, 3); order(1, 2);
}

// The count of the show, in the order it is announced; the sink receives
// every combination found.
template <class Sink>
inline void countFive(const FiveCards& c, bool crib, Sink& sink) {
  // Fifteens: the value sum of every group, built from smaller groups.
  int sum[32];
  sum[0] = 0;
  for (unsigned mask = 1; mask < 32; ++mask) {
    const unsigned low = mask & (0u - mask);
    sum[mask] = sum[mask ^ low] + c.value[__builtin_ctz(low)];
  }
  for (unsigned mask : fifteenGroups)
    if (sum[mask] == 15) sink.add(Combination::Fifteen);

  // Flush: five of a suit anywhere, four only in a hand.
  const int* u = c.suit;
  if (u[0] == u[1] && u[0] == u[2] && u[0] == u[3]) {
    if (u[0] == u[4])
      sink.add(Combination::FiveFlush);
    else if (!crib)
      sink.add(Combination::FourFlush);
  }

  // Pairs. The number of equal pairs among the five tells the shape: six is
  // four of a kind, three is three of a kind, four is three of a kind and a
  // pair outside it; otherwise every pair is counted on its own.
  const int* r = c.rank;
  int pairs = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 5; ++j) pairs += r[i] == r[j];
  if (pairs == 6) {
    sink.add(Combination::FourOfAKind);
  } else if (pairs == 3 || pairs == 4) {
    sink.add(Combination::ThreeOfAKind);
    if (pairs == 4) sink.add(Combination::Pair);
  } else {
    for (int p = 0; p < pairs; ++p) sink.add(Combination::Pair);
  }

  // His nobs: a jack in hand of the starter's suit.
  for (int i = 0; i < 4; ++i)
    if (r[i] == 11 && u[i] == u[4]) sink.add(Combination::HisNobs);

  // Runs over the sorted ranks; a longer run hides the shorter ones.
  int s[5] = {r[0], r[1], r[2], r[3], r[4]};
  sortFive(s);
  bool step[5][5];  // step[a][b]: s[b] is one more than s[a]
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) step[a][b] = s[b] == s[a] + 1;
  if (step[0][1] && step[1][2] && step[2][3] && step[3][4]) {
    sink.add(Combination::RunOfFive);
    return;
  }
  bool four = false;
  for (const auto& g : runsOfFour)
    if (step[g[0]][g[1]] && step[g[1]][g[2]] && step[g[2]][g[3]]) {
      sink.add(Combination::RunOfFour);
      four = true;
    }
  if (four) return;
  for (const auto& g : runsOfThree)
    if (step[g[0]][g[1]] && step[g[1]][g[2]]) sink.add(Combination::RunOfThree);
}

// True when the k ranks, in any order, are k consecutive ranks.
bool isRun(const int* ranks, int k) {
  int s[7];
  for (int i = 0; i < k; ++i) s[i] = ranks[i];
  for (int i = 1; i < k; ++i)  // insertion sort, ascending
    for (int j = i; j > 0 && s[j] < s[j - 1]; --j) std::swap(s[j], s[j - 1]);
  for (int i = 1; i < k; ++i)
    if (s[i] != s[i - 1] + 1) return false;
  return true;
}

void addPeg(PegScores& out, PegCombination kind) {
  const CombinationInfo& info = pegTable[static_cast<int>(kind)];
  out.items[out.count++] = PegScore{kind, info.points, info.text};
}

}  // namespace

int combinationPoints(Combination kind) { return showTable[static_cast<int>(kind)].points; }
const char* combinationText(Combination kind) { return showTable[static_cast<int>(kind)].text; }

void countShow(const FiveCards& cards, bool crib, Announcements& out) {
  out.count = 0;
  out.total = 0;
  ListSink sink{out};
  countFive(cards, crib, sink);
}

int showTotal(const FiveCards& cards, bool crib) {
  TotalSink sink;
  countFive(cards, crib, sink);
  return sink.total;
}

FiveCards fiveCardsAt(const game::GameState& gs) {
  FiveCards c{};
  for (int i = 0; i < 5; ++i) {
    const int p = gs.countPositions[i + 1];
    c.rank[i] = gs.cardRank[p];
    c.suit[i] = gs.cardSuit[p];
    c.value[i] = gs.cardValue[p];
  }
  return c;
}

bool countingCrib(const game::GameState& gs) { return gs.countPositions[1] == 9; }

void scoreLastCard(const int* meldRanks, int meldLength, int meldCount, PegScores& out) {
  out.count = 0;
  if (meldLength < 2) return;  // the first card of a meld
  if (meldCount == 15) addPeg(out, PegCombination::Fifteen);

  const int n = meldLength - 1;  // the card just laid
  const int last = meldRanks[n];
  if (meldLength >= 4 && meldRanks[n - 1] == last && meldRanks[n - 2] == last && meldRanks[n - 3] == last) {
    addPeg(out, PegCombination::FourOfAKind);
    return;
  }
  if (meldLength >= 3 && meldRanks[n - 1] == last && meldRanks[n - 2] == last) {
    addPeg(out, PegCombination::ThreeOfAKind);
    return;
  }
  if (meldRanks[n - 1] == last) {
    addPeg(out, PegCombination::Pair);
    return;
  }
  // Runs of the last k cards in any order, longest first.
  for (int k = 7; k >= 3; --k) {
    if (meldLength < k) continue;
    if (isRun(meldRanks + meldLength - k, k)) {
      addPeg(out, static_cast<PegCombination>(static_cast<int>(PegCombination::RunOfSeven) + 7 - k));
      return;
    }
  }
}

int currentMeldRanks(const game::GameState& gs, int* ranks) {
  int length = 0;
  for (int k = gs.meldStart; k <= gs.playedCount && length < 8; ++k) {
    if (k < 1 || k > 8) continue;
    ranks[length++] = gs.cardRank[gs.playedCards[k]];
  }
  return length;
}

PegScores peggingScores(const game::GameState& gs) {
  int ranks[8];
  const int length = currentMeldRanks(gs, ranks);
  PegScores out;
  scoreLastCard(ranks, length, gs.meldCount, out);
  return out;
}

}  // namespace scoring
