// The files of a save. Writing: a fresh file beside each target, flushed,
// then renamed over it; in a directory that takes no new files, a careful
// rewrite in place. Reading: at most a small size, never waiting on a FIFO.
#include "save/save_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "records/store.h"

namespace game {

namespace {

ssize_t systemWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int systemFsync(int fd) { return ::fsync(fd); }
int systemRename(const char* from, const char* to) { return ::rename(from, to); }

SaveCalls current{systemWrite, systemFsync, systemRename};

// Writes all of text to fd from its current offset; errno is left set on
// failure.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = current.write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;  // a write that makes no progress: the medium is full
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

mode_t usualMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// What stands at a target's name now.
struct Target {
  bool exists = false;
  bool directory = false;
  bool regular = false;
  mode_t mode = 0;
};

Target lookAt(const std::string& path) {
  Target t;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return t;
  t.exists = true;
  t.directory = S_ISDIR(st.st_mode);
  t.regular = S_ISREG(st.st_mode);
  t.mode = st.st_mode & 07777;
  return t;
}

// A file made ready beside its target, not yet in place.
struct Prepared {
  std::string temp;
};

int prepare(const std::string& path, const std::string& text, mode_t mode, Flush flush,
            Prepared& out) {
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return errno;
  int err = 0;
  // mkstemp makes the file readable by its owner only.
  if (::fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && !writeAll(fd, text)) err = errno;
  if (err == 0 && flush == Flush::Now && current.fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return err;
  }
  out.temp = temp;
  return 0;
}

// Rewrites an existing regular file in place. The new length is reserved
// first, so that a full disk refuses before anything is overwritten; if a
// write fails all the same, the old content is written back.
int rewriteInPlace(const std::string& path, const std::string& text, Flush flush) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  auto finish = [fd](int err) {
    ::close(fd);
    return err;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return finish(errno);
  if (!S_ISREG(st.st_mode)) return finish(EACCES);
  // A save file is small; anything large is no save file worth keeping.
  constexpr off_t kKeepAtMost = 1 << 20;
  std::string old;
  if (st.st_size <= kKeepAtMost) {
    old.resize(static_cast<size_t>(st.st_size));
    if (::pread(fd, old.data(), old.size(), 0) != static_cast<ssize_t>(old.size())) old.clear();
  }
  if (static_cast<off_t>(text.size()) > st.st_size) {
    const int r = ::posix_fallocate(fd, 0, static_cast<off_t>(text.size()));
    if (r != 0 && r != EOPNOTSUPP && r != EINVAL) return finish(r);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) return finish(errno);
  int err = 0;
  if (!writeAll(fd, text)) err = errno;
  if (err == 0 && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) err = errno;
  if (err == 0 && flush == Flush::Now && current.fsync(fd) != 0) err = errno;
  if (err != 0 && static_cast<off_t>(old.size()) == st.st_size) {
    // Best effort: the old position back as it was.
    if (::pwrite(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size())) {
      if (::ftruncate(fd, st.st_size) == 0) ::fsync(fd);
    }
  }
  return finish(err);
}

bool refusesNewFiles(int err) { return err == EACCES || err == EPERM; }

constexpr size_t kSaveLimit = 2 * 25 + 5 * 53;  // the seven lines
constexpr size_t kCompanionLimit = 4096;

// Reads at most limit bytes of a regular file into out; returns the problem
// in plain words ("" when read). A FIFO or device is never waited on.
std::string readSmallFile(const std::string& path, const std::string& name, size_t limit,
                          std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return name + ": no such file";
    if (err == EISDIR) return name + " is a directory";
    return name + ": " + errorWords(err);
  }
  struct stat st {};
  std::string problem;
  if (::fstat(fd, &st) != 0) {
    problem = name + ": " + errorWords(errno);
  } else if (S_ISDIR(st.st_mode)) {
    problem = name + " is a directory";
  } else if (!S_ISREG(st.st_mode)) {
    problem = name + " is not an ordinary file";
  } else if (static_cast<unsigned long long>(st.st_size) > limit) {
    problem = name + " is too large";
  } else {
    out.assign(limit + 1, '\0');
    size_t got = 0;
    for (;;) {
      const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        problem = name + ": " + errorWords(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
      if (got > limit) {
        problem = name + " is too large";
        break;
      }
    }
    out.resize(std::min(got, limit));
  }
  ::close(fd);
  if (!problem.empty()) out.clear();
  return problem;
}

std::string readBack(const std::string& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < (1u << 20);)
    text.append(buf, n);
  ::close(fd);
  return text;
}

// In a directory that takes no new files: every file must already exist and
// be writable, or nothing is touched and the first that is not is named.
// Each is rewritten in place in turn; when one fails, those rewritten before
// it get their old content back, so that the old save stays whole.
SaveOutcome rewriteAllInPlace(const std::vector<SaveFile>& files,
                              const std::vector<Target>& targets, int refusal, Flush flush) {
  // The last file (RIRO.SAV) is the one named when none can be written.
  for (size_t i = files.size(); i-- > 0;) {
    if (!targets[i].regular) return {targets[i].exists ? EACCES : refusal, files[i].path};
    if (::access(files[i].path.c_str(), W_OK) != 0) return {errno, files[i].path};
  }
  std::vector<std::string> old(files.size());
  for (size_t i = 0; i < files.size(); ++i) old[i] = readBack(files[i].path);
  for (size_t i = 0; i < files.size(); ++i) {
    if (const int err = rewriteInPlace(files[i].path, files[i].text, flush)) {
      for (size_t j = 0; j < i; ++j) rewriteInPlace(files[j].path, old[j], Flush::Now);
      return {err, files[i].path};
    }
  }
  return {};
}

}  // namespace

