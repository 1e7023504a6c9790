// The statistics against hand-made records whose figures are known.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "records/record.h"
#include "records/stats.h"

namespace {

using records::Card;
using records::Hand;
using records::PlayEvent;
using records::Record;
using records::Side;

// A hand played to its end with the given figures (the cards do not matter
// to the statistics, except for the best hand).
Hand hand(Side dealer, int playYou, int playComputer, int showYou, int showComputer, int crib,
          int heels = 0) {
  Hand h;
  h.dealer = dealer;
  h.hasDeal = h.hasThrows = true;
  h.dealtYou = {Card{5, 3}, Card{5, 2}, Card{5, 1}, Card{11, 4}, Card{1, 3}, Card{2, 3}};
  h.cribYou = {Card{1, 3}, Card{2, 3}};
  h.starter = Card{5, 4};
  h.heels = heels;
  if (playYou) h.play.push_back({PlayEvent::Kind::Lay, Side::You, Card{}, 0, playYou});
  if (playComputer)
    h.play.push_back({PlayEvent::Kind::Go, Side::Computer, Card{}, 0, playComputer});
  h.showYou = showYou;
  h.showComputer = showComputer;
  h.showCrib = crib;
  h.scoreYou = h.scoreComputer = 0;
  return h;
}

Record game(const char* opponent, bool finished, Side winner, bool skunk, std::vector<Hand> hands) {
  Record r;
  r.opponent = opponent;
  r.finished = finished;
  r.winner = winner;
  r.skunk = skunk;
  r.hands = std::move(hands);
  return r;
}

TEST(Stats, FiguresFromHandMadeRecords) {
  Hand cut = hand(Side::You, 9, 9, 9, 9, 9);
  cut.showCrib.reset();  // a hand cut short counts in no mean
  // The order matters for the streaks. The fifth game names you as winner but is unfinished, so it
  // adds to the games and not to the wins.
  const std::vector<Record> games = {
      game("classic", true, Side::You, false,
           {hand(Side::You, 4, 2, 8, 6, 5), hand(Side::Computer, 1, 3, 29, 2, 7, 2)}),
      game("classic", true, Side::You, true, {hand(Side::You, 2, 0, 4, 10, 3)}),
      game("classic", true, Side::Computer, true, {cut}),
      game("classic", true, Side::You, false, {}),
      game("classic", false, Side::You, false, {}),
      game("expert", true, Side::Computer, false, {}),
  };
  const auto stats = records::computeStats(games);
  ASSERT_EQ(stats.size(), 2u);
  const records::OpponentStats& c = stats.at("classic");
  EXPECT_EQ(c.games, 5);
  EXPECT_EQ(c.finished, 4);
  EXPECT_EQ(c.won, 3);
  EXPECT_EQ(c.lost, 1);
  EXPECT_EQ(c.skunksGiven, 1);
  EXPECT_EQ(c.skunksTaken, 1);
  // Two hands of the first game and one of the second; the cut one is left out.
  EXPECT_EQ(c.hands, 3);
  // Play: you 4 + 1 + 2 over three hands; the computer 2 + (3 + 2 heels) + 0.
  EXPECT_DOUBLE_EQ(c.you.play, 7.0 / 3);
  EXPECT_DOUBLE_EQ(c.computer.play, 7.0 / 3);
  // You showed 8 + 29 + 4 = 41 and the computer 6 + 2 + 10 = 18.
  EXPECT_DOUBLE_EQ(c.you.hand, 41.0 / 3);
  EXPECT_DOUBLE_EQ(c.computer.hand, 18.0 / 3);
  // Cribs: yours 5 and 3 over two, the computer's 7 over one.
  EXPECT_DOUBLE_EQ(c.you.crib, 4.0);
  EXPECT_DOUBLE_EQ(c.computer.crib, 7.0);
  EXPECT_EQ(c.bestHand, 29);
  // The four cards kept, in the order dealt, then the starter.
  EXPECT_EQ(c.bestHandCards, "5C 5D 5H JS 5S");
  // Won, won, lost, won: now 1, longest 2.
  EXPECT_EQ(c.currentStreak, 1);
  EXPECT_EQ(c.longestStreak, 2);
  // Three wins in four finished games; the unfinished one is not in the divisor.
  EXPECT_NEAR(c.share.value, 0.75, 1e-12);
  const records::OpponentStats& e = stats.at("expert");
  EXPECT_EQ(e.lost, 1);
  // With no hand to count, -1 marks that there is no best hand, and the JSON below turns it into
  // null.
  EXPECT_EQ(e.bestHand, -1);
  EXPECT_EQ(e.currentStreak, 0);

  // The 2 is handed in by the caller and comes back as "skipped"; it is not worked out from the
  // games.
  const auto j = nlohmann::json::parse(records::statsJson(stats, 2));
  EXPECT_EQ(j["skipped"], 2);
  EXPECT_EQ(j["opponents"]["classic"]["won"], 3);
  EXPECT_EQ(j["opponents"]["classic"]["best_hand"]["points"], 29);
  EXPECT_TRUE(j["opponents"]["expert"]["best_hand"].is_null());
  EXPECT_DOUBLE_EQ(j["opponents"]["classic"]["means"]["computer"]["crib"].get<double>(), 7.0);
  for (const std::string& line : records::statsLines(stats)) EXPECT_LE(line.size(), 59u) << line;
}

// Skunks by the side that took them: two given and one taken, so that a
// skunk counted for the wrong side shows. Two hands tie for the best: the
// first one counted stays the best, a later equal one does not take its
// place.
TEST(Stats, SkunksBySideAndTheFirstBestHandStands) {
  Hand first = hand(Side::You, 0, 0, 12, 0, 0);
  Hand tie = hand(Side::Computer, 0, 0, 12, 0, 0);
  tie.dealtYou = {Card{4, 3}, Card{4, 2}, Card{6, 1}, Card{6, 4}, Card{1, 3}, Card{2, 3}};
  tie.starter = Card{9, 4};
  const std::vector<Record> games = {
      game("classic", true, Side::You, true, {first}),
      game("classic", true, Side::Computer, true, {tie}),
      game("classic", true, Side::You, true, {}),
      game("classic", true, Side::Computer, false, {}),
  };
  const records::OpponentStats s = records::computeStats(games).at("classic");
  EXPECT_EQ(s.skunksGiven, 2);
  EXPECT_EQ(s.skunksTaken, 1);
  EXPECT_EQ(s.bestHand, 12);
  EXPECT_EQ(s.bestHandCards, "5C 5D 5H JS 5S");
  const auto j = nlohmann::json::parse(records::statsJson(records::computeStats(games), 0));
  EXPECT_EQ(j["opponents"]["classic"]["skunks_given"], 2);
  EXPECT_EQ(j["opponents"]["classic"]["skunks_taken"], 1);
}

// A figure with nothing to count is null in the JSON, never a 0 that
// reads as a certain one; the figures that have something stay numbers.
// The counts you gave: right, short (with muggins and without) and over;
// only what a count fell short of is missed, and a count over misses
// nothing. A hand cut short after your count still has it.
TEST(Stats, ThePointsMissedInCounting) {
  Hand right = hand(Side::You, 0, 0, 8, 0, 6);
  right.claimYou = records::Claim{8, true, 0};
  right.claimCrib = records::Claim{4, true, 2};  // short by 2, taken
  Hand over = hand(Side::Computer, 0, 0, 5, 0, 3);
  over.claimYou = records::Claim{7, false, 0};
  Hand cut = hand(Side::You, 0, 0, 12, 0, 0);
  cut.showCrib.reset();
  cut.claimYou = records::Claim{9, false, 0};  // short by 3, not taken
  const std::vector<Record> games = {
      game("classic", true, Side::You, false, {right, over, cut}),
      game("expert", true, Side::You, false, {hand(Side::You, 0, 0, 8, 0, 6)}),
  };
  const auto stats = records::computeStats(games);
  const records::OpponentStats& c = stats.at("classic");
  EXPECT_EQ(c.countsClaimed, 4);
  EXPECT_EQ(c.countsRight, 1);
  EXPECT_EQ(c.pointsMissed, 5);
  EXPECT_EQ(c.mugginsTaken, 2);
  const auto lines = records::statsLines(stats);
  // The line is there only for the opponent you counted against.
  EXPECT_EQ(
      std::count(lines.begin(), lines.end(), "  Your counts         4, 1 right, 5 points missed"),
      1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind("  Your counts", 0) == 0; }),
            1);
  const auto j = nlohmann::json::parse(records::statsJson(stats, 0));
  EXPECT_EQ(j["opponents"]["classic"]["counting"]["missed"], 5);
  EXPECT_EQ(j["opponents"]["classic"]["counting"]["taken"], 2);
  EXPECT_EQ(j["opponents"]["expert"]["counting"]["counts"], 0);
}

