// The position kept for resuming, and the keeper's thread that takes the
// disk off the game's. At every prompt the game writes the files of a save
// (RIRO.SAV, RIRO.RST and the record they go with) over those of the spare
// folder DATA/resume.next and exchanges it with DATA/resume in one step, so
// that DATA/resume always holds one whole position, the last prompt's, and a
// program killed at any instant finds it or the one before; nothing on the
// game's thread waits for the disk. The keeper's thread then flushes the
// position to the disk (for a power cut), writes the records the game hands
// over whole, and clears away what killed writes left. A data folder kept by
// a game still in play is that game's: DATA/resume.lock, held with flock by
// the program keeping positions there, says so to a second program, which
// keeps its records but no position.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "game/host_desktop.h"
#include "game/restore.h"
#include "records/record.h"
#include "records/store.h"
#include "save/companion_file.h"
#include "save/save_files.h"

namespace game {

namespace {

struct Keeper {
  std::string data;   // the data folder; "" keeps nothing
  std::string dir;    // DATA/resume; "" keeps no position
  std::string spare;  // DATA/resume.next
  bool dirMade = false;
  int lockFd = -1;  // DATA/resume.lock, held
  std::string lockPath;
  std::mutex mutex;
  std::condition_variable changed;
  // The work handed over, the latest of each kind.
  std::map<std::string, std::string> records;  // a record's path: its whole text
  std::vector<std::string> placed;             // records put in place, to flush
  bool flushPosition = false, forget = false, clean = false;
  uint64_t kept = 0;      // positions put in place so far
  uint64_t forgetAt = 0;  // forget only if no position came after
  bool busy = false, stopping = false;
  std::string failure;  // keeping the position: the first failure
  bool failed = false, said = false;
  std::string recordFailure;                        // writing a record on the keeper's thread
  std::string lastSave, lastCompanion, lastRecord;  // the texts last put in place
  std::thread worker;
};

Keeper& keeper() {
  static Keeper k;
  return k;
}

constexpr const char* kPositionFiles[] = {"RIRO.SAV", "RIRO.RST", kResumeRecord};

// The position gone: RIRO.SAV first (without it nothing reads as a
// position), from both folders. Called with the mutex held.
void removePosition(const Keeper& k) {
  for (const std::string& folder : {k.dir, k.spare})
    for (const char* name : kPositionFiles) ::unlink((folder + "/" + name).c_str());
}

// A failure on either thread: said once on the game's, and the position
// kept so far goes, since a game that goes on past it must not be brought
// back to it. Called with the mutex held.
void failLocked(Keeper& k, const std::string& problem) {
  if (k.failed) return;
  k.failed = true;
  k.failure = problem;
  k.flushPosition = false;
  removePosition(k);
}

bool hasWork(const Keeper& k) {
  return !k.records.empty() || !k.placed.empty() || k.flushPosition || k.forget || k.clean;
}

void work() {
  Keeper& k = keeper();
  std::unique_lock lock(k.mutex);
  for (;;) {
    k.changed.wait(lock, [&] { return hasWork(k) || k.stopping; });
    if (!hasWork(k)) return;  // stopping, nothing left
    const std::map<std::string, std::string> records = std::move(k.records);
    const std::vector<std::string> placed = std::move(k.placed);
    k.records.clear();
    k.placed.clear();
    const bool flush = k.flushPosition, forget = k.forget, clean = k.clean;
    const uint64_t forgetAt = k.forgetAt;
    k.flushPosition = k.forget = k.clean = false;
    k.busy = true;
    lock.unlock();
    // The records first: a finished game's record is on the disk before its
    // position goes.
    std::string recordProblem;
    for (const std::string& path : placed)
      if (std::string p = records::flushPlaced(path); !p.empty() && recordProblem.empty())
        recordProblem = p;
    for (const auto& [path, text] : records)
      if (std::string p = records::writeWhole(path, text); !p.empty() && recordProblem.empty())
        recordProblem = p;
    if (clean && !k.dir.empty()) {
      records::cleanLeftovers(k.dir, true);
      records::cleanLeftovers(k.spare, true);
    }
    if (clean) {
      records::cleanLeftovers(k.data + "/games", false);
      records::cleanLeftovers(k.data, false);  // a killed write of the settings
    }
    int flushErr = 0;
    if (flush) {
      std::vector<std::string> paths;
      for (const char* name : kPositionFiles) paths.push_back(k.dir + "/" + name);
      paths.push_back(k.dir);  // the exchange is in the data folder
      flushErr = flushFiles(paths);
    }
    lock.lock();
    if (forget && k.kept == forgetAt) {
      removePosition(k);
      lock.unlock();
      flushFiles({k.dir});
      lock.lock();
    }
    if (flushErr != 0) failLocked(k, k.dir + ": " + records::errorWords(flushErr));
    if (!recordProblem.empty() && k.recordFailure.empty()) k.recordFailure = recordProblem;
    k.busy = false;
    k.changed.notify_all();
  }
}

// Whether keeping the position has failed (on either thread); said once, on
// the game's own thread, the first time it is asked.
bool failedSaying(Keeper& k) {
  std::string failure;
  {
    std::lock_guard lock(k.mutex);
    if (!k.failed) return false;
    if (k.said) return true;
    k.said = true;
    failure = k.failure;
  }
  complainOnceAbout("the game is not kept for resuming: ", failure);
  return true;
}

void releaseFolder(Keeper& k) {
  if (k.lockFd >= 0) ::close(k.lockFd);
  k.lockFd = -1;
  k.lockPath.clear();
}

// Holds DATA/resume for this program: "" or why not. A folder with no data
// folder yet is not made here.
std::string holdFolder(Keeper& k, const std::string& data) {
  const std::string path = data + "/resume.lock";
  if (k.lockFd >= 0 && k.lockPath == path) return "";
  releaseFolder(k);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return path + ": " + records::errorWords(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return data + "/" + kResumeFolder + " holds the position of another game still in play";
    return path + ": " + records::errorWords(err);
  }
  k.lockFd = fd;
  k.lockPath = path;
  return "";
}

bool anotherGames(const std::string& problem) {
  return problem.find("of another game still in play") != std::string::npos;
}

void stopWorker(Keeper& k) {
  if (!k.worker.joinable()) return;
  {
    std::lock_guard lock(k.mutex);
    k.stopping = true;
  }
  k.changed.notify_all();
  k.worker.join();
  failedSaying(k);
  if (!k.recordFailure.empty()) complainOnceAbout("the game is not recorded: ", k.recordFailure);
}

}  // namespace

void DesktopPositions::start(const std::string& dataDir) {
  Keeper& k = keeper();
  stopWorker(k);
  std::lock_guard lock(k.mutex);
  k.data = dataDir;
  k.dir = dataDir.empty() ? "" : dataDir + "/" + kResumeFolder;
  k.spare = k.dir.empty() ? "" : k.dir + ".next";
  k.records.clear();
  k.placed.clear();
  k.flushPosition = k.forget = false;
  k.kept = k.forgetAt = 0;
  k.dirMade = false;
  k.busy = k.stopping = k.failed = k.said = false;
  k.failure.clear();
  k.recordFailure.clear();
  k.lastSave.clear();
  k.lastCompanion.clear();
  k.lastRecord.clear();
  if (dataDir.empty()) {
    releaseFolder(k);
    return;
  }
  // A data folder that cannot be made at all is said once (the records say
  // the same problem); then nothing is kept for resuming either.
  if (std::string p = records::makePrivateDir(dataDir); !p.empty()) {
    k.dir.clear();
    releaseFolder(k);
    k.failed = true;
    k.failure = p;
  } else if (std::string p = holdFolder(k, dataDir); !p.empty()) {
    // Another game's position stays as it is; this game keeps its record.
    k.dir.clear();
    if (anotherGames(p)) {
      complainOnceAbout("the game is not kept for resuming: ", p);
    } else {
      k.failed = true;
      k.failure = p;
    }
  }
  k.clean = true;
  k.worker = std::thread(work);
}

void DesktopPositions::stop() {
  Keeper& k = keeper();
  stopWorker(k);
  releaseFolder(k);
  k.dir.clear();
  k.data.clear();
}

void DesktopPositions::waitForFiles() {
  Keeper& k = keeper();
  if (!k.worker.joinable()) return;
  std::unique_lock lock(k.mutex);
  k.changed.wait(lock, [&] { return !hasWork(k) && !k.busy; });
}

bool handRecordOver(const std::string& path, const std::string& text, bool placedHere) {
  Keeper& k = keeper();
  if (!k.worker.joinable()) return false;
  {
    std::lock_guard lock(k.mutex);
    if (placedHere) {
      k.placed.push_back(path);
    } else {
      k.records[path] = text;
    }
  }
  k.changed.notify_all();
  return true;
}

std::string recordKeepingProblem() {
  Keeper& k = keeper();
  std::lock_guard lock(k.mutex);
  return k.recordFailure;
}

void DesktopPositions::keep(const GameState& gs) {
  Keeper& k = keeper();
  // A folder that could not be held is said at the first prompt.
  if (failedSaying(k) || k.dir.empty()) return;
  const std::string save = saveFileText(gs);
  const std::string companion = save_format::companionText(gs, currentMachine(), save);
  std::string recordText;
  const std::string recordName = recordInPlay(recordText);
  // The same prompt asked again (a key that is no command): nothing new.
  if (save == k.lastSave && companion == k.lastCompanion && recordText == k.lastRecord) return;
  k.lastSave = save;
  k.lastCompanion = companion;
  k.lastRecord = recordText;
  {
    std::lock_guard lock(k.mutex);
    if (k.failed) return;
    if (!k.dirMade) {
      if (std::string p = records::makePrivateDir(k.dir); !p.empty()) {
        failLocked(k, p);
      } else {
        k.dirMade = true;
      }
    }
    if (!k.failed) {
      // The companion first, as a save writes it; the record's file last.
      const SaveOutcome out =
          swapSaveFiles(k.dir, k.spare,
                        {SaveFile{"RIRO.RST", companion}, SaveFile{"RIRO.SAV", save},
                         SaveFile{kResumeRecord, resumeRecordText(save, recordName, recordText)}});
      ++k.kept;
      if (out.ok()) {
        k.flushPosition = true;
      } else {
        failLocked(k, out.path + ": " + records::errorWords(out.err));
      }
    }
  }
  if (failedSaying(k)) return;
  k.changed.notify_all();
}

void DesktopPositions::forget() {
  Keeper& k = keeper();
  if (k.dir.empty()) return;
  k.lastSave.clear();
  // Whatever failed before: a game over leaves nothing to resume.
  {
    std::lock_guard lock(k.mutex);
    k.forget = true;
    k.forgetAt = k.kept;
  }
  k.changed.notify_all();
}

Resumed DesktopPositions::read(const std::string& dataDir) {
  Resumed r;
  if (dataDir.empty()) {
    r.none = true;
    r.problem = r.shortProblem = "no data folder is kept";
    return r;
  }
  const std::string dir = dataDir + "/" + kResumeFolder;
  const std::string savePath = savePathIn(dir, kResumeStem);
  const auto fail = [&](const std::string& problem) {
    r.problem = problem;
    r.shortProblem = problem;
    const std::string prefix = dir + "/";
    for (size_t at; (at = r.shortProblem.find(prefix)) != std::string::npos;)
      r.shortProblem.erase(at, prefix.size());
    return r;
  };
  const auto none = [&] {
    r.none = true;
    r.problem = r.shortProblem = "no game was interrupted";
    return r;
  };
  if (::access(savePath.c_str(), F_OK) != 0 && errno == ENOENT) return none();
  // The position of a game still in play elsewhere is not this one's. The
  // folder is only looked at here: it is held once the game keeps it.
  {
    Keeper& k = keeper();
    const bool held = k.lockFd >= 0 && k.lockPath == dataDir + "/resume.lock";
    const std::string p = holdFolder(k, dataDir);
    if (anotherGames(p)) return fail(p);
    if (!held && p.empty()) releaseFolder(k);
  }
  Loaded loaded = readSavePair(dir, kResumeStem);
  if (!loaded.ok) return fail(loaded.problem);
  // A position that would play on differently is no resume.
  if (!loaded.game.exact)
    return fail(loaded.game.aloneBecause.empty() ? companionPath(savePath) + ": no such file"
                                                 : loaded.game.aloneBecause);
  std::string saveText, text;
  const std::string recordPath = dir + "/" + kResumeRecord;
  if (std::string p = records::readSmallFile(savePath, 4096, saveText); !p.empty()) return fail(p);
  if (std::string p = records::readSmallFile(recordPath, 2u << 20, text); !p.empty())
    return fail(p.find("no such file") != std::string::npos ? recordPath + ": no such file" : p);
  const ResumeRecord record = readResumeRecord(text, saveText, loaded.game.gs.opponent, recordPath);
  if (!record.ok) return fail(record.problem);
  // A game whose record has been finished since (killed between its last
  // write and the position's going) is over: bringing it back would undo it.
  if (!record.name.empty()) {
    std::string kept;
    if (records::readSmallFile(dataDir + "/games/" + record.name, records::kMaxRecordBytes, kept)
            .empty()) {
      const records::ReadResult read = records::readRecord(kept);
      if (read.ok && read.record.finished) return none();
    }
  }
  r.recordName = record.name;
  r.recordText = record.text;
  r.ok = true;
  r.game = std::move(loaded.game);
  return r;
}

}  // namespace game
