// The cribbage board on the right-hand strip and its four pegs.
#pragma once

#include "board/initialz.h"
#include "state/game_state.h"

namespace board {

enum class Side { Player, Computer };

// Draws the whole board with all four pegs in the start holes.
void drawBoard();

void drawPlayerPeg(int hole);
void erasePlayerPeg(int hole);
void drawComputerPeg(int hole);
void eraseComputerPeg(int hole);

// Moves the side's pegs by gs.pegPoints (clamped so no score passes 121).
// Reaching 121 draws the winning peg and throws ui::GameWon.
void advancePegs(game::GameState& gs, Side side);

// The twin routines behind advancePegs, one per side.
void advancePlayerPegs(game::i16& playerRearPeg, const HoleTable& holes, game::i16& computerScore,
                       game::i16& playerScore, game::i16& pegPoints);
void advanceComputerPegs(game::i16& computerRearPeg, const HoleTable& holes,
                         game::i16& computerScore, game::i16& playerScore, game::i16& pegPoints);

// The tone and pause of one step of a peg move.
void pegPause(int points);

// Shows "Cribbage - You N, Computer M" as the window title; the peg advance
// calls it after every score change.
void updateScoreTitle(const game::GameState& gs);

}  // namespace board
