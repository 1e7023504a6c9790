// The title screen and the instruction pages: the answers that skip or run
// through them, what is left on the screen, and the limits of every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/title.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

struct Print {
  int row, column, colour;
  std::string text;
};

std::vector<Print> prints(const platform::Headless& backend) {
  std::vector<Print> out;
  for (const auto& line : backend.lines()) {
    Print p;
    int used = 0;
    if (std::sscanf(line.c_str(), "text %d %d %d \"%n", &p.row, &p.column, &p.colour, &used) == 3 &&
        used > 0) {
      p.text = line.substr(used, line.size() - used - 1);
      out.push_back(p);
    }
  }
  return out;
}

bool rowBlank(int row, int firstColumn = 1, int lastColumn = 59) {
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (firstColumn - 1); x < 8 * lastColumn; ++x)
      if (ui::pixel(x, y) != 0) return false;
  return true;
}

TEST(ShowTitle, NoSkipsTheInstructionsLeavingTheTopThreeRows) {
  for (const char* answer : {"key n", "click 150 390"}) {
    SCOPED_TRACE(answer);
    tools::HeadlessSession s;
    game::GameState gs;
    s.backend.addScriptLine(answer);
    game::showTitle(gs);
    EXPECT_EQ(gs.lastKey, "N");
    EXPECT_FALSE(rowBlank(1));
    EXPECT_FALSE(rowBlank(3));
    for (int row = 4; row <= 28; ++row) EXPECT_TRUE(rowBlank(row)) << "row " << row;
    // No page was shown.
    for (const Print& p : prints(s.backend))
      EXPECT_NE(p.text, "Cribbage is a strategy game for two players.");
  }
}

TEST(ShowTitle, TheLayoutAndTheQuestion) {
  tools::HeadlessSession s;
  game::GameState gs;
  s.backend.addScriptLine("key n");
  game::showTitle(gs);
  const std::vector<Print> all = prints(s.backend);
  auto printed = [&](int row, int column, int colour, const std::string& text) {
    for (const Print& p : all)
      if (p.row == row && p.column == column && p.colour == colour && p.text == text) return true;
    return false;
  };
  EXPECT_TRUE(printed(1, 1, 15, "VIRAVOVI"));
  EXPECT_TRUE(printed(1, 40, 14, "Release 1.07"));
  EXPECT_TRUE(printed(3, 1, 15, "The classic two-hand card game."));
  EXPECT_TRUE(printed(17, 1, 2, "I hope  you enjoy"));
  EXPECT_TRUE(printed(20, 1, 2, "it."));
  EXPECT_TRUE(printed(23, 3, 14, "Do you wish instructions? "));
  // The credit block: four lines in colour 3 at rows 5 to 8, each at its
  // column and short enough to stay off the board.
  const int columns[] = {25, 26, 29, 33};
  for (int i = 0; i < 4; ++i) {
    bool found = false;
    for (const Print& p : all) {
      if (p.row == 5 + i && p.column == columns[i] && p.colour == 3) {
        found = true;
        EXPECT_LE(p.column + static_cast<int>(p.text.size()) - 1, 60);
      }
    }
    EXPECT_TRUE(found) << "credit line " << i + 1;
  }
  // The fan: 5S 5C 5D JH and the 5H apart, at deck positions 1 to 5.
  const int suits[] = {4, 3, 2, 1, 1}, ranks[] = {5, 5, 5, 11, 5};
  for (int p = 1; p <= 5; ++p) {
    EXPECT_EQ(gs.cardSuit[p], suits[p - 1]);
    EXPECT_EQ(gs.cardRank[p], ranks[p - 1]);
  }
}

TEST(ShowTitle, TheFanOfCardsStandsWhileTheQuestionWaits) {
  tools::HeadlessSession s;
  game::GameState gs;
  EXPECT_THROW(game::showTitle(gs), platform::HostStop);
  // The grey face of the lone starter card and of the fan's last card.
  EXPECT_EQ(ui::pixel(330 + 15, 182 + 55), 7);
  EXPECT_EQ(ui::pixel(155 + 10, 152 + 60), 7);
}

TEST(ShowInstructions, PlayGameOnPageOneLeavesAtOnceAndClearsTheTop) {
  for (const char* choice : {"key p", "click 180 450"}) {
    SCOPED_TRACE(choice);
    tools::HeadlessSession s;
    game::GameState gs;
    s.backend.addScript(std::string("key y\n") + choice + "\n");
    game::showTitle(gs);
    EXPECT_EQ(gs.lastKey, "P");
    for (int row = 1; row <= 29; ++row) EXPECT_TRUE(rowBlank(row)) << "row " << row;
    int pages = 0;
    for (const Print& p : prints(s.backend)) pages += p.row == 1 && p.text == "VIRAVOVI";
    EXPECT_EQ(pages, 2);  // the title and page 1
  }
}

