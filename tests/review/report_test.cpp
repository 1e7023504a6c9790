// What the review writes: the JSON document's fields, the page, the words
// of the coach at the table.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

namespace {

// One fixed game, seed 5, the classic strategy against the expert, reviewed from the classic side
// by default, which is why the JSON names "expert" as the opponent. The JSON and page tests share
// it, so a new seed or strategy changes what their counts and their non-empty checks rest on.
review::GameReview classicGame() {
  scoring::ClassicStrategy classic;
  scoring::ExpertStrategy expert;
  return review::reviewGame(review::playRecordedGame(classic, expert, 5, true));
}

// Compares the document with the review it was written from, and with itself: sums, order, ranks
// and marks have to agree inside each hand, and the hands have to add up to the totals.
TEST(ReviewJson, EveryDecisionWithItsOptions) {
  const review::GameReview r = classicGame();
  const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(r));
  const std::regex card("^[A2-9TJQK][CDHS]$");
  // Takes any JSON array of cards, checks its length and then each name. A failed ASSERT leaves
  // just this lambda, so the test itself runs on with the next check.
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
    // The tolerance allows the three figures to differ in the fourth decimal, as they would if
    // each were rounded on its own.
    EXPECT_NEAR(h["win_chance"]["change"].get<double>(), after - before, 2e-4);
    const auto& d = h["discard"];
    cards(d["cards"], 6);
    // Two cards thrown out of six can be picked in 6 * 5 / 2 = 15 ways, and each way has to be
    // listed, the poor ones too.
    ASSERT_EQ(d["options"].size(), 15u);
    int chosen = 0;
    // Starts above any real value so that the first option passes the order check.
    double last = 1e9;
    for (const auto& o : d["options"]) {
      cards(o["keep"], 4);
      cards(o["throw"], 2);
      // The crib's figure already carries its sign, so a plain sum gives the total. The slack
      // covers three rounded terms against one rounded sum.
      EXPECT_NEAR(o["total"].get<double>(),
                  o["hand"].get<double>() + o["crib"].get<double>() + o["play"].get<double>(),
                  3e-4);
      // The order follows the measure the decision was taken by: near the end of a game the chance
      // to win can rank the options differently from the points, so the key is picked for each
      // discard.
      const double v = d["measure"] == "win" ? o["win"].get<double>() : o["total"].get<double>();
      EXPECT_LE(v, last + 1e-9);  // best first
      last = v;
      if (o["chosen"].get<bool>()) {
        ++chosen;
        // Compares ranks and not places in the list, since options of equal worth may share a
        // rank.
        EXPECT_EQ(o["rank"], d["chosen_rank"]);
      }
    }
    EXPECT_EQ(chosen, 1);
    for (const auto& p : h["plays"]) {
      // A card laid with no alternative is no decision, so each play listed has at least two
      // options.
      ASSERT_GE(p["options"].size(), 2u);
      int laid = 0;
      for (const auto& o : p["options"]) {
        // Wraps the single name in an array so that the same check serves for it.
        cards(nlohmann::json::array({o["card"]}), 1);
        EXPECT_TRUE(o["value"].is_number());
        if (o["chosen"].get<bool>()) {
          ++laid;
          EXPECT_EQ(o["card"], p["chosen"]);
        }
      }
      EXPECT_EQ(laid, 1);
      // The options come best first, so the front one has to be the card named as the best.
      EXPECT_EQ(p["options"][0]["card"], p["best"]);
    }
    // Adds up what the hands say was given up, to be held against the document's own totals below.
    // The wider tolerance there leaves room for rounding that builds up over the hands.
    discard += h["given_up"]["discard"].get<double>();
    play += h["given_up"]["play"].get<double>();
  }
  EXPECT_NEAR(doc["given_up"]["discard"].get<double>(), discard, 1e-3);
  EXPECT_NEAR(doc["given_up"]["play"].get<double>(), play, 1e-3);
  // Holds because the classic side gives something up in this game; a game played without loss
  // would not do here.
  EXPECT_GT(doc["costliest"].size(), 0u);
}