TEST(Stats, FiguresOverNothingAreNullInJson) {
  const std::vector<Record> games = {
      // Against the classic computer: one game unfinished, one hand that
      // you dealt: no share, no crib mean for the computer.
      game("classic", false, Side::You, false, {hand(Side::You, 2, 1, 6, 4, 5)}),
      // Against the expert: one game lost, no hand played out.
      game("expert", true, Side::Computer, false, {}),
  };
  const auto j = nlohmann::json::parse(records::statsJson(records::computeStats(games), 0));
  struct Case {
    const char* opponent;
    const char* pointer;  // a JSON pointer into the opponent's object
    bool null;
  };
  const Case cases[] = {
      {"classic", "/share_won", true},
      {"classic", "/means/you/play", false},
      {"classic", "/means/you/crib", false},
      {"classic", "/means/computer/hand", false},
      {"classic", "/means/computer/crib", true},
      {"expert", "/share_won/value", false},
      {"expert", "/share_won/high", false},
      {"expert", "/means/you/play", true},
      {"expert", "/means/you/hand", true},
      {"expert", "/means/you/crib", true},
      {"expert", "/means/computer/play", true},
      {"expert", "/means/computer/crib", true},
      {"expert", "/best_hand", true},
      {"expert", "/streak/longest", false},
  };
  for (const Case& c : cases) {
    const nlohmann::json& o = j["opponents"][c.opponent];
    const nlohmann::json::json_pointer at(c.pointer);
    ASSERT_TRUE(o.contains(at)) << c.opponent << c.pointer;
    EXPECT_EQ(o.at(at).is_null(), c.null) << c.opponent << c.pointer << ": " << o.at(at);
    if (!c.null) {
      EXPECT_TRUE(o.at(at).is_number()) << c.opponent << c.pointer;
    }
  }
  EXPECT_DOUBLE_EQ(j["opponents"]["classic"]["means"]["you"]["crib"].get<double>(), 5.0);
  EXPECT_DOUBLE_EQ(j["opponents"]["expert"]["share_won"]["value"].get<double>(), 0.0);
}

