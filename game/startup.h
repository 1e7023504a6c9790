// Start-up, the error trap and the match loop: the spine of the program.
#pragma once

#include "game/game_state.h"

namespace game {

// The program's entry. Catches every control exception in one place and
// returns the program's exit status.
int startUp(GameState& gs);
// Reports a failure and gives the exit status; vgaMissing selects the
// message for a missing graphics screen.
int errorTrap(bool vgaMissing, int number);
// One game after another; never returns normally.
void playMatch(GameState& gs);

}  // namespace game
