// Buttons and dialogs drawn by the game itself.
#pragma once

#include <string>

#include "game/game_state.h"

namespace ui {

void continueButton(game::GameState& gs);      // gs.lastKey = "C"
void pageButtons(std::string& answer);         // "C" or "P"
void askYesNo(std::string& answer);            // "Y" or "N"
void drawCommandButtons(int outline, int letter);
void starbursts();

}  // namespace ui
