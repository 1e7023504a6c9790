// Taking back a move (the setting "Take-backs", --take-backs): at the next
// prompt of theirs the player may take back their last discard or card
// laid, with U or a click on "Take back", and is at the prompt before
// exactly as it stood: the position kept there (the one a save of that
// prompt holds, the generator and the pen with it), the record as it was
// then with a line that says a move was taken back. The computer's choices
// follow from the position, so it plays the same cards against the same
// moves. Once the hand has been counted and the next one dealt, the move
// stands.
#pragma once

#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// The setting in force: with it on, U is a command and each prompt of the
// player's is kept.
void offerTakeBacks(bool on);

// Each prompt of the player's (a discard, a turn of the play), before it
// is asked: the position there is kept in memory, and "U  Take back" is
// shown beside the message line. Nothing without the setting.
void takeBackPrompt(const GameState& gs, SavePoint point);
// The player's move at that prompt (a card thrown or laid; a GO is no
// choice): it is the one U takes back, until the next.
void takeBackMove();
// A new hand is being dealt: the last hand's move stands.
void takeBackNewHand();
// At the top of the match loop: every way in (a new run, a new game, a
// saved one restored, the prompt a move was taken back to) has nothing to
// take back.
void forgetTakeBacks();

// U at a prompt: throws ui::RestoreGame to go back to the prompt of the
// last move (the restore flow's position to resume), or says on the message
// line why not and returns.
void takeBackCommand();
// After ui::RestoreGame: whether U threw it.
bool tookBack();

}  // namespace game
