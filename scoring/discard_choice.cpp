/*
 * Weighs the fifteen ways of laying away two of six cards and returns the slots of the preferred
 * pair. chooseDiscards walks splitTable row by row; scoreSplit copies out the kept four for
 * fourCardPoints, then rates the discards for the crib. The secondary score only separates splits
 * with equal kept points, so a crib effect of 200 never outweighs one kept point.
 */
#include "scoring/discard_choice.h"

#include <utility>

namespace scoring {

const std::array<Split, 15> splitTable = {{
    {{1, 2, 3, 4}, {5, 6}},
    {{1, 2, 3, 5}, {4, 6}},
    {{1, 2, 3, 6}, {4, 5}},
    {{1, 2, 4, 5}, {3, 6}},
    {{1, 2, 4, 6}, {3, 5}},
    {{1, 2, 5, 6}, {3, 4}},
    {{1, 3, 4, 5}, {2, 6}},
    {{1, 3, 4, 6}, {2, 5}},
    {{1, 3, 5, 6}, {2, 4}},
    {{1, 4, 5, 6}, {2, 3}},
    {{3, 4, 5, 6}, {1, 2}},
    {{2, 4, 5, 6}, {1, 3}},
    {{2, 3, 5, 6}, {1, 4}},
    {{2, 3, 4, 6}, {1, 5}},
    {{2, 3, 4, 5}, {1, 6}},
}};

namespace {

// Crib effects of the discards in hundredths: own crib, opponent's crib.
constexpr int pairOrFifteen[2] = {200, -190};
constexpr int aFive[2] = {50, -50};
constexpr int neighbours[2] = {25, -25};

int difference(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

int fourCardPoints(const int r[4], const int u[4], const int v[4]) {
  int points = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 4; ++j) {
      if (r[i] == r[j]) points += 2;
      if (v[i] + v[j] == 15) points += 2;
    }
  const int all = v[0] + v[1] + v[2] + v[3];
  // The total less one card is the sum of the other three: 5, 5, 5, 10 make 25, and 25 - 10 finds
  // the three fives.
  for (int out = 0; out < 4; ++out)
    if (all - v[out] == 15) points += 2;  // the groups of three
  if (all == 15) points += 2;
  if (u[0] == u[1] && u[0] == u[2] && u[0] == u[3]) points += 4;

  int s[4] = {r[0], r[1], r[2], r[3]};
  for (int i = 1; i < 4; ++i)
    for (int j = i; j > 0 && s[j] < s[j - 1]; --j) std::swap(s[j], s[j - 1]);
  if (s[1] == s[0] + 1 && s[2] == s[1] + 1 && s[3] == s[2] + 1) {
    // A run of four excludes the threes inside it, which would otherwise add 6 more.
    points += 4;
  } else {
    // Positions in the sorted ranks, so a pair doubles its run: 3, 4, 4, 5 matches {0, 1, 3} and
    // {0, 2, 3} for 6.
    constexpr int threes[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& g : threes)
      if (s[g[1]] == s[g[0]] + 1 && s[g[2]] == s[g[1]] + 1) points += 3;
  }
  return points;
}

SplitScore scoreSplit(const SixCards& c, int row, bool ownCrib) {
  const Split& split = splitTable[row - 1];
  int r[4], u[4], v[4];
  for (int i = 0; i < 4; ++i) {
    // Rows and slots count from 1, the arrays from 0.
    const int slot = split.kept[i] - 1;
    r[i] = c.rank[slot];
    u[i] = c.suit[slot];
    v[i] = c.value[slot];
  }
  SplitScore score{100 * fourCardPoints(r, u, v), 0};

  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (difference(r[i], r[j]) == 1) score.secondaryScore += 1;

  const int side = ownCrib ? 0 : 1;
  const int d1 = split.discarded[0] - 1, d2 = split.discarded[1] - 1;
  if (c.rank[d1] == c.rank[d2]) score.secondaryScore += pairOrFifteen[side];
  if (c.value[d1] + c.value[d2] == 15) score.secondaryScore += pairOrFifteen[side];
  // Counted once even for two fives: in one's own crib they give 200 + 50 = 250.
  if (c.rank[d1] == 5 || c.rank[d2] == 5) score.secondaryScore += aFive[side];
  if (difference(c.rank[d1], c.rank[d2]) == 1) score.secondaryScore += neighbours[side];
  return score;
}

DiscardSlots chooseDiscards(const SixCards& cards, bool ownCrib) {
  SplitScore best{0, 0};
  // Some row always matches the starting (0, 0); row 1 only stands in until then.
  DiscardSlots slots{splitTable[0].discarded[0], splitTable[0].discarded[1]};
  for (int row = 1; row <= 15; ++row) {
    const SplitScore score = scoreSplit(cards, row, ownCrib);
    // On a full tie the later row replaces the earlier, so reordering splitTable changes the
    // choice.
    if (score.keptPoints > best.keptPoints ||
        (score.keptPoints >= best.keptPoints && score.secondaryScore >= best.secondaryScore)) {
      best = score;
      slots = {splitTable[row - 1].discarded[0], splitTable[row - 1].discarded[1]};
    }
  }
  return slots;
}

}  // namespace scoring
