// The files of a save: the pair written whole or not at all, read with
// suspicion, and the plain words for their failures. The format of the two
// texts is save/save_format.h.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "save/save_format.h"
#include "state/game_state.h"

namespace game {

// One file of a save: where it goes and what it holds.
struct SaveFile {
  std::string path;
  std::string text;
};

// The outcome of a save: err is 0 when every file is in place, else the
// error number of the first failure and the file it concerns.
struct SaveOutcome {
  int err = 0;
  std::string path;
  bool ok() const { return err == 0; }
};

// Puts the files in place as one save: all of them, or none. Each new text
// goes to a fresh file in the same directory and is flushed to the disk;
// only when all are ready do they replace the old files, each in one step (a
// rename), and a rename that fails puts back the files already replaced. A
// failure leaves every old file as it was and no temporary behind. A
// replaced file keeps its permissions; a new one gets those of the first
// file it replaces, or the usual ones. When the directory accepts no new
// files, the files are rewritten in place, but only when every one of them
// exists and may be written (else the first that cannot is named): the space
// is reserved before anything is overwritten, and a write that still fails
// puts the old content of every file back.
//
// With Flush::Later the files are put in place the same way but not flushed
// to the disk: a program killed or crashing afterwards leaves them whole
// (the system has them), a power cut may not, until flushFiles has run.
enum class Flush { Now, Later };
SaveOutcome writeSaveFiles(const std::vector<SaveFile>& files, Flush flush = Flush::Now);
// Flushes the files to the disk, and then their folder (the renames): 0 or
// the error number of the first failure, the folders' included. A file that
// is no longer there is passed over.
int flushFiles(const std::vector<std::string>& paths);
// Puts a set of files in place as one through a spare folder beside the
// folder they live in, without waiting for the disk: each text is written
// over spare/NAME, then the two folders change places in one step, so that
// live always holds a whole set, the one put in place last, and spare the
// one before it. A failure names live/NAME and leaves live as it was. Where
// the file system cannot exchange two folders, the files are put in place
// one by one as writeSaveFiles does (Flush::Later). The files' names are
// SaveFile::path, within the folders.
SaveOutcome swapSaveFiles(const std::string& live, const std::string& spare,
                          const std::vector<SaveFile>& files);
// A single file the same way.
SaveOutcome writeSaveFile(const std::string& path, const std::string& text);

// "Not saved: RIRO.SAV: disk full": the message line for a failed save,
// naming the file by the name given.
std::string saveFailureMessage(const SaveOutcome& outcome);
// The plain words for an error number ("disk full", "permission denied").
std::string errorWords(int err);

// The system calls of a save, replaceable so that tests can make them fail
// as a full disk or a failing device would. A null member stands for the
// system's own call; returns the previous set.
struct SaveCalls {
  ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
  int (*fsync)(int fd) = nullptr;
  int (*rename)(const char* from, const char* to) = nullptr;
};
SaveCalls setSaveCalls(SaveCalls calls);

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
