// The record of every game (records/record.h, docs/records.md), written by
// the flow of the game one call an event. The hooks only append lines to
// the record of the game in play, which goes to its keeper whole at the end
// of every hand (and when the game ends or is left), so a crash loses at
// most the hand in play. Where it is kept is the host's (game/host.h): the
// desktop's keeper writes it to the data folder, the page's hands it to the
// page. With nothing kept (the headless driver without --data-dir) the
// hooks do nothing and the game is exactly as without them.
#pragma once

#include <optional>
#include <string>

#include "records/record.h"
#include "state/game_state.h"

namespace game {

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
void recordHandEnd(const GameState& gs);  // the show is over: the score, to the keeper
// The player's move is taken back: the record goes back to text, as it
// stood at the prompt the move was made at, and says so (card 0 a discard,
// K the K-th card of the hand's play).
void recordTakeBack(const std::string& text, int card);
void recordGameEnd(const GameState& gs, bool computerWon);
// The game in play is left unfinished (ended, restored over, stopped): the
// score where it stopped, to the keeper; later hooks do nothing until the
// next game starts.
void recordStop(const GameState& gs);
// The record in play: its name where it is kept and its text so far; ""
// when no game is being recorded.
std::string recordInPlay(std::string& text);
// A resumed game goes on in the record it was interrupted in: name where it
// is kept, text the record as it stood at the prompt resumed (what came
// after it is dropped). Kept whole at once.
void continueRecord(const std::string& name, const std::string& text);

// ---- the record's keeper -----------------------------------------------------
struct RecordInPlay {
  bool recording = false;
  // Its name where it is kept ("YYYYMMDD-HHMMSS-NN.rec"); "" when it is
  // kept in memory only (for the coach).
  std::string name;
  records::Writer writer;
};

class RecordKeeper {
 public:
  virtual ~RecordKeeper() = default;
  // Where the record of a game started at the stamp is kept: its name, ""
  // for memory only, or nothing when the game is not recorded at all.
  virtual std::optional<std::string> placeNew(const std::string& started) = 0;
  // A resumed game's record goes on under its name: false when it cannot
  // be kept there (the game then goes on unrecorded).
  virtual bool placeContinued(const std::string& name) = 0;
  // The record so far, whole, to where it is kept. A keeper that fails for
  // good clears the name: the rest of the game is kept in memory only.
  virtual void keep(RecordInPlay& record) = 0;
};

// The local time as the game line writes it: "2026-12-24T22:38:31+01:00".
std::string localTimeStamp();

}  // namespace game
