#include "game/startup.h"

#include <new>
#include <stdexcept>

#include "game/control.h"
#include "platform/platform.h"
#include "ui/screen.h"

namespace game {

int errorTrap(bool vgaMissing, int number) {
  if (vgaMissing) {
    platform::host().textMessage("Sorry, this program requires VGA.");
  } else {
    const std::string message = "Tavrel Error " + ui::formatNumber(number) + " has occurred.";
    ui::printText("Tavrel Error ");
    ui::printNumber(number);
    ui::printText(" has occurred.", ui::Ending::LineEnd);
    platform::host().textMessage(message);
  }
  platform::host().ending(1);
  return 1;
}

void playMatch(GameState& gs) {
  gs.gamesStarted += 1;
  gs.computerSaidGo = gs.playerSaidGo = 0;
  gs.playerScore = gs.computerScore = 0;
  gs.playerRearPeg = gs.computerRearPeg = 123;
  // The hands are not built yet: wait for a key; Esc ends the program.
  for (;;) {
    const std::string key = ui::readKey();
    if (key == "\x1b") {
      ui::clearScreen();
      ui::endProgram();
    }
    if (key.empty()) ui::idleForInput();
  }
}

int startUp(GameState& gs) {
  try {
    ui::clearScreen();
    // From here on every failure reaches the trap below.
    gs.gamePhase = "Deal";
    ui::setScreenMode(true);
    ui::setPalette(14, 45 + 256L * 45);
    ui::setPalette(12, 1 + 256L + 65536L);
    fillStarterRemarks(gs);
    for (;;) {
      try {
        playMatch(gs);
      } catch (const NewGame&) {
      }
    }
  } catch (const ProgramEnd& end) {
    platform::host().ending(end.status);
    return end.status;
  } catch (const VgaMissing&) {
    return errorTrap(true, 0);
  } catch (const GameError& error) {
    return errorTrap(false, error.number);
  } catch (const std::bad_alloc&) {
    return errorTrap(false, 7);
  } catch (const std::exception&) {
    return errorTrap(false, 51);
  }
}

}  // namespace game
