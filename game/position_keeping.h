// The position kept for resuming (docs/save-format.md): the prompt the game
// waits at, as S would save it, put where it survives the program. The
// desktop keeps it in DATA/resume (game/resume.cpp); the page in its own
// storage, handed the texts of the same three files.
#pragma once

#include <string>

#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// At every prompt the position goes to DATA/resume/ as RIRO.SAV and RIRO.RST
// with a third file, record, naming the record the game is kept in.
inline constexpr const char* kResumeFolder = "resume";
inline constexpr const char* kResumeStem = "RIRO";
inline constexpr const char* kResumeRecord = "record";

// The position kept in a data folder, read and checked as R reads a save,
// with the record it continues.
struct Resumed {
  bool ok = false;
  bool none = false;  // nothing to resume (no game was interrupted)
  SavedGame game;
  std::string recordName;  // "" when the game was not recorded
  std::string recordText;
  std::string problem;       // the files named in full, for the terminal
  std::string shortProblem;  // the files named within the folder, for the message line
};

class PositionKeeper {
 public:
  virtual ~PositionKeeper() = default;
  // Starts keeping positions for a run in dataDir ("" keeps nothing); stop
  // waits for the files in hand to be kept. runGame brackets the game.
  virtual void start(const std::string& dataDir) = 0;
  virtual void stop() = 0;
  // The prompt the game waits at now.
  virtual void keep(const GameState& gs) = 0;
  // A game over: nothing is left to resume.
  virtual void forget() = 0;
  // Returns once every position and record handed over is kept (or refused).
  virtual void waitForFiles() = 0;
  // The position kept in dataDir, for --resume.
  virtual Resumed read(const std::string& dataDir) = 0;
};

// The game's calls, to its host's keeper (game/host.h).
void startResumeKeeping(const std::string& dataDir);
void stopResumeKeeping();
void keepResumePosition(const GameState& gs);
void forgetResumePosition();
void waitForResumeFiles();
Resumed readResumePosition(const std::string& dataDir);

// The third file read back against the save it goes with and the opponent
// the save names: the record's name ("" for none) and text, or the problem,
// the file called by where.
struct ResumeRecord {
  bool ok = false;
  std::string name, text, problem;
};

}  // namespace game

// The third file (game/resume_record.cpp, the same for every keeper).
namespace resume_file {

// Its text: the save it goes with and the record.
std::string resumeRecordText(const std::string& saveText, const std::string& recordName,
                             const std::string& recordText);
// Read back as game::ResumeRecord says.
game::ResumeRecord readResumeRecord(const std::string& fileText, const std::string& saveText,
                                    game::Opponent opponent, const std::string& where);

}  // namespace resume_file

namespace game {

using resume_file::readResumeRecord;
using resume_file::resumeRecordText;

}  // namespace game
