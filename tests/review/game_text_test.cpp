// The review's reader of record lines.
#include <gtest/gtest.h>

#include <sstream>

#include "review/game_text.h"
#include "review/self_play.h"
#include "scoring/strategies/expert.h"

namespace {

// Text goes through readGame and comes out as a GameInput, whose fields are compared with fixed
// values or with a game played in-process and written by writeGame. Text that does not read must
// throw InputError with an exact message that names the line. read wraps a string in a stream so
// that tests can pass literals. In the per-side arrays, such as dealt, thrown and scoreBefore,
// index 0 is you and index 1 is the computer.
review::GameInput read(const std::string& text) {
  std::istringstream in(text);
  return review::readGame(in);
}

// This is not a playable game: one card is laid, then come a go and a show. It tests the reading
// of lines, not the rules of play. The second hand has only its dealer and scores, to show what a
// hand without cards looks like.
const char* kHand =
    "cribbage-record 1\n"
    "game 2026-12-24T10:00:00 opponent expert\n"
    "hand 1 dealer you\n"
    "dealt you TH 2C 6D 7S KD QC\n"
    "dealt computer 9H 9S 3D 4C AH AS\n"
    "crib you KD QC\n"
    "crib computer AH AS\n"
    "starter JC\n"
    "heels you 2\n"
    "lay computer 9H count 9 points 0\n"
    "go you points 1\n"
    "show computer points 2\n"
    "score you 12 computer 30\n"
    "hand 2 dealer computer\n"
    "score you 121 computer 40\n"
    "end winner you you 121 computer 40 skunk yes\n";

TEST(GameText, ReadsTheLinesOfARecord) {
  const review::GameInput g = read(kHand);
  EXPECT_EQ(g.opponent, "expert");
  ASSERT_EQ(g.hands.size(), 2u);
  const review::HandInput& h = g.hands[0];
  EXPECT_EQ(h.dealer, review::Side::You);
  // Cards keep the order of the line: the computer's third card in 9H 9S 3D 4C AH AS is 3D.
  EXPECT_EQ(review::cardText(h.dealt[1][2]), "3D");
  EXPECT_EQ(review::cardText(h.thrown[0][1]), "QC");
  EXPECT_EQ(review::cardText(h.starter), "JC");
  ASSERT_EQ(h.lays.size(), 1u);
  EXPECT_EQ(h.lays[0].by, review::Side::Computer);
  EXPECT_EQ(h.lays[0].count, 9);
  // No score line comes before the first hand, so both sides start from 0.
  EXPECT_EQ(h.scoreBefore[0], 0);
  // The scores before a hand are the last ones written before it.
  EXPECT_EQ(g.hands[1].scoreBefore[0], 12);
  EXPECT_EQ(g.hands[1].scoreBefore[1], 30);
  EXPECT_FALSE(g.hands[1].hasDealt[0]);
  EXPECT_TRUE(g.finished);
  EXPECT_EQ(g.finalScore[0], 121);
}

TEST(GameText, RefusesWhatDoesNotRead) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"cribbage-record 2\n", "line 1: record version 2 is not known"},
      {"dealt you 3C 7D 7S 8C 9D JD\n", "line 1: 'dealt' before the first hand"},
      {"hand 1 dealer nobody\n", "line 1: 'nobody' is neither you nor computer"},
      {"hand 1 dealer you\ndealt you 3C 7D 7S 8C 9D 1D\n", "line 2: '1D' is not a card"},
      {"hand 1 dealer you\ndealt you 3C 7D\n", "line 2: 'dealt' takes 7 words"},
      {"hand 1 dealer you\nlay you 7D count 40 points 0\n", "line 2: 40 is out of range"},
      {"hand 1 dealer you\nlay you 7D sum 7 points 0\n", "line 2: expected 'count', not 'sum'"},
      {"hand x dealer you\n", "line 1: 'x' is not a number"},
      {"score you 12 computer\n", "line 1: 'score' takes 4 words"},
      {"end winner you you 100 computer 40 skunk no\n", "line 1: a finished game has one side at 121"},
  };
  for (const Case& c : cases) {
    try {
      read(c.text);
      // Reached only when nothing was thrown. ADD_FAILURE does not stop the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.text << " was read";
    } catch (const review::InputError& e) {
      // The std::string makes this a comparison of contents; two char pointers would be compared
      // by address.
      EXPECT_EQ(std::string(e.what()), c.says) << c.text;
    }
  }
}

TEST(GameText, AGameWrittenOutReadsBackTheSame) {
  scoring::ExpertStrategy a, b;
  const review::GameInput g = review::playRecordedGame(a, b, 99, true);
  const review::GameInput back = read(review::writeGame(g));
  EXPECT_EQ(back.opponent, "expert");
  EXPECT_EQ(back.finished, g.finished);
  EXPECT_EQ(back.finalScore[0], g.finalScore[0]);
  EXPECT_EQ(back.finalScore[1], g.finalScore[1]);
  // This has to be an ASSERT, because the loop below uses one index for both lists.
  ASSERT_EQ(back.hands.size(), g.hands.size());
  for (size_t k = 0; k < g.hands.size(); ++k) {
    const review::HandInput &x = g.hands[k], &y = back.hands[k];
    EXPECT_EQ(y.number, x.number);
    EXPECT_EQ(y.dealer, x.dealer);
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(y.scoreBefore[s], x.scoreBefore[s]);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(y.dealt[s][i], x.dealt[s][i]);
      EXPECT_EQ(y.thrown[s][0], x.thrown[s][0]);
      EXPECT_EQ(y.thrown[s][1], x.thrown[s][1]);
    }
    EXPECT_EQ(y.hasStarter, x.hasStarter);
    // The flags were compared just above; the card itself is compared only where a starter was
    // cut.
    if (x.hasStarter) {
      EXPECT_EQ(y.starter, x.starter);
    }
    ASSERT_EQ(y.lays.size(), x.lays.size());
    for (size_t i = 0; i < x.lays.size(); ++i) {
      EXPECT_EQ(y.lays[i].by, x.lays[i].by);
      EXPECT_EQ(y.lays[i].card, x.lays[i].card);
      EXPECT_EQ(y.lays[i].count, x.lays[i].count);
    }
  }
}

TEST(GameText, CardsAreRankThenSuit) {
  // All 52 indices go out as text and back, so two cards sharing one text would fail on at least
  // one of them.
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
  // D stands at index 1 in "CDHS" but the suit is 2, so the suit number is not a zero-based index
  // into that string.
  EXPECT_EQ(c.suit, 2);  // diamonds
  // Refused are the empty text, a rank alone, 1 in place of A, an unknown suit, lower case, and a
  // ten written 10 in place of T.
  for (const char* bad : {"", "T", "1D", "TX", "td", "10D"}) EXPECT_FALSE(review::parseCard(bad, c)) << bad;
}

}  // namespace
