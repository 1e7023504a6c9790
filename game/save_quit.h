// Saving the game position and quitting.
#pragma once

#include <string>

#include "state/game_state.h"

namespace game {

void saveGame(GameState& gs);
[[noreturn]] void quitGame();
// The seven lines of the save file, exactly as written.
std::string saveFileText(const GameState& gs);

}  // namespace game
