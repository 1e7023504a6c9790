// The record format: what the writer writes the reader takes back whole,
// and what does not follow is refused with its line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "records/record.h"

namespace {

using records::Card;
using records::Side;

// A whole short game: one hand played out, then a second hand won at the
// starter (his heels take the dealer to 121).
std::string sampleRecord() {
  // Cards are rank and suit, with suits 0 to 3 for clubs, diamonds, hearts and spades, so Card{11,
  // 0} is JC. Tests below find lines of this text by their start and cut its end by length, so a
  // change here must be followed there.
  records::Writer w;
  w.game("2026-12-24T20:15:03+01:00", "classic");
  w.hand(1, Side::You);
  w.dealt(Side::You, {Card{1, 1}, Card{5, 0}, Card{5, 2}, Card{11, 0}, Card{8, 3}, Card{3, 3}});
  w.dealt(Side::Computer,
          {Card{3, 2}, Card{4, 1}, Card{7, 1}, Card{7, 3}, Card{8, 1}, Card{13, 2}});
  w.crib(Side::You, Card{1, 1}, Card{5, 0});
  w.crib(Side::Computer, Card{3, 2}, Card{13, 2});
  w.starter(Card{7, 2});
  // You deal, so the computer lays first. The third argument is the count with the new card in it:
  // 4, then 4 + 3 = 7, then 7 + 8 = 15, which earns 2 points.
  w.lay(Side::Computer, Card{4, 1}, 4, 0);
  w.lay(Side::You, Card{3, 3}, 7, 0);
  w.lay(Side::Computer, Card{8, 1}, 15, 2);
  w.lay(Side::You, Card{5, 2}, 20, 0);
  w.lay(Side::Computer, Card{7, 1}, 27, 0);
  // At 27 no card left fits under 31: you hold JC and 8S, and the computer's 7S would make 34. The
  // computer laid last, so it takes the 1 point and the next count starts from 0.
  w.go(Side::Computer, 1);
  w.lay(Side::You, Card{8, 3}, 8, 0);
  w.lay(Side::Computer, Card{7, 3}, 15, 2);
  w.lay(Side::You, Card{11, 0}, 25, 0);
  w.last(Side::You, 1);
  // A name is passed here instead of a Side because the crib is shown as a third hand. The side
  // without the crib shows first, then the dealer, then the crib.
  w.show("computer", 12);
  w.show("you", 6);
  w.show("crib", 4);
  w.score(111, 117);
  w.hand(2, Side::Computer);
  w.dealt(Side::You, {Card{9, 1}, Card{3, 1}, Card{9, 3}, Card{3, 3}, Card{6, 0}, Card{3, 2}});
  w.dealt(Side::Computer,
          {Card{2, 1}, Card{4, 3}, Card{11, 1}, Card{12, 2}, Card{12, 3}, Card{13, 2}});
  w.crib(Side::You, Card{9, 1}, Card{9, 3});
  w.crib(Side::Computer, Card{2, 1}, Card{4, 3});
  w.starter(Card{11, 3});
  // The starter is a jack, so the dealer takes 2 and goes from 117 to 119.
  w.heels(Side::Computer, 2);
  w.score(111, 119);
  return w.text();
}

TEST(Record, TheWriterWritesTheDocumentedLines) {
  const std::string t = sampleRecord();
  EXPECT_EQ(t.substr(0, t.find('\n')), "cribbage-record 1");
  // The line ends on both sides make each piece match a whole line. The first line has none before
  // it, so it is compared separately above.
  for (const char* line :
       {"\ngame 2026-12-24T20:15:03+01:00 opponent classic\n", "\nhand 1 dealer you\n",
        "\ndealt you AD 5C 5H JC 8S 3S\n", "\ncrib computer 3H KH\n", "\nstarter 7H\n",
        "\nlay computer 8D count 15 points 2\n", "\ngo computer points 1\n",
        "\nlast you points 1\n", "\nshow crib points 4\n", "\nscore you 111 computer 117\n",
        "\nheels computer 2\n"})
    EXPECT_NE(t.find(line), std::string::npos) << line;
}

TEST(Record, TheReaderTakesBackEverything) {
  records::Writer w;
  const std::string text = sampleRecord();
  const records::ReadResult r = records::readRecord(text);
  ASSERT_TRUE(r.ok) << r.line << ": " << r.problem;
  const records::Record& rec = r.record;
  EXPECT_EQ(rec.started, "2026-12-24T20:15:03+01:00");
  EXPECT_EQ(rec.opponent, "classic");
  ASSERT_EQ(rec.hands.size(), 2u);
  const records::Hand& h = rec.hands[0];
  EXPECT_EQ(h.dealer, Side::You);
  EXPECT_EQ(h.dealtComputer[5], (Card{13, 2}));
  EXPECT_EQ(h.cribComputer[1], (Card{13, 2}));
  EXPECT_EQ(*h.starter, (Card{7, 2}));
  ASSERT_EQ(h.play.size(), 10u);
  EXPECT_EQ(h.play[5].kind, records::PlayEvent::Kind::Go);
  // Event 5 is the go, so 8S opens a new count at 8 instead of adding to 27.
  EXPECT_EQ(h.play[6].count, 8);
  EXPECT_EQ(h.play[9].kind, records::PlayEvent::Kind::Last);
  EXPECT_EQ(h.playPoints(Side::Computer), 5);
  EXPECT_EQ(h.playPoints(Side::You), 1);
  // The six dealt less AD and 5C, which were thrown, in the order dealt.
  EXPECT_EQ((h.kept(Side::You)),
            (std::array<Card, 4>{Card{5, 2}, Card{11, 0}, Card{8, 3}, Card{3, 3}}));
  EXPECT_TRUE(h.complete());
  EXPECT_EQ(*h.showComputer, 12);
  const records::Hand& h2 = rec.hands[1];
  EXPECT_EQ(h2.heels, 2);
  EXPECT_FALSE(h2.complete());
  // No card was laid in this hand: the 2 points are the heels, which playPoints adds to the play.
  EXPECT_EQ(h2.playPoints(Side::Computer), 2);
  EXPECT_FALSE(rec.finished);  // no end line: an unfinished game

  // With its end line the game is finished.
  records::Writer end;
  // The sample's last line is taken off by its length, so the string measured here must equal it.
  // The new score gives the computer 121, without which the end line naming it winner would be
  // refused.
  const std::string finished =
      text.substr(0, text.size() - std::string("score you 111 computer 119\n").size()) +
      "score you 111 computer 121\nend winner computer you 111 computer 121 skunk no\n";
  const records::ReadResult f = records::readRecord(finished);
  ASSERT_TRUE(f.ok) << f.line << ": " << f.problem;
  EXPECT_TRUE(f.record.finished);
  EXPECT_EQ(f.record.winner, Side::Computer);
}

// Each case replaces one line of the sample (found by its start) or adds
// one; the reader must refuse it at that line.
TEST(Record, WhatDoesNotFollowIsRefused) {
  struct Case {
    const char* find;     // the line replaced ("" to append)
    const char* replace;  // the new line(s), without the last line end
    const char* problem;  // a piece of the reason
  };
  // The replacements depend on the sample's cards: 3H and 5H are dealt to the computer and to you,
  // so the one is dealt twice and the other is not the computer's to lay.
  const Case cases[] = {
      {"cribbage-record 1", "cribbage-record 2", "another version"},
      {"cribbage-record 1", "RIRO", "not a game record"},
      {"game ", "game 2026 opponent grandmaster", "neither classic nor expert"},
      {"hand 1 ", "hand 2 dealer you", "out of turn"},
      {"dealt you", "dealt you AD 5C 5H JC 8S 3H", "dealt twice"},
      {"dealt you", "dealt you AD 5C 5H JC 8S ZZ", "not a card"},
      {"dealt you", "dealt you AD 5C 5H JC 8S", "malformed"},
      {"crib you", "crib you AD 4D", "not dealt"},
      {"crib you", "crib you AD AD", "thrown twice"},
      {"starter 7H", "starter 5C", "was dealt"},
      {"starter 7H", "heels you 2", "without a jack"},
      {"lay computer 4D", "lay computer 4D count 5 points 0", "does not follow"},
      {"lay computer 4D", "lay computer 5H count 5 points 0", "not held"},
      {"lay computer 4D", "lay computer 4D count 4 points 30", "0 to 29"},
      {"lay computer 4D", "lay computer 4D count 04 points 0", "not a number"},
      {"go computer", "go computer points 2", "0 to 1"},
      {"last you", "lay you JC count 10 points 0", "laid twice"},
      {"show computer", "show you points 6", "out of turn"},
      {"show computer", "show computer points 30", "0 to 29"},
      {"score you 111 computer 119", "score you 110 computer 119", "lower than before"},
      {"hand 2 ", "lay you JC count 10 points 0", "after the hand's score"},
      {"heels computer", "heels you 2", "without the crib"},
      {"", "end winner computer you 111 computer 119 skunk no", "does not have 121"},
      {"", "score you 5 computer 5", "second score"},
      {"show crib", "show crib\tpoints 4", "plain text"},
      {"show crib", "show crib  points 4", "one blank"},
      {"show crib", "show crib points 4 ", "one blank"},
  };
  const std::string base = sampleRecord();
  for (const Case& c : cases) {
    std::string text = base;
    if (*c.find) {
      // The line end before the text keeps a match at the start of a line, and + 1 steps over it.
      // A start that is not in the sample gives npos + 1, which is 0, so the header would be
      // replaced instead.
      const size_t at = text.find(std::string("\n") + c.find) + 1;
      const size_t at0 = text.compare(0, std::strlen(c.find), c.find) == 0 ? 0 : at;
      const size_t end = text.find('\n', at0);
      text.replace(at0, end - at0, c.replace);
    } else {
      text += std::string(c.replace) + "\n";
    }
    const records::ReadResult r = records::readRecord(text);
    EXPECT_FALSE(r.ok) << c.replace;
    // Checking the reason too keeps a case from passing because some other rule refused it.
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.replace << ": " << r.problem;
  }
}

TEST(Record, TheTextWrittenForARecordReadIsTheSame) {
  const std::string text = sampleRecord();
  const records::ReadResult r = records::readRecord(text);
  ASSERT_TRUE(r.ok);
  // Equality is byte for byte, so the order of lines, the blanks and the missing end line of an
  // unfinished game must all survive reading.
  EXPECT_EQ(records::recordText(r.record), text);
}

TEST(Record, ATextCutShortOrTooLargeIsRefused) {
  const std::string base = sampleRecord();
  // Five characters less leaves "score you 111 computer", without its number and line end.
  EXPECT_FALSE(records::readRecord(base.substr(0, base.size() - 5)).ok);  // cut in a line
  EXPECT_FALSE(records::readRecord("").ok);
  EXPECT_FALSE(records::readRecord(std::string(records::kMaxRecordBytes + 1, '\n')).ok);
  EXPECT_FALSE(records::readRecord("cribbage-record 1\n").ok);  // no game line
  EXPECT_FALSE(
      records::readRecord(base + "end winner you you 121 computer 0 skunk yes\nhand 3 dealer you\n")
          .ok);
}

TEST(Record, CardsRoundTrip) {
  for (int rank = 1; rank <= 13; ++rank)
    for (int suit = 0; suit < 4; ++suit) {
      const Card c{rank, suit};
      // An unparsed card would compare unequal to c, so this also checks that all 52 are accepted.
      EXPECT_EQ(records::parseCard(records::cardText(c)), c);
    }
  // Ten is written T, which keeps a card at two characters. An ace is A, so 1 is no rank, and
  // small letters are refused.
  EXPECT_EQ(records::cardText(Card{10, 1}), "TD");
  EXPECT_FALSE(records::parseCard("1D"));
  EXPECT_FALSE(records::parseCard("td"));
}

}  // namespace
