// Counting your own hand at the show: the count typed on the message line,
// what it pegs (right, short, over), muggins, and the count shown after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/initialz.h"
#include "game/companion.h"
#include "game/hand.h"
#include "tests/support/deck.h"
#include "tests/support/transcript.h"
#include "tools/headless_session.h"

namespace {

using game::GameState;

// One show of the three counts on a laid-out table, the settings given.
struct Shown {
  int player = 0, computer = 0;  // the scores after it
  std::vector<std::string> lines;
  bool printed(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return transcript::printsText(l, text); });
  }
  // Where text was first printed (lines.size() when it never was).
  size_t at(const std::string& text) const {
    return static_cast<size_t>(
        std::find_if(lines.begin(), lines.end(),
                     [&](const std::string& l) { return transcript::printsText(l, text); }) -
        lines.begin());
  }
};

struct Table {
  std::string computer = "KS QH 9D 7C", player, crib = "AH 3S 6D 8C", starter = "KC";
  bool playersCrib = false;
};

Shown show(const Table& t, bool countYourself, bool muggins, const std::vector<std::string>& keys) {
  game::Options options;
  options.countYourself = countYourself;
  options.muggins = muggins;
  game::startCompanion(options);
  Shown out;
  {
    tools::HeadlessSession s;
    GameState gs;
    board::buildCardBack();
    game::fillStarterRemarks(gs);
    gs.playerRearPeg = gs.computerRearPeg = 123;
    testcards::place(gs, 1, t.computer);
    testcards::place(gs, 5, t.player);
    testcards::place(gs, 9, t.crib);
    testcards::place(gs, 13, t.starter);
    game::saveHands(gs);
    gs.computerCrib = t.playersCrib ? 0 : 1;
    for (const std::string& k : keys) s.backend.addScriptLine("key " + k);
    // Every other wait of the show moves on.
    for (int i = 0; i < 40; ++i) s.backend.addScriptLine("key space");
    game::showHands(gs);
    out.player = gs.playerScore;
    out.computer = gs.computerScore;
    out.lines = s.backend.lines();
  }
  game::startCompanion({});
  return out;
}

// The keys that type a number and give it.
std::vector<std::string> typed(int n) {
  std::vector<std::string> keys;
  for (char c : std::to_string(n)) keys.emplace_back(1, c);
  keys.emplace_back("enter");
  return keys;
}

const char* const kAsk = "What do you count? ";