SaveCalls setSaveCalls(SaveCalls calls) {
  const SaveCalls previous = current;
  current.write = calls.write ? calls.write : systemWrite;
  current.fsync = calls.fsync ? calls.fsync : systemFsync;
  current.rename = calls.rename ? calls.rename : systemRename;
  return previous;
}

SaveOutcome writeSaveFiles(const std::vector<SaveFile>& files, Flush flush) {
  // A directory in a file's place is never replaced.
  std::vector<Target> targets;
  mode_t inherited = usualMode();
  bool inheritedSet = false;
  for (const SaveFile& f : files) {
    targets.push_back(lookAt(f.path));
    if (targets.back().directory) return {EISDIR, f.path};
    if (!inheritedSet && targets.back().regular) {
      inherited = targets.back().mode;
      inheritedSet = true;
    }
  }

  std::vector<Prepared> prepared(files.size());
  auto discard = [&] {
    for (const Prepared& p : prepared)
      if (!p.temp.empty()) ::unlink(p.temp.c_str());
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const mode_t mode = targets[i].regular ? targets[i].mode : inherited;
    const int err = prepare(files[i].path, files[i].text, mode, flush, prepared[i]);
    if (err == 0) continue;
    discard();
    if (!refusesNewFiles(err)) return {err, files[i].path};
    return rewriteAllInPlace(files, targets, err, flush);
  }
  // The old files stay reachable under a second name until every new one is
  // in place, so that a rename failing half way puts them back.
  std::vector<std::string> kept(files.size());
  auto forget = [&] {
    for (std::string& k : kept)
      if (!k.empty()) ::unlink(k.c_str());
  };
  for (size_t i = 0; i + 1 < files.size(); ++i) {
    if (!targets[i].regular) continue;
    std::string name = files[i].path + ".old-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) continue;
    ::close(fd);
    ::unlink(name.c_str());
    if (::link(files[i].path.c_str(), name.c_str()) == 0) kept[i] = name;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (current.rename(prepared[i].temp.c_str(), files[i].path.c_str()) != 0) {
      const int err = errno;
      discard();
      // The files already replaced get their old content back (or go, when
      // there was none).
      for (size_t j = 0; j < i; ++j) {
        if (!kept[j].empty()) {
          if (::rename(kept[j].c_str(), files[j].path.c_str()) == 0) kept[j].clear();
        } else if (!targets[j].exists) {
          ::unlink(files[j].path.c_str());
        }
      }
      forget();
      return {err, files[i].path};
    }
    prepared[i].temp.clear();
  }
  forget();
  return {};
}

