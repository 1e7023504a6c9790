// Saving the game position to RIRO.SAV, and quitting.
#include "game/save_quit.h"

#include <string>

#include "game/host.h"
#include "game/restore.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace game {

void saveGame(GameState& gs) {
  // What the rest of the game depends on, as it stands at the prompt.
  const Machine machine = currentMachine();
  ui::drawCommandButtons(ui::kBlack, ui::kBlack);
  ui::clearMessageLine();

  // Both files or neither: a failure leaves the old pair as it was.
  const SaveOutcome outcome = writeSavePair("", kSaveStem, gs, machine);

  ui::setTextColour(ui::kGreen);
  ui::locateText(27, 1);
  std::string message = outcome.ok() ? "Game position saved." : saveFailureMessage(outcome);
  if (message.size() > static_cast<size_t>(ui::kMessageWidth)) message.resize(ui::kMessageWidth);
  ui::printText(message);  // only once the files are in place, or the reason they are not
  if (outcome.ok()) {
    host().fileSaved(kSaveFile);
    host().fileSaved(companionPath(kSaveFile));
  }

  ui::continueButton();
  ui::ignoreHeldPress();
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
}

void quitGame() {
  ui::clearScreen();
  ui::setTextColour(ui::kGreen);
  ui::locateText(13, 1);
  ui::printText("Thanks for playing with me..", ui::Ending::LineEnd);
  ui::delaySeconds(3.0f);
  ui::endProgram();
}

}  // namespace game
