// Hints: the computer's own choices applied to the player's cards.
#pragma once

#include "game/game_state.h"

namespace scoring {

void hintDiscard(game::GameState& gs);
void hintPlay(game::GameState& gs);

}  // namespace scoring