// Reads the page as plain text, by searching for tags, so the counts depend on how the tags are
// written: attribute order and spacing matter.
TEST(ReviewHtml, OnePageWithTheChartAndNothingFetched) {
  const review::GameReview r = classicGame();
  const std::string page = review::htmlReport(r);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // One point of the chart before each hand and one at the end.
  const size_t chart = page.find("<polyline");
  ASSERT_NE(chart, std::string::npos);
  // Cuts out the chart's element from its name to its closing sign. Each point is written x,y with
  // one comma, so commas count points: a game of 9 hands needs 10.
  const std::string points = page.substr(chart, page.find("/>", chart) - chart);
  EXPECT_EQ(static_cast<size_t>(std::count(points.begin(), points.end(), ',')), r.hands.size() + 1);
  // A discard table of fifteen rows for each hand.
  size_t rows = 0;
  // Rows are found by their class attribute, so a heading row written without one is not counted.
  for (size_t at = page.find("<tr class=\""); at != std::string::npos;
       at = page.find("<tr class=\"", at + 1))
    ++rows;
  // Relies on every hand of this game having reached its discard.
  EXPECT_EQ(rows, 15 * r.hands.size());
  // Each of these would make a browser load something from outside the page or run code.
  for (const char* outside : {"<script", "<link", "src=", "url("})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  // Every element opened is closed, however long its row.
  auto occurrences = [&](const std::string& what) {
    // Counts matches by starting the next search one character after the last hit.
    size_t n = 0;
    for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  // The opening tag is matched without its end, so that attributes are allowed. That makes "<p"
  // match "<polyline" as well, and those are taken off again, as the chart's line closes itself
  // and has no "</p>". For svg a space is put after the name.
  for (const char* element : {"tr", "td", "span", "table", "svg", "p", "h2"})
    EXPECT_EQ(occurrences("<" + std::string(element) + (std::string(element) == "svg" ? " " : "")) -
                  (std::string(element) == "p" ? occurrences("<polyline") : 0),
              occurrences("</" + std::string(element) + ">"))
        << element;
}

// The hints are short and rounded to one decimal, or to a whole percent for a chance, unlike the
// two decimals of the full sentences.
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
  // One option serves all three rows. Its crib of -4.14 is written as 4.1 in both of the first
  // two, so the wording, not a sign, tells whose crib gets the points. By the chance to win, 0.621
  // becomes 62% and the points are not mentioned.
  const Case cases[] = {
      {false, review::Measure::Points, "keeps 8.3 points, gives 4.1 to my crib"},
      {true, review::Measure::Points, "keeps 8.3 points, gives 4.1 to your crib"},
      {true, review::Measure::WinChance, "wins 62% of the time"},
  };
  for (const Case& c : cases) EXPECT_EQ(review::discardHint(o, c.ownCrib, c.measure), c.says);

  struct PlayCase {
    double value;
    review::Measure measure;
    const char* says;
  };
  const PlayCase plays[] = {
      {1.26, review::Measure::Points, "you peg 1.3 points more than I do from here on"},
      {-0.44, review::Measure::Points, "I peg 0.4 points more than you from here on"},
      {0.02, review::Measure::Points, "we peg about even from here on"},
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

// The text with its lines joined: a sentence wrapped over lines reads as one.
std::string flat(const std::string& text) {
  // A line break counts as a wrap when spaces follow it. Lines that start at the margin stay
  // apart, so a match cannot run over from one of them into the next.
  static const std::regex wrap("\n +");
  return std::regex_replace(text, wrap, " ");
}

TEST(ReviewText, TheChangeOfTheChanceToWinHasItsSign) {
  struct Case {
    double before, after;
    const char* text;  // as the hand's line and the page say it
  };
  // In the last row the chance falls from 62% to 61.99%. Both are written as 62.0% and the change
  // of 0.01% rounds to nothing, so the words say "no change" instead of "0.0% less".
  const Case cases[] = {
      {0.40, 0.55, "chance to win was 40.0% as the hand began and 55.0% after it (15.0% more)."},
      {0.55, 0.40, "chance to win was 55.0% as the hand began and 40.0% after it (15.0% less)."},
      {0.62, 1.00, "chance to win was 62.0% as the hand began and 100.0% after it (38.0% more)."},
      {0.62, 0.6199, "chance to win was 62.0% as the hand began and 62.0% after it (no change)."},
  };
  for (const Case& c : cases) {
    // A hand with no discard and no plays is enough: the line about the chance to win must be
    // written without them.
    review::GameReview g;
    review::HandReview h;
    h.number = 1;
    h.winBefore = c.before;
    h.winAfter = c.after;
    g.hands.push_back(h);
    // The text report wraps its lines and has to be flattened before the search; the page and the
    // JSON hold the sentence in one piece.
    EXPECT_NE(flat(review::textReport(g)).find(c.text), std::string::npos) << review::textReport(g);
    EXPECT_NE(review::htmlReport(g).find(c.text), std::string::npos) << c.text;
    const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(g));
    // The number keeps what the words round away: -0.0001 in the last row, where the sentence says
    // no change.
    EXPECT_NEAR(doc["hands"][0]["win_chance"]["change"].get<double>(), c.after - c.before, 1e-9);
    EXPECT_NE(doc["hands"][0]["says"].get<std::string>().find(c.text), std::string::npos);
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
  // The star follows the card laid, and the verdict follows the place and the loss together. The
  // first and third rows have equal values, 0.50 each: laid second the card is "as good as the
  // best", laid first it is "the best". In the second row 0.5 - 0.25 leaves +0.25 and the loss is
  // named.
  const Case cases[] = {
      {1, 0, "5H +0.50 6D +0.50*; as good as the best"},
      {1, 0.25, "5H +0.50 6D +0.25*; laid 6D, 0.25 points given up"},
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
    // Each option is a card, its value and whether it was laid. The flag, the index in chosen and
    // the loss are set separately here, so they have to be kept in step by hand.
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
  // Replaces the whole first line, whatever it holds, because the lines for claims are used here
  // under record format 2.
  text.replace(0, text.find('\n'), "cribbage-record 2");
  // The claim goes before the hand's count and the muggins line after it. 18 is the length of the
  // text replaced, line break included. If the sample record changes and the text is not found,
  // replace throws instead of leaving the record as it was.
  text.replace(text.find("show you points 7\n"), 18,
               claim + "\nshow you points 7\n" + (muggins.empty() ? "" : muggins + "\n"));
  // The score line has to agree with the points now written above it, so each case brings its own
  // scores. 22 is again the length of the text replaced.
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
  // The hand makes 7. Claiming 5 with muggins misses 2: the player ends on 5 and the computer on 9
  // + 2 = 11. Claiming 3 without muggins misses 4 that nobody takes, so the score stays 3 to 9.
  // Claiming 9 is put back to 7 and counts as nothing missed.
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
    // The crib in this record is the computer's, so the player's hand is the one count listed.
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
  // The key is left out altogether, not written as an empty list.
  EXPECT_FALSE(nlohmann::json::parse(review::jsonReport(plain))["hands"][0].contains("own_counts"));
}

}  // namespace

// ---- the figures and the words: one way of writing each, a legend, marks in words ----

namespace {

// Lets the tests below name cards as text. It uses EXPECT because ASSERT returns without a value
// and so does not compile in a function that returns one; after a bad name the test goes on with
// whatever card c holds.
review::Card card(const char* text) {
  review::Card c;
  EXPECT_TRUE(review::parseCard(text, c)) << text;
  return c;
}

TEST(ReviewFigures, NoNegativeZeroAndUnitsNamedAlike) {
  struct Case {
    double value;
    int decimals;
    bool sign;
    const char* text;
  };
  // The sign is decided after rounding. At two decimals -0.004 becomes 0.00 with no minus, and
  // 0.004 gets no plus even when signs are asked for, while -0.006 rounds to -0.01 and keeps its
  // sign. With no decimals -0.4 is plain "0".
  const Case cases[] = {
      {-0.001, 2, false, "0.00"}, {-0.004, 2, true, "0.00"},  {0.004, 2, true, "0.00"},
      {-0.006, 2, true, "-0.01"}, {0.5, 2, true, "+0.50"},    {-1.236, 2, false, "-1.24"},
      {-0.04, 1, true, "0.0"},    {12.345, 1, false, "12.3"}, {-0.4, 0, false, "0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(review::figureText(c.value, c.decimals, c.sign), c.text) << c.value;
  // Chances take the same care: a hair below zero is written as 0.0%.
  EXPECT_EQ(review::chanceText(-1e-6), "0.0%");
  EXPECT_EQ(review::chanceText(0.6243), "62.4%");
  EXPECT_EQ(review::givenUpText(0.18, review::Measure::Points), "0.18 points");
  // A loss in the chance to win is a share, so 0.002 is written as 0.2%, and the unit is named
  // with it.
  EXPECT_EQ(review::givenUpText(0.002, review::Measure::WinChance), "0.2% of the chance to win");
}

// One hand with a discard and a card laid whose figures are all a hair
// below zero, and the chance to win falling by a hair: nothing the review
// writes shows a negative (or a signed) zero.
review::GameReview tinyFigures() {
  review::GameReview g;
  review::HandReview h;
  h.number = 1;
  h.winBefore = 0.5;
  // A fall of 0.00001 is 0.001%, which is zero at the one decimal used for chances.
  h.winAfter = 0.49999;
  h.hasDiscard = true;
  review::DiscardReview& d = h.discard;
  const char* six[] = {"5H", "5D", "JC", "QS", "KH", "2C"};
  for (int i = 0; i < 6; ++i) d.six[i] = card(six[i]);
  // Two options with the same cards, the second one chosen. They differ in their totals alone,
  // which is enough for the writers.
  for (int k = 0; k < 2; ++k) {
    review::DiscardOption o;
    for (int i = 0; i < 4; ++i) o.keep[i] = d.six[i];
    o.thrown[0] = d.six[4];
    o.thrown[1] = d.six[5];
    o.hand = -0.001;
    o.crib = -0.004;
    o.play = -0.0004;
    // Set by hand and not as the sum of the parts, which would be -0.0054 and round to -0.01. The
    // totals -0.003 and -0.004 both round to zero at two decimals, as the test needs.
    o.total = -0.003 - 0.001 * k;
    // Both share the first rank, so the second option is chosen without being ranked lower.
    o.rank = 1;
    o.chosen = k == 1;
    d.options.push_back(o);
  }
  d.chosen = 1;
  review::PlayDecision p;
  p.cardNumber = 1;
  p.options = {{card("5H"), -0.001, false}, {card("JC"), -0.002, true}};
  p.chosen = 1;
  h.plays.push_back(p);
  h.playComplete = true;
  g.hands.push_back(h);
  return g;
}

TEST(ReviewFigures, NothingWrittenShowsASignedZero) {
  const review::GameReview g = tinyFigures();
  const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(g));
  // From the JSON the sentences alone are searched, not its raw numbers.
  const std::string says = doc["summary"].get<std::string>() + "\n" +
                           doc["hands"][0]["says"].get<std::string>() + "\n" +
                           doc["hands"][0]["discard"]["says"].get<std::string>() + "\n" +
                           doc["hands"][0]["plays"][0]["says"].get<std::string>();
  // A sign, then zero with nothing but zeros after the point. The look ahead keeps true small
  // figures out: "-0.00" matches and "-0.01" does not.
  const std::regex signedZero("[-+]0\\.0+(?![0-9])");
  for (const std::string& out : {review::textReport(g), review::htmlReport(g), says}) {
    std::smatch m;
    // On a failure, shows up to 60 characters before the match. Taking the larger of the position
    // and 60 first keeps the unsigned subtraction from wrapping: position 20 gives 0, position 100
    // gives 40.
    EXPECT_FALSE(std::regex_search(out, m, signedZero))
        << m.str() << " in ..." << m.prefix().str().substr(std::max<size_t>(m.position(), 60) - 60);
  }
}

// Each decision said as a sentence: what the choice made holds, beside the
// best one, and what was given up, in its measure and in the words of
// whose crib it was.
TEST(ReviewSentences, ADiscardSaysWhatItKeptAndGaveBesideTheBest) {
  // Builds an option whose total is the sum of its parts, so a crib that goes to the other side
  // has to come in as a negative number. The lists must hold exactly four and two cards, which
  // fill the fixed places in order.
  auto option = [](std::initializer_list<const char*> keep,
                   std::initializer_list<const char*> thrown, double hand, double crib, double play,
                   double win) {
    review::DiscardOption o;
    int i = 0;
    for (const char* c : keep) o.keep[i++] = card(c);
    i = 0;
    for (const char* c : thrown) o.thrown[i++] = card(c);
    o.hand = hand;
    o.crib = crib;
    o.play = play;
    o.total = hand + crib + play;
    o.win = win;
    return o;
  };
  struct Case {
    int chosen;
    double givenUp;
    bool ownCrib;
    double bestCrib, chosenCrib;  // as the review keeps them: - for the other's crib
    review::Measure measure;
    review::Side side;
    const char* says;
  };
  // The first row adds up as 10.4 - 4.1 - 0.5 = 5.80 against 10.6 - 3.5 - 0.47 = 6.63, a loss of
  // 0.83. With the crib one's own the crib is added: 13.30 against 14.63. In the fourth row the
  // totals differ but the loss given is 0, and the loss decides the wording: "as good as the
  // best". The last row gives up 62.4% - 61.2% = 1.2%.
  const Case cases[] = {
      {1, 0.83, false, -3.5, -4.1, review::Measure::Points, review::Side::You,
       "You kept 5H 5D JC QS and threw KH 2C: the four hold 10.40 points on average, the two "
       "give the computer's crib 4.10, and the four are worth -0.50 in the play: 5.80 points in "
       "all. The best was to keep 5H 5D JC KH and throw QS 2C: 10.60 on average, 3.50 to the "
       "computer's crib, -0.47 in the play: 6.63 points in all. You gave up 0.83 points."},
      {1, 1.33, true, 4.5, 3.4, review::Measure::Points, review::Side::You,
       "You kept 5H 5D JC QS and threw KH 2C: the four hold 10.40 points on average, the two "
       "bring your crib 3.40, and the four are worth -0.50 in the play: 13.30 points in all. The "
       "best was to keep 5H 5D JC KH and throw QS 2C: 10.60 on average, 4.50 to your crib, -0.47 "
       "in the play: 14.63 points in all. You gave up 1.33 points."},
      {0, 0, false, -3.5, -4.1, review::Measure::Points, review::Side::Computer,
       "The computer kept 5H 5D JC KH and threw QS 2C: the four hold 10.60 points on average, "
       "the two give your crib 3.50, and the four are worth -0.47 in the play: 6.63 points in "
       "all. That was the best."},
      {1, 0, false, -3.5, -4.1, review::Measure::Points, review::Side::You,
       "You kept 5H 5D JC QS and threw KH 2C: the four hold 10.40 points on average, the two "
       "give the computer's crib 4.10, and the four are worth -0.50 in the play: 5.80 points in "
       "all. That is as good as the best, to throw QS 2C."},
      {1, 0.012, false, -3.5, -4.1, review::Measure::WinChance, review::Side::You,
       "You kept 5H 5D JC QS and threw KH 2C: the four hold 10.40 points on average, the two "
       "give the computer's crib 4.10, and the four are worth -0.50 in the play: 5.80 points in "
       "all, and a chance to win of 61.2%. The best was to keep 5H 5D JC KH and throw QS 2C: "
       "10.60 on average, 3.50 to the computer's crib, -0.47 in the play: 6.63 points in all, "
       "and a chance to win of 62.4%. You gave up 1.2% of the chance to win. (Near the end the "
       "chance to win decides.)"},
  };
  for (const Case& c : cases) {
    review::DiscardReview d;
    d.ownCrib = c.ownCrib;
    d.measure = c.measure;
    // The best option stands first, since the sentence takes its comparison from there.
    d.options = {option({"5H", "5D", "JC", "KH"}, {"QS", "2C"}, 10.6, c.bestCrib, -0.47, 0.624),
                 option({"5H", "5D", "JC", "QS"}, {"KH", "2C"}, 10.4, c.chosenCrib, -0.5, 0.612)};
    // The flag on the option and the index in the review both say what was chosen, and have to
    // agree.
    d.options[static_cast<size_t>(c.chosen)].chosen = true;
    d.chosen = c.chosen;
    d.givenUp = c.givenUp;
    EXPECT_EQ(review::discardSentence(d, c.side), c.says);
  }
}

// The value of a card covers the whole rest of the play, so the sentence splits it: the points
// pegged at once, and the value less those points for the rest.
TEST(ReviewSentences, ACardLaidSaysWhatItPeggedAndWhatTheRestBrought) {
  struct Case {
    int count;
    std::vector<const char*> meld;
    const char *laid, *best;
    double laidValue, bestValue;
    review::Measure measure;
    int peggedLaid, peggedBest;
    const char* says;
  };
  // In the first row 10 + 5 makes fifteen for 2, so the rest is 0.3 - 2 = -1.70. In the second 21
  // + 10 makes thirty-one for 2, and 4D pegs nothing because 7D lies between it and the other
  // fours. In the last, 5S 6D 7H is a run for 3, and -0.2 - 3 = -3.20. An empty table turns "laid"
  // into "led", and by the chance to win no points are given for the rest.
  const Case cases[] = {
      // A fifteen for the card laid, beside a pair for the best.
      {10,
       {"TH"},
       "5C",
       "TD",
       0.3,
       1.1,
       review::Measure::Points,
       2,
       2,
       "You laid 5C on a count of 10: it pegged 2 points at once and the rest of the play brought "
       "-1.70 (your points less the computer's): +0.30 in all. The best was TD: 2 points at once, "
       "+1.10 in all. You gave up 0.80 points."},
      // Thirty-one, beside a card that pegs nothing.
      {21,
       {"4H", "4C", "6S", "7D"},
       "TD",
       "4D",
       1.5,
       1.5,
       review::Measure::Points,
       2,
       0,
       "You laid TD on a count of 21: it pegged 2 points at once and the rest of the play brought "
       "-0.50 (your points less the computer's): +1.50 in all. That was the best."},
      // A run of three, and a lead; near the end by the chance to win.
      {0,
       {},
       "8C",
       "3S",
       0.55,
       0.58,
       review::Measure::WinChance,
       0,
       0,
       "You led 8C: it pegged 0 points at once, leaving a chance to win of 55.0%. The best was "
       "3S: 0 points at once, a chance to win of 58.0%. You gave up 3.0% of the chance to win."},
      {11,
       {"5S", "6D"},
       "7H",
       "KD",
       -0.2,
       0.9,
       review::Measure::Points,
       3,
       0,
       "You laid 7H on a count of 11: it pegged 3 points at once and the rest of the play brought "
       "-3.20 (your points less the computer's): -0.20 in all. The best was KD: 0 points at once, "
       "+0.90 in all. You gave up 1.10 points."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    review::PlayDecision p;
    p.count = c.count;
    for (const char* m : c.meld) p.meld.push_back(card(m));
    // Equal values count as the best too. In the second row TD and 4D are both worth 1.5, so TD is
    // put first and marked as chosen. In the other rows the best card stands first and the card
    // laid second.
    const bool same = std::string(c.laid) == c.best || c.laidValue == c.bestValue;
    p.options = {{card(same ? c.laid : c.best), c.bestValue, same},
                 {card(same ? c.best : c.laid), same ? c.bestValue : c.laidValue, false}};
    if (!same) p.options[1].chosen = true;
    p.chosen = same ? 0 : 1;
    p.givenUp = c.bestValue - c.laidValue;
    p.measure = c.measure;
    // The points come from the count and the cards on the table, so they can be asked for any
    // option, laid or not.
    EXPECT_EQ(review::peggedAtOnce(p, card(c.laid)), c.peggedLaid);
    EXPECT_EQ(review::peggedAtOnce(p, card(c.best)), c.peggedBest);
    EXPECT_EQ(review::playSentence(p, review::Side::You), c.says);
  }
}

// What the record says each card laid pegged is what the review says it
// pegged at once, for every card that could be laid and was, in whole games.
TEST(ReviewSentences, PeggedAtOnceIsWhatTheRecordPegged) {
  // Checks the review's own pegging against a second source, the points written in the record. The
  // two are worked out from the same games, so a difference means that one of them counts a card
  // wrongly.
  scoring::ClassicStrategy classic;
  scoring::ExpertStrategy expert;
  int checked = 0, thirtyOnes = 0;
  for (uint64_t seed = 5; seed < 11; ++seed) {
    const review::GameInput input = review::playRecordedGame(classic, expert, seed, seed % 2);
    const std::string record = review::recordOf(input, "2026-12-24T10:00:00");
    // The points of each card laid, hand by hand, in order.
    std::vector<std::vector<int>> pegged;
    std::istringstream lines(record);
    for (std::string line; std::getline(lines, line);) {
      // A hand line opens a new list and each lay line adds its last word, the points, to the list
      // opened last. This relies on a hand line coming before its cards.
      if (line.rfind("hand ", 0) == 0) pegged.emplace_back();
      if (line.rfind("lay ", 0) == 0)
        pegged.back().push_back(std::stoi(line.substr(line.rfind(' '))));
    }
    // Both sides' decisions: the classic computer's and the expert's.
    for (const review::Side side : {review::Side::You, review::Side::Computer}) {
      const review::GameReview r = review::reviewGame(input, side);
      for (const review::HandReview& h : r.hands)
        for (const review::PlayDecision& p : h.plays) {
          // The chosen index points into the options, which need not have the card laid in front.
          const review::Card laid = p.options[static_cast<size_t>(p.chosen)].card;
          // Hands and cards are numbered from 1, the lists from 0. The card number counts the
          // cards of both sides in the order they were laid, so it fits the record's lines
          // directly. A number out of range throws instead of reading past the end.
          const int inRecord = pegged.at(static_cast<size_t>(h.number - 1))
                                   .at(static_cast<size_t>(p.cardNumber - 1));
          EXPECT_EQ(review::peggedAtOnce(p, laid), inRecord)
              << "hand " << h.number << ", card " << p.cardNumber;
          ++checked;
          thirtyOnes += p.count + laid.value() == 31;
        }
    }
  }
  // The loops would pass without a single decision in them, so these two make sure that enough
  // cards were compared and that a thirty-one was among them.
  EXPECT_GT(checked, 100);
  EXPECT_GT(thirtyOnes, 0);
}

// Every output says what its figures and marks mean, and every term of the
// legend is one the output uses.
TEST(ReviewLegend, EveryOutputExplainsItsFiguresAndMarks) {
  for (const review::Side side : {review::Side::You, review::Side::Computer}) {
    // The small game has a chosen discard and a chosen card, so the marks appear in the output.
    // Its side has to be set to match the one the legend is asked for, as the wording depends on
    // it.
    review::GameReview g = tinyFigures();
    g.side = side;
    const std::vector<review::LegendEntry> legend = review::legend(side);
    const std::string text = review::textReport(g), html = review::htmlReport(g);
    const nlohmann::json doc = nlohmann::json::parse(review::jsonReport(g));
    ASSERT_EQ(doc["legend"].size(), legend.size());
    EXPECT_NE(text.find("How to read it:"), std::string::npos);
    EXPECT_NE(html.find("<dl class=\"legend\">"), std::string::npos);
    for (size_t i = 0; i < legend.size(); ++i) {
      const review::LegendEntry& e = legend[i];
      SCOPED_TRACE(e.term);
      EXPECT_FALSE(e.meaning.empty());
      // In the text a term is indented by two spaces and followed by at least one.
      EXPECT_NE(text.find("  " + e.term + " "), std::string::npos);
      EXPECT_EQ(doc["legend"][i]["term"], e.term);
      EXPECT_EQ(doc["legend"][i]["meaning"], e.meaning);
      // The page says each meaning in its own entry.
      std::string meaning = e.meaning;
      // Writes the meaning as the page does, with "<" escaped. The search goes on from the same
      // place, where "&" now stands, so the text put in is not found again.
      for (size_t at = meaning.find('<'); at != std::string::npos; at = meaning.find('<', at))
        meaning.replace(at, 1, "&lt;");
      EXPECT_NE(html.find("</dt><dd>" + meaning + "</dd>"), std::string::npos);
    }
    // The mark of the choice made is the one the legend names.
    EXPECT_NE(text.find(side == review::Side::You ? "  <- yours\n" : "  <- chosen\n"),
              std::string::npos);
  }
}

// The choice made is marked in words or signs, never by its colour alone:
// in the page the highlighted discard row has its sign, and so has the card
// laid among the cards that could have been.
TEST(ReviewHtml, TheChoiceMadeIsMarkedBesidesItsColour) {
  // Checks both directions: a highlighted row or card without its sign fails, and so does a sign
  // on one that is not highlighted.
  const review::GameReview r = classicGame();
  const std::string page = review::htmlReport(r);
  size_t chosenRows = 0, plain = 0;
  for (size_t at = page.find("<tr class=\""); at != std::string::npos;
       at = page.find("<tr class=\"", at + 1)) {
    const std::string row = page.substr(at, page.find("</tr>", at) - at);
    // The closing quote is left out, so a chosen row may carry further classes.
    const bool chosen = row.rfind("<tr class=\"chosen", 0) == 0;
    const bool marked = row.find("<span class=\"mark\">&#9664;</span>") != std::string::npos;
    EXPECT_EQ(chosen, marked) << row.substr(0, 200);
    chosenRows += chosen;
    plain += !chosen;
  }
  // One choice for each hand's discard table, and below it rows that were not chosen, so both
  // outcomes of the comparison were met.
  EXPECT_EQ(chosenRows, r.hands.size());
  EXPECT_GT(plain, 0u);
  size_t laid = 0;
  for (size_t at = page.find("<span class=\"opt"); at != std::string::npos;
       at = page.find("<span class=\"opt", at + 1)) {
    // 23 is the length of the text compared, again without the closing quote.
    const bool chosen = page.compare(at, 23, "<span class=\"opt chosen") == 0;
    // An option ends where the next one begins or where its table cell closes, whichever comes
    // first. After the last option on the page the first search gives npos, the largest value, so
    // the end of the cell is taken. Without this cut the mark of a neighbour would be counted for
    // this card.
    const size_t end = std::min(page.find("<span class=\"opt", at + 1), page.find("</td>", at));
    const std::string option = page.substr(at, end - at);
    EXPECT_EQ(chosen, option.find("<span class=\"mark\">*") != std::string::npos) << option;
    laid += chosen;
  }
  size_t plays = 0;
  for (const review::HandReview& h : r.hands) plays += h.plays.size();
  // Exactly one card is marked for each decision in the play, over the whole game.
  EXPECT_EQ(laid, plays);
  EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);
}

}  // namespace
