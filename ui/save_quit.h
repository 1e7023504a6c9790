// Saving the game position and quitting.
#pragma once

#include <string>

#include "game/game_state.h"

namespace ui {

void saveGame(game::GameState& gs);
[[noreturn]] void quitGame();
// The seven lines of the save file, exactly as written.
std::string saveFileText(const game::GameState& gs);

}  // namespace ui
