// The count of the show and the scores of the play as the player sees them:
// the transcript of the message line, the waits and pauses, and the pegs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/initialz.h"
#include "game/announce.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

// A card number from its text: rank A 2..9 T J Q K, suit H D C S.
int card(const std::string& text) {
  static const std::string ranks = "A23456789TJQK", suits = "HDCS";
  return 13 * static_cast<int>(suits.find(text[1])) + static_cast<int>(ranks.find(text[0])) + 1;
}

void place(game::GameState& gs, int first, std::initializer_list<const char*> cards) {
  int p = first;
  for (const char* c : cards) game::decodeCard(gs, p++, card(c));
}

// The transcript without the drawing: prints, pauses, tones and waits.
std::vector<std::string> events(const platform::Headless& backend) {
  std::vector<std::string> out;
  for (const auto& line : backend.lines())
    if (line.rfind("text ", 0) == 0 || line.rfind("delay ", 0) == 0 ||
        line.rfind("tone ", 0) == 0 || line == "wait")
      out.push_back(line);
  return out;
}

std::string text(int row, int column, int colour, const std::string& s) {
  return "text " + std::to_string(row) + " " + std::to_string(column) + " " +
         std::to_string(colour) + " \"" + s + "\"";
}

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// A positive number as printed: a blank, the digits, a blank.
std::string number(int value) {
  std::string out = " ";
  out += std::to_string(value);
  out += ' ';
  return out;
}

// One announcement as printed in colour 5: the text, the running total in
// the number format at numberColumn, the blank(s) at the next print zone,
// the wait and the erase.
struct Said {
  const char* words;
  int total;
  int numberColumn;
  int zoneColumn;
  int trailing;  // blanks printed at the zone: 1, or 2 after a run
  int erase;     // blanks that erase it
};

std::vector<std::string> announced(const std::vector<Said>& said) {
  std::vector<std::string> out = {text(27, 1, 5, blanks(59))};
  for (const Said& s : said) {
    out.push_back(text(27, 1, 5, s.words));
    out.push_back(text(27, s.numberColumn, 5, number(s.total)));
    out.push_back(text(27, s.zoneColumn, 5, blanks(s.trailing)));
    out.push_back("wait");
    out.push_back(text(27, 1, 5, blanks(s.erase)));
  }
  return out;
}

struct CountCase {
  const char* name;
  int first;  // the deck position of the first of the four cards
  std::initializer_list<const char*> four;
  const char* starter;
  std::vector<Said> said;
  int total;
};

const CountCase countCases[] = {
    {"the 29 hand",
     1,
     {"5H", "5D", "5C", "JS"},
     "5S",
     {{"Fifteen for", 2, 12, 29, 1, 27},
      {"Fifteen for", 4, 12, 29, 1, 27},
      {"Fifteen for", 6, 12, 29, 1, 27},
      {"Fifteen for", 8, 12, 29, 1, 27},
      {"Fifteen for", 10, 12, 29, 1, 27},
      {"Fifteen for", 12, 12, 29, 1, 27},
      {"Fifteen for", 14, 12, 29, 1, 27},
      {"Fifteen for", 16, 12, 29, 1, 27},
      {"Four of a kind for", 28, 19, 29, 1, 27},
      {"One for his heels makes", 29, 24, 29, 1, 27}},
     29},
    // "Four of the same suit for 16" is 28 columns long.
    {"a flush with a two-digit total, a pair and a run",
     5,
     {"5H", "TH", "JH", "QH"},
     "5C",
     {{"Fifteen for", 2, 12, 29, 1, 27},
      {"Fifteen for", 4, 12, 29, 1, 27},
      {"Fifteen for", 6, 12, 29, 1, 27},
      {"Fifteen for", 8, 12, 29, 1, 27},
      {"Fifteen for", 10, 12, 29, 1, 27},
      {"Fifteen for", 12, 12, 29, 1, 27},
      {"Four of the same suit for", 16, 26, 43, 1, 28},
      {"A pair for", 18, 11, 29, 1, 27},
      {"A run of 3 for", 21, 15, 29, 2, 27}},
     21},
    {"a flush with a one-digit total",
     5,
     {"2H", "4H", "6H", "8H"},
     "KC",
     {{"Four of the same suit for", 4, 26, 43, 1, 27}},
     4},
    {"a double run of four",
     1,
     {"3H", "4D", "5C", "6S"},
     "6H",
     {{"Fifteen for", 2, 12, 29, 1, 27},
      {"Fifteen for", 4, 12, 29, 1, 27},
      {"Fifteen for", 6, 12, 29, 1, 27},
      {"A pair for", 8, 11, 15, 1, 27},
      {"A run of 4 for", 12, 15, 29, 2, 27},
      {"A run of 4 for", 16, 15, 29, 2, 27}},
     16},
};

struct ShowCount : ::testing::Test {
  tools::HeadlessSession s;
  game::GameState gs;
  void setCards(int first, std::initializer_list<const char*> four, const char* starter) {
    place(gs, first, four);
    place(gs, 13, {starter});
    gs.countPositions = {0,
                         static_cast<game::i16>(first),
                         static_cast<game::i16>(first + 1),
                         static_cast<game::i16>(first + 2),
                         static_cast<game::i16>(first + 3),
                         13};
    ui::setTextColour(5);
    s.backend.clearLines();
  }
};

