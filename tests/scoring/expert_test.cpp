// The expert's judgement where the classic computer's fixed rules go wrong.
#include <gtest/gtest.h>

#include <algorithm>

#include "scoring/discard_choice.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/match.h"
#include "tests/support/cards.h"

namespace {

using scoring::Card;
using testcards::strategyCard;
using testcards::strategyCards;

// The view of a side about to answer the other side's lead: its four kept
// cards (all still in hand), its discards, the starter and the card led.
scoring::PlayView answeringLead(const std::string& hand, const std::string& discards,
                                const std::string& starter, const std::string& led, bool ownCrib,
                                int ownScore, int opponentScore) {
  scoring::PlayView v;
  const auto h = strategyCards(hand), d = strategyCards(discards);
  for (size_t i = 0; i < h.size(); ++i) v.hand[i] = v.kept[i] = h[i];
  v.handCount = static_cast<int>(h.size());
  v.discards[0] = d.at(0);
  v.discards[1] = d.at(1);
  v.starter = strategyCard(starter);
  v.played[0] = strategyCard(led);
  v.playedByOwn[0] = false;
  v.playedCount = 1;
  v.count = v.played[0].value();
  v.ownCrib = ownCrib;
  v.ownScore = ownScore;
  v.opponentScore = opponentScore;
  return v;
}

std::string named(const scoring::PlayView& v, int i) {
  static const char* ranks = "A23456789TJQK";
  static const char* suits = "HDCS";
  return {ranks[v.hand[i].rank - 1], suits[v.hand[i].suit - 1]};
}

// Kept four that score more before the cut, and four that score more over
// the 46 starters: the classic computer keeps the first, the expert the
// second.
TEST(ExpertDiscards, TheStartersReverseTheClassicChoice) {
  struct Case {
    const char* six;
    bool ownCrib;
    const char* expertThrows;
  };
  const Case cases[] = {
      // Three twos and a nine make 8 at once; three twos and a three gain
      // a triple run from every ace and four and fifteens from the tens.
      {"2D 2C 2H 3S 8S 9S", false, "8S 9S"},
  };
  for (const Case& c : cases) {
    const auto six = strategyCards(c.six);
    scoring::DiscardView view;
    for (int i = 0; i < 6; ++i) view.cards[i] = six[i];
    view.ownCrib = c.ownCrib;
    scoring::ExpertStrategy expert;
    scoring::ClassicStrategy classic;
    const scoring::DiscardChoice e = expert.discard(view), k = classic.discard(view);
    const auto wanted = strategyCards(c.expertThrows);
    EXPECT_EQ(six[e.first], wanted[0]) << c.six;
    EXPECT_EQ(six[e.second], wanted[1]) << c.six;

    // The reversal: more points before the cut for the classic choice,
    // fewer over the starters.
    auto keptOf = [&](const scoring::DiscardChoice& d, Card* kept, Card* thrown) {
      int n = 0;
      for (int i = 0; i < 6; ++i)
        if (i != d.first && i != d.second) kept[n++] = six[i];
      thrown[0] = six[d.first];
      thrown[1] = six[d.second];
    };
    Card ek[4], et[2], kk[4], kt[2];
    keptOf(e, ek, et);
    keptOf(k, kk, kt);
    EXPECT_GT(scoring::keptExpectation(ek, et), scoring::keptExpectation(kk, kt)) << c.six;
    scoring::SixCards sc{};
    for (int i = 0; i < 6; ++i) {
      sc.rank[i] = six[i].rank;
      sc.suit[i] = six[i].suit;
      sc.value[i] = six[i].value();
    }
    auto rowOf = [](const scoring::DiscardChoice& d) {
      for (int r = 0; r < 15; ++r)
        if (scoring::splitTable[r].discarded[0] - 1 == d.first &&
            scoring::splitTable[r].discarded[1] - 1 == d.second)
          return r + 1;
      return 0;
    };
    EXPECT_GT(scoring::scoreSplit(sc, rowOf(k), c.ownCrib).keptPoints,
              scoring::scoreSplit(sc, rowOf(e), c.ownCrib).keptPoints)
        << c.six;
  }
}

// Answers to a lead that the classic computer gets wrong: it lays its
// lowest card or pairs, whatever that hands the other side.
TEST(ExpertPlay, RefusesToGiveFifteensAndPairsRoyal) {
  struct Case {
    const char* hand;
    const char* discards;
    const char* starter;
    const char* led;
    const char* classicLays;
    const char* expertAvoids;
  };
  const Case cases[] = {
      // The 3 makes five: every ten-card then makes fifteen.
      {"3S 9D TS KS", "6D TD", "QH", "2C", "3S", "3S"},
      // Pairing the five makes ten: a third five is fifteen and a pair royal.
      {"4D 5D 8C 9D", "QS 8H", "4H", "5C", "5D", "5D"},
      // Pairing the six invites the pair royal; a three makes fifteen on it.
      {"4D 6H JS KH", "TC JC", "KS", "6S", "6H", "6H"},
  };
  for (const Case& c : cases) {
    const scoring::PlayView view =
        answeringLead(c.hand, c.discards, c.starter, c.led, true, 10, 10);
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    EXPECT_EQ(named(view, classic.play(view)), c.classicLays) << c.hand;
    EXPECT_NE(named(view, expert.play(view)), c.expertAvoids) << c.hand;
  }
}

// At the end of the game the chance to win decides, not the points.
TEST(ExpertPlay, PlaysForTheGameAtTheEnd) {
  struct Case {
    const char* hand;
    const char* discards;
    const char* starter;
    const char* led;
    int own, opponent;
    const char* expertLays;
  };
  const Case cases[] = {
      // 119: the pair pegs out; the safer card would win later only maybe.
      {"3D 5D 9C KH", "QC QS", "TC", "9H", 119, 109, "9C"},
      // Both at 116, the other side counting first: the fifteen now (118)
      // beats keeping the cards that peg more on average.
      {"3H 8D TS JH", "7D KS", "5C", "7S", 116, 116, "8D"},
  };
  for (const Case& c : cases) {
    const scoring::PlayView view =
        answeringLead(c.hand, c.discards, c.starter, c.led, true, c.own, c.opponent);
    scoring::ExpertStrategy expert;
    EXPECT_EQ(named(view, expert.play(view)), c.expertLays) << c.hand;
    // Counting points alone the second choice differs.
    scoring::ExpertOptions pointsOnly;
    pointsOnly.useWinTable = false;
    scoring::ExpertStrategy counter(pointsOnly);
    if (c.own != 119) {
      EXPECT_NE(named(view, counter.play(view)), c.expertLays) << c.hand;
    }
  }
}

// Plays as the expert with the table of positions its search keeps, and
// checks every decision against the same search without the table.
class WithAndWithoutTable : public scoring::Strategy {
 public:
  explicit WithAndWithoutTable(scoring::ExpertOptions options)
      : with_(options), without_(noTable(options)) {}
  const char* name() const override { return "expert"; }
  scoring::DiscardChoice discard(const scoring::DiscardView& view) override {
    return with_.discard(view);
  }
  int play(const scoring::PlayView& view) override {
    double a[4], b[4];
    with_.playValues(view, a);
    without_.playValues(view, b);
    for (int i = 0; i < view.handCount; ++i) {
      if (a[i] != b[i]) ++differences;
      if (std::max(view.ownScore, view.opponentScore) >= 91) ++lateValues;
    }
    ++plays;
    return scoring::ExpertStrategy::bestByValue(view, a);
  }
  int plays = 0, differences = 0, lateValues = 0;

