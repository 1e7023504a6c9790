// The show count against a plain reference count, over every ordered choice
// of five ranks with several suit patterns, by hand and by crib rules.
#include <gtest/gtest.h>

#include "scoring/score_core.h"

namespace {

// Cribbage scoring written the other way round: fifteens by subsets, pairs by
// counting equal pairs, runs from the rank histogram (length times the
// product of the counts of its ranks).
int referenceScore(const scoring::FiveCards& c, bool crib) {
  int points = 0;
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0, size = 0;
    for (int i = 0; i < 5; ++i)
      if (mask & (1 << i)) sum += c.value[i], ++size;
    if (size >= 2 && sum == 15) points += 2;
  }
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (c.rank[i] == c.rank[j]) points += 2;
  const bool four = c.suit[0] == c.suit[1] && c.suit[1] == c.suit[2] && c.suit[2] == c.suit[3];
  if (four && c.suit[4] == c.suit[0])
    points += 5;
  else if (four && !crib)
    points += 4;
  for (int i = 0; i < 4; ++i)
    if (c.rank[i] == 11 && c.suit[i] == c.suit[4]) points += 1;
  int count[15] = {};
  for (int i = 0; i < 5; ++i) ++count[c.rank[i]];
  for (int start = 1; start <= 13; ++start) {
    if (count[start] == 0 || count[start - 1] != 0) continue;
    int length = 0, ways = 1;
    for (int r = start; r <= 13 && count[r]; ++r) ++length, ways *= count[r];
    if (length >= 3) points += length * ways;
  }
  return points;
}

TEST(ShowReference, EveryRankOrderAndSuitPatternAgrees) {
  const int suitPatterns[][5] = {
      {1, 1, 1, 1, 1}, {2, 2, 2, 2, 3}, {1, 2, 3, 4, 1}, {4, 3, 4, 2, 4}, {3, 1, 2, 3, 3},
  };
  long checked = 0;
  int r[5];
  for (r[0] = 1; r[0] <= 13; ++r[0])
    for (r[1] = 1; r[1] <= 13; ++r[1])
      for (r[2] = 1; r[2] <= 13; ++r[2])
        for (r[3] = 1; r[3] <= 13; ++r[3])
          for (r[4] = 1; r[4] <= 13; ++r[4]) {
            if (r[0] == r[1] && r[1] == r[2] && r[2] == r[3] && r[3] == r[4]) continue;
            for (const auto& suits : suitPatterns) {
              scoring::FiveCards c{};
              for (int i = 0; i < 5; ++i) {
                c.rank[i] = r[i];
                c.suit[i] = suits[i];
                c.value[i] = r[i] < 10 ? r[i] : 10;
              }
              for (bool crib : {false, true}) {
                scoring::Announcements list;
                scoring::countShow(c, crib, list);
                const int expected = referenceScore(c, crib);
                int sum = 0;
                for (int i = 0; i < list.count; ++i) sum += list.items[i].points;
                if (list.total != expected || sum != expected ||
                    scoring::showTotal(c, crib) != expected) {
                  ADD_FAILURE() << "ranks " << r[0] << " " << r[1] << " " << r[2] << " " << r[3]
                                << " " << r[4] << " crib " << crib << ": core " << list.total
                                << ", reference " << expected;
                  return;
                }
                ++checked;
              }
            }
          }
  EXPECT_GT(checked, 3000000);
}

}  // namespace
