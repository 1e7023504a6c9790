// What the review writes: the JSON document's fields, the page, the words
// of the coach at the table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

namespace {

review::GameReview classicGame() {
  scoring::ClassicStrategy classic;
  scoring::ExpertStrategy expert;
  return review::reviewGame(review::playRecordedGame(classic, expert, 5, true));
}

TEST(ReviewJson, EveryDecisionWithItsOptions) {
  const review::GameReview r = classicGame();
  const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(r));
  const std::regex card("^[A2-9TJQK][CDHS]$");
  auto cards = [&](const nlohmann::json& a, size_t n) {
    ASSERT_TRUE(a.is_array());
    ASSERT_EQ(a.size(), n);
    for (const auto& c : a) EXPECT_TRUE(std::regex_match(c.get<std::string>(), card)) << c;
  };
  EXPECT_EQ(doc["review"], 1);
  EXPECT_EQ(doc["opponent"], "expert");
  ASSERT_EQ(doc["hands"].size(), r.hands.size());
  double discard = 0, play = 0;
  for (const auto& h : doc["hands"]) {
    const double before = h["win_chance"]["before"], after = h["win_chance"]["after"];
    EXPECT_GE(before, 0);
    EXPECT_LE(before, 1);
    EXPECT_NEAR(h["win_chance"]["change"].get<double>(), after - before, 2e-4);
    const auto& d = h["discard"];
    cards(d["cards"], 6);
    ASSERT_EQ(d["options"].size(), 15u);
    int chosen = 0;
    double last = 1e9;
    for (const auto& o : d["options"]) {
      cards(o["keep"], 4);
      cards(o["throw"], 2);
      EXPECT_NEAR(o["total"].get<double>(),
                  o["hand"].get<double>() + o["crib"].get<double>() + o["play"].get<double>(),
                  3e-4);
      const double v = d["measure"] == "win" ? o["win"].get<double>() : o["total"].get<double>();
      EXPECT_LE(v, last + 1e-9);  // best first
      last = v;
      if (o["chosen"].get<bool>()) {
        ++chosen;
        EXPECT_EQ(o["rank"], d["chosen_rank"]);
      }
    }
    EXPECT_EQ(chosen, 1);
    for (const auto& p : h["plays"]) {
      ASSERT_GE(p["options"].size(), 2u);
      int laid = 0;
      for (const auto& o : p["options"]) {
        cards(nlohmann::json::array({o["card"]}), 1);
        EXPECT_TRUE(o["value"].is_number());
        if (o["chosen"].get<bool>()) {
          ++laid;
          EXPECT_EQ(o["card"], p["chosen"]);
        }
      }
      EXPECT_EQ(laid, 1);
      EXPECT_EQ(p["options"][0]["card"], p["best"]);
    }
    discard += h["given_up"]["discard"].get<double>();
    play += h["given_up"]["play"].get<double>();
  }
  EXPECT_NEAR(doc["given_up"]["discard"].get<double>(), discard, 1e-3);
  EXPECT_NEAR(doc["given_up"]["play"].get<double>(), play, 1e-3);
  EXPECT_GT(doc["costliest"].size(), 0u);
}

