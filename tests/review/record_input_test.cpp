// The review's input from game records, and the records of games played out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "records/record.h"
#include "records/stats.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"
#include "scoring/strategies/match.h"

namespace {

// A game played in-process is written by recordOf, read by readRecord, turned back by fromRecord
// and compared here, with x as the expected game and y as the one read back. Both are then
// reviewed and their JSON reports compared. The other tests give text straight to readRecordText,
// which throws where readRecord returns ok, a line and a problem. A failed ASSERT in
// expectSameInput leaves that function only, so its caller carries on.
void expectSameInput(const review::GameInput& x, const review::GameInput& y) {
  EXPECT_EQ(y.opponent, x.opponent);
  EXPECT_EQ(y.finished, x.finished);
  EXPECT_EQ(y.finalScore[0], x.finalScore[0]);
  EXPECT_EQ(y.finalScore[1], x.finalScore[1]);
  ASSERT_EQ(y.hands.size(), x.hands.size());
  for (size_t k = 0; k < x.hands.size(); ++k) {
    const review::HandInput &a = x.hands[k], &b = y.hands[k];
    EXPECT_EQ(b.number, a.number);
    EXPECT_EQ(b.dealer, a.dealer);
    EXPECT_EQ(b.hasStarter, a.hasStarter);
    if (a.hasStarter) {
      EXPECT_EQ(b.starter, a.starter);
    }
    for (int s = 0; s < 2; ++s) {
      // The scores before a hand come from the points the record writes.
      EXPECT_EQ(b.scoreBefore[s], a.scoreBefore[s]) << "hand " << a.number;
      EXPECT_EQ(b.hasDealt[s], a.hasDealt[s]);
      // The cards are compared even when hasDealt is false, so both inputs must then hold the same
      // default values.
      for (int i = 0; i < 6; ++i) EXPECT_EQ(b.dealt[s][i], a.dealt[s][i]);
      for (int i = 0; i < 2; ++i) EXPECT_EQ(b.thrown[s][i], a.thrown[s][i]);
    }
    ASSERT_EQ(b.lays.size(), a.lays.size());
    for (size_t i = 0; i < a.lays.size(); ++i) {
      EXPECT_EQ(b.lays[i].by, a.lays[i].by);
      EXPECT_EQ(b.lays[i].card, a.lays[i].card);
      EXPECT_EQ(b.lays[i].count, a.lays[i].count);
    }
  }
}

// A game played in-process and the same game written as a record and read
// back are one game, and their reviews are the same to the last figure.
TEST(RecordInput, ARecordReadAndReviewedIsTheGamePlayed) {
  struct Case {
    const char* a;
    const char* b;
    scoring::Seat aSeat;
    bool aDealsFirst;
    uint64_t seed;
  };
  // The four cases cover each pairing of seat and first dealer, and also each pairing of expert
  // and classic.
  const Case cases[] = {
      {"expert", "classic", scoring::Seat::Player, true, 3},
      {"classic", "expert", scoring::Seat::Player, false, 4},
      {"expert", "expert", scoring::Seat::Computer, true, 5},
      {"classic", "classic", scoring::Seat::Computer, false, 6},
  };
  for (const Case& c : cases) {
    auto a = scoring::makeStrategy(c.a), b = scoring::makeStrategy(c.b);
    scoring::GameResult result;
    const review::GameInput played =
        review::playRecordedGame(*a, *b, c.seed, c.aSeat, c.aDealsFirst, &result);
    // The very game the arena plays.
    auto a2 = scoring::makeStrategy(c.a), b2 = scoring::makeStrategy(c.b);
    // The arena game gets new strategy objects, so nothing the first pair may have kept can reach
    // it. With the same seed, seat and first dealer, the scores must agree.
    const scoring::GameResult arena = scoring::playGame(*a2, *b2, c.seed, c.aSeat, c.aDealsFirst);
    EXPECT_EQ(result.score[0], arena.score[0]);
    EXPECT_EQ(result.score[1], arena.score[1]);

    const std::string text = review::recordOf(played, "2026-12-24T10:00:00+01:00");
    const records::ReadResult read = records::readRecord(text);
    // The rest of the case uses read.record, so a record that was refused ends the test here, with
    // its text in the message.
    ASSERT_TRUE(read.ok) << "line " << read.line << ": " << read.problem << "\n" << text;
    EXPECT_TRUE(read.record.finished);
    const review::GameInput back = review::fromRecord(read.record);
    expectSameInput(played, back);
    // The record's points add up to its scores.
    int points[2] = {0, 0};
    for (const records::Hand& h : read.record.hands) {
      for (records::Side s : {records::Side::You, records::Side::Computer}) {
        // A hand gives each side its play points and its show, with 0 for a show that was not
        // reached. The crib goes to the dealer alone. playPoints therefore has to cover whatever
        // was scored before the show, or the running totals would fall behind the written scores.
        int p = h.playPoints(s) +
                (s == records::Side::You ? h.showYou.value_or(0) : h.showComputer.value_or(0));
        if (s == h.dealer) p += h.showCrib.value_or(0);
        points[s == records::Side::You ? 0 : 1] += p;
      }
      // points runs on over the whole game without a cap, while the written score stops at 121. A
      // side at 118 that counts 8 more sums to 126 here and must read 121 in the record.
      EXPECT_EQ(std::min(points[0], 121), *h.scoreYou) << c.seed << " hand " << h.number;
      EXPECT_EQ(std::min(points[1], 121), *h.scoreComputer) << c.seed << " hand " << h.number;
    }
    for (review::Side side : {review::Side::You, review::Side::Computer}) {
      const review::GameReview inProcess = review::reviewGame(played, side),
                               fromText = review::reviewGame(back, side);
      // The reports are compared as text, so a difference in one printed digit is enough to fail.
      EXPECT_EQ(review::jsonReport(fromText), review::jsonReport(inProcess));
    }
  }
}

// A record's lines as the review takes them, cards named as the record
// names them.
TEST(RecordInput, ReadsTheLinesOfARecord) {
  std::ifstream in(CRIB_SOURCE_DIR "/tests/review/one_hand.record");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const review::GameInput g = review::readRecordText(text);
  EXPECT_EQ(g.opponent, "classic");
  ASSERT_EQ(g.hands.size(), 1u);
  const review::HandInput& h = g.hands[0];
  EXPECT_EQ(h.dealer, review::Side::Computer);
  EXPECT_EQ(review::cardText(h.dealt[0][0]), "TH");
  EXPECT_EQ(review::cardText(h.dealt[1][2]), "3D");
  EXPECT_EQ(review::cardText(h.thrown[0][1]), "QC");
  EXPECT_EQ(review::cardText(h.thrown[1][1]), "AS");
  EXPECT_EQ(review::cardText(h.starter), "8C");
  ASSERT_EQ(h.lays.size(), 8u);
  EXPECT_EQ(h.lays[1].by, review::Side::Computer);
  EXPECT_EQ(review::cardText(h.lays[1].card), "3D");
  EXPECT_EQ(h.lays[5].count, 31);
  EXPECT_EQ(h.lays[6].count, 10);
  EXPECT_FALSE(g.finished);
  EXPECT_EQ(g.finalScore[0], 7);
  EXPECT_EQ(g.finalScore[1], 9);
  EXPECT_EQ(records::cardText(records::parseCard("TH").value()), "TH");
  // And a record written for a game names its cards as the game held them.
  const std::string written = review::recordOf(g, "2026-12-24T10:00:00");
  EXPECT_NE(written.find("dealt you TH 2C 6D 7S KD QC\n"), std::string::npos) << written;
}

TEST(RecordInput, AHandCutShortKeepsWhatItReached) {
  // The record stops after the deal to you. Each part of a hand has its own flag, so what is
  // missing stays apart from what was read.
  const std::string text =
      "cribbage-record 1\n"
      "game 2026-12-24T10:00:00 opponent expert\n"
      "hand 1 dealer you\n"
      "dealt you TH 2C 6D 7S KD QC\n"
      "score you 0 computer 0\n";
  const review::GameInput g = review::readRecordText(text);
  EXPECT_EQ(g.opponent, "expert");
  ASSERT_EQ(g.hands.size(), 1u);
  EXPECT_TRUE(g.hands[0].hasDealt[0]);
  EXPECT_FALSE(g.hands[0].hasDealt[1]);
  EXPECT_FALSE(g.hands[0].hasThrown[0]);
  EXPECT_FALSE(g.hands[0].hasStarter);
  EXPECT_EQ(review::cardText(g.hands[0].dealt[0][2]), "6D");
  EXPECT_FALSE(g.finished);
  // The review of such a game has nothing to weigh.
  EXPECT_FALSE(review::reviewGame(g).hands.at(0).hasDiscard);
}

TEST(RecordInput, CardsAreRankThenSuit) {
  // The loop goes through every card index, so each rank and suit letter is both written and read
  // at least once.
  for (int i = 0; i < 52; ++i) {
    const review::Card c = review::Card::fromIndex(i);
    const std::string t = review::cardText(c);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(std::string("A23456789TJQK").find(t[0]), std::string::npos);
    EXPECT_NE(std::string("CDHS").find(t[1]), std::string::npos);
    review::Card back;
    ASSERT_TRUE(review::parseCard(t, back));
    EXPECT_EQ(back, c);
  }
  review::Card c;
  EXPECT_TRUE(review::parseCard("TD", c));
  EXPECT_EQ(c.rank, 10);
  EXPECT_EQ(c.suit, 2);  // diamonds
  for (const char* bad : {"", "T", "1D", "TX", "td", "10D"})
    EXPECT_FALSE(review::parseCard(bad, c)) << bad;
}

TEST(RecordInput, ARecordThatDoesNotReadSaysWhere) {
  try {
    // The hand line is well formed in itself. It is refused because the first hand of a game must
    // be number 1.
    review::readRecordText(
        "cribbage-record 1\ngame 2026-12-24T10:00:00 opponent expert\nhand 2 dealer you\n");
    // Without this line a reader that accepted the text would pass the test, since the check sits
    // in the handler.
    ADD_FAILURE() << "read";
  } catch (const review::InputError& e) {
    EXPECT_EQ(std::string(e.what()), "line 3: hand 2 out of turn");
  }
}

}  // namespace

