// The review against the expert itself and against an independent count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "review/record_input.h"
#include "review/review.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"
#include "scoring/strategies/win_table.h"

namespace {

using review::Card;

// ---- an independent count of the show (not the game's scoring core) ----------

int valueOf(int rank) { return rank < 10 ? rank : 10; }

// Hand rules: fifteens, pairs, runs, a flush of four in the hand (five with
// the starter), his nobs.
int countShow(const Card hand[4], Card starter) {
  Card five[5] = {hand[0], hand[1], hand[2], hand[3], starter};
  int points = 0;
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0;
    for (int i = 0; i < 5; ++i)
      if (mask >> i & 1) sum += valueOf(five[i].rank);
    if (sum == 15) points += 2;
  }
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (five[i].rank == five[j].rank) points += 2;
  int perRank[15] = {};
  for (const Card& c : five) ++perRank[c.rank];
  // Each run of three or more ranks in a row, as many times as its ranks
  // can be chosen.
  for (int low = 1; low <= 13;) {
    int high = low;
    while (high <= 13 && perRank[high] > 0) ++high;
    if (high - low >= 3) {
      int ways = 1;
      for (int r = low; r < high; ++r) ways *= perRank[r];
      points += ways * (high - low);
    }
    low = high + 1;
  }
  if (hand[0].suit == hand[1].suit && hand[1].suit == hand[2].suit && hand[2].suit == hand[3].suit)
    points += starter.suit == hand[0].suit ? 5 : 4;
  for (int i = 0; i < 4; ++i)
    if (hand[i].rank == 11 && hand[i].suit == starter.suit) points += 1;
  return points;
}

TEST(ReviewDiscard, TheKeptHandIsAnExhaustiveCountOverTheStarters) {
  std::mt19937 rng(2026);
  review::GameInput game;
  for (int n = 0; n < 40; ++n) {
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    std::shuffle(deck.begin(), deck.end(), rng);
    review::HandInput h;
    h.number = n + 1;
    h.dealer = n % 2 ? review::Side::You : review::Side::Computer;
    for (int i = 0; i < 6; ++i) h.dealt[0][i] = Card::fromIndex(deck[static_cast<size_t>(i)]);
    h.hasDealt[0] = true;
    h.thrown[0][0] = h.dealt[0][n % 6];
    h.thrown[0][1] = h.dealt[0][(n + 1 + n / 6 % 5) % 6];
    h.hasThrown[0] = true;
    game.hands.push_back(h);
  }
  const review::GameReview r = review::reviewGame(game);
  ASSERT_EQ(r.hands.size(), game.hands.size());
  for (size_t k = 0; k < r.hands.size(); ++k) {
    const review::DiscardReview& d = r.hands[k].discard;
    ASSERT_EQ(d.options.size(), 15u);
    for (const review::DiscardOption& o : d.options) {
      int sum = 0, starters = 0;
      for (int s = 0; s < 52; ++s) {
        const Card starter = Card::fromIndex(s);
        if (std::find(d.six, d.six + 6, starter) != d.six + 6) continue;
        sum += countShow(o.keep, starter);
        ++starters;
      }
      ASSERT_EQ(starters, 46);
      EXPECT_NEAR(o.hand, sum / 46.0, 1e-12) << review::cardText(o.keep[0]) << " hand " << k;
      EXPECT_NEAR(o.total, o.hand + o.crib + o.play, 1e-12);
    }
  }
}

// Whether what one decision is behind another shows in the review's text:
// points to the hundredth, the chance to win to a tenth of a point of
// percent.
bool shows(double behind, review::Measure m) {
  char text[32];
  if (m == review::Measure::Points)
    std::snprintf(text, sizeof text, "%.2f", behind);
  else
    std::snprintf(text, sizeof text, "%.1f", 100 * behind);
  return behind > 0 && std::string(text) != "0.00" && std::string(text) != "0.0";
}

// ---- the expert reviewing its own games ---------------------------------------

struct Tally {
  int discards = 0, plays = 0, winDiscards = 0, winPlays = 0;
};

