// Where the records and the settings live, and the file operations on them:
// private folders made on first use, files written whole or not at all
// (a fresh file beside the old one, flushed to the disk, renamed into place).
#pragma once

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
// Writes content to path whole or not at all, mode 0600 for a new file:
// "path.tmp", fsync, rename, fsync of the folder. Returns "" or the problem.
std::string writeWhole(const std::string& path, const std::string& content);
// Reads a file of at most limit bytes into content; "" or the problem.
std::string readSmallFile(const std::string& path, size_t limit, std::string& content);

// The game records of a data folder (DIR/games/*.rec), in the order of their
// names, which is the order they were played. Records that do not read are
// left out; each gives one line in problems ("NAME: line N: reason").
struct Loaded {
  std::vector<Record> games;
  std::vector<std::string> problems;
};
Loaded loadRecords(const std::string& dataDir);

// The name of the record of a game started at the local time stamp, the
// sequence-th of that second: from "2026-12-24T22:38:31" and 1 comes
// "20261224-223831-01.rec".
std::string recordName(const std::string& started, int sequence);
// Such a name in games/, the first sequence not yet taken.
std::string newRecordName(const std::string& gamesDir, const std::string& started);

}  // namespace records
