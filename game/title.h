// The title screen and the instruction pages.
#pragma once

#include <string>

#include "state/game_state.h"

namespace game {

// notice, when not empty, stands on the message line while the title asks.
void showTitle(GameState& gs, const std::string& notice = "");
void showInstructions(GameState& gs);

// The pieces they are made of, for pictures of the screens: the title screen
// up to its question, and one instruction page (1 to instructionPageCount)
// with its frame, without buttons.
void drawTitleScreen(GameState& gs);
int instructionPageCount();
void drawInstructionPage(int page);

}  // namespace game
