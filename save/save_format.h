// The save format: RIRO.SAV, the seven lines of three-character numbers the
// game has always written, and its companion RIRO.RST, which holds what they
// leave out, bound to them by a digest. Written from a game's record and read
// back with suspicion: every byte is checked, every card and count must make
// a position the game can reach at the prompt it names, and anything else is
// refused in plain words. Pure: texts in, texts out, no files, no screen.
// docs/save-format.md describes both files for other programs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "state/game_state.h"
#include "state/opponent.h"

namespace game {

// The save in the current directory, written by S and read by R: the stem
// of its two files, and the file of the seven lines.
inline constexpr const char* kSaveStem = "RIRO";
inline constexpr const char* kSaveFile = "RIRO.SAV";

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

// The pen of the drawing commands as saved: position, sub-pixel remainders
// (1/256 pixel), colour, and the angle once one has been set.
struct SavedPen {
  int x = 320, y = 240;
  int remX = 128, remY = 128;
  int colour = 15;
  bool rotated = false;
  int angle = 0;
};

// What the rest of the game depends on beyond its record: the generator
// (a reseed from the clock keeps its low 8 bits), the pen of the drawing
// commands, the starburst colour, and the clock reading at the save.
struct Machine {
  uint32_t random = 0x050000;
  SavedPen pen;
  int burstColour = 0;
  long clock = 0;  // hundredths of a second since midnight
};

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
  // ("RIRO.RST belongs to another save"), and the opponent its line named,
  // if it had one (a game against the default opponent has none).
  std::string aloneBecause;
  std::optional<Opponent> companionNamed;
};

struct Loaded {
  bool ok = false;
  SavedGame game;
  std::string problem;  // when !ok, in plain words: "RIRO.SAV: no such file"
};

// The seven lines of RIRO.SAV for the record, exactly as written.
std::string saveFileText(const GameState& gs);
// The companion of a save file: the same name with the extension .RST
// (RIRO.SAV -> RIRO.RST, game -> game.RST).
std::string companionPath(const std::string& savePath);

}  // namespace game

namespace save_format {

// Reads a save from its texts; companion is null when there is none. The
// names are what the messages call the two files. Never throws, whatever
// the bytes.
game::Loaded readSavedGame(std::string_view saveText, const std::string* companion,
                           const std::string& saveName, const std::string& companionName);

}  // namespace save_format

namespace game {

using save_format::readSavedGame;

// "Restored from RIRO.SAV alone: RIRO.RST belongs to another save; later
// shuffles differ": what the terminal says of a save restored without the
// companion that was beside it ("" when there is nothing to say), for a game
// now played by opponent: when the companion named another, who plays it now
// ("; the classic computer plays it now").
std::string restoredAloneText(const SavedGame& saved, Opponent opponent);

}  // namespace game
