// The writer of records: the lines it writes are the documented ones, what
// the reader took from a record it writes back the same, and only a record
// with the player's own counts is marked as version 2.
#include <gtest/gtest.h>

#include <string>

#include "records/record.h"
#include "tests/records/sample_record.h"

namespace {

using records::Card;
using sample::sampleRecord;

TEST(Record, TheWriterWritesTheDocumentedLines) {
  const std::string t = sampleRecord();
  EXPECT_EQ(t.substr(0, t.find('\n')), "cribbage-record 1");
  for (const char* line :
       {"\ngame 2026-12-24T20:15:03+01:00 opponent classic\n", "\nhand 1 dealer you\n",
        "\ndealt you AD 5C 5H JC 8S 3S\n", "\ncrib computer 3H KH\n", "\nstarter 7H\n",
        "\nlay computer 8D count 15 points 2\n", "\ngo computer points 1\n",
        "\nlast you points 1\n", "\nshow crib points 4\n", "\nscore you 11 computer 17\n",
        "\nheels computer 2\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line;
}

TEST(Record, TheTextWrittenForARecordReadIsTheSame) {
  const std::string text = sampleRecord();
  const records::ReadResult r = records::readRecord(text);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(records::recordText(r.record), text);
}

TEST(Record, CardsRoundTrip) {
  for (int rank = 1; rank <= 13; ++rank)
    for (int suit = 1; suit <= 4; ++suit) {
      const Card c{static_cast<int8_t>(rank), static_cast<int8_t>(suit)};
      EXPECT_EQ(records::parseCard(records::cardText(c)), c);
    }
  EXPECT_EQ(records::cardText(Card{10, 2}), "TD");
  EXPECT_FALSE(records::parseCard("1D"));
  EXPECT_FALSE(records::parseCard("td"));
}

TEST(Record, TheWriterMarksOnlyARecordWithClaimsAsVersion2) {
  records::Writer w;
  w.game("2026-12-24T20:15:03+01:00", "classic");
  EXPECT_EQ(w.text().rfind("cribbage-record 1\n", 0), 0u);
  w.claim("you", 4, true);
  EXPECT_EQ(w.text().rfind("cribbage-record 2\ngame ", 0), 0u);
  w.claim("crib", 4, true);
  EXPECT_EQ(w.text().rfind("cribbage-record 2\ngame ", 0), 0u);
}

TEST(Record, ATakeBackMakesTheRecordVersion3) {
  for (const bool claims : {false, true}) {
    SCOPED_TRACE(claims ? "with claims" : "without");
    records::Writer w;
    w.game("2026-12-24T20:15:03+01:00", "classic");
    if (claims) w.claim("you", 4, true);
    w.takeBack(1, 0);
    w.takeBack(1, 2);
    EXPECT_EQ(w.text().rfind("cribbage-record 3\ngame ", 0), 0u) << w.text();
    EXPECT_NE(w.text().find("\ntake-back hand 1 discard\ntake-back hand 1 play 2\n"),
              std::string::npos);
    // A claim after it leaves it at 3.
    w.claim("crib", 4, true);
    EXPECT_EQ(w.text().rfind("cribbage-record 3\ngame ", 0), 0u);
  }
}

// The writer knows how far the record has gone: the hands begun and whether
// the hand in play has its score, and knows it again when a resumed game
// goes on from the text so far.
TEST(Record, TheWriterKnowsItsHandsAndTheirScoresAndKnowsThemAgainWhenContinued) {
  using records::Side;
  struct Step {
    const char* after;
    void (*write)(records::Writer&);
    int hands;
    bool scored;
  };
  const Step steps[] = {
      {"the game line", [](records::Writer& w) { w.game("2026-12-24T20:15:03+01:00", "classic"); },
       0, true},
      {"a hand begun", [](records::Writer& w) { w.hand(1, Side::You); }, 1, false},
      {"its starter",
       [](records::Writer& w) {
         w.starter(Card{7, 1});
       },
       1, false},
      {"its score", [](records::Writer& w) { w.score(11, 17); }, 1, true},
      {"a second hand", [](records::Writer& w) { w.hand(2, Side::Computer); }, 2, false},
      {"the heels", [](records::Writer& w) { w.heels(Side::Computer, 2); }, 2, false},
      {"a muggins after the score", [](records::Writer& w) { w.score(11, 19), w.muggins(2); }, 2,
       false},
  };
  records::Writer w;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    s.write(w);
    EXPECT_EQ(w.hands(), s.hands);
    EXPECT_EQ(w.handScored(), s.scored);
    const records::Writer continued(w.text());
    EXPECT_EQ(continued.hands(), s.hands);
    EXPECT_EQ(continued.handScored(), s.scored);
  }
}

}  // namespace
