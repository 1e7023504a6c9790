// The title screen and the instruction pages.
#pragma once

#include "game/game_state.h"

namespace ui {

void showTitle(game::GameState& gs);
void showInstructions(game::GameState& gs);

}  // namespace ui