 private:
  static scoring::ExpertOptions noTable(scoring::ExpertOptions options) {
    options.transpositions = false;
    return options;
  }
  scoring::ExpertStrategy with_, without_;
};

// The table changes no value, to the last bit: whole games against the
// classic computer, the expert's every play searched both ways, for each
// way the search values a position.
TEST(ExpertPlay, ThePositionTableChangesNoValue) {
  struct Case {
    const char* what;
    const char* options;
    int games;
  };
  // Positions that share an entry wrongly are rare (a run reaching back
  // four cards, a side that may peg out): the first two take ten games.
  const Case cases[] = {
      {"points, then the chance to win from 91", "", 10},
      {"points up to 121 (the scores then matter)", "wintable=0", 10},
      {"the other side's best reply only", "safety=1", 4},
      {"the other side's greediest reply only", "safety=0", 3},
      {"a weight whose sums a double does not hold exactly", "safety=0.3", 3},
  };
  for (const Case& c : cases) {
    scoring::ExpertOptions options;
    ASSERT_TRUE(scoring::parseExpertOptions(c.options, options)) << c.what;
    WithAndWithoutTable expert(options);
    auto classic = scoring::makeStrategy("classic");
    for (int g = 0; g < c.games; ++g)
      scoring::playGame(expert, *classic, scoring::gameSeed(21, static_cast<uint64_t>(g)),
                        g & 2 ? scoring::Seat::Player : scoring::Seat::Computer, g % 2 == 0);
    EXPECT_GT(expert.plays, 100) << c.what;
    EXPECT_GT(expert.lateValues, 0) << c.what;
    EXPECT_EQ(expert.differences, 0) << c.what;
  }
}

}  // namespace
