// The census by rank classes against every case counted card by card.
#include <gtest/gtest.h>

#include "scoring/census.h"

namespace {

TEST(Census, RankClassesGiveTheFiguresOfTheFullEnumeration) {
  const scoring::Census byClasses = scoring::censusByRankClasses();
  const scoring::Census everyCase = scoring::censusByEnumeration();
  for (int score = 0; score <= scoring::kCensusMaxScore; ++score) {
    EXPECT_EQ(byClasses.hand[score], everyCase.hand[score]) << "hand " << score;
    EXPECT_EQ(byClasses.crib[score], everyCase.crib[score]) << "crib " << score;
  }
  EXPECT_EQ(byClasses.handSum, everyCase.handSum);
  EXPECT_EQ(byClasses.cribSum, everyCase.cribSum);
  EXPECT_EQ(byClasses.counted, everyCase.counted);
  EXPECT_EQ(byClasses.outside, 0u);
  EXPECT_EQ(everyCase.outside, 0u);
  // Figures published for the game: 52 choose 4 hands times 48 starters,
  // 1,009,008 of them worth nothing, four worth 29 and none worth 19.
  EXPECT_EQ(everyCase.counted, 12994800u);
  EXPECT_EQ(everyCase.hand[0], 1009008u);
  EXPECT_EQ(everyCase.hand[29], 4u);
  EXPECT_EQ(everyCase.hand[19], 0u);
  EXPECT_EQ(everyCase.crib[19], 0u);
}

}  // namespace
