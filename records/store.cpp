#include "records/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <utility>

namespace records {

namespace fs = std::filesystem;

namespace {

std::string fromEnv(const char* variable, const char* fallback) {
  const char* v = std::getenv(variable);
  if (v && v[0] == '/') return v;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + fallback;
  return "";
}

std::string why(const std::string& what, int err) { return what + ": " + errorWords(err); }

// Writes all of content to a fresh file of this program's at temp; errno on
// failure, the file gone.
int writeTemp(const std::string& temp, const std::string& content, bool flush) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int err = 0;
  size_t done = 0;
  while (err == 0 && done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n == 0) err = ENOSPC;  // no progress: the medium is full
    if (n > 0) done += static_cast<size_t>(n);
  }
  if (err == 0 && flush && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ::unlink(temp.c_str());
  return err;
}

// The folder a path is in, "." for a bare name.
std::string folderOf(const std::string& path) {
  const std::string dir = fs::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

int fsyncFolder(const std::string& dir) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return errno;
  int err = ::fsync(dfd) != 0 ? errno : 0;
  // A folder that cannot be flushed at all (some file systems) loses nothing.
  if (err == EINVAL || err == EROFS) err = 0;
  ::close(dfd);
  return err;
}

}  // namespace

std::string defaultDataDir() {
  const std::string base = fromEnv("XDG_DATA_HOME", ".local/share");
  return base.empty() ? "" : base + "/cribbage";
}

std::string defaultSettingsPath() {
  const std::string base = fromEnv("XDG_CONFIG_HOME", ".config");
  return base.empty() ? "" : base + "/cribbage/settings";
}

std::string makePrivateDir(const std::string& dir) {
  if (dir.empty()) return "no folder given";
  struct stat st;
  if (::stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
    return "";
  }
  const fs::path parent = fs::path(dir).parent_path();
  if (!parent.empty() && parent != fs::path(dir)) {
    if (::stat(parent.c_str(), &st) != 0) {
      // Parents made on the way are private as well.
      if (std::string p = makePrivateDir(parent.string()); !p.empty()) return p;
    }
  }
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return why("cannot make " + dir, errno);
  return "";
}

std::string writeWhole(const std::string& path, const std::string& content) {
  const std::string temp = tempName(path);
  if (const int err = writeTemp(temp, content, true)) return why("cannot write " + path, err);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return why("cannot write " + path, err);
  }
  // The rename itself reaches the disk with the folder.
  if (const int err = fsyncFolder(folderOf(path))) return why("cannot write " + path, err);
  return "";
}

std::string placeWhole(const std::string& dir, std::string& name, const std::string& content) {
  const std::string temp = tempName(dir + "/" + name);
  if (const int err = writeTemp(temp, content, false))
    return why("cannot write " + dir + "/" + name, err);
  // STAMP-NN.rec: NN counts on from the name given.
  const size_t dash = name.rfind('-');
  const std::string stamp = dash == std::string::npos ? name : name.substr(0, dash);
  int sequence = dash == std::string::npos ? 1 : std::atoi(name.c_str() + dash + 1);
  std::string problem;
  for (int tries = 0;; ++tries, ++sequence) {
    const std::string candidate = recordName(stamp, sequence);
    if (::link(temp.c_str(), (dir + "/" + candidate).c_str()) == 0) {
      name = candidate;
      break;
    }
    if (errno != EEXIST || tries > 1000) {
      problem = why("cannot write " + dir + "/" + candidate, errno);
      break;
    }
  }
  ::unlink(temp.c_str());
  return problem;
}

std::string flushPlaced(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return why("cannot write " + path, errno);
  int err = ::fsync(fd) != 0 ? errno : 0;
  ::close(fd);
  if (err == 0) err = fsyncFolder(folderOf(path));
  return err == 0 ? "" : why("cannot write " + path, err);
}

std::string readSmallFile(const std::string& path, size_t limit, std::string& content) {
  content.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return why("cannot read " + path, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return path + " is not an ordinary file";
  }
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return why("cannot read " + path, err);
    }
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
    if (content.size() > limit) {
      ::close(fd);
      return path + " is too large";
    }
  }
  ::close(fd);
  return "";
}

