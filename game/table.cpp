/*
 * Places cards by storing their position in the shared GameState, which the board routines then
 * draw from, and blanks text rows and pixel columns by painting over them.
 */
#include "game/table.h"

#include <string>

#include "board/display.h"
#include "board/initialz.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

void faceAt(GameState& gs, int x, int y, int pos) {
  gs.cardX = static_cast<i16>(x);
  gs.cardY = static_cast<i16>(y);
  gs.cardIndex = static_cast<i16>(pos);
  board::drawCardFace(gs);
}

void backAt(GameState& gs, int x, int y) {
  gs.cardX = static_cast<i16>(x);
  gs.cardY = static_cast<i16>(y);
  board::putCardBack(gs);
}

void wipeAt(GameState& gs, int x, int y) {
  gs.cardX = static_cast<i16>(x);
  gs.cardY = static_cast<i16>(y);
  board::wipeCard(gs);
}

void blankRow(int row) {
  ui::locateText(row, 1);
  ui::printText(std::string(ui::kMessageWidth, ' '));
}

void blankColumns(int x, int lastX) {
  // Both ends count, so 320 down to 310 clears 11 columns; x below lastX clears none.
  for (int c = x; c >= lastX; --c) ui::drawLine(c, 125, c, 239, ui::kBlack);
}

void message(const char* text) {
  ui::setTextColour(ui::kGreen);
  ui::clearMessageLine();
  // No locateText here: the text starts wherever clearMessageLine leaves the cursor.
  ui::printText(text);
}

}  // namespace game
