// The shipped tables against fresh computation, the play's rules against
// the game's pegging scorer, and whole games in the arena.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "scoring/score_core.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/match.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/win_table.h"
#include "tests/support/cards.h"

namespace {

using scoring::Card;
using testcards::strategyCard;

// A fresh enumeration, written apart from the tool's: every pair of the
// other 50 cards weighted by the shipped discard likelihoods, every one of
// the 48 left as starter.
double freshCrib(Card a, Card b) {
  double total = 0, weights = 0;
  for (int i = 0; i < 52; ++i)
    for (int j = i + 1; j < 52; ++j) {
      const Card c = Card::fromIndex(i), d = Card::fromIndex(j);
      if (c == a || c == b || d == a || d == b) continue;
      const double w = scoring::discardWeight(c.rank, d.rank);
      double sum = 0;
      for (int k = 0; k < 52; ++k) {
        const Card s = Card::fromIndex(k);
        if (s == a || s == b || s == c || s == d) continue;
        scoring::FiveCards f{};
        const Card five[5] = {a, b, c, d, s};
        for (int n = 0; n < 5; ++n) {
          f.rank[n] = five[n].rank;
          f.suit[n] = five[n].suit;
          f.value[n] = five[n].value();
        }
        sum += scoring::showTotal(f, true);
      }
      total += w * sum / 48;
      weights += w;
    }
  return total / weights;
}

TEST(CribTable, EntriesMatchAFreshEnumeration) {
  const char* pairs[][2] = {{"5H", "5D"}, {"5S", "JS"}, {"AH", "KC"}, {"7D", "8D"}, {"2C", "3H"}};
  for (const auto& p : pairs) {
    const Card a = strategyCard(p[0]), b = strategyCard(p[1]);
    EXPECT_NEAR(scoring::cribExpectation(a, b), freshCrib(a, b), 1e-5) << p[0] << " " << p[1];
  }
  // Weighed by what a player throws who counts the crib too, two cards make
  // a better crib beside a dealer's two (it adds good cards to its own
  // crib) than beside the other side's (it adds cards that spoil it).
  for (const auto& p : pairs) {
    const Card a = strategyCard(p[0]), b = strategyCard(p[1]);
    EXPECT_GT(scoring::cribExpectationByOwner(a, b, false),
              scoring::cribExpectationByOwner(a, b, true))
        << p[0] << " " << p[1];
  }
  // Pairs of fives are the best thing to give a crib, an ace and a king
  // among the worst.
  EXPECT_GT(scoring::cribExpectation(strategyCard("5H"), strategyCard("5D")), 8.0);
  EXPECT_LT(scoring::cribExpectation(strategyCard("AH"), strategyCard("KC")), 4.0);
}

// Every four ranks has its own entry in the tables by kept ranks, the same
// in any order; and a player keeps fours that score more by themselves.
TEST(KeptRanks, EachFourHasOneEntryInAnyOrder) {
  std::vector<int> seen(scoring::keptRanksCount, 0);
  for (int a = 1; a <= 13; ++a)
    for (int b = a; b <= 13; ++b)
      for (int c = b; c <= 13; ++c)
        for (int d = c; d <= 13; ++d) {
          const int sorted[4] = {a, b, c, d}, shuffled[4] = {c, a, d, b};
          const int k = scoring::keptRanksIndex(sorted);
          ASSERT_GE(k, 0);
          ASSERT_LT(k, scoring::keptRanksCount);
          ASSERT_EQ(scoring::keptRanksIndex(shuffled), k);
          ++seen[static_cast<size_t>(k)];
        }
  for (int k = 0; k < scoring::keptRanksCount; ++k) EXPECT_EQ(seen[static_cast<size_t>(k)], 1) << k;

  const int fives[4] = {5, 5, 10, 11}, poor[4] = {1, 3, 9, 13};
  for (bool dealer : {true, false})
    EXPECT_GT(scoring::keptRanksLikelihood(fives, dealer),
              2 * scoring::keptRanksLikelihood(poor, dealer));
  // The dealer throws a five into its own crib more often than the other
  // side, which keeps it out of the dealer's.
  const int oneFive[4] = {2, 5, 8, 13};
  EXPECT_LT(scoring::keptRanksLikelihood(oneFive, true),
            scoring::keptRanksLikelihood(oneFive, false));
}

TEST(WinTable, ChancesBehaveAtTheEdgesAndInBetween) {
  ASSERT_TRUE(scoring::winTableShipped());
  // The first dealer wins a little more than half.
  EXPECT_GT(scoring::winChance(0, 0, true), 0.52);
  EXPECT_LT(scoring::winChance(0, 0, true), 0.60);
  // One point short as the side that counts first, against a side far
  // behind: nearly sure.
  EXPECT_GT(scoring::winChance(120, 60, false), 0.97);
  for (int me = 0; me < 120; me += 7)
    for (int other = 0; other < 121; other += 11) {
      EXPECT_LE(scoring::winChance(me, other, true),
                scoring::winChance(me + 1, other, true) + 1e-4);
      EXPECT_GE(scoring::winChance(me, other, false),
                scoring::winChance(me, other + 1, false) - 1e-4);
    }
}

TEST(PlayRules, PegPointsAgreeWithThePeggingScorer) {
  std::mt19937 rng(7);
  for (int t = 0; t < 20000; ++t) {
    const int length = 1 + static_cast<int>(rng() % 8);
    int ranks[8];
    int8_t small[8];
    int count = 0;
    for (int i = 0; i < length; ++i) {
      ranks[i] = 1 + static_cast<int>(rng() % (t % 2 ? 13 : 5));  // low ranks make many runs
      small[i] = static_cast<int8_t>(ranks[i]);
      count += ranks[i] < 10 ? ranks[i] : 10;
    }
    scoring::PegScores out;
    scoring::scoreLastCard(ranks, length, count, out);
    int points = 0;
    for (int i = 0; i < out.count; ++i) points += out.items[i].points;
    ASSERT_EQ(scoring::pegPointsOfLast(small, length, count), points) << t;
  }
}

// Plays on from a state, each side laying its first playable card; returns
// the points pegged by the computer's seat (0) and the player's (1).
std::array<int, 2> playOn(scoring::PlayState s) {
  for (int side; (side = scoring::settle(s)) >= 0;) {
    int i = 0;
    while (!scoring::playable(s, side, i)) ++i;
    scoring::lay(s, i);
  }
  return {s.pegged[0], s.pegged[1]};
}

// lastBy: the seat that laid the last card of meld.
scoring::PlayState stateOf(std::vector<int> computer, std::vector<int> player,
                           const std::vector<int>& meld, int turn, int playedCount,
                           int lastBy = -1) {
  scoring::PlayState s;
  for (size_t i = 0; i < computer.size(); ++i) s.rank[0][i] = static_cast<int8_t>(computer[i]);
  for (size_t i = 0; i < player.size(); ++i) s.rank[1][i] = static_cast<int8_t>(player[i]);
  s.left[0] = static_cast<uint8_t>((1u << computer.size()) - 1);
  s.left[1] = static_cast<uint8_t>((1u << player.size()) - 1);
  for (int r : meld) {
    s.meld[s.meldLength++] = static_cast<int8_t>(r);
    s.count = static_cast<int8_t>(s.count + (r < 10 ? r : 10));
  }
  s.turn = static_cast<int8_t>(turn);
  s.lastBy = static_cast<int8_t>(lastBy);
  s.playedCount = static_cast<int8_t>(playedCount);
  return s;
}

TEST(PlayRules, GoLastCardAndTheEmptyHandOfEachSeat) {
  struct Case {
    const char* what;
    scoring::PlayState start;
    std::array<int, 2> pegged;
  };
  const Case cases[] = {
      // K Q J: a run for the player at 30; the computer says GO and the
      // player, holding T and 6, pegs 1. The computer leads 9, T, 8 (27, a
      // run for it): the player says GO and the computer, holding 7, pegs
      // 1. The player leads 6, the computer's 7 is the last card.
      {"whole play", stateOf({12, 9, 8, 7}, {13, 11, 10, 6}, {}, 1, 0), {5, 4}},
      // The player's hand is empty: its turn passes in silence. The
      // computer lays its 5 (25) and cannot lay its 9: the GO is the
      // point of the side that laid the last card, the computer. It then
      // leads the 9, the last card.
      {"player's hand empty, the computer laid last",
       stateOf({9, 5}, {}, {13, 12}, 0, 6, 1),
       {2, 0}},
      // The player laid its last card (the 5, 25) and the computer cannot
      // lay its 9: the GO is the player's.
      {"player's hand empty, the player laid last", stateOf({9}, {}, {13, 12, 5}, 0, 7, 1), {1, 1}},
      // The computer's hand is empty: it says GO on its turn; the player
      // lays its 5 (25), cannot lay the 9 and pegs the GO, then leads the
      // 9 alone, the last card.
      {"computer's hand empty", stateOf({}, {9, 5}, {13, 12}, 1, 6), {0, 2}},
      // Thirty-one by the player (3 on 28): 2 points, and the computer
      // leads next: T, A, 2, the last card its own.
      {"thirty-one", stateOf({10, 2}, {3, 1}, {13, 12, 8}, 1, 4), {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(playOn(c.start), c.pegged) << c.what;
}

TEST(Arena, GamesAreWholeAndRepeatable) {
  auto a = scoring::makeStrategy("classic"), b = scoring::makeStrategy("yardstick");
  int wins = 0;
  for (int g = 0; g < 200; ++g) {
    const uint64_t seed = scoring::gameSeed(3, static_cast<uint64_t>(g));
    const scoring::Seat seat = g & 2 ? scoring::Seat::Player : scoring::Seat::Computer;
    const scoring::GameResult r = scoring::playGame(*a, *b, seed, seat, g % 2 == 0);
    const scoring::GameResult again = scoring::playGame(*a, *b, seed, seat, g % 2 == 0);
    ASSERT_EQ(r.score[0], again.score[0]);
    ASSERT_EQ(r.score[1], again.score[1]);
    EXPECT_EQ(r.score[r.winner], 121);
    EXPECT_LT(r.score[1 - r.winner], 121);
    EXPECT_EQ(r.skunk, r.score[1 - r.winner] < 91);
    const long points = r.pegging[0] + r.handPoints[0] + r.cribPoints[0];
    EXPECT_EQ(points, r.score[0]) << g;
    wins += r.winner == 1;
  }
  EXPECT_GT(wins, 100);  // the yardstick is the stronger
}

}  // namespace
