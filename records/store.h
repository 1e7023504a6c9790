// Where the records and the settings live, and the file operations on them:
// private folders made on first use, files written whole or not at all
// (a fresh file beside the old one, flushed to the disk, renamed into place).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/record.h"

namespace records {

// $XDG_DATA_HOME/cribbage, or ~/.local/share/cribbage; "" when neither
// variable gives an absolute folder.
std::string defaultDataDir();
// $XDG_CONFIG_HOME/cribbage/settings, or ~/.config/cribbage/settings.
std::string defaultSettingsPath();

// Makes the folder and any missing parents, new ones with mode 0700.
// Returns "" or the problem in plain words.
std::string makePrivateDir(const std::string& dir);
// Writes content to path whole or not at all, mode 0600 for a new file: a
// fresh file of this program's own beside it (tempName), fsync, rename,
// fsync of the folder. Returns "" or the problem.
std::string writeWhole(const std::string& path, const std::string& content);
// A file put in place under a name nobody holds yet: from name (a record's
// "YYYYMMDD-HHMMSS-NN.rec") on, the first sequence free in dir, taken in one
// step (a link), so that two programs never share one; name is updated.
// Not flushed: flushPlaced does that. Returns "" or the problem.
std::string placeWhole(const std::string& dir, std::string& name, const std::string& content);
// Flushes a file and its folder to the disk; "" or the problem.
std::string flushPlaced(const std::string& path);
// Reads a file of at most limit bytes into content; "" or the problem.
std::string readSmallFile(const std::string& path, size_t limit, std::string& content);

// The plain words for an error number ("disk full", "permission denied"),
// the same wherever a file is kept.
std::string errorWords(int err);
// The temporary name this program writes path under: "path.tmp-PID-N",
// never another program's.
std::string tempName(const std::string& path);
// Removes what killed writes left in dir: the temporary files of programs no
// longer running (and, with all, those of any program: the caller holds the
// folder alone), the "NAME.tmp-XXXXXX" and "NAME.old-XXXXXX" of earlier
// versions, and their "NAME.rec.tmp" once it is an hour old. Returns how
// many went.
int cleanLeftovers(const std::string& dir, bool all);

// The game records of a data folder (DIR/games/*.rec), in the order of their
// names, which is the order they were played. Records that do not read are
// left out; each gives one line in problems ("NAME: line N: reason"). A
// record is read once however it is reached (a second name, a link to it);
// a link out of the folder is not followed. A data folder that is there but
// cannot be read as one is said in folderProblem.
struct Loaded {
  std::vector<Record> games;
  std::vector<std::string> problems;
  std::string folderProblem;
};
Loaded loadRecords(const std::string& dataDir);
// The same one record at a time: each record that reads is handed to use
// (which may keep it) before the next is read, so a caller that folds and
// drops them reads any number in the memory of one (and of the sorted
// names). Returns the problems and the folder's problem; its games stay
// empty.
Loaded forEachRecord(const std::string& dataDir, const std::function<void(Record&&)>& use);

// The last finished game of count records in the order played: the newest
// that reads and has its end. text(i) gives the i-th record's text, or
// nothing when it cannot be had. Its index and the record read, or nothing
// when no record is a finished game.
struct LastFinished {
  size_t index = 0;
  Record record;
};
std::optional<LastFinished> lastFinishedGame(
    size_t count, const std::function<std::optional<std::string>(size_t)>& text);

// The name of the record of a game started at the local time stamp, the
// sequence-th of that second: from "2026-12-24T22:38:31" and 1 comes
// "20261224-223831-01.rec".
std::string recordName(const std::string& started, int sequence);
// Such a name in games/, the first sequence not yet taken.
std::string newRecordName(const std::string& gamesDir, const std::string& started);

}  // namespace records