int flushFiles(const std::vector<std::string>& paths) {
  int first = 0;
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    // A file gone since (a finished game's) needs no flush.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) first = first ? first : errno;
    if (fd >= 0 && current.fsync(fd) != 0) first = first ? first : errno;
    if (fd >= 0) ::close(fd);
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  for (const std::string& folder : folders) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      if (errno != ENOENT) first = first ? first : errno;
      continue;
    }
    // Some file systems cannot flush a folder: nothing is lost there.
    if (current.fsync(fd) != 0 && errno != EINVAL && errno != EROFS) first = first ? first : errno;
    ::close(fd);
  }
  return first;
}

SaveOutcome swapSaveFiles(const std::string& live, const std::string& spare,
                          const std::vector<SaveFile>& files) {
  // The spare holds nothing anyone reads: each file is written over where
  // it stands and cut to its new length only when shorter, since freeing
  // and taking blocks (a truncation) waits behind the disk's journal.
  for (const SaveFile& f : files) {
    const std::string path = spare + "/" + f.path;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT && ::mkdir(spare.c_str(), 0700) == 0)
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return {errno, live + "/" + f.path};
    int err = writeAll(fd, f.text) ? 0 : errno;
    struct stat st {};
    if (err == 0 && ::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(f.text.size()) &&
        ::ftruncate(fd, static_cast<off_t>(f.text.size())) != 0)
      err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) return {err, live + "/" + f.path};
  }
#ifdef RENAME_EXCHANGE
  if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, live.c_str(), RENAME_EXCHANGE) == 0) return {};
  const int err = errno;
#else
  const int err = ENOSYS;  // a system that cannot exchange two folders
#endif
  // No live folder yet: the spare becomes it.
  if (err == ENOENT && ::rename(spare.c_str(), live.c_str()) == 0) return {};
  if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) return {err, live};
  std::vector<SaveFile> inPlace;
  inPlace.reserve(files.size());
  for (const SaveFile& f : files) inPlace.push_back({live + "/" + f.path, f.text});
  return writeSaveFiles(inPlace, Flush::Later);
}

SaveOutcome writeSaveFile(const std::string& path, const std::string& text) {
  return writeSaveFiles({SaveFile{path, text}});
}

std::string errorWords(int err) { return records::errorWords(err); }

std::string saveFailureMessage(const SaveOutcome& outcome) {
  std::string text = outcome.err == EISDIR
                         ? "Not saved: " + outcome.path + " is a directory"
                         : "Not saved: " + outcome.path + ": " + errorWords(outcome.err);
  return text;
}

Loaded loadSavedGame(const std::string& path) {
  Loaded result;
  std::string saveText;
  if (std::string problem = readSmallFile(path, path, kSaveLimit, saveText); !problem.empty()) {
    result.problem = problem;
    return result;
  }
  const std::string companion = companionPath(path);
  std::string companionText;
  const std::string companionProblem =
      readSmallFile(companion, companion, kCompanionLimit, companionText);
  if (companionProblem.empty()) return readSavedGame(saveText, &companionText, path, companion);
  Loaded fallback = readSavedGame(saveText, nullptr, path, companion);
  if (!fallback.ok && fallback.problem == companion + ": no such file")
    fallback.problem = companionProblem;
  // A companion that is there but cannot be read is said, as one that does
  // not belong is.
  if (fallback.ok && companionProblem != companion + ": no such file")
    fallback.game.aloneBecause = companionProblem;
  return fallback;
}
std::string savePathIn(const std::string& dir, const std::string& stem) {
  return (dir.empty() ? "" : dir.back() == '/' ? dir : dir + "/") + stem + ".SAV";
}

SaveOutcome writeSavePair(const std::string& dir, const std::string& stem, const GameState& gs,
                          const Machine& machine) {
  const std::string path = savePathIn(dir, stem);
  const std::string text = saveFileText(gs);
  // The companion first: it is the one put back should RIRO.SAV fail.
  return writeSaveFiles(
      {SaveFile{companionPath(path), companionText(gs, machine, text)}, SaveFile{path, text}});
}

Loaded readSavePair(const std::string& dir, const std::string& stem) {
  return loadSavedGame(savePathIn(dir, stem));
}

}  // namespace game
