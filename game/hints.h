// Hints: the computer's own choices applied to the player's cards.
#pragma once

#include "state/game_state.h"

namespace game {

void hintDiscard(GameState& gs);
void hintPlay(GameState& gs);

}  // namespace game
