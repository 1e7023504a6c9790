/*
 * Checks how card numbers become suit, rank and value, and how the parallel card tables, indexed
 * from 1, stay in step when hands are sorted, compacted, saved and restored. Each test fills the
 * slots through decodeCard first, since the later steps work on what it stored.
 */
#include <gtest/gtest.h>

#include "state/game_state.h"

using game::GameState;

namespace {

TEST(DecodeCard, SuitsRanksAndValues) {
  struct Case {
    int number, suit, rank, value;
  };
  // Thirteen numbers to a suit: 50 is 49 past the first card, so suit 49 / 13 + 1 = 4 and rank 49
  // % 13 + 1 = 11, with the value held at 10.
  const Case cases[] = {{1, 1, 1, 1},    {13, 1, 13, 10}, {14, 2, 1, 1}, {26, 2, 13, 10},
                        {27, 3, 1, 1},   {39, 3, 13, 10}, {40, 4, 1, 1}, {52, 4, 13, 10},
                        {10, 1, 10, 10}, {50, 4, 11, 10}, {9, 1, 9, 9}};
  GameState gs;
  for (const Case& c : cases) {
    game::decodeCard(gs, 1, c.number);
    EXPECT_EQ(gs.cardSuit[1], c.suit) << c.number;
    EXPECT_EQ(gs.cardRank[1], c.rank) << c.number;
    EXPECT_EQ(gs.cardValue[1], c.value) << c.number;
  }
}

TEST(SortHandByRank, StableAscendingWithAllTables) {
  GameState gs;
  // The four fives must keep their order 5, 18, 31, 44.
  const int numbers[] = {13, 5, 18, 1, 31, 44};  // K, 5, 5, A, 5, 5
  for (int i = 0; i < 6; ++i) game::decodeCard(gs, i + 1, numbers[i]);
  game::sortHandByRank(gs, 1, 6, 6);
  const int expected[] = {1, 5, 18, 31, 44, 13};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(gs.cardNumber[i + 1], expected[i]);
    EXPECT_EQ(gs.cardRank[i + 1], (expected[i] - 1) % 13 + 1);
  }
}

TEST(CompactHands, GroupsSortedByRankThenSuit) {
  GameState gs;
  // Computer 1-6, player 7-12; two of each thrown.
  const int numbers[] = {40, 2, 27, 14, 5, 9, 52, 1, 20, 33, 8, 45};
  for (int i = 0; i < 12; ++i) game::decodeCard(gs, i + 1, numbers[i]);
  game::decodeCard(gs, 13, 11);
  // Index 0 is a filler; the rest are the cards whose slots are emptied below.
  gs.cribCards = {0, 5, 9, 33, 45};
  gs.cardNumber[5] = gs.cardNumber[6] = game::emptySlot;
  gs.cardNumber[10] = gs.cardNumber[12] = game::emptySlot;
  game::compactHands(gs);
  // Four computer cards, four player cards, the crib, then the starter.
  const int expected[] = {14, 27, 40, 2, 1, 20, 8, 52, 5, 45, 33, 9, 11};
  for (int p = 1; p <= 13; ++p) EXPECT_EQ(gs.cardNumber[p], expected[p - 1]) << p;
  // Equal ranks (the aces) stand in suit order hearts, diamonds, clubs, spades.
  EXPECT_EQ(gs.cardSuit[1], 2);
  EXPECT_EQ(gs.cardSuit[2], 3);
  EXPECT_EQ(gs.cardSuit[3], 4);
  game::saveHands(gs);
  for (int p = 1; p <= 8; ++p) gs.cardNumber[p] = game::emptySlot;
  game::restoreHands(gs);
  for (int p = 1; p <= 13; ++p) EXPECT_EQ(gs.cardNumber[p], expected[p - 1]) << p;
}

}  // namespace
