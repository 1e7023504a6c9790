// The title screen and the instruction pages.
#pragma once

#include "game/game_state.h"

namespace ui {

void showTitle(game::GameState& gs);
void showInstructions(game::GameState& gs);

// The pieces they are made of, for pictures of the screens: the title screen
// up to its question, and one instruction page (1 to instructionPageCount)
// with its frame, without buttons.
void drawTitleScreen(game::GameState& gs);
int instructionPageCount();
void drawInstructionPage(int page);

}  // namespace ui
