// The scores of the play, announced and pegged as each card is laid, and the
// running count of the meld.
#include "board/board.h"
#include "game/announce.h"
#include "game/choices.h"
#include "game/narration.h"
#include "ui/colours.h"
#include "ui/narration.h"
#include "ui/screen.h"

namespace game {

void scorePegging(GameState& gs) {
  const scoring::PegScores scores = peggingScores(gs);
  const board::Side side = gs.computerTurn == 1 ? board::Side::Computer : board::Side::Player;
  for (int i = 0; i < scores.count; ++i) {
    ui::clearMessageLine();
    ui::printText(scores.items[i].message);
    ui::delaySeconds(2);
    gs.pegPoints = scores.items[i].points;
    board::advancePegs(gs, side);
  }
}

void showCurrentMeld(const GameState& gs) {
  narration::tellCount(gs);  // the box itself is not told: the count says it
  const int row = gs.computerCrib == 1 ? 20 : 4;
  ui::setTextColour(ui::kGreen);
  ui::locateText(row, 45);
  ui::printText("Current Meld");
  ui::locateText(row + 1, 49);
  ui::printNumber(gs.meldCount);
}

}  // namespace game
