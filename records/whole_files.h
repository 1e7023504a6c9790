// Files a player keeps, written whole or not at all: each new text goes to a
// fresh file of this program's beside its target, flushed to the disk, and
// is renamed over it. The one writer of whole files, for the records, the
// settings and the saves alike, and the plain words for its failures.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace records {

// One file: where it goes and what it holds.
struct WholeFile {
  std::string path;
  std::string text;
};

// The outcome of a write: err is 0 when every file is in place, else the
// error number of the first failure and the file it concerns.
struct WriteOutcome {
  int err = 0;
  std::string path;
  bool ok() const { return err == 0; }
};

// With Flush::Later the files are put in place the same way but not flushed
// to the disk: a program killed or crashing afterwards leaves them whole
// (the system has them), a power cut may not, until flushFiles has run.
enum class Flush { Now, Later };
// What a file that did not exist before is made: readable as the user's
// other files are (the saves in a folder of the player's choosing), or by
// its owner alone (the data folder's files).
enum class NewFile { Usual, Private };

// Puts the files in place as one: all of them, or none. Each new text goes
// to a fresh file in the same directory and is flushed to the disk; only
// when all are ready do they replace the old files, each in one step (a
// rename), and a rename that fails puts back the files already replaced. A
// failure leaves every old file as it was and no temporary behind. A
// replaced file keeps its permissions; a new one gets those of the first
// file it replaces, or those newFile says. When the directory accepts no new files, the files
// are rewritten in place, but only when every one of them exists and may be
// written (else the first that cannot is named): the space is reserved
// before anything is overwritten, and a write that still fails puts the old
// content of every file back.
WriteOutcome writeFilesWhole(const std::vector<WholeFile>& files, Flush flush = Flush::Now,
                             NewFile newFile = NewFile::Usual);
// One file so, private when new, and its folder flushed after the rename;
// "" or the problem in plain words ("cannot write PATH: disk full").
std::string writeWhole(const std::string& path, const std::string& content);
// Flushes the files to the disk, and then their folders (the renames): 0 or
// the error number of the first failure, the folders' included. A file that
// is no longer there is passed over.
int flushFiles(const std::vector<std::string>& paths);
// Puts a set of files in place as one through a spare folder beside the
// folder they live in, without waiting for the disk: each text is written
// over spare/NAME, then the two folders change places in one step, so that
// live always holds a whole set, the one put in place last, and spare the
// one before it. A failure names live/NAME and leaves live as it was. Where
// the file system cannot exchange two folders, the files are put in place
// one by one as writeFilesWhole does (Flush::Later). The files' names are
// WholeFile::path, within the folders.
WriteOutcome swapFiles(const std::string& live, const std::string& spare,
                       const std::vector<WholeFile>& files);

// A fresh file of this program's at temp (tempName) holding text, with the
// given permissions, flushed or not: 0, or errno with the file gone.
int writeFresh(const std::string& temp, const std::string& text, mode_t mode, Flush flush);
// The temporary name this program writes path under: "path.tmp-PID-N",
// never another program's.
std::string tempName(const std::string& path);

// The plain words for an error number ("disk full", "permission denied"),
// the same wherever a file is kept.
std::string errorWords(int err);

// The system calls of a write, replaceable so that tests can make them fail
// as a full disk or a failing device would. A null member stands for the
// system's own call; returns the previous set.
struct FileCalls {
  ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
  int (*fsync)(int fd) = nullptr;
  int (*rename)(const char* from, const char* to) = nullptr;
};
FileCalls setFileCalls(FileCalls calls);

}  // namespace records
