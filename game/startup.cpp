#include "game/startup.h"

#include <new>
#include <stdexcept>

#include "board/board.h"
#include "board/initialz.h"
#include "game/control.h"
#include "game/hand.h"
#include "platform/platform.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/title.h"

namespace game {

int errorTrap(bool vgaMissing, int number) {
  if (vgaMissing) {
    platform::host().textMessage("Sorry, this program requires VGA.");
  } else {
    const std::string message = "Tavrel Error " + ui::formatNumber(number) + " has occurred.";
    ui::printText("Tavrel Error ");
    ui::printNumber(number);
    ui::printText(" has occurred.", ui::Ending::LineEnd);
    // Long enough to be read in a window, which closes when the program ends.
    ui::delaySeconds(3);
    platform::host().textMessage(message);
  }
  platform::host().ending(1);
  return 1;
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
    ui::setUpInput();
    board::buildCardBack();
    board::drawBoard();
    ui::showTitle(gs);
    for (;;) {
      try {
        try {
          playMatch(gs);
        } catch (const GameWon& won) {
          // The hand in progress is abandoned at the winning peg.
          showGameEnd(gs, won.computerWon != 0);
        }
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
