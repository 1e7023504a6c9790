// The player's companion beside the game: every game recorded in the data
// folder (records/record.h, docs/records.md) and the settings kept from one
// run to the next. With no data folder (the headless driver without
// --data-dir) every call here does nothing and the game is exactly as
// without it.
//
// The record hooks are called by the flow of the game, one call per event;
// they only append lines to the record of the game in play, which reaches
// the disk whole at the end of every hand (and when the game ends or is
// left), so a crash loses at most the hand in play. A failure to write says
// so once on the terminal and the game goes on unrecorded.
#pragma once

#include <string>
#include <vector>

#include "game/options.h"
#include "records/settings.h"
#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// Sets the companion up for a run from the command line (the data folder,
// the settings file) and returns the settings in force: the stored ones
// with the command line's choices over them. Called by runGame.
records::Settings startCompanion(const Options& options);
// Whether a data folder is in use (records kept, the statistics and options
// pages offered).
bool keepingRecords();
// The settings in force and those stored; storing writes the settings file
// (a failure says so once and changes nothing else).
const records::Settings& currentSettings();
void storeSettings(const records::Settings& settings);
// The statistics table of the records kept, one line each (59 columns at
// most), and the problems met reading them.
std::vector<std::string> statisticsLines(int* skipped = nullptr);

// The record of the game in play so far (with the coach on it is kept in
// memory even when no data folder is in use), and whether a game is being
// recorded: a game restored from a saved position is not, nor one that has
// ended. The text stays until the next game starts.
const std::string& gameRecordText();
bool recordingGame();

// ---- the record hooks --------------------------------------------------------
void recordGameStart(const GameState& gs);                // a new game, before the cut
void recordDeal(const GameState& gs);                     // the six and six are dealt
void recordThrows(const GameState& gs);                   // both sides have thrown to the crib
void recordStarter(const GameState& gs);                  // the starter is turned (position 13)
void recordHeels(const GameState& gs);                    // the jack turned: 2 for the crib's owner
void recordLay(const GameState& gs, int position);        // a card laid, the count updated
void recordGo(const GameState& gs, bool computer);        // a point for the GO
void recordLast(const GameState& gs, bool computer);      // a point for the last card
void recordShow(const GameState& gs, int firstPosition);  // a count, total in pegPoints
// Before the player's count of that show: what the player counted, and
// whether the computer takes what it falls short of.
void recordClaim(const GameState& gs, int firstPosition, int claimed, bool muggins);
void recordMuggins(const GameState& gs);  // the computer pegs pegPoints the count missed
void recordHandEnd(const GameState& gs);  // the show is over: the score, to the disk
void recordGameEnd(const GameState& gs, bool computerWon);
// The game in play is left unfinished (ended, restored over, stopped): the
// score where it stopped, to the disk; later hooks do nothing until the
// next game starts.
void recordStop(const GameState& gs);
// The record in play: its file's name in games/ and its text so far; ""
// when no game is being recorded.
std::string recordInPlay(std::string& text);
// A resumed game goes on in the record it was interrupted in: name in
// games/, text the record as it stood at the prompt resumed (what came after
// it is dropped). Written whole at once.
void continueRecord(const std::string& name, const std::string& text);

// "cribbage: WHAT PROBLEM (the game goes on without it)" on the terminal,
// unless that problem was said already this run.
void complainOnceAbout(const std::string& what, const std::string& problem);

// ---- the position kept for resuming (docs/save-format.md) --------------------
// At every prompt the position goes to DATA/resume/ as RIRO.SAV and RIRO.RST
// with a third file, record, naming the record the game is kept in; the
// three are written into the spare folder DATA/resume.next, which then
// changes places with DATA/resume in one step before the prompt waits (a
// kill finds that prompt's position or the one before, whole), and flushed
// to the disk on the keeper's thread, so the prompt never waits on the disk.
// A failure says so once on the terminal, the position kept so far goes,
// and the game goes on without it. DATA/resume.lock is held by the program
// keeping positions there: a second one keeps none.
inline constexpr const char* kResumeFolder = "resume";
inline constexpr const char* kResumeStem = "RIRO";
inline constexpr const char* kResumeRecord = "record";
// Starts keeping positions in dataDir/resume ("" keeps nothing) and the
// keeper's thread, which also writes the records handed over; stop waits
// for the files in hand to be on the disk. runGame brackets the game.
void startResumeKeeping(const std::string& dataDir);
void stopResumeKeeping();
// The prompt the game waits at now, as S would save it.
void keepResumePosition(const GameState& gs);
// A game over: nothing is left to resume.
void forgetResumePosition();
// Blocks until every position and record handed over is on the disk (or
// refused).
void waitForResumeFiles();
// A record's file for the keeper's thread: text written whole and flushed
// there, or (placedHere) the file the game put in place itself, flushed.
// False when no keeper runs: the caller writes it itself.
bool handRecordOver(const std::string& path, const std::string& text, bool placedHere);
// The first failure of the keeper's thread writing a record; "" when none.
std::string recordKeepingProblem();
// The text of the third file: the save it goes with and the record
// (game/resume_record.cpp, shared by both companions).
std::string resumeRecordText(const std::string& saveText, const std::string& recordName,
                             const std::string& recordText);
// The third file read back against the save it goes with and the opponent
// the save names: the record's name ("" for none) and text, or the problem,
// the file called by where.
struct ResumeRecord {
  bool ok = false;
  std::string name, text, problem;
};
ResumeRecord readResumeRecord(const std::string& fileText, const std::string& saveText,
                              Opponent opponent, const std::string& where);

// The position kept in dataDir, read and checked as R reads a save, with
// the record it continues.
struct Resumed {
  bool ok = false;
  bool none = false;  // nothing to resume (no game was interrupted)
  SavedGame game;
  std::string recordName;  // "" when the game was not recorded
  std::string recordText;
  std::string problem;       // the files named in full, for the terminal
  std::string shortProblem;  // the files named within the folder, for the message line
};
Resumed readResumePosition(const std::string& dataDir);

}  // namespace game
