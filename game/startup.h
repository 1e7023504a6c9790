// Start-up, the error trap and the match loop: the spine of the program.
#pragma once

#include "platform/platform.h"
#include "state/game_state.h"

namespace game {

// The whole program on a backend: installs it as the host, starts from a
// fresh state and returns the exit status. Every program (the window, the
// browser page, the headless driver) is this one call.
int runGame(platform::Backend& backend);

// The game from its first screen on. Every exception that ends control
// (ui/control.h, and the backend's platform::HostStop) is caught here and
// nowhere else; returns the program's exit status.
int startUp(GameState& gs);
// Reports a failure and gives the exit status; vgaMissing selects the
// message for a missing graphics screen.
int errorTrap(bool vgaMissing, int number);
// Hands H, Q and S of every command prompt to the hints, Quit and Save.
void installCommands(GameState& gs);
// One game after another; never returns normally.
void playMatch(GameState& gs);

}  // namespace game
