// INITIALZ: the card-back picture and the two hole tables, built once at
// start-up; putCardBack and wipeCard place and remove card cells.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"

namespace board {

// Hole n (1-120 scoring, 121 game hole, 122-123 start holes): [n][1] = x,
// [n][2] = y of the top-left pixel of its 4x4 square.
using HoleTable = std::array<std::array<int16_t, 3>, 124>;
extern HoleTable playerHoles;
extern HoleTable computerHoles;

// The card back as a block image: 77 x 115, 2302 words.
constexpr int kCardImageWords = 2302;
extern std::array<uint16_t, kCardImageWords> CardImage;

void buildCardBack();
void putCardBack(const game::GameState& gs);  // at (cardX, cardY)
void wipeCard(const game::GameState& gs);     // the 77x115 cell, right to left

}  // namespace board
