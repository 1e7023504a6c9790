// Restoring a saved game: the companion file that completes RIRO.SAV, the
// careful reader of both, and the way back into the hand at the prompt where
// the game was saved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "ui/screen.h"

namespace game {

// The save file in the current directory, written by S and read by R.
inline constexpr const char* kSaveFile = "RIRO.SAV";

// The digest of both files: FNV-1a, 64 bits, from the standard offset
// basis. Files written before the basis was corrected used one with a digit
// missing (kOldFnvOffsetBasis); they are still read.
inline constexpr uint64_t kFnvOffsetBasis = 14695981039346656037ull;
inline constexpr uint64_t kOldFnvOffsetBasis = 1469598103934665603ull;
uint64_t fnv1a64(std::string_view text, uint64_t basis = kFnvOffsetBasis);

// The most games begun that RIRO.SAV's three-character field holds; the
// companion keeps the true count beyond it.
inline constexpr int kMostGamesInSave = 999;

// The prompts a game can be saved at.
enum class SavePoint : uint8_t {
  FirstDiscard = 1,   // "What card do you wish to discard first to ..."
  SecondDiscard = 2,  // "What other card do you wish to discard to ..."
  PlayTurn = 3,       // "What card do you want to play? "
};
// The prompt the game stands at, judged from its record.
SavePoint savePointOf(const GameState& gs);

// What the rest of the game depends on beyond its record: the generator
// (a reseed from the clock keeps its low 8 bits), the pen of the drawing
// commands, the starburst colour, and the clock reading at the save.
struct Machine {
  uint32_t random = ui::kRandomStart;
  ui::Pen pen;
  int burstColour = 0;
  long clock = 0;  // hundredths of a second since midnight
};
Machine currentMachine();

// A saved game as read back.
struct SavedGame {
  GameState gs;
  SavePoint point = SavePoint::FirstDiscard;
  // The companion was there and belongs to the seven lines: the record is
  // complete and machine holds the rest. Otherwise only what the seven lines
  // determine was restored and machine is not used.
  bool exact = false;
  Machine machine;
  // What the messages call the save file ("RIRO.SAV").
  std::string saveName;
  // Restored without a companion that was there: why it was of no use
  // ("RIRO.RST belongs to another save"), and whether it named the expert.
  std::string aloneBecause;
  bool companionNamedExpert = false;
};

// "Restored from RIRO.SAV alone: RIRO.RST belongs to another save; later
// shuffles differ": what the terminal says of a save restored without the
// companion that was beside it ("" when there is nothing to say), for a game
// now played by opponent.
std::string restoredAloneText(const SavedGame& saved, Opponent opponent);

struct Loaded {
  bool ok = false;
  SavedGame game;
  std::string problem;  // when !ok, in plain words: "RIRO.SAV: no such file"
};

// The companion of a save file: the same name with the extension .RST
// (RIRO.SAV -> RIRO.RST, game -> game.RST).
std::string companionPath(const std::string& savePath);
// The companion's text for the record, the machine and the seven lines it
// completes.
std::string companionText(const GameState& gs, const Machine& machine, const std::string& saveText);

// Reads a save from its texts; companion is null when there is none. The
// names are what the messages call the two files. Never throws, whatever
// the bytes.
Loaded readSavedGame(std::string_view saveText, const std::string* companion,
                     const std::string& saveName, const std::string& companionName);
// Reads the save file at path and its companion beside it.
Loaded loadSavedGame(const std::string& path);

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
