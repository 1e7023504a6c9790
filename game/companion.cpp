// The desktop's companion: the settings file, the records in the data
// folder and the failures said on the terminal (game/host_desktop.h). One
// program keeps one data folder: the state below is the program's.
#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "game/host_desktop.h"
#include "records/record.h"
#include "records/stats.h"
#include "records/store.h"

namespace game {

namespace {

struct Companion {
  std::string dataDir;       // "" when nothing is kept
  std::string settingsPath;  // "" when settings are not kept
  // stored: what the settings file holds; current: what is in force this
  // run, the command line's choices over the stored ones.
  records::Settings stored, current;
  // The settings file was there but could not be taken: it is set aside
  // before the first change is written over it.
  bool settingsUnreadable = false;
  // One message the first time a write fails; then no more tries.
  bool recordsFailed = false, settingsFailed = false;
  // The record whose file in games/ is this game's: put in place under a
  // name of its own, or continued.
  std::string placed;
};

Companion& companion() {
  static Companion c;
  return c;
}

// Each kind of failure is said once (and a problem said already, for the
// records and the position kept for resuming alike, not again).
void complainOnce(bool& said, const std::string& what, const std::string& problem) {
  if (said) return;
  said = true;
  complainOnceAbout(what, problem);
}

// Moves the file at path to "PATH.unreadable-YYYYMMDD-HHMMSS" (the local
// time; "-2", "-3" ... after it when that name is taken), never over
// another file. Returns "" and the new name in aside, or the problem.
std::string setAside(const std::string& path, std::string& aside) {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string stem = path + ".unreadable-" + stamp;
  for (int n = 1; n <= 99; ++n) {
    aside = n == 1 ? stem : stem + "-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return "";
    if (errno != EEXIST) return "cannot set " + path + " aside: " + std::strerror(errno);
  }
  return "cannot set " + path + " aside: " + stem + " and 98 more are taken";
}

}  // namespace

records::Settings DesktopSettings::start(const Options& options) {
  Companion& c = companion();
  c = Companion{};
  c.dataDir = options.dataDir;
  c.settingsPath = options.settingsPath;
  if (!c.settingsPath.empty()) {
    std::string text;
    std::error_code ec;
    // A link counts as there even when it leads nowhere: it is no settings
    // file the game can take, and it is set aside like one.
    if (std::filesystem::symlink_status(c.settingsPath, ec).type() !=
        std::filesystem::file_type::not_found) {
      std::string problem =
          records::readSmallFile(c.settingsPath, records::kMaxSettingsBytes, text);
      // The reader's problems name the file already; the parser's do not.
      if (problem.empty()) {
        problem = records::parseSettings(text, c.stored);
        if (!problem.empty()) problem = c.settingsPath + ": " + problem;
      }
      if (!problem.empty()) {
        c.settingsUnreadable = true;
        std::cerr << "cribbage: the settings are skipped: " << problem << std::endl;
      }
    }
  }
  c.current = c.stored;
  // Without settings kept the command line's opponent (the default one
  // included) is the opponent.
  if (options.opponentGiven || c.settingsPath.empty())
    c.current.opponent = nameOf(options.opponent);
  if (!options.pace.empty()) c.current.pace = options.pace;
  if (options.mute) c.current.sound = false;
  if (options.coach) c.current.coach = true;
  if (options.countYourself) c.current.countYourself = true;
  if (options.muggins) c.current.muggins = true;
  if (options.speak) c.current.speak = true;
  return c.current;
}

bool DesktopSettings::keepingRecords() const { return !companion().dataDir.empty(); }

const records::Settings& DesktopSettings::current() const { return companion().current; }

void DesktopSettings::store(const records::Settings& settings) {
  Companion& c = companion();
  // Only what the player changed is kept: a choice of the command line
  // holds for its run and leaves the file as it was.
  records::Settings kept = c.stored;
  if (settings.opponent != c.current.opponent) kept.opponent = settings.opponent;
  if (settings.pace != c.current.pace) kept.pace = settings.pace;
  if (settings.sound != c.current.sound) kept.sound = settings.sound;
  if (settings.coach != c.current.coach) kept.coach = settings.coach;
  if (settings.countYourself != c.current.countYourself)
    kept.countYourself = settings.countYourself;
  if (settings.muggins != c.current.muggins) kept.muggins = settings.muggins;
  if (settings.speak != c.current.speak) kept.speak = settings.speak;
  c.current = settings;
  if (c.settingsPath.empty() || c.settingsFailed || kept == c.stored) return;
  std::string p =
      records::makePrivateDir(std::filesystem::path(c.settingsPath).parent_path().string());
  if (p.empty() && c.settingsUnreadable) {
    // The file the game could not take is the player's still (another
    // version's, or one mended by hand): it is kept beside, never written over.
    std::string aside;
    p = setAside(c.settingsPath, aside);
    if (p.empty()) {
      c.settingsUnreadable = false;
      complainOnceAbout("the settings that could not be read are kept as ", aside);
    }
  }
  if (p.empty()) p = records::writeWhole(c.settingsPath, records::settingsText(kept));
  if (!p.empty()) {
    complainOnce(c.settingsFailed, "the settings are not kept: ", p);
    return;
  }
  c.stored = kept;
}

std::vector<std::string> DesktopStatistics::lines(int* skipped) {
  // One record at a time, as --stats reads them: the statistics page's memory
  // does not grow with the games kept.
  records::StatsFolder folder;
  const records::Loaded read =
      records::forEachRecord(companion().dataDir, [&](records::Record&& r) { folder.add(r); });
  if (skipped) *skipped = static_cast<int>(read.problems.size());
  return records::statsLines(folder.figures());
}

std::optional<std::string> DesktopRecords::placeNew(const std::string& started) {
  Companion& c = companion();
  if (!c.dataDir.empty() && !c.recordsFailed) {
    const std::string games = c.dataDir + "/games";
    std::string p = records::makePrivateDir(c.dataDir);
    if (p.empty()) p = records::makePrivateDir(games);
    // Only a first choice: the name is taken when the file is put in place.
    c.placed.clear();
    if (p.empty()) return records::newRecordName(games, started);
    complainOnce(c.recordsFailed, "the game is not recorded: ", p);
  }
  // The coach reads the game in play from memory, kept on disk or not.
  if (c.current.coach) return "";
  return std::nullopt;
}

bool DesktopRecords::placeContinued(const std::string& name) {
  Companion& c = companion();
  if (c.dataDir.empty() || c.recordsFailed) return false;
  std::string p = records::makePrivateDir(c.dataDir);
  if (p.empty()) p = records::makePrivateDir(c.dataDir + "/games");
  if (p.empty()) {
    c.placed = name;
    return true;
  }
  complainOnce(c.recordsFailed, "the game is not recorded: ", p);
  return false;
}

void DesktopRecords::keep(RecordInPlay& record) {
  Companion& c = companion();
  if (record.name.empty() || c.recordsFailed) return;
  const std::string games = c.dataDir + "/games";
  const auto failed = [&](const std::string& p) {
    complainOnce(c.recordsFailed, "the game is not recorded: ", p);
    record.name.clear();
  };
  // A write the keeper's thread could not make.
  if (std::string p = recordKeepingProblem(); !p.empty()) return failed(p);
  if (record.name != c.placed) {
    // The first write of a new game's record takes its name in one step,
    // so two games started in one second never share one.
    std::string name = record.name;
    if (std::string p = records::placeWhole(games, name, record.writer.text()); !p.empty())
      return failed(p);
    record.name = c.placed = name;
    const std::string path = games + "/" + name;
    if (!handRecordOver(path, "", true))
      if (std::string p = records::flushPlaced(path); !p.empty()) return failed(p);
    return;
  }
  // Later writes reach the disk on the keeper's thread.
  const std::string path = games + "/" + record.name;
  if (!handRecordOver(path, record.writer.text(), false))
    if (std::string p = records::writeWhole(path, record.writer.text()); !p.empty())
      return failed(p);
}

void TerminalComplaints::once(const std::string& what, const std::string& problem) {
  if (!said_.insert(problem).second) return;
  std::cerr << "cribbage: " << what << problem << " (the game goes on without it)" << std::endl;
}

Host& defaultHost() {
  static DesktopHost desktop;
  return desktop;
}

}  // namespace game
