// The title screen: the game's name, the credit block, the fan of five cards
// that make the best hand there is, and the offer of instructions.
#include "game/title.h"

#include "board/display.h"
#include "ui/buttons.h"
#include "ui/screen.h"

namespace game {

namespace {

struct Placed {
  int row, column, colour;
  const char* text;
};

constexpr Placed kTitleLines[] = {
    {1, 1, 15, "VIRAVOVI"},
    {1, 40, 14, "Release 1.07"},
    {3, 1, 15, "The classic two-hand card game."},
    // The credit block: a name line, then three lines of where it comes from.
    {5, 25, 3, "The Cribbage Team"},
    {6, 26, 3, "written in C++20"},
    {7, 29, 3, "for mouse or keyboard"},
    {8, 33, 3, "on a 640 x 480 screen"},
    {17, 1, 2, "I hope  you enjoy"},
    {18, 1, 2, "playing  as  much"},
    {19, 1, 2, "as I  did writing"},
    {20, 1, 2, "it."},
};

// Three fives fanned out with the jack of hearts, and the five of hearts
// apart as the starter: 29 points, the hand page 7 of the instructions
// describes.
struct FanCard {
  int suit, rank, x, y;
};

constexpr FanCard kFan[] = {
    {4, 5, 155, 152}, {3, 5, 180, 162}, {2, 5, 205, 172}, {1, 11, 230, 182}, {1, 5, 330, 182},
};

}  // namespace

void drawTitleScreen(GameState& gs) {
  for (const Placed& line : kTitleLines) {
    ui::setTextColour(line.colour);
    ui::locateText(line.row, line.column);
    ui::printText(line.text);
  }
  for (int i = 0; i < 5; ++i) {
    const int position = i + 1;
    gs.cardSuit[position] = static_cast<i16>(kFan[i].suit);
    gs.cardRank[position] = static_cast<i16>(kFan[i].rank);
  }
  for (int i = 0; i < 5; ++i) {
    gs.cardIndex = static_cast<i16>(i + 1);
    gs.cardX = static_cast<i16>(kFan[i].x);
    gs.cardY = static_cast<i16>(kFan[i].y);
    board::drawCardFace(gs);
  }
  ui::setTextColour(14);
  ui::locateText(23, 3);
  ui::printText("Do you wish instructions? ");
  ui::setTextColour(2);
}

void showTitle(GameState& gs, const std::string& notice) {
  drawTitleScreen(gs);
  if (!notice.empty()) {
    ui::locateText(27, 1);
    ui::printText(notice.substr(0, ui::kMessageWidth));
  }
  ui::askYesNo(gs.lastKey);

  // Rows 4 to 28 go, the cards with them; the name stays.
  for (int row = 4; row <= 28; ++row) {
    ui::locateText(row, 1);
    ui::printText("                                                           ");
  }
  if (gs.lastKey != "Y") return;
  showInstructions(gs);
  ui::clearTopRows(29);
}

}  // namespace game
