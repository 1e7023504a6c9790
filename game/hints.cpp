// Hints: the computer's own discard evaluation and play rules applied to the
// player's cards. A hint only shows a sentence; it works on its own copies
// and leaves every field of the game as it found it.
#include "game/hints.h"

#include "game/choices.h"
#include "game/coach.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

namespace {

// The sentence is printed by the caller between these two steps.
void beginHint() {
  ui::drawCommandButtons(ui::kBlack, ui::kBlack);  // the Continue button takes their place
  ui::clearMessageLine();
  ui::setTextColour(ui::kGreen);
  ui::locateText(27, 1);
}

void endHint() {
  // The prompt that asked for the hint asks again: nothing of the game
  // changes. The click that chose Continue chooses nothing at the prompt.
  ui::continueButton();
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
}

}  // namespace

void hintDiscard(GameState& gs) {
  // All six dealt cards (positions 7 to 12) are judged, even after one has
  // been laid away, with the crib sides exchanged for the player.
  // With the coach on: the expert's way, and why.
  if (const std::string why = coachDiscardHint(gs); !why.empty()) {
    beginHint();
    ui::printText(why);
    endHint();
    return;
  }
  const scoring::DiscardSlots slots = evaluatePlayerDiscards(gs);

  beginHint();
  ui::printText("I suggest discarding");
  ui::printNumber(slots.first);
  ui::printText("and");
  ui::printNumber(slots.second);
  endHint();
}

void hintPlay(GameState& gs) {
  // The player's candidates, built in a copy so that legalPlays stays the
  // computer's.
  GameState work = gs;
  int count = 0;
  for (int position = 5; position <= 8; ++position) {
    if (gs.cardNumber[position] != emptySlot && gs.cardValue[position] + gs.meldCount <= 31) {
      work.legalPlays[++count] = static_cast<i16>(position);
    }
  }

  beginHint();
  if (count == 0) {
    ui::printText("You have no choice but to GO");
  } else if (count == 1) {
    ui::printText("You have no choice but to play card");
    ui::printNumber(work.legalPlays[1] - 4);
  } else if (const std::string why = coachPlayHint(gs); !why.empty()) {
    ui::printText(why);
  } else {
    ui::printText("I suggest playing card");
    ui::printNumber(choosePlayerPlay(work, count) - 4);
  }
  endHint();
}

}  // namespace game