TEST(CountYourself, TheCountTypedPegsByTheRule) {
  // A hand with a run and fifteens; its count is what the game makes of it
  // with the setting off.
  Table t;
  t.player = "2C 3D 4H 9S";
  const Shown plain = show(t, false, false, {});
  const int counted = plain.player;
  ASSERT_GE(counted, 3);
  struct Case {
    const char* name;
    int claimed;
    bool muggins;
    int pegged;  // the player's points
    int taken;   // the computer's muggins
    std::string said;
  };
  const std::string n = std::to_string(counted);
  const Case cases[] = {
      {"right", counted, false, counted, 0, "You counted " + n + ". That is right."},
      {"right with muggins", counted, true, counted, 0, "You counted " + n + ". That is right."},
      {"short", counted - 2, false, counted - 2, 0,
       "You counted " + std::to_string(counted - 2) + " and missed 2."},
      {"short with muggins", counted - 2, true, counted - 2, 2, "Muggins! I take 2."},
      {"nothing claimed, with muggins", 0, true, 0, counted, "Muggins! I take " + n + "."},
      {"over", counted + 3, false, counted, 0,
       "You counted " + std::to_string(counted + 3) + ", but it counts " + n + "."},
      {"over with muggins", counted + 3, true, counted, 0,
       "You counted " + std::to_string(counted + 3) + ", but it counts " + n + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown s = show(t, true, c.muggins, typed(c.claimed));
    EXPECT_EQ(s.player, c.pegged);
    EXPECT_EQ(s.computer - plain.computer, c.taken);
    EXPECT_TRUE(s.printed(c.said));
    // The count is asked before it is shown, and shown step by step after.
    EXPECT_LT(s.at(kAsk), s.at("Players Score ="));
  }
}

TEST(CountYourself, TheKeysOfTheCount) {
  Table t;
  t.player = "5C 5D 5S JH";  // with the five turned: twenty-nine
  t.starter = "5H";
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int pegged;
  };
  const Case cases[] = {
      {"twenty-nine", {"2", "9", "enter"}, 29},
      {"Enter alone gives nothing: the prompt waits on", {"enter", "enter", "2", "9", "enter"}, 29},
      {"Backspace takes a digit back", {"2", "8", "backspace", "9", "enter"}, 29},
      {"Backspace with nothing typed", {"backspace", "2", "9", "enter"}, 29},
      {"no more than 29: a digit past it is not taken", {"2", "9", "9", "enter"}, 29},
      {"a first 0 gives way", {"0", "2", "9", "enter"}, 29},
      {"letters are not taken", {"x", "2", "c", "9", "enter"}, 29},
      {"over 29 is refused, digit by digit", {"3", "5", "enter"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown s = show(t, true, false, c.keys);
    EXPECT_EQ(s.player, c.pegged);
    EXPECT_TRUE(s.printed(kAsk));
    // Nothing is counted until a number is given.
    EXPECT_LT(s.at(kAsk), s.at("Players Score ="));
  }
  // Enter alone shows nothing, and asks nothing again: the first thing the
  // game prints after the question is the first digit.
  const Shown s = show(t, true, false, {"enter", "enter", "2", "9", "enter"});
  ASSERT_LT(s.at(kAsk) + 1, s.lines.size());
  std::vector<std::string> after;
  for (size_t i = s.at(kAsk) + 1; i < s.lines.size(); ++i)
    if (s.lines[i].rfind("text ", 0) == 0) after.push_back(s.lines[i]);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after[0], "text 27 20 2 \"2 \"");
  EXPECT_EQ(after[1], "text 27 20 2 \"29\"");
}

TEST(CountYourself, AHandOfNothingIsZeroOrNineteen) {
  Table t;
  t.player = "2C 4D 6H 8S";  // no fifteen, pair, run, flush or jack with the king
  const Shown plain = show(t, false, false, {});
  ASSERT_EQ(plain.player, 0);
  struct Case {
    const char* name;
    int typed;
  };
  for (const Case& c : {Case{"nought", 0}, Case{"nineteen, the table's word for it", 19}}) {
    SCOPED_TRACE(c.name);
    const Shown s = show(t, true, true, typed(c.typed));
    EXPECT_EQ(s.player, 0);
    EXPECT_EQ(s.computer, plain.computer);
    EXPECT_TRUE(s.printed("You counted 0. That is right."));
    EXPECT_TRUE(s.printed("Sorry, this hand counts nothing..."));
  }
}

TEST(CountYourself, OnlyThePlayersCountsAreAskedForTheCribToo) {
  // The computer's hand and the player's make nothing, the player's crib 2.
  Table t;
  t.computer = "AS 3H 7D 9C";
  t.player = "2C 4D 6H 8S";
  t.playersCrib = true;
  const Shown plain = show(t, false, false, {});
  ASSERT_EQ(plain.player, 2);
  // The computer's score, the hand's count (right), its score, the crib's
  // count (short).
  const Shown s = show(t, true, true, {"space", "0", "enter", "space", "0", "enter"});
  EXPECT_EQ(std::count_if(s.lines.begin(), s.lines.end(),
                          [](const std::string& l) { return transcript::printsText(l, kAsk); }),
            2);
  EXPECT_LT(s.at("Computers Score ="), s.at(kAsk));
  EXPECT_TRUE(s.printed("You counted 0. That is right."));
  EXPECT_TRUE(s.printed("Muggins! I take 2."));
  EXPECT_EQ(s.player, 0);
  EXPECT_EQ(s.computer, plain.computer + 2);
}

TEST(CountYourself, OffTheShowIsAsItWas) {
  Table t;
  t.player = "2C 3D 4H 9S";
  const Shown plain = show(t, false, false, {});
  const Shown mugginsAlone = show(t, false, true, {});
  EXPECT_EQ(plain.lines, mugginsAlone.lines);
  EXPECT_FALSE(plain.printed(kAsk));
}

}  // namespace
