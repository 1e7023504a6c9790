/*
 * Finds the data and settings paths, and makes folders, replaces files and reads them back with
 * plain system calls. The functions that return a problem as text use "" for success, so callers
 * must test that before using a result. loadRecords ties the parts together: it lists the games
 * folder, reads each file within the size limit and passes the text to readRecord, collecting
 * failures beside the games that did read.
 */
#include "records/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// The error number comes in as an argument because cleanup calls such as close and unlink may
// change errno before the message is built.
std::string why(const std::string& what, int err) { return what + ": " + std::strerror(err); }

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
  // The temporary file lies in the same folder, because rename replaces a file in one step only
  // within one file system.
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return why("cannot write " + path, errno);
  size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than asked, so done tracks the progress and the loop goes on from
    // there.
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return why("cannot write " + path, err);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return why("cannot write " + path, err);
  }
  // Until this step the old file is untouched; after it, anyone opening path gets the full new
  // content.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return why("cannot write " + path, err);
  }
  // The rename itself reaches the disk with the folder.
  const std::string dir = fs::path(path).parent_path().string();
  // A bare file name has no parent part, hence ".". Failing to open or flush the folder is not
  // reported, as the new file is already in place.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return "";
}

std::string readSmallFile(const std::string& path, size_t limit, std::string& content) {
  content.clear();
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the check below, made on
  // the opened file itself, then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return why("cannot read " + path, errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return path + " is not a plain file";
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
    // Checked after each block, so content never grows more than one buffer past the limit. On
    // this failure it still holds what was read.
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
  std::error_code ec;
  // A missing games folder is simply a player without records, not a problem to list.
  if (!fs::is_directory(games, ec)) return out;
  std::vector<std::string> names;
  for (fs::directory_iterator it(games, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The suffix must come last, which also passes over a "NAME.rec.tmp" from an interrupted
    // writeWhole.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rec") == 0) names.push_back(name);
  }
  if (ec) out.problems.push_back(games.string() + ": " + ec.message());
  // Folder entries come in no set order. The names begin with the start time, so sorting puts the
  // games in the order computeStats needs for its streaks.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string text;
    if (std::string p = readSmallFile((games / name).string(), kMaxRecordBytes, text); !p.empty()) {
      out.problems.push_back(name + ": " + p);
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

std::string newRecordName(const std::string& gamesDir, const std::string& started) {
  for (int n = 1; n < 1000; ++n) {
    std::string name = recordName(started, n);  // not const: returned by move
    std::error_code ec;
    if (!fs::exists(fs::path(gamesDir) / name, ec)) return name;
  }
  // With all 999 sequences taken, the process number takes the place of the sequence.
  return stampOf(started) + "-" + std::to_string(::getpid()) + ".rec";
}

}  // namespace records
