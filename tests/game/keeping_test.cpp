// Nothing a player keeps is lost or undone: the headless driver killed, or
// one of its file operations failing, at every file operation of a few
// prompts (tests/support/fault_shim.c, preloaded), two programs on one data
// folder, and what killed writes leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/companion.h"
#include "records/store.h"
#include "tests/support/files.h"

namespace {

using files::readFile;
using files::writeFile;
namespace fs = std::filesystem;

const std::string kDriver = std::string(CRIB_BINARY_DIR) + "/cribbage-headless";
const std::string kShim = std::string(CRIB_BINARY_DIR) + "/libcrib_fault_shim.so";

struct DriverRun {
  int status = 0;  // the wait status
  std::string out, err;
  bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
  int exit() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// The driver on script with --data-dir data (and more arguments), the
// shim preloaded with the settings given.
DriverRun drive(const std::string& work, const std::string& data,
                const std::vector<std::string>& script,
                const std::map<std::string, std::string>& fault = {},
                const std::vector<std::string>& more = {}) {
  // Named by the process too: games started together from forked copies of
  // this test count from the same n, and must not share a script.
  static int n = 0;
  const std::string stem = work + "/run" + std::to_string(::getpid()) + "-" + std::to_string(++n);
  {
    std::ofstream s(stem + ".script");
    for (const std::string& l : script) s << l << "\n";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    if (!fault.empty()) {
      ::setenv("LD_PRELOAD", kShim.c_str(), 1);
      // The sanitizers' own library wants to come first; here it need not.
      ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0", 1);
      for (const auto& [k, v] : fault) ::setenv(k.c_str(), v.c_str(), 1);
    }
    if (!std::freopen((stem + ".out").c_str(), "w", stdout) ||
        !std::freopen((stem + ".err").c_str(), "w", stderr))
      ::_exit(126);
    std::vector<std::string> args = {kDriver, "--data-dir", data};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(stem + ".script");
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(kDriver.c_str(), argv.data());
    ::_exit(127);
  }
  DriverRun r;
  ::waitpid(child, &r.status, 0);
  r.out = readFile(stem + ".out");
  r.err = readFile(stem + ".err");
  return r;
}

// The operations the shim counted on a clean run.
long counted(const std::string& work, const std::string& data,
             const std::vector<std::string>& script, const std::string& thread) {
  const std::string file = work + "/count";
  const DriverRun r = drive(
      work, data, script,
      {{"CRIB_FAULT_UNDER", data}, {"CRIB_FAULT_THREAD", thread}, {"CRIB_FAULT_COUNT", file}});
  EXPECT_EQ(r.exit(), 0) << r.err;
  return std::atol(readFile(file).c_str());
}

// The position in data/resume as read back: "" for none, else RIRO.SAV's text.
std::string positionIn(const std::string& data) {
  const game::Resumed r = game::readResumePosition(data);
  EXPECT_TRUE(r.ok || r.none) << r.problem;
  return r.ok ? readFile(data + "/resume/RIRO.SAV") : "";
}

// The names under data that are what a write in progress leaves.
std::vector<std::string> leftovers(const std::string& data) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(".tmp") != std::string::npos || name.find(".old-") != std::string::npos)
      found.push_back(it->path().string());
  }
  return found;
}

// The first three prompts of a game: the two discards and the first card.
const std::vector<std::string> kPrompts[] = {
    {"time 12:00:00.00", "key n", "key c"},
    {"time 12:00:00.00", "key n", "key c", "key 1"},
    {"time 12:00:00.00", "key n", "key c", "key 1", "key 2"},
};

struct Survey {
  long ops[3] = {};          // the game's own operations up to each prompt
  std::string positions[3];  // the position kept at each
};

Survey survey(const files::ScratchDir& dir) {
  Survey s;
  for (int j = 0; j < 3; ++j) {
    const std::string data = dir.file("survey" + std::to_string(j));
    s.ops[j] = counted(dir.path(), data, kPrompts[j], "main");
    s.positions[j] = positionIn(data);
  }
  return s;
}

// After a run, a program that uses the folder next clears what the run left
// and reads every record.
void nextProgramFindsItClean(const std::string& work, const std::string& data) {
  const DriverRun next = drive(work, data, {"time 13:00:00.00", "key n"});
  EXPECT_TRUE(next.exit() == 0 || next.exit() == 2) << next.err;
  EXPECT_EQ(leftovers(data), std::vector<std::string>{});
  const records::Loaded loaded = records::loadRecords(data);
  EXPECT_EQ(loaded.problems, std::vector<std::string>{});
}

