// The restore flow: R at a prompt, the redraw of a saved table, and the way
// back into the hand at the prompt where the game was saved. The files and
// their format are save/.
#pragma once

#include "save/save_files.h"
#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// What the generator, the pen, the starburst and the clock are now.
Machine currentMachine();

// The R command: restores RIRO.SAV by throwing ui::RestoreGame, or says on
// the message line why nothing was restored and returns to the prompt.
void restoreCommand(GameState& gs);
// The position the next ui::RestoreGame resumes.
void setPendingRestore(const SavedGame& saved);
bool takePendingRestore(SavedGame& saved);

// Puts the saved game on the screen exactly as it stood at its prompt and
// plays on from there: the rest of the hand, then the match. Never returns
// normally.
[[noreturn]] void resumeSavedGame(GameState& gs, const SavedGame& saved);

}  // namespace game