TEST(Stats, GamesWithATakeBackCountApart) {
  Hand tookBack = hand(Side::You, 2, 1, 29, 4, 5);
  tookBack.takeBacks = {0};
  const std::vector<Record> games = {
      game("classic", true, Side::You, false, {hand(Side::You, 2, 1, 6, 4, 5)}),
      game("classic", true, Side::Computer, true, {hand(Side::Computer, 0, 3, 2, 8, 5)}),
      // With a take-back: won with a skunk, won, lost, unfinished.
      game("classic", true, Side::You, true, {tookBack}),
      game("classic", true, Side::You, false, {tookBack}),
      game("classic", true, Side::Computer, false, {tookBack}),
      game("classic", false, Side::You, false, {tookBack}),
  };
  const auto stats = records::computeStats(games);
  const records::OpponentStats& s = stats.at("classic");
  // Every other figure is of the two games played as dealt.
  EXPECT_EQ(s.games, 2);
  EXPECT_EQ(s.finished, 2);
  EXPECT_EQ(s.won, 1);
  EXPECT_DOUBLE_EQ(s.share.value, 0.5);
  EXPECT_EQ(s.skunksGiven, 0);
  EXPECT_EQ(s.skunksTaken, 1);
  EXPECT_EQ(s.hands, 2);
  EXPECT_EQ(s.bestHand, 6);
  EXPECT_EQ(s.longestStreak, 1);
  EXPECT_EQ(s.takeBacks.games, 4);
  EXPECT_EQ(s.takeBacks.finished, 3);
  EXPECT_EQ(s.takeBacks.won, 2);
  EXPECT_EQ(s.takeBacks.lost, 1);
  const std::vector<std::string> lines = records::statsLines(stats);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "  With take-backs     3  (won 2, lost 1, unfinished 1)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "  Games finished      2  (won 1, lost 1, unfinished 0)"),
            lines.end());
  const auto j = nlohmann::json::parse(records::statsJson(stats, 0));
  EXPECT_EQ(j["opponents"]["classic"]["take_backs"],
            nlohmann::json({{"games", 4}, {"finished", 3}, {"won", 2}, {"lost", 1}}));
  EXPECT_EQ(j["opponents"]["classic"]["won"], 1);

  // Without a take-back the line is not there.
  const std::vector<std::string> plain =
      records::statsLines(records::computeStats({game("classic", true, Side::You, false, {})}));
  EXPECT_EQ(
      std::count_if(plain.begin(), plain.end(),
                    [](const std::string& l) { return l.find("take-backs") != std::string::npos; }),
      0);
}

TEST(Stats, WilsonIntervalMatchesKnownValues) {
  struct Case {
    int won, games;
    double low, high;
  };
  // Reference values of the Wilson score interval at 95%.
  const Case cases[] = {{0, 10, 0.0, 0.2775},
                        {5, 10, 0.2366, 0.7634},
                        {10, 10, 0.7225, 1.0},
                        {50, 100, 0.4038, 0.5962}};
  for (const Case& c : cases) {
    const records::Share s = records::wilson(c.won, c.games);
    EXPECT_NEAR(s.low, c.low, 5e-4) << c.won << "/" << c.games;
    EXPECT_NEAR(s.high, c.high, 5e-4) << c.won << "/" << c.games;
  }
  // The formula divides by the number of games, so none at all is a case of its own and gives 0.
  EXPECT_EQ(records::wilson(0, 0).high, 0.0);
}

TEST(Stats, NoGamesSaySo) {
  EXPECT_EQ(records::statsLines({}), std::vector<std::string>{"No games recorded yet."});
}

}  // namespace
