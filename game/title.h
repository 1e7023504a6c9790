// The title screen and the instruction pages.
#pragma once

#include "state/game_state.h"

namespace game {

void showTitle(GameState& gs);
void showInstructions(GameState& gs);

// The pieces they are made of, for pictures of the screens: the title screen
// up to its question, and one instruction page (1 to instructionPageCount)
// with its frame, without buttons.
void drawTitleScreen(GameState& gs);
int instructionPageCount();
void drawInstructionPage(int page);

}  // namespace game
