// Small helpers for laying cards on the table and blanking its text rows.
#pragma once

#include "state/game_state.h"
#include "state/table_layout.h"

namespace game {

// The card at deck position pos, face up with its top-left corner at (x, y).
void faceAt(GameState& gs, int x, int y, int pos);
// A card back at (x, y).
void backAt(GameState& gs, int x, int y);
// Wipes the card cell at (x, y).
void wipeAt(GameState& gs, int x, int y);
// Blanks columns 1 to 59 of a text row.
void blankRow(int row);
// Blanks the pixel columns from x down to lastX, y 125 to 239.
void blankColumns(int x, int lastX);
// Clears the message line and prints text there in green (ui::kGreen).
void message(const char* text);

}  // namespace game
