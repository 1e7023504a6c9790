// The restore flow: R reads the save, the saved table is drawn again as it
// stood at its prompt, and the hand goes on from there.
#include "game/restore.h"

#include <array>
#include <optional>
#include <string>

#include "board/board.h"
#include "game/announce.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/narration.h"
#include "game/opponent.h"
#include "game/table.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace game {

namespace {

void drawPegs(const GameState& gs) {
  struct Side {
    int rear, score;
    void (*draw)(int);
    void (*erase)(int);
  };
  const Side sides[2] = {
      {gs.playerRearPeg, gs.playerScore, board::drawPlayerPeg, board::erasePlayerPeg},
      {gs.computerRearPeg, gs.computerScore, board::drawComputerPeg, board::eraseComputerPeg}};
  for (const Side& s : sides) {
    if (s.rear == 123) continue;  // both pegs still in the start holes
    s.erase(123);
    if (s.rear != 122) {
      s.erase(122);
      s.draw(s.rear);
    }
    s.draw(s.score);
  }
}

// The screen as it stood at the saved prompt, the prompt itself aside (the
// hand prints it as it asks again).
void drawSavedTable(GameState& gs, SavePoint point) {
  ui::clearScreen();
  board::drawBoard();
  drawPegs(gs);
  board::updateScoreTitle(gs);
  ui::showCrib(gs.computerCrib);
  ui::setTextColour(ui::kGreen);
  if (point != SavePoint::PlayTurn) {
    for (int k = 1; k <= 6; ++k) backAt(gs, slotX(k), kComputerRowY);
    for (int k = 1; k <= 6; ++k)
      if (gs.cardNumber[6 + k] != emptySlot) faceAt(gs, slotX(k), kPlayerRowY, 6 + k);
    layOutDiscards();
    if (point == SavePoint::SecondDiscard)
      backAt(gs, kCribPileX[3], kMiddleRowY);  // the player's first discard
    return;
  }
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
  ui::setTextColour(ui::kGreen);
  drawPlayRule();
  drawGoButton();
  for (int k = 1; k <= 4; ++k)
    if (gs.cardNumber[k] != emptySlot) backAt(gs, slotX(k), kComputerRowY);
  for (int k = 1; k <= 4; ++k)
    if (gs.cardNumber[4 + k] != emptySlot) faceAt(gs, slotX(k), kPlayerRowY, 4 + k);
  backAt(gs, kPackX, kMiddleRowY);  // the pack
  const int cribY = gs.computerCrib == 1 ? kComputerRowY : kPlayerRowY;
  for (int x : kCribPileX) backAt(gs, x, cribY);
  faceAt(gs, kStarterX, kStarterY, 13);  // the starter
  if (gs.computerCrib == 1 && gs.playedCount == 0) {
    ui::setTextColour(ui::kGreen);
    ui::locateText(26, 1);
    ui::printText("Since it is my crib, you lead off..");
  }
  // The cards laid: finished counts face down, the current one face up.
  for (int i = 1; i < gs.meldStart; ++i) backAt(gs, playedX(i), kMiddleRowY);
  for (int i = gs.meldStart; i <= gs.playedCount; ++i)
    faceAt(gs, playedX(i), kMiddleRowY, gs.playedCards[i]);
  if (gs.playedCount >= 1) showCurrentMeld(gs);
}

std::optional<SavedGame> pending;

std::string messageLine(const std::string& text) {
  return text.size() > static_cast<size_t>(ui::kMessageWidth) ? text.substr(0, ui::kMessageWidth)
                                                              : text;
}

// Above the message line: the save was restored without the companion that
// was beside it, and why; on it, what that changes. Continue, and the table
// is as it was saved.
void sayRestoredAlone(const GameState& gs, const SavedGame& saved) {
  ui::drawCommandButtons(ui::kBlack, ui::kBlack);
  ui::clearMessageLine();
  ui::setTextColour(ui::kGreen);
  ui::locateText(26, 1);
  ui::printText(messageLine(saved.saveName + " restored alone: " + saved.aloneBecause));
  ui::locateText(27, 1);
  ui::printText(saved.companionNamedExpert && gs.opponent == Opponent::Classic
                    ? "Later shuffles differ. The classic computer plays it now."
                    : "Later shuffles differ.");
  ui::continueButton();
  ui::ignoreHeldPress();
  ui::setTextColour(ui::kGreen);
  blankRow(26);
  ui::clearMessageLine();
  if (saved.point == SavePoint::PlayTurn && gs.computerCrib == 1 && gs.playedCount == 0) {
    ui::locateText(26, 1);
    ui::printText("Since it is my crib, you lead off..");
  }
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
}

}  // namespace