Loaded loadRecords(const std::string& dataDir) {
  Loaded out;
  const fs::path games = fs::path(dataDir) / "games";
  // No folder yet is no game recorded yet; anything else in its way is said.
  for (const fs::path& folder : {fs::path(dataDir), games}) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
      if (errno != ENOENT) out.folderProblem = why(folder.string(), errno);
      return out;
    }
    if (!S_ISDIR(st.st_mode)) {
      out.folderProblem = folder.string() + " is not a folder";
      return out;
    }
  }
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(games, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rec") == 0) names.push_back(name);
  }
  if (ec) out.problems.push_back(games.string() + ": " + ec.message());
  std::sort(names.begin(), names.end());
  const fs::path folder = fs::weakly_canonical(games, ec);
  std::set<std::pair<dev_t, ino_t>> read;
  for (const std::string& name : names) {
    const fs::path path = games / name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
      // A link is followed only to a record of the folder itself.
      const fs::path target = fs::weakly_canonical(path, ec);
      if (ec || target.parent_path() != folder) {
        out.problems.push_back(name + ": a link out of the folder, not followed");
        continue;
      }
    }
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        !read.insert({st.st_dev, st.st_ino}).second)
      continue;  // the same record under a second name
    std::string text;
    if (std::string p = readSmallFile(path.string(), kMaxRecordBytes, text); !p.empty()) {
      // Named once: by its name in the folder.
      for (size_t at; (at = p.find(path.string())) != std::string::npos;)
        p.replace(at, path.string().size(), name);
      out.problems.push_back(p.rfind(name, 0) == 0 ? p : name + ": " + p);
      continue;
    }
    ReadResult r = readRecord(text);
    if (!r.ok) {
      out.problems.push_back(name + ": " + (r.line ? "line " + std::to_string(r.line) + ": " : "") +
                             r.problem);
      continue;
    }
    out.games.push_back(std::move(r.record));
  }
  return out;
}

namespace {
std::string stampOf(const std::string& started) {
  std::string stamp;
  for (char c : started.substr(0, 19))
    if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
  if (stamp.size() == 14) stamp.insert(8, "-");
  return stamp;
}
}  // namespace

std::string recordName(const std::string& started, int sequence) {
  char seq[16];
  std::snprintf(seq, sizeof seq, "-%02d.rec", sequence);
  return stampOf(started) + seq;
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

std::string tempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

int cleanLeftovers(const std::string& dir, bool all) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  std::vector<std::string> gone;
  const std::time_t now = std::time(nullptr);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    bool leftover = false;
    size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) at = name.rfind(".old-");
    if (at != std::string::npos && at > 0) {
      const std::string tail = name.substr(at + 5);
      const size_t dash = tail.find('-');
      const bool ours = dash != std::string::npos && dash > 0 &&
                        std::all_of(tail.begin(), tail.begin() + static_cast<long>(dash),
                                    [](unsigned char c) { return std::isdigit(c); });
      if (ours) {
        // PID-N: gone with its program, or any when the folder is ours alone.
        const long pid = std::atol(tail.substr(0, dash).c_str());
        leftover = all || (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
      } else {
        leftover = tail.size() == 6;  // mkstemp's six letters: an earlier version's
      }
    } else if (name.size() > 8 && name.compare(name.size() - 8, 8, ".rec.tmp") == 0) {
      // An earlier version wrote every record through one such name: an
      // old one is no write in progress.
      struct stat st {};
      leftover = ::lstat((dir + "/" + name).c_str(), &st) == 0 && now - st.st_mtime > 3600;
    }
    if (leftover) gone.push_back(name);
  }
  ::closedir(d);
  int removed = 0;
  for (const std::string& name : gone) removed += ::unlink((dir + "/" + name).c_str()) == 0;
  return removed;
}

std::string newRecordName(const std::string& gamesDir, const std::string& started) {
  for (int n = 1; n < 1000; ++n) {
    std::string name = recordName(started, n);  // not const: returned by move
    std::error_code ec;
    if (!fs::exists(fs::path(gamesDir) / name, ec)) return name;
  }
  return stampOf(started) + "-" + std::to_string(::getpid()) + ".rec";
}

}  // namespace records
