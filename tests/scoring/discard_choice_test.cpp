// The choice of the two discards, for the computer and for the player's hint.
#include <gtest/gtest.h>

#include <string>

#include "scoring/discard_choice.h"
#include "tests/support/cards.h"

namespace {

using scoring::DiscardSlots;
using scoring::SixCards;

SixCards six(const std::string& text) {
  const auto list = testcards::cards(text);
  EXPECT_EQ(list.size(), 6u) << text;
  SixCards c{};
  for (int i = 0; i < 6; ++i) {
    c.rank[i] = list[i].rank;
    c.suit[i] = list[i].suit;
    c.value[i] = list[i].value;
  }
  return c;
}

struct DiscardCase {
  const char* name;
  const char* cards;  // slots 1 to 6
  bool ownCrib;
  int first, second;
};

const DiscardCase discardCases[] = {
    // Keeping 5 5 J Q makes the pair and four fifteens, 10 points.
    {"the most kept points", "2H 5D 5C 9S JH QD", true, 1, 4},
    {"the most kept points, opponent's crib", "2H 5D 5C 9S JH QD", false, 1, 4},
    // A A 2 2 and 2 2 4 7 both keep 4 points; throwing the aces pays only
    // into one's own crib.
    {"a pair thrown to one's own crib", "AH AD 2C 2S 4H 7D", true, 1, 2},
    {"no pair thrown to the opponent's crib", "AH AD 2C 2S 4H 7D", false, 5, 6},
    // Rows 1 (keep A 2 3 4) and 11 (keep 2 3 4 4) tie in both numbers.
    {"a tie goes to the later row", "AH AD 2C 3S 4H 4D", true, 1, 2},
    {"a tie goes to the later row, opponent's crib", "AH AD 2C 3S 4H 4D", false, 1, 2},
    // Every split scores nothing at all: the last row wins.
    {"nothing anywhere", "AH 3D 7C 9S JH KD", false, 1, 6},
    // The flush of the kept four counts 4.
    {"a kept flush", "2H 4H 8H QH 9C KD", false, 5, 6},
};

TEST(DiscardChoice, ChoosesTheBestSplit) {
  for (const DiscardCase& c : discardCases) {
    SCOPED_TRACE(c.name);
    const DiscardSlots slots = scoring::chooseDiscards(six(c.cards), c.ownCrib);
    EXPECT_EQ(slots.first, c.first);
    EXPECT_EQ(slots.second, c.second);
  }
}

struct SplitCase {
  const char* name;
  const char* cards;
  int row;
  bool ownCrib;
  int keptPoints, secondaryScore;  // hundredths
};

const SplitCase splitCases[] = {
    {"pair and fifteens kept", "2H 5D 5C 9S JH QD", 13, true, 1000, 1},
    {"two fives to one's own crib", "5H 5D 2C 4S 8H KD", 11, true, 0, 250},
    {"two fives to the opponent's crib", "5H 5D 2C 4S 8H KD", 11, false, 0, -240},
    {"a five and a ten-card to one's own crib", "5H KD 2C 4S 8H QS", 11, true, 0, 250},
    {"a five and a ten-card to the opponent's crib", "5H KD 2C 4S 8H QS", 11, false, 0, -240},
    {"neighbouring discards", "6H 7D AC 3S 9H JD", 11, true, 0, 25},
    {"neighbouring kept cards", "AH 2D 3C 4S 9H JD", 1, true, 400, 3},
    {"a double run kept", "3H 4D 4C 5S 9H KD", 1, true, 800, 4},
    {"four of a kind kept", "7H 7D 7C 7S 2H KD", 1, true, 1200, 0},
    {"all four make fifteen", "AH 2D 3C 9S 6H KD", 1, true, 500, 2},
};

TEST(DiscardChoice, ScoresOneSplit) {
  for (const SplitCase& c : splitCases) {
    SCOPED_TRACE(c.name);
    const scoring::SplitScore score = scoring::scoreSplit(six(c.cards), c.row, c.ownCrib);
    EXPECT_EQ(score.keptPoints, c.keptPoints);
    EXPECT_EQ(score.secondaryScore, c.secondaryScore);
  }
}

TEST(DiscardChoice, SplitTableKeepsFourAndThrowsTheRest) {
  for (const scoring::Split& split : scoring::splitTable) {
    int seen = 0;
    for (int s : split.kept) seen |= 1 << s;
    for (int s : split.discarded) seen |= 1 << s;
    EXPECT_EQ(seen, 0b1111110);
    EXPECT_LT(split.discarded[0], split.discarded[1]);
  }
  EXPECT_EQ(scoring::splitTable[10].discarded[0], 1);
  EXPECT_EQ(scoring::splitTable[10].discarded[1], 2);
}

}  // namespace
