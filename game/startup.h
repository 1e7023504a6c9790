// Start-up, the error trap and the match loop: the spine of the program.
#pragma once

#include <optional>

#include "game/options.h"
#include "game/restore.h"
#include "state/game_state.h"

namespace platform {
class Backend;
}

namespace game {

// The whole program on a backend: installs it as the services' backend,
// starts from a fresh state and returns the exit status; what is kept and
// shown beside the game is the host's (game/host.h), set before. Every program (the window, the
// browser page, the headless driver) is this one call.
int runGame(platform::Backend& backend);
// The same with the command line's options: with restore set, the saved
// position is read before anything is shown; a save that cannot be restored
// is reported on standard error (the backend's error message) with status 2,
// or with titleIfNotRestored the game opens at its title with the reason.
int runGame(platform::Backend& backend, const Options& options);

// The game from its first screen on. Every exception that ends control
// (ui/control.h, and the backend's platform::HostStop) is caught here and
// nowhere else; returns the program's exit status.
int startUp(GameState& gs);
// Starting in a saved position instead of the title; without one, the
// title shows titleNotice (why a save asked for was not restored), if any.
int startUp(GameState& gs, std::optional<SavedGame> restored, const std::string& titleNotice = "");
// Reports a failure and gives the exit status; vgaMissing selects the
// message for a missing graphics screen.
int errorTrap(bool vgaMissing, int number);
// Hands H, Q, S and R of every command prompt to the hints, Quit, Save and
// Restore.
void installCommands(GameState& gs);
// One game after another; never returns normally.
void playMatch(GameState& gs);

}  // namespace game
