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
#include <functional>
#include <set>
#include <string_view>
#include <utility>

namespace records {

namespace fs = std::filesystem;

namespace {

// A variable that is unset, empty or relative is passed over, so the result is either an absolute
// path or "".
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
  // stat follows links, so a link to a folder is accepted; a folder already there keeps its mode.
  if (::stat(dir.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return dir + " is not a folder";
    return "";
  }
  const fs::path parent = fs::path(dir).parent_path();
  // A single relative name has an empty parent and the root is its own parent; both end the
  // recursion here.
  if (!parent.empty() && parent != fs::path(dir)) {
    if (::stat(parent.c_str(), &st) != 0) {
      // Parents made on the way are private as well.
      if (std::string p = makePrivateDir(parent.string()); !p.empty()) return p;
    }
  }
  // EEXIST is no failure: another process may have made the folder since the check, and for "a/b/"
  // the parent is "a/b", which the recursion has just made.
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

namespace {

// Reads all of an open file into content, which keeps its room for the
// next file; errno on failure, tooLarge beyond limit bytes.
int readOpen(int fd, size_t limit, std::string& content, bool& tooLarge) {
  content.clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    content.append(buf, static_cast<size_t>(n));
    if (content.size() > limit) {
      tooLarge = true;
      return 0;
    }
  }
}

}  // namespace

std::string readSmallFile(const std::string& path, size_t limit, std::string& content) {
  content.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return why("cannot read " + path, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return path + " is not an ordinary file";
  }
  bool tooLarge = false;
  const int err = readOpen(fd, limit, content, tooLarge);
  ::close(fd);
  if (tooLarge) return path + " is too large";
  if (err != 0) return why("cannot read " + path, err);
  return "";
}

namespace {

// The names of a folder's records, sorted, kept in one block of text (a few
// bytes a record beyond the name, not an object each), and whether each was
// a link when listed.
class Names {
 public:
  void add(std::string_view name, bool link) {
    at_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size()), link});
    text_ += name;
  }
  void sort() {
    std::sort(at_.begin(), at_.end(),
              [this](const At& a, const At& b) { return (*this)[a] < (*this)[b]; });
  }
  size_t size() const { return at_.size(); }
  std::string operator[](size_t i) const { return std::string((*this)[at_[i]]); }
  bool link(size_t i) const { return at_[i].link; }

 private:
  struct At {
    uint32_t start, length;
    bool link;
  };
  std::string_view operator[](const At& a) const {
    return std::string_view(text_).substr(a.start, a.length);
  }
  std::string text_;
  std::vector<At> at_;
};

using Inode = std::pair<dev_t, ino_t>;

}  // namespace

Loaded forEachRecord(const std::string& dataDir, const std::function<void(Record&&)>& use) {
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
  Names names;
  for (fs::directory_iterator it(games, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string& path = it->path().native();
    const size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rec") == 0) {
      // The listing says which names are links, without a look at each.
      std::error_code linkEc;
      names.add(name, it->is_symlink(linkEc) || linkEc);
    }
  }
  if (ec) out.problems.push_back(games.string() + ": " + ec.message());
  names.sort();
  const fs::path folder = fs::weakly_canonical(games, ec);
  // A record is read once however it is reached. A file of one name that
  // no link of the folder leads to can be reached only once: only the
  // others are remembered, so that the memory does not grow with the
  // records.
  std::set<Inode> linkedTo, read;
  for (size_t i = 0; i < names.size(); ++i) {
    struct stat st {};
    if (names.link(i) && ::stat((games / names[i]).c_str(), &st) == 0)
      linkedTo.insert({st.st_dev, st.st_ino});
  }
  const int dirFd = ::open(games.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int dirErr = errno;
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string name = names[i];
    if (names.link(i)) {
      // A link is followed only to a record of the folder itself.
      struct stat st {};
      const fs::path path = games / name;
      if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        const fs::path target = fs::weakly_canonical(path, ec);
        if (ec || target.parent_path() != folder) {
          out.problems.push_back(name + ": a link out of the folder, not followed");
          continue;
        }
      }
    }
    // A name listed as no link is opened as none: one made a link since is
    // not followed unchecked.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (names.link(i) ? 0 : O_NOFOLLOW);
    const int fd = dirFd < 0 ? -1 : ::openat(dirFd, name.c_str(), flags);
    if (fd < 0) {
      out.problems.push_back(name + ": cannot read " + name + ": " +
                             errorWords(dirFd < 0 ? dirErr : errno));
      continue;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      out.problems.push_back(name + " is not an ordinary file");
      continue;
    }
    const Inode inode{st.st_dev, st.st_ino};
    if (names.link(i) || st.st_nlink > 1 || linkedTo.count(inode)) {
      if (!read.insert(inode).second) {
        ::close(fd);
        continue;  // the same record under a second name
      }
    }
    bool tooLarge = false;
    const int err = readOpen(fd, kMaxRecordBytes, text, tooLarge);
    ::close(fd);
    if (tooLarge) {
      out.problems.push_back(name + " is too large");
      continue;
    }
    if (err != 0) {
      out.problems.push_back(name + ": cannot read " + name + ": " + errorWords(err));
      continue;
    }
    ReadResult r = readRecord(text);
    if (!r.ok) {
      out.problems.push_back(name + ": " + (r.line ? "line " + std::to_string(r.line) + ": " : "") +
                             r.problem);
      continue;
    }
    use(std::move(r.record));
  }
  if (dirFd >= 0) ::close(dirFd);
  return out;
}

Loaded loadRecords(const std::string& dataDir) {
  Loaded out;
  Loaded listed = forEachRecord(dataDir, [&](Record&& r) { out.games.push_back(std::move(r)); });
  out.problems = std::move(listed.problems);
  out.folderProblem = std::move(listed.folderProblem);
  return out;
}

namespace {
std::string stampOf(const std::string& started) {
  std::string stamp;
  // Only the first 19 characters count, so a zone or a fraction of a second after them does not
  // reach the name.
  for (char c : started.substr(0, 19))
    if (std::isdigit(static_cast<unsigned char>(c))) stamp += c;
  // Only a full date and time has 14 digits; "2026-12-24" alone stays "20261224", without a dash.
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
  // With all 999 sequences taken, the process number takes the place of the sequence.
  return stampOf(started) + "-" + std::to_string(::getpid()) + ".rec";
}

std::optional<LastFinished> lastFinishedGame(
    size_t count, const std::function<std::optional<std::string>(size_t)>& text) {
  for (size_t i = count; i-- > 0;) {
    const std::optional<std::string> t = text(i);
    if (!t) continue;
    ReadResult r = readRecord(*t);
    if (r.ok && r.record.finished) return LastFinished{i, std::move(r.record)};
  }
  return std::nullopt;
}

}  // namespace records