TEST(ReviewHtml, OnePageWithTheChartAndNothingFetched) {
  const review::GameReview r = classicGame();
  const std::string page = review::htmlReport(r);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // One point of the chart before each hand and one at the end.
  const size_t chart = page.find("<polyline");
  ASSERT_NE(chart, std::string::npos);
  const std::string points = page.substr(chart, page.find("/>", chart) - chart);
  EXPECT_EQ(static_cast<size_t>(std::count(points.begin(), points.end(), ',')), r.hands.size() + 1);
  // A discard table of fifteen rows for each hand.
  size_t rows = 0;
  for (size_t at = page.find("<tr class=\""); at != std::string::npos;
       at = page.find("<tr class=\"", at + 1))
    ++rows;
  EXPECT_EQ(rows, 15 * r.hands.size());
  for (const char* outside : {"<script", "<link", "src=", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // Every element opened is closed, however long its row.
  auto occurrences = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  for (const char* element : {"tr", "td", "span", "table", "svg", "p", "h2"})
    EXPECT_EQ(occurrences("<" + std::string(element) + (std::string(element) == "svg" ? " " : "")) -
                  (std::string(element) == "p" ? occurrences("<polyline") : 0),
              occurrences("</" + std::string(element) + ">"))
        << element;
}

TEST(ReviewHints, TheCoachSaysWhy) {
  review::DiscardOption o;
  o.hand = 8.304;
  o.crib = -4.14;
  o.win = 0.621;
  struct Case {
    bool ownCrib;
    review::Measure measure;
    const char* says;
  };
  const Case cases[] = {
      {false, review::Measure::Points, "keeps 8.3 expected, 4.1 to my crib"},
      {true, review::Measure::Points, "keeps 8.3 expected, 4.1 to your crib"},
      {true, review::Measure::WinChance, "wins 62% of the time"},
  };
  for (const Case& c : cases) EXPECT_EQ(review::discardHint(o, c.ownCrib, c.measure), c.says);

  struct PlayCase {
    double value;
    review::Measure measure;
    const char* says;
  };
  const PlayCase plays[] = {
      {1.26, review::Measure::Points, "1.3 more to you than to me in the rest of the play"},
      {-0.44, review::Measure::Points, "0.4 more to me than to you in the rest of the play"},
      {0.02, review::Measure::Points, "even in the rest of the play"},
      {0.5, review::Measure::WinChance, "wins 50% of the time"},
  };
  for (const PlayCase& c : plays) {
    review::PlayOption p;
    p.value = c.value;
    EXPECT_EQ(review::playHint(p, c.measure), c.says);
  }
}

}  // namespace

namespace {

TEST(ReviewText, TheChangeOfTheChanceToWinHasItsSign) {
  struct Case {
    double before, after;
    const char* text;  // as the hand's line and the page say it
  };
  const Case cases[] = {
      {0.40, 0.55, "chance to win 40.0%, after the hand 55.0% (+15.0)"},
      {0.55, 0.40, "chance to win 55.0%, after the hand 40.0% (-15.0)"},
      {0.62, 1.00, "chance to win 62.0%, after the hand 100.0% (+38.0)"},
  };
  for (const Case& c : cases) {
    review::GameReview g;
    review::HandReview h;
    h.number = 1;
    h.winBefore = c.before;
    h.winAfter = c.after;
    g.hands.push_back(h);
    EXPECT_NE(review::textReport(g).find(c.text), std::string::npos) << review::textReport(g);
    EXPECT_NE(review::htmlReport(g).find(c.text), std::string::npos) << c.text;
    const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(g));
    EXPECT_NEAR(doc["hands"][0]["win_chance"]["change"].get<double>(), c.after - c.before, 1e-9);
  }
}

TEST(ReviewText, ACardAsGoodAsTheBestSaysSo) {
  // The card laid second among the options, giving up nothing, then giving
  // up something; and the best card itself.
  struct Case {
    int chosen;
    double givenUp;
    const char* says;
  };
  const Case cases[] = {
      {1, 0, "5H +0.50 6D +0.50*; as good as the best"},
      {1, 0.25, "5H +0.50 6D +0.25*; laid 6D, 0.25 given up"},
      {0, 0, "5H +0.50* 6D +0.50; the best"},
  };
  for (const Case& c : cases) {
    review::GameReview g;
    review::HandReview h;
    h.number = 1;
    review::PlayDecision p;
    p.cardNumber = 1;
    review::Card five, six;
    ASSERT_TRUE(review::parseCard("5H", five));
    ASSERT_TRUE(review::parseCard("6D", six));
    p.options = {{five, 0.5, c.chosen == 0}, {six, 0.5 - c.givenUp, c.chosen == 1}};
    p.chosen = c.chosen;
    p.givenUp = c.givenUp;
    h.plays.push_back(p);
    g.hands.push_back(h);
    EXPECT_NE(review::textReport(g).find(c.says), std::string::npos) << review::textReport(g);
  }
}

}  // namespace

namespace {

// The one hand of tests/review/one_hand.record with the player's count of it
// given: claimed short (muggins taking the rest, or not), over, or right.
review::GameReview claimedHand(const std::string& claim, const std::string& muggins, int you,
                               int computer) {
  std::ifstream in(CRIB_SOURCE_DIR "/tests/review/one_hand.record");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.replace(0, text.find('\n'), "cribbage-record 2");
  text.replace(text.find("show you points 7\n"), 18,
               claim + "\nshow you points 7\n" + (muggins.empty() ? "" : muggins + "\n"));
  text.replace(text.find("score you 7 computer 9"), 22,
               "score you " + std::to_string(you) + " computer " + std::to_string(computer));
  return review::reviewGame(review::readRecordText(text));
}

TEST(ReviewOwnCounts, EachCountGivenIsListedWithWhatItMissed) {
  struct Case {
    const char* claim;
    const char* muggins;
    int you, computer;
    const char* line;
    int missed, taken;
  };
  const Case cases[] = {
      {"claim you points 5 muggins yes", "muggins computer points 2", 5, 11,
       "  You counted 5 for your hand, which makes 7: 2 missed, taken by muggins\n", 2, 2},
      {"claim you points 3 muggins no", "", 3, 9,
       "  You counted 3 for your hand, which makes 7: 4 missed\n", 4, 0},
      {"claim you points 9 muggins yes", "", 7, 9,
       "  You counted 9 for your hand, which makes 7: corrected\n", 0, 0},
      {"claim you points 7 muggins yes", "", 7, 9,
       "  You counted 7 for your hand, which makes 7: right\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    const review::GameReview r = claimedHand(c.claim, c.muggins, c.you, c.computer);
    EXPECT_NE(review::textReport(r).find(c.line), std::string::npos) << review::textReport(r);
    const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(r));
    const auto& own = doc["hands"][0]["own_counts"];
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0]["what"], "hand");
    EXPECT_EQ(own[0]["missed"], c.missed);
    EXPECT_EQ(own[0]["taken"], c.taken);
  }
  // A game counted by the game lists no counts of yours.
  std::ifstream in(CRIB_SOURCE_DIR "/tests/review/one_hand.record");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const review::GameReview plain = review::reviewGame(review::readRecordText(text));
  EXPECT_EQ(review::textReport(plain).find("You counted"), std::string::npos);
  EXPECT_FALSE(nlohmann::json::parse(review::jsonReport(plain))["hands"][0].contains("own_counts"));
}

}  // namespace