Machine currentMachine() {
  Machine m;
  m.random = ui::randomState();
  const ui::Pen& pen = ui::pen();
  m.pen = SavedPen{pen.x, pen.y, pen.remX, pen.remY, pen.colour, pen.rotated, pen.angle};
  m.burstColour = ui::starburstColour();
  m.clock = ui::timeOfDayHundredths();
  return m;
}
void restoreCommand(GameState& gs) {
  (void)gs;
  Loaded loaded = loadSavedGame(kSaveFile);
  if (loaded.ok) {
    setPendingRestore(loaded.game);
    throw ui::RestoreGame{};
  }
  // Nothing is restored: the reason waits on the message line as a saved
  // position's message does, and the prompt asks again.
  ui::drawCommandButtons(ui::kBlack, ui::kBlack);
  ui::clearMessageLine();
  ui::setTextColour(ui::kGreen);
  ui::locateText(27, 1);
  ui::printText(messageLine("Not restored: " + loaded.problem));
  ui::continueButton();
  ui::ignoreHeldPress();
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
}
void setPendingRestore(const SavedGame& saved) { pending = saved; }

bool takePendingRestore(SavedGame& saved) {
  if (!pending) return false;
  saved = *pending;
  pending.reset();
  return true;
}

void resumeSavedGame(GameState& gs, const SavedGame& saved) {
  std::array<std::string, 11> remarks = gs.starterRemarks;
  const Opponent playing = gs.opponent;
  gs = saved.gs;
  gs.starterRemarks = remarks;
  // The companion says who was playing; without it the game goes on against
  // the opponent of the moment.
  if (!saved.exact) gs.opponent = playing;
  nameTheWindow(gs);
  drawSavedTable(gs, saved.point);
  narration::tellTable(gs, saved.point == SavePoint::PlayTurn);
  // The drawing moved these; the record has them as they were.
  gs.cardIndex = saved.gs.cardIndex;
  gs.cardX = saved.gs.cardX;
  gs.cardY = saved.gs.cardY;
  if (saved.exact) {
    ui::randomState() = saved.machine.random;
    const SavedPen& pen = saved.machine.pen;
    ui::pen() = ui::Pen{pen.x, pen.y, pen.remX, pen.remY, pen.colour, pen.rotated, pen.angle};
    ui::starburstColour() = saved.machine.burstColour;
  }
  // A button still held over the R area selects nothing now.
  ui::ignoreHeldPress();
  if (!saved.exact && !saved.aloneBecause.empty()) sayRestoredAlone(gs, saved);

  bool playerLeads = true;
  switch (saved.point) {
    case SavePoint::FirstDiscard:
      playerLeads = discardsFrom(gs, true);
      break;
    case SavePoint::SecondDiscard:
      playerLeads = discardsFrom(gs, false);
      break;
    case SavePoint::PlayTurn:
      break;  // the player's turn, asked again
  }
  playTheCards(gs, playerLeads);
  showHands(gs);
  recordHandEnd(gs);  // a resumed game goes on in its record
  playOn(gs);
}

}  // namespace game
