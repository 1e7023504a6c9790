// The show: the hands and the crib counted in order and pegged, the crib
// passing over; and the end of a game.
#include <algorithm>
#include <string>

#include "board/board.h"
#include "game/announce.h"
#include "game/coach.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/narration.h"
#include "game/pages.h"
#include "game/table.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/narration.h"
#include "ui/screen.h"

namespace game {

namespace {

struct Count {
  const char* heading;
  int first;  // deck position of the first of the four cards
  const char* label;
  board::Side side;
};

// The side without the crib counts first; the crib is counted last.
const Count kPlayerCrib[3] = {
    {"Since it is your crib, I count up first.", 1, "Computers Score =", board::Side::Computer},
    {"And in your hand you count up...", 5, "Players Score =", board::Side::Player},
    {"And in your crib you count up...", 9, "Crib Score =        ", board::Side::Player}};
const Count kComputerCrib[3] = {
    {"Since it is my crib, you count up first.", 5, "Players Score =", board::Side::Player},
    {"And in my hand I count up...", 1, "Computers Score =", board::Side::Computer},
    {"And in my crib I count up...", 9, "Crib Score =       ", board::Side::Computer}};

void countAndPeg(GameState& gs, const Count& c) {
  blankRow(26);
  ui::locateText(26, 1);
  ui::printText(c.heading);
  for (int i = 0; i < 4; ++i) gs.countPositions[i + 1] = static_cast<i16>(c.first + i);
  gs.countPositions[5] = 13;
  narration::tellShow(gs, c.first);
  // Counting your own, you give your count before the game shows its own;
  // you peg what you gave, never more than the cards make.
  const records::Settings& settings = currentSettings();
  const bool asked = c.side == board::Side::Player && settings.countYourself;
  const bool muggins = asked && settings.muggins;
  const int claimed = asked ? askPlayersCount(gs) : 0;
  countHand(gs);
  const int counted = gs.pegPoints;
  if (asked) recordClaim(gs, c.first, claimed, muggins);
  recordShow(gs, c.first);
  if (asked) {
    tellPlayersCount(claimed, counted, muggins);
    gs.pegPoints = static_cast<i16>(std::min(claimed, counted));
  }
  blankRow(27);
  ui::locateText(27, 1);
  ui::printText(c.label);
  ui::printNumber(gs.pegPoints);
  if (ui::pace() < 1.0f && !asked) {
    // At the quick pace the count moves on by itself after its pause.
    ui::delaySeconds(2);
  } else {
    ui::waitForContinue(gs.lastKey);
  }
  board::advancePegs(gs, c.side);
  if (muggins && claimed < counted) {
    // The points the count fell short of, the computer pegs.
    gs.pegPoints = static_cast<i16>(counted - claimed);
    recordMuggins(gs);
    board::advancePegs(gs, board::Side::Computer);
  }
}

}  // namespace

void showHands(GameState& gs) {
  message("Time to count up our hands.");
  ui::delaySeconds(2);
  const int meldRow = gs.computerCrib == 0 ? 4 : 20;
  ui::locateText(meldRow, 45);
  ui::printText("            ");
  ui::locateText(meldRow + 1, 49);
  ui::printText("    ");
  for (int x = 255; x >= 3; x -= 12) wipeAt(gs, x, 125);
  restoreHands(gs);
  for (int k = 1; k <= 4; ++k) faceAt(gs, slotX(k), 3, k);
  for (int k = 1; k <= 4; ++k) faceAt(gs, slotX(k), 248, 4 + k);
  const int cribY = gs.computerCrib == 1 ? 4 : 249;
  for (int i = 0; i < 4; ++i) faceAt(gs, 349 + 15 * i, cribY, 9 + i);

  const Count* order = gs.computerCrib == 0 ? kPlayerCrib : kComputerCrib;
  for (int i = 0; i < 3; ++i) countAndPeg(gs, order[i]);

  narration::tellShow(gs, 0);
  gs.computerCrib = gs.computerCrib == 0 ? 1 : 0;
  ui::showCrib(gs.computerCrib);
  ui::delaySeconds(2);
  ui::clearTopRows(27);
}

namespace {

// The words of the end of a game and its question, without the starbursts.
void drawGameEnd(GameState& gs, bool computerWon) {
  ui::setTextColour(ui::kGreen);
  ui::locateText(10, 25);
  ui::printText("          ");
  ui::locateText(11, 25);
  ui::printText(computerWon ? "  I won.  " : " You won. ");
  ui::locateText(12, 25);
  ui::printText("          ");
  // The loser is skunked short of the skunk line, below 91 points.
  const int loser = computerWon ? gs.playerScore : gs.computerScore;
  if (loser < 91) {
    ui::locateText(13, 16);
    ui::printText(std::string(27, ' '));
    ui::locateText(14, 16);
    ui::printText(computerWon ? " In fact, I skunked you... " : " In fact, you skunked me.. ");
    ui::locateText(15, 16);
    ui::printText(std::string(27, ' '));
  }
  for (int row = 22; row <= 27; ++row) {
    ui::locateText(row, 3);
    // With records kept the box takes in the Statistics button as well.
    ui::printText(std::string(coachOn() ? 57 : keepingRecords() ? 41 : 24, ' '));
  }
  ui::setTextColour(ui::kLightGrey);
  ui::locateText(23, 3);
  ui::printText("   Want to play again?  ");
}

}  // namespace

void showGameEnd(GameState& gs, bool computerWon) {
  ui::clearTopRows(29);
  ui::drawCommandButtons(ui::kBlack, ui::kBlack);
  ui::starbursts();
  drawGameEnd(gs, computerWon);
  if (coachOn()) {
    // The coach offers the game's review beside the statistics.
    const ui::ExtraButton both[] = {kStatisticsButton, kReviewButton};
    const bool records = keepingRecords();
    for (;;) {
      ui::askYesNoOr(gs.lastKey, records ? both : both + 1, records ? 2 : 1);
      if (gs.lastKey == "S")
        showStatisticsPage(gs);
      else if (gs.lastKey == "G")
        showGameReview(gs);
      else
        break;
      drawGameEnd(gs, computerWon);
    }
  } else if (keepingRecords()) {
    // With records kept the statistics can be seen before the answer.
    for (;;) {
      ui::askYesNoOr(gs.lastKey, &kStatisticsButton, 1);
      if (gs.lastKey != "S") break;
      showStatisticsPage(gs);
      drawGameEnd(gs, computerWon);
    }
  } else {
    ui::askYesNo(gs.lastKey);
  }
  ui::clearScreen();
  if (gs.lastKey == "Y") throw ui::NewGame{};
  ui::locateText(13, 1);
  ui::printText("Thanks for playing with me..", ui::Ending::LineEnd);
  ui::delaySeconds(3);
  ui::endProgram();
}

}  // namespace game
