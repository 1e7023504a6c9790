// The position kept for resuming: at every prompt the game puts the files
// of a save (RIRO.SAV, RIRO.RST and the record they go with) in place in
// DATA/resume/, whole or not at all, on its own thread and without waiting
// for the disk, so that a program killed or crashing the moment after finds
// that prompt; a thread of their own then flushes them to the disk, so that
// a power cut finds it too. Only the latest flush waiting matters: one asked
// while another is running replaces any that has not been started.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "game/companion.h"
#include "game/restore.h"
#include "records/record.h"
#include "records/store.h"
#include "save/save_files.h"

namespace game {

namespace {

// What the worker flushes: the files (those of a finished game are gone:
// then their folder alone).
struct Job {
  std::vector<std::string> paths;
};

struct Keeper {
  std::string dir;  // DATA/resume; "" keeps nothing
  bool dirMade = false;
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Job> next;
  bool busy = false, stopping = false;
  std::string failure;  // the first failure, said by the game's thread
  bool failed = false, said = false;
  std::string lastSave, lastCompanion, lastRecord;  // the texts last handed over
  std::thread worker;
};

Keeper& keeper() {
  static Keeper k;
  return k;
}

// One job, on the worker: "" or what went wrong.
std::string run(const std::string& dir, const Job& job) {
  if (const int err = flushFiles(job.paths); err != 0) return dir + ": " + errorWords(err);
  return "";
}

// The three files of the position in dir, RIRO.SAV first (without it
// nothing reads as a position), the record's file last.
std::vector<std::string> positionFiles(const std::string& dir) {
  const std::string save = savePathIn(dir, kResumeStem);
  return {save, companionPath(save), dir + "/" + kResumeRecord};
}

void work() {
  Keeper& k = keeper();
  std::unique_lock lock(k.mutex);
  for (;;) {
    k.changed.wait(lock, [&] { return k.next || k.stopping; });
    if (!k.next) return;  // stopping, nothing left
    const Job job = std::move(*k.next);
    k.next.reset();
    k.busy = true;
    lock.unlock();
    const std::string problem = run(k.dir, job);
    lock.lock();
    k.busy = false;
    if (!problem.empty() && !k.failed) {
      k.failed = true;
      k.failure = problem;
      k.next.reset();
    }
    k.changed.notify_all();
  }
}

// A failure on the game's thread.
void fail(Keeper& k, const std::string& problem) {
  std::lock_guard lock(k.mutex);
  if (k.failed) return;
  k.failed = true;
  k.failure = problem;
  k.next.reset();
}

// Whether keeping has failed (on either thread); said once, on the game's
// own thread, the first time it is asked.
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

void handOver(Job job) {
  Keeper& k = keeper();
  {
    std::lock_guard lock(k.mutex);
    if (k.failed) return;
    k.next = std::move(job);
  }
  k.changed.notify_all();
}

}  // namespace

void startResumeKeeping(const std::string& dataDir) {
  stopResumeKeeping();
  Keeper& k = keeper();
  std::lock_guard lock(k.mutex);
  k.dir = dataDir.empty() ? "" : dataDir + "/" + kResumeFolder;
  k.next.reset();
  k.dirMade = false;
  k.busy = k.stopping = k.failed = k.said = false;
  k.failure.clear();
  k.lastSave.clear();
  k.lastCompanion.clear();
  k.lastRecord.clear();
  // A data folder that cannot be made at all is said once, by the records;
  // then nothing is kept for resuming either.
  if (!k.dir.empty() && !records::makePrivateDir(dataDir).empty()) k.dir.clear();
  if (!k.dir.empty()) k.worker = std::thread(work);
}

void stopResumeKeeping() {
  Keeper& k = keeper();
  if (k.worker.joinable()) {
    {
      std::lock_guard lock(k.mutex);
      k.stopping = true;
    }
    k.changed.notify_all();
    k.worker.join();
    failedSaying(k);
  }
  k.dir.clear();
}

void waitForResumeFiles() {
  Keeper& k = keeper();
  if (!k.worker.joinable()) return;
  std::unique_lock lock(k.mutex);
  k.changed.wait(lock, [&] { return !k.next && !k.busy; });
}

void keepResumePosition(const GameState& gs) {
  Keeper& k = keeper();
  if (k.dir.empty()) return;
  if (failedSaying(k)) return;
  const std::string save = saveFileText(gs);
  const std::string companion = companionText(gs, currentMachine(), save);
  std::string recordText;
  const std::string recordName = recordInPlay(recordText);
  // The same prompt asked again (a key that is no command): nothing new.
  if (save == k.lastSave && companion == k.lastCompanion && recordText == k.lastRecord) return;
  k.lastSave = save;
  k.lastCompanion = companion;
  k.lastRecord = recordText;
  if (!k.dirMade) {
    if (std::string p = records::makePrivateDir(k.dir); !p.empty()) {
      fail(k, p);
      failedSaying(k);
      return;
    }
    k.dirMade = true;
  }
  const std::vector<std::string> paths = positionFiles(k.dir);
  // The companion first, as a save writes it; the record's file last.
  const std::vector<SaveFile> files = {
      SaveFile{paths[1], companion}, SaveFile{paths[0], save},
      SaveFile{paths[2], resumeRecordText(save, recordName, recordText)}};
  const SaveOutcome out = writeSaveFiles(files, Flush::Later);
  if (!out.ok()) {
    fail(k, out.path + ": " + errorWords(out.err));
    failedSaying(k);
    return;
  }
  handOver(Job{paths});
}

void forgetResumePosition() {
  Keeper& k = keeper();
  if (k.dir.empty()) return;
  k.lastSave.clear();
  if (failedSaying(k)) return;
  const std::vector<std::string> paths = positionFiles(k.dir);
  for (const std::string& path : paths) ::unlink(path.c_str());
  handOver(Job{paths});
}

Resumed readResumePosition(const std::string& dataDir) {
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
  if (::access(savePath.c_str(), F_OK) != 0 && errno == ENOENT) {
    r.none = true;
    r.problem = r.shortProblem = "no game was interrupted";
    return r;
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
    return fail(recordPath + ": " +
                (p.find("No such file") != std::string::npos ? "no such file" : p));
  const ResumeRecord record = readResumeRecord(text, saveText, loaded.game.gs.opponent, recordPath);
  if (!record.ok) return fail(record.problem);
  r.recordName = record.name;
  r.recordText = record.text;
  r.ok = true;
  r.game = std::move(loaded.game);
  return r;
}

}  // namespace game