TEST_F(ShowCount, AnnouncesEachScoreAndWaitsForThePlayer) {
  for (const CountCase& c : countCases) {
    SCOPED_TRACE(c.name);
    setCards(c.first, c.four, c.starter);
    for (size_t i = 0; i < c.said.size(); ++i)
      s.backend.addScriptLine(i + 1 == c.said.size() ? "key z" : "key x");
    gs.pegPoints = 99;
    game::countHand(gs);
    EXPECT_EQ(events(s.backend), announced(c.said));
    EXPECT_EQ(gs.pegPoints, c.total);
    EXPECT_EQ(gs.lastKey, "z");
    EXPECT_EQ(ui::textColour(), 5);
    EXPECT_EQ(ui::cursorRow(), 27);
  }
}

TEST_F(ShowCount, NothingIsSaidForTwoSecondsWithoutWaiting) {
  // Four hearts in the crib with a club starter make nothing.
  setCards(9, {"2H", "4H", "6H", "8H"}, "KC");
  gs.pegPoints = 7;
  gs.lastKey = "k";
  game::countHand(gs);
  const std::vector<std::string> expected = {
      text(27, 1, 5, blanks(59)),
      text(27, 1, 5, "Sorry, this hand counts nothing..."),
      "delay 2",
      text(27, 1, 5, blanks(34)),
  };
  EXPECT_EQ(events(s.backend), expected);
  EXPECT_EQ(gs.pegPoints, 0);
  EXPECT_EQ(gs.lastKey, "k");
}

TEST_F(ShowCount, AClickEndsAWaitToo) {
  setCards(5, {"2C", "4D", "6S", "JH"}, "8H");
  s.backend.addScriptLine("click 100 100");
  game::countHand(gs);
  const std::vector<std::string> expected =
      announced({{"One for his heels makes", 1, 24, 29, 1, 27}});
  EXPECT_EQ(events(s.backend), expected);
  EXPECT_EQ(gs.pegPoints, 1);
  EXPECT_EQ(gs.lastKey, "");
}

// The play: cards laid into the meld, with the board ready for the pegs.
struct Pegging : ::testing::Test {
  tools::HeadlessSession s;
  game::GameState gs;
  void SetUp() override {
    board::buildCardBack();
    board::drawBoard();
    gs.playerRearPeg = gs.computerRearPeg = 123;
    gs.meldStart = 1;
    ui::setTextColour(2);
  }
  // Lays the card at position p and scores it, as the play does.
  void lay(int p, int computerTurn) {
    gs.computerTurn = static_cast<game::i16>(computerTurn);
    gs.playedCards[++gs.playedCount] = static_cast<game::i16>(p);
    gs.meldCount = static_cast<game::i16>(gs.meldCount + gs.cardValue[p]);
    gs.cardNumber[p] = game::emptySlot;
    s.backend.clearLines();
    game::scorePegging(gs);
  }
};

std::vector<std::string> pegged(const std::string& message, int steps, bool big) {
  std::vector<std::string> out = {text(27, 1, 2, blanks(59)), text(27, 1, 2, message), "delay 2"};
  for (int i = 0; i < steps; ++i) {
    out.push_back(big ? "tone 37 0.4" : "tone 37 1");
    out.push_back(big ? "delay 0.05" : "delay 0.25");
  }
  return out;
}

TEST_F(Pegging, EachScoreIsShownPausedAndPeggedForTheSideThatLaid) {
  place(gs, 1, {"5H", "TD", "TC", "KS"});
  place(gs, 5, {"5C", "5S", "7C", "8S"});
  lay(5, 0);  // the player leads a 5: nothing
  EXPECT_EQ(events(s.backend), std::vector<std::string>{});

  lay(1, 1);  // the computer pairs it
  EXPECT_EQ(events(s.backend), pegged("A Pair for two", 2, false));
  EXPECT_EQ(gs.computerScore, 2);

  lay(6, 0);  // the player's third 5 makes fifteen and three of a kind
  std::vector<std::string> expected = pegged("Fifteen for two", 2, false);
  const std::vector<std::string> three = pegged("Three of a kind for 6", 6, true);
  expected.insert(expected.end(), three.begin(), three.end());
  EXPECT_EQ(events(s.backend), expected);
  EXPECT_EQ(gs.playerScore, 8);
  EXPECT_EQ(gs.computerScore, 2);
}

TEST_F(Pegging, AWinningPegEndsTheScoringOfTheCard) {
  place(gs, 1, {"5H", "5D", "TC", "KS"});
  place(gs, 5, {"5C", "5S", "7C", "8S"});
  gs.computerScore = 119;
  gs.computerRearPeg = 118;
  board::eraseComputerPeg(123);
  board::eraseComputerPeg(122);
  board::drawComputerPeg(118);
  board::drawComputerPeg(119);
  lay(1, 1);
  lay(5, 0);
  EXPECT_EQ(gs.playerScore, 2);
  // The computer's second 5: the fifteen wins, three of a kind is never said.
  EXPECT_THROW(lay(2, 1), ui::GameWon);
  for (const auto& line : events(s.backend))
    EXPECT_EQ(line.find("Three of a kind"), std::string::npos);
  EXPECT_EQ(gs.computerScore, 121);
}

TEST(CurrentMeld, ShownBesideTheCribInColourTwo) {
  struct Case {
    int computerCrib, meldCount, row;
  };
  for (const Case& c : {Case{1, 31, 20}, Case{1, 0, 20}, Case{0, 7, 4}}) {
    tools::HeadlessSession s;
    game::GameState gs;
    gs.computerCrib = static_cast<game::i16>(c.computerCrib);
    gs.meldCount = static_cast<game::i16>(c.meldCount);
    ui::setTextColour(4);
    game::showCurrentMeld(gs);
    const std::vector<std::string> expected = {
        text(c.row, 45, 2, "Current Meld"),
        text(c.row + 1, 49, 2, number(c.meldCount)),
    };
    EXPECT_EQ(events(s.backend), expected);
    EXPECT_EQ(ui::textColour(), 2);
  }
}

}  // namespace
