// The one writer of whole files. A fresh file beside each target, flushed,
// then renamed over it; in a directory that takes no new files, a careful
// rewrite in place.
#include "records/whole_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace records {

namespace {

ssize_t systemWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int systemFsync(int fd) { return ::fsync(fd); }
int systemRename(const char* from, const char* to) { return ::rename(from, to); }

FileCalls current{systemWrite, systemFsync, systemRename};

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

std::string numbered(const std::string& path, const char* tag) {
  static std::atomic<unsigned> counter{0};
  return path + tag + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The second name an old file keeps while its new text is put in place.
std::string oldName(const std::string& path) { return numbered(path, ".old-"); }

// A file made ready beside its target, not yet in place.
struct Prepared {
  std::string temp;
};

// The folders of the paths, each once ("." for a bare name).
std::vector<std::string> foldersOf(const std::vector<std::string>& paths) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  }
  return folders;
}

// Flushes a folder (the renames in it); a folder that is gone, or that the
// file system cannot flush, loses nothing.
int flushFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? 0 : errno;
  const int err = current.fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
  ::close(fd);
  return err;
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
WriteOutcome rewriteAllInPlace(const std::vector<WholeFile>& files,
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

FileCalls setFileCalls(FileCalls calls) {
  const FileCalls previous = current;
  current.write = calls.write ? calls.write : systemWrite;
  current.fsync = calls.fsync ? calls.fsync : systemFsync;
  current.rename = calls.rename ? calls.rename : systemRename;
  return previous;
}

std::string tempName(const std::string& path) { return numbered(path, ".tmp-"); }

int writeFresh(const std::string& temp, const std::string& text, mode_t mode, Flush flush) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int err = 0;
  // Made for its owner alone, then given the permissions it is to have.
  if (mode != 0600 && ::fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && !writeAll(fd, text)) err = errno;
  if (err == 0 && flush == Flush::Now && current.fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  return err;
}

WriteOutcome writeFilesWhole(const std::vector<WholeFile>& files, Flush flush, NewFile newFile) {
  // A directory in a file's place is never replaced.
  std::vector<Target> targets;
  mode_t inherited = newFile == NewFile::Private ? 0600 : usualMode();
  bool inheritedSet = false;
  for (const WholeFile& f : files) {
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
    const std::string temp = tempName(files[i].path);
    const int err = writeFresh(temp, files[i].text, mode, flush);
    if (err == 0) {
      prepared[i].temp = temp;
      continue;
    }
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
    const std::string name = oldName(files[i].path);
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
  for (const std::string& path : paths) {
    // A file gone since (a finished game's) needs no flush.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) first = first ? first : errno;
    if (fd >= 0 && current.fsync(fd) != 0) first = first ? first : errno;
    if (fd >= 0) ::close(fd);
  }
  for (const std::string& folder : foldersOf(paths))
    if (const int err = flushFolder(folder)) first = first ? first : err;
  return first;
}

WriteOutcome swapFiles(const std::string& live, const std::string& spare,
                       const std::vector<WholeFile>& files) {
  // The spare holds nothing anyone reads: each file is written over where
  // it stands and cut to its new length only when shorter, since freeing
  // and taking blocks (a truncation) waits behind the disk's journal.
  for (const WholeFile& f : files) {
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
  std::vector<WholeFile> inPlace;
  inPlace.reserve(files.size());
  for (const WholeFile& f : files) inPlace.push_back({live + "/" + f.path, f.text});
  return writeFilesWhole(inPlace, Flush::Later);
}

std::string writeWhole(const std::string& path, const std::string& content) {
  WriteOutcome out = writeFilesWhole({WholeFile{path, content}}, Flush::Now, NewFile::Private);
  // The rename reaches the disk with its folder.
  if (out.ok()) out.err = flushFolder(foldersOf({path}).front());
  return out.ok() ? "" : "cannot write " + path + ": " + errorWords(out.err);
}

std::string errorWords(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return "disk full";
    case EACCES:
    case EPERM:
      return "permission denied";
    case EROFS:
      return "read-only disk";
    case EIO:
      return "input/output error";
    case ENOENT:
      return "no such file or directory";
    case ENOTDIR:
      return "not a directory";
    case EISDIR:
      return "is a directory";
    case ENAMETOOLONG:
      return "name too long";
    case ELOOP:
      return "too many links";
    case ENXIO:
    case ENODEV:
      return "no such device";
    case EWOULDBLOCK:
      return "in use by another program";
    default:
      return "error " + std::to_string(err);
  }
}

}  // namespace records
