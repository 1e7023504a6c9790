// Cards written as text, put into the game state's deck positions.
#pragma once

#include <string>

#include "state/game_state.h"
#include "tests/support/cards.h"

namespace testcards {

// Puts the cards at deck positions first, first + 1, ...
inline void place(game::GameState& gs, int first, const std::string& text) {
  int p = first;
  for (const Card& c : cards(text)) game::decodeCard(gs, p++, number(c));
}

}  // namespace testcards
