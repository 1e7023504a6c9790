// The count of the show: whole announcement sequences for hands and cribs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/score_core.h"
#include "tests/support/cards.h"

namespace {

using scoring::Announcements;
using scoring::FiveCards;

// Cards keep the order of the text, so index 4 is the starter. The order matters to the count: a
// jack scores for its suit among the first four and not as the starter.
FiveCards five(const std::string& text) {
  const auto list = testcards::cards(text);
  EXPECT_EQ(list.size(), 5u) << text;
  FiveCards c{};
  for (int i = 0; i < 5; ++i) {
    c.rank[i] = list[i].rank;
    c.suit[i] = list[i].suit;
    c.value[i] = list[i].value;
  }
  return c;
}

// One expected announcement: its own points, and the running total once they are added.
struct Step {
  const char* text;
  int points;
  int total;
};

struct ShowCase {
  const char* name;
  const char* cards;  // four cards, then the starter
  // Changes only the flush rows: 2H 4H 6H 8H with KC as starter scores 4 in a hand and nothing in
  // a crib, while five hearts score 5 in both.
  bool crib;
  std::vector<Step> steps;
};

const char* const F = "Fifteen for";
const char* const Pair = "A pair for";
const char* const Run3 = "A run of 3 for";
const char* const Run4 = "A run of 4 for";

// Steps stand in the order they must be announced: fifteens before pairs, and runs after both. In
// the first row each of the four fives makes 15 with the jack, and so does each of the four ways
// to take three fives, giving eight fifteens for 16; four of a kind brings 28 and the jack of the
// starter's suit 29. An empty list of steps means that nothing may be announced.
const ShowCase showCases[] = {
    {"twenty-nine",
     "5H 5D 5C JS 5S",
     false,
     {{F, 2, 2},
      {F, 2, 4},
      {F, 2, 6},
      {F, 2, 8},
      {F, 2, 10},
      {F, 2, 12},
      {F, 2, 14},
      {F, 2, 16},
      {"Four of a kind for", 12, 28},
      {"One for his heels makes", 1, 29}}},
    {"double run", "3H 4H 4D 5C 9S", false, {{Pair, 2, 2}, {Run3, 3, 5}, {Run3, 3, 8}}},
    {"triple run",
     "3H 3D 3C 4S 5H",
     false,
     {{F, 2, 2},
      {F, 2, 4},
      {F, 2, 6},
      {"Three of a kind for", 6, 12},
      {Run3, 3, 15},
      {Run3, 3, 18},
      {Run3, 3, 21}}},
    {"double double run",
     "3H 3D 4C 4S 5H",
     false,
     {{F, 2, 2},
      {F, 2, 4},
      {Pair, 2, 6},
      {Pair, 2, 8},
      {Run3, 3, 11},
      {Run3, 3, 14},
      {Run3, 3, 17},
      {Run3, 3, 20}}},
    {"run of four with a pair",
     "3H 4D 5C 6S 6H",
     false,
     {{F, 2, 2}, {F, 2, 4}, {F, 2, 6}, {Pair, 2, 8}, {Run4, 4, 12}, {Run4, 4, 16}}},
    {"run of five hides the shorter runs",
     "AH 2D 3C 4S 5H",
     false,
     {{F, 2, 2}, {"A run of 5 for", 5, 7}}},
    {"four-card flush in hand", "2H 4H 6H 8H KC", false, {{"Four of the same suit for", 4, 4}}},
    {"four-card flush in the crib", "2H 4H 6H 8H KC", true, {}},
    {"five-card flush in hand", "2H 4H 6H 8H QH", false, {{"Five of the same suit for", 5, 5}}},
    {"five-card flush in the crib", "2H 4H 6H 8H QH", true, {{"Five of the same suit for", 5, 5}}},
    {"flush after fifteens",
     "5H 6H 9H TH 2C",
     false,
     {{F, 2, 2}, {F, 2, 4}, {"Four of the same suit for", 4, 8}}},
    {"his nobs", "2C 4D 6S JH 8H", false, {{"One for his heels makes", 1, 1}}},
    {"his nobs in the crib", "2C 4D 6S JH 8H", true, {{"One for his heels makes", 1, 1}}},
    {"a jack starter", "2C 4D 6S 8H JH", false, {}},
    {"a jack of another suit", "2C 4D 6S JS 8H", false, {}},
    {"nothing at all", "2C 4D 6S 8H QC", false, {}},
    {"three of a kind with the pair after",
     "2H 2D 9C 9S 9H",
     false,
     {{"Three of a kind for", 6, 6}, {Pair, 2, 8}}},
    {"three of a kind with the pair around",
     "2S 9H 9D 9C 2H",
     false,
     {{"Three of a kind for", 6, 6}, {Pair, 2, 8}}},
    {"two pairs", "2H 2D 9C 9S KH", false, {{Pair, 2, 2}, {Pair, 2, 4}}},
    {"four of a kind from the starter", "2S 7H 7D 7C 7S", false, {{"Four of a kind for", 12, 12}}},
    {"fifteens of four and of three cards",
     "AH 2D 3C 9S KH",
     false,
     {{F, 2, 2}, {F, 2, 4}, {Run3, 3, 7}}},
    {"fifteens of three and of two cards",
     "AH 4D 5C TS KH",
     false,
     {{F, 2, 2}, {F, 2, 4}, {F, 2, 6}, {F, 2, 8}}},
};

TEST(ShowCount, AnnouncesEveryCombinationInOrder) {
  for (const ShowCase& c : showCases) {
    SCOPED_TRACE(c.name);
    Announcements list;
    scoring::countShow(five(c.cards), c.crib, list);
    // The loop below indexes the expected steps by the announced count, so a differing count must
    // stop the test before it reads past them.
    ASSERT_EQ(list.count, static_cast<int>(c.steps.size()));
    int running = 0;
    for (int i = 0; i < list.count; ++i) {
      // Summed here from the single announcements, so that wrong points show at the step where
      // they occur and not only in the final total.
      running += list.items[i].points;
      EXPECT_STREQ(list.items[i].text, c.steps[i].text) << "announcement " << i;
      EXPECT_EQ(list.items[i].points, c.steps[i].points) << "announcement " << i;
      EXPECT_EQ(running, c.steps[i].total) << "announcement " << i;
      // An announcement carries both a kind and a text; the two must not drift apart.
      EXPECT_EQ(scoring::combinationText(list.items[i].kind), list.items[i].text);
    }
    // An empty vector has no last element, so a hand that scores nothing gets its 0 without
    // calling back().
    const int expectedTotal = c.steps.empty() ? 0 : c.steps.back().total;
    EXPECT_EQ(list.total, expectedTotal);
    // The total can also be had without a list of announcements, and both ways must agree.
    EXPECT_EQ(scoring::showTotal(five(c.cards), c.crib), expectedTotal);
  }
}

}  // namespace