void expectNothingGivenUp(const review::GameReview& r, Tally& t) {
  EXPECT_EQ(r.discardGivenUp, 0);
  EXPECT_EQ(r.playGivenUp, 0);
  EXPECT_EQ(r.winGivenUp, 0);
  EXPECT_TRUE(r.costliest.empty());
  for (const review::HandReview& h : r.hands) {
    if (h.hasDiscard) {
      const review::DiscardReview& d = h.discard;
      // The expert's own throw heads the ranking.
      EXPECT_TRUE(d.options.front().chosen) << "hand " << h.number;
      EXPECT_EQ(d.chosen, 0);
      EXPECT_EQ(d.givenUp, 0);
      ++(d.measure == review::Measure::Points ? t.discards : t.winDiscards);
      if (d.measure == review::Measure::Points) {
        for (const review::DiscardOption& o : d.options) EXPECT_NEAR(o.value, o.total, 1e-9);
      }
    }
    EXPECT_TRUE(h.playComplete) << "hand " << h.number;
    for (const review::PlayDecision& p : h.plays) {
      EXPECT_GE(p.options.size(), 2u);
      EXPECT_TRUE(p.options.front().chosen) << "hand " << h.number << " card " << p.cardNumber;
      EXPECT_EQ(p.givenUp, 0);
      ++(p.measure == review::Measure::Points ? t.plays : t.winPlays);
    }
  }
}

// The expert, keeping every position in which it had a choice.
class Watched : public scoring::Strategy {
 public:
  const char* name() const override { return "expert"; }
  scoring::DiscardChoice discard(const scoring::DiscardView& v) override {
    discards.push_back(v);
    return expert.discard(v);
  }
  int play(const scoring::PlayView& v) override {
    int legal = 0;
    for (int i = 0; i < v.handCount; ++i) legal += v.count + v.hand[i].value() <= 31;
    if (legal > 1) plays.push_back(v);
    return expert.play(v);
  }
  scoring::ExpertStrategy expert;
  std::vector<scoring::DiscardView> discards;
  std::vector<scoring::PlayView> plays;
};

