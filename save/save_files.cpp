// The files of a save: written as one by the writer of whole files
// (records/whole_files.h), read at most a small size, never waiting on a
// FIFO.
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

namespace game {

namespace {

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

}  // namespace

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
