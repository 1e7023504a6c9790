// The scores of the play, laid card by card through the game's meld
// bookkeeping (playedCards, playedCount, meldStart, meldCount).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scoring/score_core.h"

namespace {

// One entry stands for one card laid; an empty list means that card must score nothing.
struct Laid {
  std::vector<std::string> messages;  // what this card scores, in order
};

// The entries of laid match the cards one for one, and a "|" has none: "7 8 | 8 7" needs four.
struct PegCase {
  const char* name;
  const char* cards;  // ranks laid, A 2..9 T J Q K; "|" ends a meld by a GO
  std::vector<Laid> laid;
};

// Compared character for character with what the scorer returns, and the last word also gives the
// points expected, so a changed text must still end in "two" or a number.
const char* const Fifteen = "Fifteen for two";
const char* const Pair = "A Pair for two";
const char* const Three = "Three of a kind for 6";
const char* const Four = "Four of a kind for 12";
const char* const Run3 = "A run of three for 3";
const char* const Run4 = "A run of four for 4";

const PegCase pegCases[] = {
    {"fifteen", "5 T", {{}, {{Fifteen}}}},
    {"fifteen and three of a kind", "5 5 5", {{}, {{Pair}}, {{Fifteen, Three}}}},
    {"fifteen and a run laid out of order", "4 6 5", {{}, {}, {{Fifteen, Run3}}}},
    {"a pair breaks the run", "3 4 5 5", {{}, {}, {{Run3}}, {{Pair}}}},
    {"a run of four out of order", "6 7 9 8", {{}, {}, {}, {{Run4}}}},
    {"runs grow as they are laid", "9 7 8 6", {{}, {}, {{Run3}}, {{Run4}}}},
    {"a duplicate inside breaks every run", "2 3 3 4", {{}, {}, {{Pair}}, {}}},
    {"four of a kind", "2 2 2 2", {{}, {{Pair}}, {{Three}}, {{Four}}}},
    {"a pair only with the card before", "7 4 7", {{}, {}, {}}},
    {"runs up to seven",
     "A 2 3 4 5 6 7",
     {{},
      {},
      {{Run3}},
      {{Run4}},
      {{Fifteen, "A run of five for 5"}},
      {{"A run of six for 6"}},
      {{"A run of seven for 7"}}}},
    {"a pair that makes 31", "9 9 3 5 5", {{}, {{Pair}}, {}, {}, {{Pair}}}},
    {"a new meld after 31", "K Q A T T 5", {{}, {}, {}, {}, {}, {{Fifteen}}}},
    {"a new meld after a GO", "7 8 | 8 7", {{}, {{Fifteen}}, {}, {{Fifteen}}}},
    {"no run across melds", "K Q A T 2 3", {{}, {}, {}, {}, {}, {}}},
};

// The place in the string plus one is the rank: A is 1, T is 10, K is 13.
int rankOf(const std::string& word) {
  static const std::string ranks = "A23456789TJQK";
  return static_cast<int>(ranks.find(word[0])) + 1;
}

TEST(PeggingScore, CardByCard) {
  for (const PegCase& c : pegCases) {
    SCOPED_TRACE(c.name);
    std::vector<int> meld;  // ranks of the current meld in the order laid
    int count = 0;
    size_t card = 0;
    std::istringstream in(c.cards);
    for (std::string word; in >> word;) {
      if (word == "|") {
        meld.clear();
        count = 0;
        continue;
      }
      // Stops the test before a card without an entry would read past the end of laid.
      ASSERT_LT(card, c.laid.size());
      const int rank = rankOf(word);
      meld.push_back(rank);
      // Court cards count ten, while the meld keeps their ranks 11 to 13, so K and Q add 20 but
      // are no pair.
      count += rank < 10 ? rank : 10;

      scoring::PegScores scores;
      scoring::scoreLastCard(meld.data(), static_cast<int>(meld.size()), count, scores);
      const auto& expected = c.laid[card].messages;
      // Has to stop the test when the numbers differ, since the loop below indexes expected by
      // scores.count.
      ASSERT_EQ(scores.count, static_cast<int>(expected.size())) << "card " << card + 1;
      for (int i = 0; i < scores.count; ++i) {
        EXPECT_STREQ(scores.items[i].message, expected[i].c_str()) << "card " << card + 1;
        // The points are the number the message ends with ("two" is 2).
        const std::string m = expected[i];
        const int points = m.ends_with("two") ? 2 : std::stoi(m.substr(m.rfind(' ') + 1));
        EXPECT_EQ(scores.items[i].points, points) << m;
      }
      // Cleared only after the checks, because the card that reaches 31 still scores on the old
      // meld: in 9 9 3 5 5 the last five makes 31 and the pair.
      if (count == 31) {
        meld.clear();
        count = 0;
      }
      ++card;
    }
    // Catches entries left over when fewer cards were laid than the case expects.
    EXPECT_EQ(card, c.laid.size());
  }
}

TEST(PeggingScore, PlainArrays) {
  const int ranks[] = {3, 5, 4};
  scoring::PegScores scores;
  scoring::scoreLastCard(ranks, 3, 12, scores);
  ASSERT_EQ(scores.count, 1);
  EXPECT_EQ(scores.items[0].kind, scoring::PegCombination::RunOfThree);
  // The same scores object still holds the run from the call before, so a count of 0 shows that
  // each call starts afresh, and that a lone card scores nothing even with the count given as 15.
  scoring::scoreLastCard(ranks, 1, 15, scores);  // the first card of a meld
  EXPECT_EQ(scores.count, 0);
}

}  // namespace