void expectSameView(const scoring::PlayView& a, const scoring::PlayView& b) {
  ASSERT_EQ(a.handCount, b.handCount);
  for (int i = 0; i < a.handCount; ++i) EXPECT_EQ(a.hand[i], b.hand[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a.kept[i], b.kept[i]);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(a.discards[i], b.discards[i]);
  EXPECT_EQ(a.starter, b.starter);
  ASSERT_EQ(a.playedCount, b.playedCount);
  for (int k = 0; k < a.playedCount; ++k) {
    EXPECT_EQ(a.played[k], b.played[k]);
    EXPECT_EQ(a.playedByOwn[k], b.playedByOwn[k]);
  }
  EXPECT_EQ(a.meldStart, b.meldStart);
  EXPECT_EQ(a.count, b.count);
  EXPECT_EQ(a.ownSaidGo, b.ownSaidGo);
  EXPECT_EQ(a.opponentSaidGo, b.opponentSaidGo);
  EXPECT_EQ(a.ownCrib, b.ownCrib);
  EXPECT_EQ(a.seat, b.seat);
  EXPECT_EQ(a.ownScore, b.ownScore);
  EXPECT_EQ(a.opponentScore, b.opponentScore);
}

TEST(ReviewConsistency, TheExpertReviewingItsOwnGamesGivesUpNothing) {
  Tally t;
  for (uint64_t game = 0; game < 20; ++game) {
    // The expert in the player's seat against the classic computer or
    // against itself, and (every fifth game) in the computer's seat, its
    // decisions reviewed as the computer's.
    const bool asComputer = game % 5 == 4;
    const review::Side side = asComputer ? review::Side::Computer : review::Side::You;
    Watched expert;
    auto opponent = scoring::makeStrategy(game % 4 == 3 ? "expert" : "classic");
    scoring::GameResult result;
    const review::GameInput input =
        asComputer ? review::playRecordedGame(*opponent, expert, scoring::gameSeed(2026, game),
                                              game % 2 == 0, &result)
                   : review::playRecordedGame(expert, *opponent, scoring::gameSeed(2026, game),
                                              game % 2 == 0, &result);
    const review::GameReview r = review::reviewGame(input, side);
    EXPECT_EQ(r.finalScore[0], result.score[0]);
    EXPECT_EQ(r.hands.size(), static_cast<size_t>(result.hands));
    expectNothingGivenUp(r, t);
    // Each position the review weighs is the one the expert saw.
    size_t plays = 0;
    for (size_t k = 0; k < r.hands.size(); ++k) {
      const review::HandReview& h = r.hands[k];
      const scoring::DiscardView& seen = expert.discards.at(k);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(h.discard.view.cards[i], seen.cards[i]);
      EXPECT_EQ(h.discard.view.ownCrib, seen.ownCrib);
      EXPECT_EQ(h.discard.view.ownScore, seen.ownScore);
      EXPECT_EQ(h.discard.view.opponentScore, seen.opponentScore);
      for (const review::PlayDecision& p : h.plays)
        expectSameView(p.view, expert.plays.at(plays++));
      // The chance after a hand is the chance before the next, and the
      // game ends won or lost.
      if (k + 1 < r.hands.size()) {
        EXPECT_DOUBLE_EQ(h.winAfter, r.hands[k + 1].winBefore);
      }
    }
    EXPECT_EQ(plays, expert.plays.size());
    EXPECT_EQ(r.hands.back().winAfter, (result.winner == 0) != asComputer ? 1.0 : 0.0);
    // The same through the record lines.
    const review::GameReview again = review::reviewGame(
        review::readRecordText(review::recordOf(input, "2026-12-24T10:00:00")), side);
    ASSERT_EQ(again.hands.size(), r.hands.size());
    expectNothingGivenUp(again, t);
  }
  // Both kinds of decision, in points and near the end, were met.
  EXPECT_GT(t.discards, 100);
  EXPECT_GT(t.plays, 100);
  EXPECT_GT(t.winDiscards, 10);
  EXPECT_GT(t.winPlays, 10);
}

TEST(ReviewConsistency, ClassicPlayGivesSomethingUp) {
  double discard = 0, play = 0;
  for (uint64_t game = 0; game < 4; ++game) {
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    const review::GameReview r = review::reviewGame(
        review::playRecordedGame(classic, expert, scoring::gameSeed(7, game), game % 2 == 0));
    discard += r.discardGivenUp;
    play += r.playGivenUp;
    for (const review::HandReview& h : r.hands)
      if (h.hasDiscard) {
        const review::DiscardReview& d = h.discard;
        const review::DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
        EXPECT_TRUE(mine.chosen);
        const double behind = d.options.front().value - mine.value;
        EXPECT_EQ(d.givenUp, shows(behind, d.measure) ? behind : 0.0);
        // A rank is one more than the options better by a figure that shows.
        int better = 0;
        for (const review::DiscardOption& o : d.options)
          better += shows(o.value - mine.value, d.measure);
        EXPECT_EQ(mine.rank, better + 1);
      }
  }
  EXPECT_GT(discard, 1.0);
  EXPECT_GT(play, 1.0);
}

TEST(ReviewConsistency, ACardAsSureToWinAsTheBestGivesUpNothing) {
  // Near the end the expert prefers, among cards equally sure to win, the
  // one that pegs more; the other is no mistake. In this game the classic
  // computer, at 100 to 84 with 121 in reach, lays 4S where 6C pegs more.
  scoring::ClassicStrategy classic;
  scoring::ExpertStrategy expert;
  const review::GameReview r =
      review::reviewGame(review::playRecordedGame(classic, expert, 11, false));
  int sure = 0;
  for (const review::HandReview& h : r.hands)
    for (const review::PlayDecision& p : h.plays) {
      if (p.measure != review::Measure::WinChance || p.chosen == 0) continue;
      const double behind =
          p.options.front().value - p.options[static_cast<size_t>(p.chosen)].value;
      if (behind > 0 && behind < 5e-4) {
        ++sure;
        EXPECT_EQ(p.givenUp, 0) << "hand " << h.number << " card " << p.cardNumber;
      }
    }
  EXPECT_GT(sure, 0);
  for (const review::CostlyDecision& c : r.costliest) EXPECT_GT(c.givenUp, 5e-4);
}

// ---- a hand written out ---------------------------------------------------------

review::GameInput oneHand() {
  std::ifstream in(CRIB_SOURCE_DIR "/tests/review/one_hand.record");
  return review::readRecordText(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

TEST(ReviewPlay, ACardThatMissesThirtyOneGivesUpItsPoints) {
  const review::GameReview r = review::reviewGame(oneHand());
  ASSERT_EQ(r.hands.size(), 1u);
  const review::HandReview& h = r.hands[0];
  EXPECT_TRUE(h.playComplete);
  // The player's cards 1, 3 and 5 had a choice; card 7 was the last one.
  ASSERT_EQ(h.plays.size(), 3u);
  const review::PlayDecision& p = h.plays[2];
  EXPECT_EQ(p.cardNumber, 5);
  EXPECT_EQ(p.count, 21);
  ASSERT_EQ(p.meld.size(), 4u);
  ASSERT_EQ(p.options.size(), 2u);
  EXPECT_EQ(review::cardText(p.options[0].card), "TH");  // 31 for two
  EXPECT_EQ(review::cardText(p.options[1].card), "6D");
  EXPECT_TRUE(p.options[1].chosen);
  // Most of the two for thirty-one is lost, whatever the rest of the play brings.
  EXPECT_GT(p.givenUp, 1.0);
  EXPECT_NEAR(h.playGivenUp, h.plays[0].givenUp + h.plays[1].givenUp + h.plays[2].givenUp, 1e-12);
  EXPECT_EQ(h.scoreAfter[0], 7);
  EXPECT_EQ(h.scoreAfter[1], 9);
  // Before the hand 0 to 0 with the computer's crib; after it 7 to 9, the
  // player to deal the next.
  EXPECT_DOUBLE_EQ(h.winBefore, scoring::winChance(0, 0, false));
  EXPECT_DOUBLE_EQ(h.winAfter, scoring::winChance(7, 9, true));
}

TEST(ReviewInput, WhatDoesNotHoldTogetherIsRefused) {
  struct Case {
    const char* what;
    void (*change)(review::HandInput&);
    const char* says;
  };
  const Case cases[] = {
      {"lays out of turn", [](review::HandInput& h) { std::swap(h.lays[0], h.lays[1]); },
       "out of turn"},
      {"a count that disagrees", [](review::HandInput& h) { h.lays[1].count = 11; },
       "the count is 10, not 11"},
      {"a card not held", [](review::HandInput& h) { h.lays[0].card = h.thrown[0][0]; },
       "is not in the hand of you"},
      {"past 31",
       [](review::HandInput& h) {
         std::swap(h.lays[5], h.lays[7]);
         h.lays[5].count = -1;
       },
       "past 31"},
      {"a card twice", [](review::HandInput& h) { h.dealt[1][0] = h.dealt[0][0]; }, "dealt twice"},
      {"the starter in a hand", [](review::HandInput& h) { h.starter = h.dealt[1][2]; },
       "dealt twice"},
      {"a throw not dealt", [](review::HandInput& h) { h.thrown[0][0] = h.starter; },
       "not among the cards dealt"},
      {"a card after the play",
       [](review::HandInput& h) {
         h.lays.push_back(review::Lay{review::Side::You, h.thrown[0][0], -1});
       },
       "after the play was over"},
      {"cards laid without the starter", [](review::HandInput& h) { h.hasStarter = false; },
       "without"},
  };
  for (const Case& c : cases) {
    review::GameInput game = oneHand();
    c.change(game.hands[0]);
    try {
      review::reviewGame(game);
      ADD_FAILURE() << c.what << ": reviewed";
    } catch (const review::InputError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST(ReviewInput, ARecordCutShortIsReviewedAsFarAsItGoes) {
  review::GameInput game = oneHand();
  game.hands[0].lays.resize(3);
  const review::GameReview r = review::reviewGame(game);
  EXPECT_FALSE(r.hands[0].playComplete);
  EXPECT_EQ(r.hands[0].plays.size(), 2u);
  EXPECT_TRUE(r.hands[0].hasDiscard);
}

TEST(ReviewAtTheTable, APositionRankedBeforeAnyChoice) {
  // Three twos and a three keep more over the starters than three twos and
  // a nine; the expert throws the eight and nine.
  scoring::DiscardView view;
  const char* six[] = {"2D", "2C", "2H", "3S", "8S", "9S"};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(review::parseCard(six[i], view.cards[i]));
  scoring::ExpertStrategy expert;
  const review::DiscardReview d = review::rankDiscards(view, -1, -1, expert);
  EXPECT_EQ(d.chosen, -1);
  EXPECT_EQ(d.givenUp, 0);
  const scoring::DiscardChoice e = expert.discard(view);
  EXPECT_EQ(d.options.front().thrown[0], view.cards[e.first]);
  EXPECT_EQ(d.options.front().thrown[1], view.cards[e.second]);
  for (const review::DiscardOption& o : d.options) EXPECT_FALSE(o.chosen);

  const review::DiscardReview mine = review::rankDiscards(view, 3, 4, expert);  // 3S 8S
  ASSERT_GT(mine.chosen, 0);
  EXPECT_NEAR(mine.givenUp,
              mine.options.front().total - mine.options[static_cast<size_t>(mine.chosen)].total,
              1e-12);
}

TEST(ReviewAtTheTable, HowThatHandWent) {
  const review::GameReview r = review::reviewGame(oneHand());
  const review::HandReview& h = r.hands[0];
  const review::HandSummary s = review::summarizeHand(h);
  ASSERT_EQ(s.bestDiscards.size(), 3u);
  EXPECT_EQ(s.bestDiscards[0], &h.discard.options[0]);
  ASSERT_NE(s.yourDiscard, nullptr);
  EXPECT_TRUE(s.yourDiscard->chosen);
  ASSERT_NE(s.costliestPlay, nullptr);
  for (const review::PlayDecision& p : h.plays) EXPECT_LE(p.givenUp, s.costliestPlay->givenUp);
  EXPECT_EQ(s.costliestPlay->cardNumber, 3);  // cards 3 and 5 cost as much: the first
  // A hand played as the expert plays it has no costly card.
  review::HandReview best = h;
  for (review::PlayDecision& p : best.plays) p.givenUp = 0;
  EXPECT_EQ(review::summarizeHand(best).costliestPlay, nullptr);
}

}  // namespace

// ---- the review's figures ---------------------------------------------------------

// Two games of the classic computer against the expert that have, between
// them, discards and cards laid near the end within a shown figure of the
// best, and a card laid in points within one.
std::vector<review::GameReview> classicGames() {
  std::vector<review::GameReview> games;
  for (uint64_t seed : {0, 4}) {
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    games.push_back(review::reviewGame(
        review::playRecordedGame(classic, expert, scoring::gameSeed(7, seed), seed % 2 == 0)));
  }
  return games;
}

TEST(ReviewFigures, WhatTheReviewCannotShowIsNotGivenUp) {
  struct Case {
    double best, value;
    review::Measure measure;
    bool asGood;
  };
  const Case cases[] = {
      {3.0, 3.0, review::Measure::Points, true},
      {3.0, 2.9951, review::Measure::Points, true},
      {3.0, 2.9949, review::Measure::Points, false},
      {0.5, 0.49951, review::Measure::WinChance, true},
      {0.5, 0.49949, review::Measure::WinChance, false},
      {0.0004, 0.0, review::Measure::WinChance, true},
      {0.0, 0.0004, review::Measure::WinChance, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(review::asGoodAs(c.best, c.value, c.measure), c.asGood) << c.best << " " << c.value;

  int nearDiscards = 0, nearWinPlays = 0, nearPointPlays = 0;
  for (const review::GameReview& r : classicGames()) {
    for (const review::HandReview& h : r.hands) {
      const review::DiscardReview& d = h.discard;
      const double behind =
          d.options.front().value - d.options[static_cast<size_t>(d.chosen)].value;
      EXPECT_EQ(d.givenUp, shows(behind, d.measure) ? behind : 0.0) << "hand " << h.number;
      nearDiscards += behind > 0 && !shows(behind, d.measure);
      for (const review::DiscardOption& o : d.options)
        EXPECT_EQ(o.rank == 1, !shows(d.options.front().value - o.value, d.measure));
      for (const review::PlayDecision& p : h.plays) {
        const double b = p.options.front().value - p.options[static_cast<size_t>(p.chosen)].value;
        EXPECT_EQ(p.givenUp, shows(b, p.measure) ? b : 0.0)
            << "hand " << h.number << " card " << p.cardNumber;
        if (b > 0 && !shows(b, p.measure))
          ++(p.measure == review::Measure::Points ? nearPointPlays : nearWinPlays);
      }
    }
    for (const review::CostlyDecision& c : r.costliest) EXPECT_TRUE(shows(c.givenUp, c.measure));
  }
  EXPECT_GT(nearDiscards, 0);
  EXPECT_GT(nearWinPlays, 0);
  EXPECT_GT(nearPointPlays, 0);
}

TEST(ReviewFigures, TheCostliestAreTheFiveThatCostMostOfEachMeasure) {
  for (const review::GameReview& r : classicGames()) {
    // Every decision that gave something up, by measure, most first.
    std::vector<double> lost[2];
    for (const review::HandReview& h : r.hands) {
      auto add = [&](review::Measure m, double givenUp) {
        if (givenUp > 0) lost[m == review::Measure::Points ? 0 : 1].push_back(givenUp);
      };
      add(h.discard.measure, h.discard.givenUp);
      for (const review::PlayDecision& p : h.plays) add(p.measure, p.givenUp);
    }
    std::vector<double> listed[2];
    for (const review::CostlyDecision& c : r.costliest) {
      const int m = c.measure == review::Measure::Points ? 0 : 1;
      EXPECT_TRUE(m == 1 || listed[1].empty()) << "points after the chance to win";
      listed[m].push_back(c.givenUp);
    }
    ASSERT_GT(lost[0].size(), 5u);  // more than the list holds
    for (int m = 0; m < 2; ++m) {
      std::sort(lost[m].begin(), lost[m].end(), std::greater<>());
      lost[m].resize(std::min<size_t>(lost[m].size(), 5));
      EXPECT_EQ(listed[m], lost[m]) << (m == 0 ? "points" : "chance");
    }
  }
}

TEST(ReviewFigures, ThePlayOptionsAfterTheBestGoByValueThenAsHeld) {
  int three = 0;
  for (const review::GameReview& r : classicGames())
    for (const review::HandReview& h : r.hands)
      for (const review::PlayDecision& p : h.plays) {
        three += p.options.size() >= 3;
        auto held = [&](const review::PlayOption& o) {
          return std::find(p.view.hand, p.view.hand + p.view.handCount, o.card) - p.view.hand;
        };
        for (size_t k = 1; k + 1 < p.options.size(); ++k) {
          const review::PlayOption &a = p.options[k], &b = p.options[k + 1];
          EXPECT_TRUE(a.value > b.value || (a.value == b.value && held(a) < held(b)))
              << "hand " << h.number << " card " << p.cardNumber << " option " << k;
        }
      }
  EXPECT_GT(three, 10);
}

TEST(ReviewFigures, PointsGivenUpIsTheBestTotalLessTheChosen) {
  // Three twos and a three, then an eight and a nine: the way to throw
  // them is the expert's best; the others keep less.
  scoring::DiscardView view;
  const char* six[] = {"2D", "2C", "2H", "3S", "8S", "9S"};
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(review::parseCard(six[i], view.cards[i]));
  scoring::ExpertStrategy expert;
  const scoring::DiscardChoice e = expert.discard(view);
  struct Case {
    int first, second;
    bool best;
  };
  const Case cases[] = {{e.first, e.second, true}, {3, 4, false}, {0, 1, false}};
  for (const Case& c : cases) {
    const review::DiscardReview d = review::rankDiscards(view, c.first, c.second, expert);
    const review::DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
    if (c.best) {
      EXPECT_EQ(d.pointsGivenUp, 0);
    } else {
      EXPECT_GT(d.pointsGivenUp, 0.1) << c.first << " " << c.second;
      EXPECT_DOUBLE_EQ(d.pointsGivenUp, d.givenUp);
      EXPECT_DOUBLE_EQ(d.pointsGivenUp, d.options.front().total - mine.total);
    }
  }
}

TEST(ReviewAtTheTable, TheCostliestCardOfAHandIsInPointsBeforeTheChanceToWin) {
  using review::Measure;
  struct Played {
    Measure measure;
    double givenUp;
  };
  struct Case {
    std::vector<Played> plays;
    int costliest;  // index into plays, -1 none
  };
  const Case cases[] = {
      {{{Measure::Points, 0.2}, {Measure::WinChance, 0.3}}, 0},
      {{{Measure::WinChance, 0.3}, {Measure::Points, 0.2}}, 1},
      {{{Measure::Points, 0.2}, {Measure::Points, 0.5}}, 1},
      {{{Measure::WinChance, 0.01}, {Measure::WinChance, 0.03}, {Measure::WinChance, 0.02}}, 1},
      {{{Measure::Points, 0.5}, {Measure::Points, 0.5}}, 0},
      {{{Measure::Points, 0}, {Measure::WinChance, 0}}, -1},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    review::HandReview h;
    for (const Played& p : cases[k].plays) {
      review::PlayDecision d;
      d.measure = p.measure;
      d.givenUp = p.givenUp;
      h.plays.push_back(d);
    }
    const review::PlayDecision* want =
        cases[k].costliest < 0 ? nullptr : &h.plays[static_cast<size_t>(cases[k].costliest)];
    EXPECT_EQ(review::summarizeHand(h).costliestPlay, want) << "case " << k;
  }
}
