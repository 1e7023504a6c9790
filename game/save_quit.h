// Saving the game position and quitting.
#pragma once

#include "state/game_state.h"

namespace game {

void saveGame(GameState& gs);
[[noreturn]] void quitGame();

}  // namespace game
