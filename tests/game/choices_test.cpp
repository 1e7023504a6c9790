// The scoring core applied to the game state: which deck positions the
// computer's choices, the hints and the counts read and write.
#include <gtest/gtest.h>

#include "game/choices.h"
#include "tests/support/deck.h"

namespace {

using scoring::DiscardSlots;

TEST(DiscardChoice, ComputerUsesPositionsOneToSixAndItsCrib) {
  game::GameState gs;
  testcards::place(gs, 1, "AH AD 2C 2S 4H 7D");
  testcards::place(gs, 7, "5H 5S JC QS 2D 9C");
  gs.cribCards = {0, 0, 0, 33, 44};
  gs.computerCrib = 1;
  game::evaluateDiscards(gs);
  EXPECT_EQ(gs.cribCards[1], 1);
  EXPECT_EQ(gs.cribCards[2], 2);
  EXPECT_EQ(gs.cribCards[3], 33);  // the player's discards stay
  EXPECT_EQ(gs.cribCards[4], 44);
  gs.computerCrib = 0;
  game::evaluateDiscards(gs);
  EXPECT_EQ(gs.cribCards[1], 5);
  EXPECT_EQ(gs.cribCards[2], 6);
}

TEST(DiscardChoice, PlayerHintUsesPositionsSevenToTwelveAndTheOtherCrib) {
  game::GameState gs;
  testcards::place(gs, 1, "5H 5S JC QS 2D 9C");
  // Dealt 6 9 7 K 8 2: keeping 6 7 8 9 makes the run and two fifteens.
  testcards::place(gs, 7, "6H 9D 7C KS 8H 2D");
  gs.computerCrib = 0;
  const game::GameState before = gs;
  DiscardSlots slots = game::evaluatePlayerDiscards(gs);
  EXPECT_EQ(slots.first, 4);
  EXPECT_EQ(slots.second, 6);
  EXPECT_EQ(gs.cribCards, before.cribCards);

  // The player's own crib takes the aces; the computer's crib does not.
  testcards::place(gs, 7, "AH AD 2C 2S 4H 7D");
  slots = game::evaluatePlayerDiscards(gs);
  EXPECT_EQ(slots.first, 1);
  EXPECT_EQ(slots.second, 2);
  gs.computerCrib = 1;
  slots = game::evaluatePlayerDiscards(gs);
  EXPECT_EQ(slots.first, 5);
  EXPECT_EQ(slots.second, 6);
}

// A hand in play: the computer's cards at positions 1 to 4, the player's at
// 5 to 8, and the meld of playedCards meldStart to playedCount.
struct PlayInHand : ::testing::Test {
  game::GameState gs;
  void SetUp() override {
    testcards::place(gs, 1, "4H 5D 7C TS");
    testcards::place(gs, 5, "3H 6D 8C KS");
    gs.meldStart = 1;
  }
  void lay(int position) {
    gs.playedCards[++gs.playedCount] = static_cast<game::i16>(position);
    gs.meldCount = static_cast<game::i16>(gs.meldCount + gs.cardValue[position]);
    gs.cardNumber[position] = game::emptySlot;
  }
  void newMeld() {
    gs.meldStart = static_cast<game::i16>(gs.playedCount + 1);
    gs.meldCount = 0;
  }
  // The playable positions of first to first + 3 into legalPlays, as the
  // play and the hint build it; entries past the count are left as they are.
  int buildLegalPlays(int first) {
    int n = 0;
    for (int p = first; p < first + 4; ++p)
      if (gs.cardNumber[p] != game::emptySlot && gs.cardValue[p] + gs.meldCount <= 31)
        gs.legalPlays[++n] = static_cast<game::i16>(p);
    return n;
  }
};

TEST_F(PlayInHand, ComputerIgnoresEntriesLeftFromAnEarlierTurn) {
  lay(5);                            // 3
  lay(1);                            // 4
  lay(6);                            // 6, count 13
  gs.legalPlays = {0, 5, 6, 7, 8};   // the player's list from a hint
  ASSERT_EQ(buildLegalPlays(1), 3);  // the 5, 7 and ten; entry 4 is stale
  EXPECT_EQ(game::legalPlayCount(gs), 3);
  EXPECT_EQ(game::chooseComputerPlay(gs), 2);  // the 5 makes 3-4-5-6

  lay(2);  // count 18; left over from the earlier list: 3, 4 and the stale 8
  ASSERT_EQ(buildLegalPlays(1), 2);
  EXPECT_EQ(game::legalPlayCount(gs), 2);
}

TEST_F(PlayInHand, LeadingANewMeldForgetsTheOldOne) {
  lay(4);  // ten
  lay(7);  // 8
  lay(1);  // 4
  lay(6);  // 6, count 28: the 5 would run 4-5-6 in this meld
  ASSERT_EQ(buildLegalPlays(1), 0);
  newMeld();
  ASSERT_EQ(buildLegalPlays(1), 2);
  EXPECT_EQ(game::chooseComputerPlay(gs), 3);  // leads the 7, not the 5
}

TEST_F(PlayInHand, PlayerCandidatesFromPositionsFiveToEight) {
  lay(3);  // the computer's 7
  gs.legalPlays = {0, 0, 0, 0, 0};
  ASSERT_EQ(buildLegalPlays(5), 4);
  EXPECT_EQ(game::choosePlay(gs, 4), 7);  // the 8 makes fifteen
}

TEST(CountPositions, ReadsTheCardsOfCountPositions) {
  game::GameState gs;
  testcards::place(gs, 9, "5H 5D 5C JS");
  testcards::place(gs, 13, "5S");
  testcards::place(gs, 1, "2H 4H 6H 8H");
  gs.countPositions = {0, 9, 10, 11, 12, 13};
  EXPECT_TRUE(game::countingCrib(gs));
  EXPECT_EQ(scoring::showTotal(game::fiveCardsAt(gs), game::countingCrib(gs)), 29);

  // The computer's hand with the same starter: two fifteens, the four-card
  // flush of a hand and the run 4-5-6.
  gs.countPositions = {0, 1, 2, 3, 4, 13};
  EXPECT_FALSE(game::countingCrib(gs));
  EXPECT_EQ(scoring::showTotal(game::fiveCardsAt(gs), game::countingCrib(gs)), 11);
}

}  // namespace
