// The record of the game in play, shared by the two companions: the
// desktop's keeps it as a file in the data folder (game/companion.cpp), the
// browser's hands it to the page (game/companion_web.cpp). The record hooks
// of companion.h (game/recording.cpp) write its lines; where it is kept is
// the companion's, through the two calls at the end.
#pragma once

#include <optional>
#include <string>

#include "records/record.h"

namespace game {

struct RecordInPlay {
  bool recording = false;
  // Its name where it is kept ("YYYYMMDD-HHMMSS-NN.rec"); "" when it is
  // kept in memory only (for the coach).
  std::string name;
  records::Writer writer;
  int hand = 0;  // the hands begun so far
};
RecordInPlay& recordInPlayNow();

// The local time as the game line writes it: "2026-12-24T22:38:31+01:00".
std::string localTimeStamp();

// ---- each companion's own ----------------------------------------------------
// Where the record of a game started at the stamp is kept: its name, "" for
// memory only, or nothing when the game is not recorded at all.
std::optional<std::string> placeNewRecord(const std::string& started);
// A resumed game's record goes on under its name: false when it cannot be
// kept there (the game then goes on unrecorded).
bool placeContinuedRecord(const std::string& name);
// The record so far, whole, to where it is kept. A keeper that fails for
// good clears the name: the rest of the game is kept in memory only.
void keepRecord(RecordInPlay& record);

}  // namespace game