TEST(Keeping, AKillAtEveryFileOperationOfThreePromptsFindsTheLastPromptsPositionWhole) {
  files::ScratchDir dir;
  const Survey s = survey(dir);
  ASSERT_GT(s.ops[0], 0);
  ASSERT_LT(s.ops[0], s.ops[1]);
  ASSERT_LT(s.ops[1], s.ops[2]);
  ASSERT_NE(s.positions[0], s.positions[1]);
  ASSERT_NE(s.positions[1], s.positions[2]);
  // Killed just before the game's own operation N: the position in place is
  // that of the last prompt whose operations were all done.
  for (long n = 1; n <= s.ops[2]; ++n) {
    SCOPED_TRACE("killed at operation " + std::to_string(n));
    const std::string data = dir.file("kill" + std::to_string(n));
    const DriverRun r = drive(dir.path(), data, kPrompts[2],
                              {{"CRIB_FAULT_UNDER", data},
                               {"CRIB_FAULT_THREAD", "main"},
                               {"CRIB_FAULT_AT", std::to_string(n)},
                               {"CRIB_FAULT", "kill"}});
    ASSERT_TRUE(r.killed()) << r.err;
    const std::string expected = n <= s.ops[0]   ? ""
                                 : n <= s.ops[1] ? s.positions[0]
                                                 : s.positions[1];
    EXPECT_EQ(positionIn(data), expected);
    nextProgramFindsItClean(dir.path(), data);
  }
}

TEST(Keeping, AKillAtEveryOperationOfTheKeepersThreadLeavesAWholePosition) {
  files::ScratchDir dir;
  const Survey s = survey(dir);
  const std::string probe = dir.file("probe");
  const long ops = counted(dir.path(), probe, kPrompts[2], "other");
  ASSERT_GT(ops, 0);
  const std::set<std::string> allowed = {"", s.positions[0], s.positions[1], s.positions[2]};
  // The keeper's thread runs beside the game: its Nth operation may come at
  // any of the prompts, and the count may differ a little from run to run.
  for (long n = 1; n <= ops; ++n) {
    SCOPED_TRACE("killed at the keeper's operation " + std::to_string(n));
    const std::string data = dir.file("kill" + std::to_string(n));
    const DriverRun r = drive(dir.path(), data, kPrompts[2],
                              {{"CRIB_FAULT_UNDER", data},
                               {"CRIB_FAULT_THREAD", "other"},
                               {"CRIB_FAULT_AT", std::to_string(n)},
                               {"CRIB_FAULT", "kill"}});
    if (!r.killed()) continue;  // fewer operations this time
    EXPECT_EQ(allowed.count(positionIn(data)), 1u);
    nextProgramFindsItClean(dir.path(), data);
  }
}

// Each line the run said on standard error that starts with "cribbage".
std::vector<std::string> complaints(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string l; std::getline(in, l);)
    if (l.rfind("cribbage: ", 0) == 0) lines.push_back(l);
  return lines;
}

TEST(Keeping, AFailingOperationIsSaidOnceNamingItsFileOnceAndLeavesNoOlderPosition) {
  files::ScratchDir dir;
  const Survey s = survey(dir);
  struct Case {
    const char* fault;
    const char* words;
  };
  const Case cases[] = {{"eio", "input/output error"}, {"enospc", "disk full"}};
  const long otherOps = counted(dir.path(), dir.file("probe"), kPrompts[2], "other");
  for (const Case& c : cases) {
    for (const char* thread : {"main", "other"}) {
      const long ops = thread == std::string("main") ? s.ops[2] : otherOps;
      for (long n = 1; n <= ops; ++n) {
        SCOPED_TRACE(std::string(c.fault) + " at operation " + std::to_string(n) + " of " + thread);
        const std::string data = dir.file(std::string(c.fault) + thread + std::to_string(n));
        const DriverRun r = drive(dir.path(), data, kPrompts[2],
                                  {{"CRIB_FAULT_UNDER", data},
                                   {"CRIB_FAULT_THREAD", thread},
                                   {"CRIB_FAULT_AT", std::to_string(n)},
                                   {"CRIB_FAULT", c.fault},
                                   {"CRIB_FAULT_HIT", data + ".hit"}});
        ASSERT_EQ(r.exit(), 0) << r.err;
        const std::string hit = readFile(data + ".hit");
        // The position is the last prompt's, or none at all: never one the
        // game has gone on from.
        const std::string position = positionIn(data);
        EXPECT_TRUE(position.empty() || position == s.positions[2]);
        const std::vector<std::string> said = complaints(r.err);
        EXPECT_LE(said.size(), 2u) << r.err;
        std::set<std::string> whats;
        for (const std::string& l : said) {
          const std::string what = l.substr(0, l.find(": ", 10));
          EXPECT_TRUE(whats.insert(what).second) << "said twice: " << r.err;
          EXPECT_NE(l.find(c.words), std::string::npos) << l;
          // The file named once.
          const size_t at = l.find(data);
          EXPECT_TRUE(at == std::string::npos || l.find(data, at + 1) == std::string::npos) << l;
        }
        // Nothing said means nothing lost: the position is there. Only a
        // file that could not be cleared away goes unsaid.
        if (position.empty() || (!hit.empty() && hit != "unlink")) {
          EXPECT_FALSE(said.empty()) << hit << " failed unsaid";
        }
      }
    }
  }
}

