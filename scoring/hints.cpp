// Hints: the computer's own discard evaluation and play rules applied to the
// player's cards. A hint only shows a sentence; it works on its own copies
// and leaves every field of the game as it found it.
#include "scoring/hints.h"

#include "scoring/discard_choice.h"
#include "scoring/play_choice.h"
#include "ui/buttons.h"
#include "ui/screen.h"

namespace scoring {

namespace {

// The sentence is printed by the caller between these two steps.
void beginHint() {
  ui::drawCommandButtons(0, 0);  // the Continue button takes their place
  ui::clearMessageLine();
  ui::setTextColour(2);
  ui::locateText(27, 1);
}

void endHint(game::GameState& gs) {
  // continueButton leaves "C" in lastKey; the prompt that asked for the
  // hint ignores it and asks again, so nothing of the game changes.
  const std::string command = gs.lastKey;
  ui::continueButton(gs);
  gs.lastKey = command;
  int function = 4, buttons = 0, x = 237, y = 399;  // outside every hit area
  ui::mouseCall(function, buttons, x, y);
  ui::drawCommandButtons(2, 7);
}

}  // namespace

void hintDiscard(game::GameState& gs) {
  // All six dealt cards (positions 7 to 12) are judged, even after one has
  // been laid away, with the crib sides exchanged for the player.
  const DiscardSlots slots = evaluatePlayerDiscards(gs);

  beginHint();
  ui::printText("I suggest discarding");
  ui::printNumber(slots.first);
  ui::printText("and");
  ui::printNumber(slots.second);
  endHint(gs);
}

void hintPlay(game::GameState& gs) {
  // The player's candidates, built in a copy so that legalPlays stays the
  // computer's.
  game::GameState work = gs;
  int count = 0;
  for (int position = 5; position <= 8; ++position) {
    if (gs.cardNumber[position] != game::emptySlot &&
        gs.cardValue[position] + gs.meldCount <= 31) {
      work.legalPlays[++count] = static_cast<game::i16>(position);
    }
  }

  beginHint();
  if (count == 0) {
    ui::printText("You have no choice but to GO");
  } else if (count == 1) {
    ui::printText("You have no choice but to play card");
    ui::printNumber(work.legalPlays[1] - 4);
  } else {
    ui::printText("I suggest playing card");
    ui::printNumber(choosePlay(work, count) - 4);
  }
  endHint(gs);
}

}  // namespace scoring
