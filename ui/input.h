// Keyboard and mouse commands.
#pragma once

#include <string>

#include "game/game_state.h"

namespace ui {

// Runs once at start-up: mouse set-up, or the keyboard-only notice.
void setUpInput();
// Waits for a card digit, GO or a command; serves H, Q and S itself.
// The command is left in gs.lastKey.
void pollCommand(game::GameState& gs);
// Waits for any key or a click; key receives the key ("" for a click).
void waitForContinue(std::string& key);

}  // namespace ui