// The review counts the hands of a game as the statistics do: those played
// to the end of the show, so the hand in which the game was won counts only
// when the crib's count won it.
TEST(RecordInput, TheHandsCountedAreTheStatisticsHands) {
  int cutShort = 0, wonByTheCrib = 0;
  for (uint64_t seed = 0; seed < 12; ++seed) {
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    const std::string text = review::recordOf(
        review::playRecordedGame(classic, expert, scoring::gameSeed(31, seed), seed % 2 == 0),
        "2026-12-24T10:00:00");
    // The whole game, and the game left in its last hand.
    const std::string unfinished = text.substr(0, text.rfind("\nlay ") + 1);
    for (const std::string* t : {&text, &unfinished}) {
      const records::ReadResult read = records::readRecord(*t);
      ASSERT_TRUE(read.ok) << read.problem;
      const int statistics = records::computeStats({read.record}).begin()->second.hands;
      const review::GameReview r = review::reviewGame(review::fromRecord(read.record));
      EXPECT_EQ(r.handsPlayedOut, statistics) << "seed " << seed;
      if (t == &text) ++(statistics < static_cast<int>(r.hands.size()) ? cutShort : wonByTheCrib);
    }
  }
  // Games won in the middle of a hand and games won by the crib were met.
  EXPECT_GT(cutShort, 0);
  EXPECT_GT(wonByTheCrib, 0);
}
