// The title screen: the game's name, the credit block, the fan of five cards
// that make the best hand there is, and the offer of instructions.
#include "game/title.h"

#include "board/display.h"
#include "game/companion.h"
#include "game/pages.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

namespace {

struct Placed {
  int row, column, colour;
  const char* text;
};

constexpr Placed kTitleLines[] = {
    {1, 1, ui::kWhite, "VIRAVOVI"},
    {1, 40, ui::kYellow, "Release 1.07"},
    {3, 1, ui::kWhite, "The classic two-hand card game."},
    // The credit block: a name line, then three lines of where it comes from.
    {5, 25, ui::kCyan, "The Cribbage Team"},
    {6, 26, ui::kCyan, "written in C++20"},
    {7, 29, ui::kCyan, "for mouse or keyboard"},
    {8, 33, ui::kCyan, "on a 640 x 480 screen"},
    {17, 1, ui::kGreen, "I hope  you enjoy"},
    {18, 1, ui::kGreen, "playing  as  much"},
    {19, 1, ui::kGreen, "as I  did writing"},
    {20, 1, ui::kGreen, "it."},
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
  ui::setTextColour(ui::kYellow);
  ui::locateText(23, 3);
  ui::printText("Do you wish instructions? ");
  ui::setTextColour(ui::kGreen);
}

void showTitle(GameState& gs, const std::string& notice) {
  drawTitleScreen(gs);
  if (!notice.empty()) {
    ui::locateText(27, 1);
    ui::printText(notice.substr(0, ui::kMessageWidth));
  }
  if (keepingRecords()) {
    // With records kept the title also leads to the statistics and the
    // options, and comes back to its question.
    const ui::ExtraButton extras[] = {kStatisticsButton, kOptionsButton};
    for (;;) {
      ui::askYesNoOr(gs.lastKey, extras, 2);
      if (gs.lastKey == "S") {
        showStatisticsPage(gs);
      } else if (gs.lastKey == "O") {
        showOptionsPage(gs);
      } else {
        break;
      }
      drawTitleScreen(gs);
    }
  } else {
    ui::askYesNo(gs.lastKey);
  }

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
