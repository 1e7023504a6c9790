// The files of a save: the pair written whole or not at all, read with
// suspicion, and the plain words for their failures. The format of the two
// texts is save/save_format.h.
#pragma once

#include <string>
#include <vector>

#include "records/whole_files.h"
#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// The files of a save are written by the one writer of whole files: a set
// put in place as one, all of them or none (records::writeFilesWhole, whose
// words say how), the set of a kept position through a spare folder
// (records::swapFiles), and the calls a test may make fail.
using SaveFile = records::WholeFile;
using SaveOutcome = records::WriteOutcome;
using SaveCalls = records::FileCalls;
using records::errorWords;
using records::Flush;
using records::flushFiles;
inline SaveOutcome writeSaveFiles(const std::vector<SaveFile>& files, Flush flush = Flush::Now) {
  return records::writeFilesWhole(files, flush);
}
inline SaveOutcome swapSaveFiles(const std::string& live, const std::string& spare,
                                 const std::vector<SaveFile>& files) {
  return records::swapFiles(live, spare, files);
}
inline SaveOutcome writeSaveFile(const std::string& path, const std::string& text) {
  return writeSaveFiles({SaveFile{path, text}});
}
inline SaveCalls setSaveCalls(SaveCalls calls) { return records::setFileCalls(calls); }

// "Not saved: RIRO.SAV: disk full": the message line for a failed save,
// naming the file by the name given.
std::string saveFailureMessage(const SaveOutcome& outcome);

// Reads the save file at path and its companion beside it.
Loaded loadSavedGame(const std::string& path);

// A save kept elsewhere under a name of its own (an autosave, say): the pair
// stem.SAV and stem.RST in dir ("" for the current directory).
std::string savePathIn(const std::string& dir, const std::string& stem);
// Writes the pair for the record and the machine as one save, both files or
// neither: a failure keeps the old pair as it was.
SaveOutcome writeSavePair(const std::string& dir, const std::string& stem, const GameState& gs,
                          const Machine& machine);
// Reads and checks the pair, as R reads RIRO.SAV and its companion.
Loaded readSavePair(const std::string& dir, const std::string& stem);

}  // namespace game
