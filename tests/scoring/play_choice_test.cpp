// The choice of the card to lay in the play.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "scoring/play_choice.h"
#include "tests/support/cards.h"

namespace {

// A rank is the letter's place in the list plus one, so A is 1, T is 10 and K is 13. An empty text
// gives an empty vector, which is how a case leads to an empty table.
std::vector<int> ranksOf(const std::string& text) {
  static const std::string ranks = "A23456789TJQK";
  std::vector<int> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(static_cast<int>(ranks.find(w[0])) + 1);
  return out;
}

struct PlayCase {
  const char* name;
  const char* meld;  // ranks of the current meld in the order laid
  const char* hand;  // candidates in list order (ascending rank)
  // Compared by rank, not by index, so in a hand such as "5 5" either card is a right answer.
  const char* chosen;
};

// The rows pit one rule against another. After 7 4 5, the 3 comes first in the hand and makes a
// run of three, but the 6 makes 4 5 6 7 and must win. After K Q A (21) the T would reach 31, yet
// the 2 is expected.
const PlayCase playCases[] = {
    {"leading avoids a five", "", "5 9 J K", "9"},
    {"leading the lowest", "", "2 5 9 K", "2"},
    {"leading with fives only", "", "5 5", "5"},
    {"a run before everything", "4 6", "5 7 T", "5"},
    {"one card in the meld makes no run", "9", "3 6 9 Q", "6"},
    {"a run of three", "8 7", "3 7 9", "9"},
    {"a pair of the last card", "8 7", "3 7", "7"},
    {"the lowest card", "8 7", "3 Q", "3"},
    {"the longest run wins over an earlier shorter one", "7 4 5", "3 6", "6"},
    {"a run wins over an earlier fifteen", "6 7", "2 8", "8"},
    {"a fifteen wins over an earlier pair", "7", "7 8", "8"},
    {"a fifteen wins over three of a kind", "4 4", "4 7", "7"},
    {"the pair is with the last card", "6 9", "6 9", "9"},
    {"a run of seven over an earlier run of six", "2 3 4 5 6 A", "2 7", "7"},
    {"no preference for 31", "K Q A", "2 T", "2"},
};

TEST(PlayChoice, FirstRuleThatYieldsDecides) {
  for (const PlayCase& c : playCases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> meld = ranksOf(c.meld), hand = ranksOf(c.hand);
    int count = 0;
    for (int r : meld) count += r < 10 ? r : 10;
    std::vector<int> values;
    values.reserve(hand.size());
    for (int r : hand) values.push_back(r < 10 ? r : 10);
    const int index =
        scoring::choosePlayIndex(hand.data(), values.data(), static_cast<int>(hand.size()),
                                 meld.data(), static_cast<int>(meld.size()), count);
    // The index is used on the hand below, so a bad one has to end the test here.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(hand.size()));
    EXPECT_EQ(hand[index], ranksOf(c.chosen)[0]);
  }
}

}  // namespace
