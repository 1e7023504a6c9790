#include "game/startup.h"

#include <new>
#include <stdexcept>

#include "board/board.h"
#include "board/initialz.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/hints.h"
#include "game/host.h"
#include "game/narration.h"
#include "game/opponent.h"
#include "game/pages.h"
#include "game/restore.h"
#include "game/save_quit.h"
#include "game/title.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/narration.h"
#include "ui/screen.h"

namespace game {

void installCommands(GameState& gs) {
  ui::CommandHandlers commands;
  commands.hint = [&gs] {
    if (gs.gamePhase == Phase::Deal) {
      hintDiscard(gs);
    } else {
      hintPlay(gs);
    }
  };
  commands.quit = [] { quitGame(); };
  commands.save = [&gs] { saveGame(gs); };
  commands.restore = [&gs] { restoreCommand(gs); };
  if (keepingRecords()) commands.sound = [] { switchSound(); };
  ui::setCommandHandlers(std::move(commands));
}

int runGame(platform::Backend& backend) { return runGame(backend, Options{}); }

int runGame(platform::Backend& backend, const Options& options) {
  std::optional<SavedGame> restored;
  std::string notice;
  Resumed resumed;
  if (options.restore && options.resumeLast) {
    // The game interrupted last, from the data folder.
    resumed = readResumePosition(options.dataDir);
    if (resumed.ok) {
      restored = resumed.game;
    } else if (resumed.none) {
      backend.errorMessage("cribbage: nothing to resume: " + resumed.problem);
      notice = "Nothing to resume: " + resumed.shortProblem + ".";
    } else {
      backend.errorMessage("cribbage: not resumed: " + resumed.problem);
      notice = "Not resumed: " + resumed.shortProblem;
    }
  } else if (options.restore) {
    // Read before the screen opens: a bad file never gets as far as a window.
    Loaded loaded = loadSavedGame(options.restoreFile);
    if (!loaded.ok) {
      // Nothing is open yet: the message goes straight to standard error.
      backend.errorMessage("cribbage: not restored: " + loaded.problem);
      if (!options.titleIfNotRestored) return 2;
      // --resume: the game opens at its title, the reason shown there.
      notice = "Not restored: " + loaded.problem;
    } else {
      const Opponent opponent = loaded.game.exact ? loaded.game.gs.opponent : options.opponent;
      if (const std::string alone = restoredAloneText(loaded.game, opponent); !alone.empty()) {
        backend.errorMessage(alone);
      }
      restored = std::move(loaded.game);
    }
  }
  ui::useBackend(backend);
  // The table beside the screen is the host's to show.
  ui::setTableListener([](const ui::TableStatus& table) { host().tableChanged(table); });
  narration::setListener(&narration::tellHost);
  // The settings kept, with the command line's choices over them; without a
  // data folder they are the game's own.
  startCompanion(options);
  // A resumed game goes on in the record it was interrupted in.
  if (resumed.ok)
    continueRecord(resumed.recordName, resumed.recordText);
  else if (options.restore && !options.continuedRecordName.empty())
    continueRecord(options.continuedRecordName, options.continuedRecordText);
  startResumeKeeping(options.dataDir);
  GameState gs;
  applySettings(gs);
  const int status = startUp(gs, std::move(restored), notice);
  stopResumeKeeping();
  return status;
}

int errorTrap(bool vgaMissing, int number) {
  if (vgaMissing) {
    ui::terminalMessage("Sorry, this program requires VGA.");
  } else {
    const std::string message = "Tavrel Error " + ui::formatNumber(number) + " has occurred.";
    ui::printText("Tavrel Error ");
    ui::printNumber(number);
    ui::printText(" has occurred.", ui::Ending::LineEnd);
    // Long enough to be read in a window, which closes when the program ends.
    ui::delaySeconds(3);
    ui::terminalMessage(message);
  }
  ui::reportEnding(1);
  return 1;
}

int startUp(GameState& gs) { return startUp(gs, std::nullopt); }

int startUp(GameState& gs, std::optional<SavedGame> restored, const std::string& titleNotice) {
  bool vgaMissing = false;
  int number = 0;
  try {
    ui::clearScreen();
    // From here on every failure reaches the trap below.
    gs.gamePhase = Phase::Deal;
    ui::setScreenMode(true);
    ui::setGameColours();
    nameTheWindow(gs);
    fillStarterRemarks(gs);
    installCommands(gs);
    ui::setUpInput();
    board::buildCardBack();
    board::drawBoard();
    // A restored game skips the title and starts at its saved prompt.
    if (!restored) showTitle(gs, titleNotice);
    for (;;) {
      try {
        try {
          if (restored) {
            const SavedGame saved = std::move(*restored);
            restored.reset();
            resumeSavedGame(gs, saved);
          }
          playMatch(gs);
        } catch (const ui::GameWon& won) {
          // The hand in progress is abandoned at the winning peg.
          recordGameEnd(gs, won.computerWon != 0);
          forgetResumePosition();
          showGameEnd(gs, won.computerWon != 0);
        }
      } catch (const ui::NewGame&) {
      } catch (const ui::RestoreGame&) {
        // R at a prompt: the hand in progress is abandoned for the saved one.
        recordStop(gs);
        SavedGame saved;
        if (takePendingRestore(saved)) restored = std::move(saved);
      }
    }
  } catch (const ui::ProgramEnd& end) {
    recordStop(gs);
    ui::reportEnding(end.status);
    return end.status;
  } catch (const platform::HostStop& stop) {
    // The backend stops the game from outside: no last words.
    recordStop(gs);
    return stop.status;
  } catch (const ui::VgaMissing&) {
    vgaMissing = true;
  } catch (const ui::GameError& error) {
    number = error.number;
  } catch (const std::bad_alloc&) {
    number = 7;
  } catch (const std::exception&) {
    number = 51;
  }
  recordStop(gs);
  try {
    return errorTrap(vgaMissing, number);
  } catch (const platform::HostStop& stop) {
    return stop.status;
  }
}

}  // namespace game