// A whole game from the driver's script: keys as a player might press them,
// cut where the game ends.
std::vector<std::string> wholeGame(const files::ScratchDir& dir) {
  std::vector<std::string> script = {"time 12:00:00.00", "key n"};
  const char keys[] = "123456gcchx";
  unsigned seed = 5;
  for (int i = 0; i < 6000; ++i) {
    seed = seed * 1103515245u + 12345u;
    script.push_back(std::string("key ") + (i % 50 == 49 ? 'n' : keys[(seed >> 16) % 11]));
  }
  const DriverRun r = drive(dir.path(), dir.file("whole"), script);
  const size_t colon = r.err.find(".script:");
  if (colon != std::string::npos) script.resize(std::stoul(r.err.substr(colon + 8)) - 1);
  return script;
}

TEST(Keeping, AFinishedGameLeavesNothingToResumeWhateverFailedBefore) {
  files::ScratchDir dir;
  const std::vector<std::string> script = wholeGame(dir);
  ASSERT_GT(script.size(), 100u);
  const long ops = counted(dir.path(), dir.file("count"), script, "main");
  // Failures spread over the whole game, the first prompts' each.
  std::vector<long> at;
  for (long n = 1; n <= 40; ++n) at.push_back(n);
  for (long n = 41; n < ops; n += ops / 25) at.push_back(n);
  for (const long n : at) {
    SCOPED_TRACE("input/output error at operation " + std::to_string(n));
    const std::string data = dir.file("eio" + std::to_string(n));
    const DriverRun r = drive(dir.path(), data, script,
                              {{"CRIB_FAULT_UNDER", data},
                               {"CRIB_FAULT_THREAD", "main"},
                               {"CRIB_FAULT_AT", std::to_string(n)},
                               {"CRIB_FAULT", "eio"}});
    ASSERT_EQ(r.exit(), 0) << r.err;
    EXPECT_EQ(positionIn(data), "");
    // --resume afterwards has nothing to bring back and leaves the record be,
    // and what the failed write left is gone.
    const records::Loaded before = records::loadRecords(data);
    const DriverRun resumed = drive(dir.path(), data, {"time 13:00:00.00"}, {}, {"--resume"});
    EXPECT_NE(resumed.out.find("cribbage: nothing to resume: "), std::string::npos) << resumed.out;
    EXPECT_EQ(records::loadRecords(data).games, before.games);
    EXPECT_EQ(leftovers(data), std::vector<std::string>{});
    // Recorded unless said otherwise: then the record is the finished game.
    if (r.err.find("not recorded") == std::string::npos) {
      ASSERT_EQ(before.games.size(), 1u) << r.err;
      EXPECT_TRUE(before.games[0].finished);
    }
  }
}

TEST(Keeping, AResumeNeverBringsBackAGameWhoseRecordIsFinished) {
  // Killed after the finished record reached the disk but before its
  // position went: the position and the finished record are both there.
  files::ScratchDir dir;
  const std::string whole = dir.file("whole-finished"), data = dir.file("data");
  ASSERT_EQ(drive(dir.path(), whole, wholeGame(dir)).exit(), 0);
  const records::Loaded finished = records::loadRecords(whole);
  ASSERT_EQ(finished.games.size(), 1u);
  ASSERT_TRUE(finished.games[0].finished);
  ASSERT_EQ(drive(dir.path(), data, kPrompts[2]).exit(), 0);
  const std::string record = readFile(data + "/resume/record");
  const std::string name = record.substr(record.find("\nrecord ") + 8, 22);
  const std::string text = readFile(fs::directory_iterator(whole + "/games")->path());
  writeFile(data + "/games/" + name, text);
  const DriverRun resumed = drive(dir.path(), data, {"time 13:00:00.00"}, {}, {"--resume"});
  EXPECT_NE(resumed.out.find("cribbage: nothing to resume: no game was interrupted"),
            std::string::npos)
      << resumed.out;
  EXPECT_EQ(readFile(data + "/games/" + name), text);
}

}  // namespace

