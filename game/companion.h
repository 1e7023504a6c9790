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
void recordGameStart(const GameState& gs);  // a new game, before the cut
void recordDeal(const GameState& gs);       // the six and six are dealt
void recordThrows(const GameState& gs);     // both sides have thrown to the crib
void recordStarter(const GameState& gs);    // the starter is turned (position 13)
void recordHeels(const GameState& gs);      // the jack turned: 2 for the crib's owner
void recordLay(const GameState& gs, int position);  // a card laid, the count updated
void recordGo(const GameState& gs, bool computer);    // a point for the GO
void recordLast(const GameState& gs, bool computer);  // a point for the last card
void recordShow(const GameState& gs, int firstPosition);  // a count, total in pegPoints
void recordHandEnd(const GameState& gs);    // the show is over: the score, to the disk
void recordGameEnd(const GameState& gs, bool computerWon);
// The game in play is left unfinished (ended, restored over, stopped): the
// score where it stopped, to the disk; later hooks do nothing until the
// next game starts.
void recordStop(const GameState& gs);

}  // namespace game