TEST(ShowInstructions, TwelvePagesWithinTheirLimitsThenTheTopIsCleared) {
  tools::HeadlessSession s;
  game::GameState gs;
  std::string script = "key y\n";
  for (int page = 1; page <= 12; ++page) script += "key c\n";
  s.backend.addScript(script);
  game::showTitle(gs);
  EXPECT_EQ(gs.lastKey, "C");
  for (int row = 1; row <= 29; ++row) EXPECT_TRUE(rowBlank(row)) << "row " << row;

  // Split the prints into pages at each frame's name line.
  std::vector<std::vector<Print>> pages;
  bool title = true;
  for (const Print& p : prints(s.backend)) {
    if (p.row == 1 && p.column == 1 && p.text == "VIRAVOVI") {
      if (title) {
        title = false;
      } else {
        pages.emplace_back();
      }
      continue;
    }
    if (p.row == 3 && p.text == "The classic two-hand card game.") continue;
    // Leave out the blanks that clear the top rows for the next frame and
    // the button labels of row 29.
    if (title || pages.empty() || p.text == std::string(59, ' ') || p.row == 29) continue;
    pages.back().push_back(p);
  }
  ASSERT_EQ(pages.size(), 12u);
  // Page 11 has one line more than it once had: the R line after RIRO.SAV.
  const size_t expectedLines[] = {22, 22, 22, 22, 22, 22, 22, 22, 18, 22, 21};
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    if (i < 11) {
      EXPECT_EQ(pages[i].size(), expectedLines[i]);
    }
    int row = 5;
    for (const Print& p : pages[i]) {
      EXPECT_EQ(p.row, row++) << p.text;
      EXPECT_EQ(p.column, 1);
      EXPECT_LE(p.text.size(), 59u) << p.text;
      EXPECT_LE(p.row, 26) << p.text;
      EXPECT_TRUE(p.colour == 3 || p.colour == 15);
    }
  }
}

TEST(ShowInstructions, TheLinesThatCarryRulesAreThereWordForWord) {
  tools::HeadlessSession s;
  game::GameState gs;
  std::string script = "key y\n";
  for (int page = 1; page <= 12; ++page) script += "key c\n";
  s.backend.addScript(script);
  game::showTitle(gs);
  std::vector<Print> all = prints(s.backend);
  auto has = [&](const std::string& text, int colour = 3) {
    for (const Print& p : all)
      if (p.text == text && p.colour == colour) return true;
    return false;
  };
  const char* lines[] = {
      "Cribbage is a strategy game for two players.",
      "PLAYERS:  Two.  Adaptation can be made for three or four.",
      "Duce (2) is low and the Ace (1) considered high.",
      "THE DEAL:",
      "Keyboard users select the cards to discard by pressing",
      "THE RIRO:",
      "THE STARTER:",
      "THE VIRAVOVI BOARD:",
      "The last hole (the 121st) is the final",
      "game hole.  The first player to reach it wins the game.",
      "computer.  The red line of holes is for you, the blue",
      "line of holes is used by your computer opponent.",
      "THE PLAY:",
      "He must then GO.  (Explained in more detail next)",
      "Keyboard users press the letter G, to indicate a GO.",
      "For making EXACTLY thirty-one the player pegs 2; for a",
      "go at less than thirty-one he pegs 1.",
      "1 for LAST CARD, or 2 if it makes exactly thirty-one.",
      "SCORING IN PLAY:",
      "FIFTEEN.  For making the meld count fifteen, peg 2.",
      "SHOWING:",
      "Nondealer, Dealer's hand & Crib.",
      "SHOWING (COUNTING) continued....",
      "The program will count the hands, as explained next.",
      "The Skunk line is marked with the",
      "letter S on the cribbage board.",
      "STRATEGY OF VIRAVOVI:",
      "STRATEGY OF VIRAVOVI (continued):",
      "The save game facility creates a file called RIRO.SAV.",
      "The R key, or a click right of Save, brings it back.",
      "The Quit option exits the game immediately, as will the Esc",
      "(Escape) key at any time keyboard/mouse input is expected.",
  };
  for (const char* line : lines) EXPECT_TRUE(has(line)) << line;
  EXPECT_TRUE(has("               A CARD LAID IS A CARD PLAYED                ", 15));
  // The help agrees with the game: the ace is low, and a loser is skunked
  // below 91, the first hole past the skunk line.
  bool skunk91 = false, ace = false;
  for (const Print& p : all) {
    skunk91 |= p.text.find("fewer than 91 points") != std::string::npos;
    ace |= p.text.find("always counts the Ace low") != std::string::npos;
    EXPECT_EQ(p.text.find("61"), std::string::npos) << p.text;
  }
  EXPECT_TRUE(skunk91);
  EXPECT_TRUE(ace);
}

}  // namespace