namespace {

TEST(Keeping, FourGamesStartedTogetherOnOneFolderKeepEveryRecord) {
  files::ScratchDir dir;
  const std::vector<std::string> script = wholeGame(dir);
  const std::string data = dir.file("shared");
  ASSERT_EQ(records::makePrivateDir(data), "");
  // Started in the same second; one of them keeps the position, the others
  // say the folder's position is another game's.
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(drive(dir.path() + "/", data, script).exit());
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const records::Loaded loaded = records::loadRecords(data);
  EXPECT_EQ(loaded.problems, std::vector<std::string>{});
  ASSERT_EQ(loaded.games.size(), 4u);
  for (const records::Record& r : loaded.games) EXPECT_TRUE(r.finished);
  EXPECT_EQ(positionIn(data), "");
  EXPECT_EQ(leftovers(data), std::vector<std::string>{});
}

TEST(Keeping, ASecondProgramLeavesTheFirstOnesPositionAndSaysWhose) {
  files::ScratchDir dir;
  const std::string data = dir.file("data");
  ASSERT_EQ(drive(dir.path(), data, kPrompts[1]).exit(), 0);
  const std::string position = readFile(data + "/resume/RIRO.SAV");
  ASSERT_FALSE(position.empty());
  // This process keeps the folder, as a game in play would.
  game::startResumeKeeping(data);
  const std::string whose = data + "/resume holds the position of another game still in play";
  const DriverRun second = drive(dir.path(), data, kPrompts[2]);
  EXPECT_EQ(second.exit(), 0);
  EXPECT_EQ(second.err, "cribbage: the game is not kept for resuming: " + whose +
                            " (the game goes on without it)\n");
  EXPECT_EQ(readFile(data + "/resume/RIRO.SAV"), position);
  EXPECT_EQ(records::loadRecords(data).games.size(), 2u);  // its own record all the same
  const DriverRun resumed = drive(dir.path(), data, {"time 13:00:00.00"}, {}, {"--resume"});
  EXPECT_NE(resumed.out.find("cribbage: not resumed: " + whose), std::string::npos) << resumed.out;
  // Once the first has ended, the position is there to resume.
  game::stopResumeKeeping();
  const DriverRun after = drive(dir.path(), data, {"time 13:00:00.00"}, {}, {"--resume"});
  EXPECT_EQ(after.out.find("cribbage: not resumed"), std::string::npos) << after.out;
  EXPECT_EQ(after.err, "");
}

}  // namespace

namespace {

TEST(Keeping, TheStatisticsNameADataFolderInTheWayInsteadOfSayingNoGames) {
  files::ScratchDir dir;
  writeFile(dir.file("file"), "");
  ASSERT_EQ(records::makePrivateDir(dir.file("data")), "");
  writeFile(dir.file("data/games"), "");
  struct Case {
    std::string data, said;
  };
  const Case cases[] = {
      {dir.file("file"), dir.file("file") + " is not a folder"},
      {dir.file("file/cribbage"), dir.file("file/cribbage") + ": not a directory"},
      {dir.file("data"), dir.file("data/games") + " is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const std::string command = "'" + kDriver + "' --stats --data-dir '" + c.data + "' > '" +
                                dir.file("out") + "' 2> '" + dir.file("err") + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(readFile(dir.file("out")), "");
    EXPECT_EQ(readFile(dir.file("err")), "cribbage-headless: no records read: " + c.said + "\n");
  }
}

}  // namespace

namespace {

TEST(Keeping, WhatAKilledSettingsWriteLeftIsClearedToo) {
  // The settings are written beside the games through a temporary file of
  // their own; a program killed in that write leaves it in the data folder.
  files::ScratchDir dir;
  const std::string data = dir.file("data");
  ASSERT_EQ(drive(dir.path(), data, kPrompts[0]).exit(), 0);
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string left = data + "/settings.tmp-" + std::to_string(gone) + "-1";
  writeFile(left, "version 1\n");
  nextProgramFindsItClean(dir.path(), data);
}

}  // namespace
