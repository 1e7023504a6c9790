// The files kept: private folders and files, whole writes, settings read
// with suspicion, corrupt records skipped, a folder that takes no files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "records/settings.h"
#include "records/store.h"
#include "tests/support/files.h"

namespace {

// The tests that touch files work in a scratch folder of their own, call one part of records, then
// read contents, mode bits or returned text back. Writers and parsers report through a string in
// which empty means success, so an ASSERT on "" guards the steps that later checks rest on. modeOf
// gives the permission bits, or -1 when stat fails, and so also serves to show that a file is
// absent. Two tests change state of the whole process, the file size limit with its signal and the
// XDG variables, and put it back afterwards.
int modeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST(Store, FoldersAndFilesArePrivate) {
  files::ScratchDir dir;
  const std::string data = dir.path() + "/a/b/cribbage";
  // None of a, b and cribbage exists yet, so the call has to create the parents as well, and a
  // parent made on the way must be as private as the last folder.
  ASSERT_EQ(records::makePrivateDir(data), "");
  EXPECT_EQ(modeOf(data), 0700);
  EXPECT_EQ(modeOf(dir.path() + "/a/b"), 0700);
  ASSERT_EQ(records::writeWhole(data + "/x", "hello\n"), "");
  EXPECT_EQ(modeOf(data + "/x"), 0600);
  EXPECT_EQ(files::readFile(data + "/x"), "hello\n");
  // The second write meets an existing file and must replace its contents, not add to them.
  ASSERT_EQ(records::writeWhole(data + "/x", "again\n"), "");
  EXPECT_EQ(files::readFile(data + "/x"), "again\n");
  EXPECT_EQ(modeOf(data + "/x.tmp"), -1);  // nothing left beside it
  // A file where the folder should be.
  files::writeFile(dir.path() + "/file", "");
  EXPECT_NE(records::makePrivateDir(dir.path() + "/file/cribbage"), "");
}

TEST(Store, AFullDiskLeavesTheOldFileAsItWas) {
  files::ScratchDir dir;
  const std::string path = dir.path() + "/rec";
  ASSERT_EQ(records::writeWhole(path, "old\n"), "");
  // A file size limit stands for a full disk: the write fails part way.
  struct rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored the write fails with an error instead, which writeWhole can report.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string problem = records::writeWhole(path, std::string(5000, 'x'));
  // Limit and signal go back before the checks, since test output sent to a file would fall under
  // the limit too.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, SIG_DFL);
  EXPECT_NE(problem, "");
  EXPECT_EQ(files::readFile(path), "old\n");
  EXPECT_EQ(modeOf(path + ".tmp"), -1);
}

TEST(Store, SettingsReadWithSuspicion) {
  records::Settings s;
  s.opponent = "expert";
  s.pace = "quick";
  s.sound = false;
  records::Settings back;
  ASSERT_EQ(records::parseSettings(records::settingsText(s), back), "");
  EXPECT_EQ(back, s);
  // A key left out keeps its default.
  ASSERT_EQ(records::parseSettings("cribbage-settings 1\npace quick\n", back), "");
  EXPECT_EQ(back.pace, "quick");
  // back still held opponent expert from the parse above, so classic shows that a parse starts
  // from the defaults and does not merge into what the caller passed.
  EXPECT_EQ(back.opponent, "classic");
  EXPECT_FALSE(back.coach);
  // The coach's line is written only when it is on: a file without the
  // coach is as it was before there was one.
  EXPECT_EQ(records::settingsText(records::Settings{}),
            "cribbage-settings 1\nopponent classic\npace normal\nsound on\n");
  s.coach = true;
  ASSERT_EQ(records::parseSettings(records::settingsText(s), back), "");
  EXPECT_TRUE(back.coach);
  // settingsText leaves the line out when the coach is off, yet the parser takes an explicit off
  // too.
  ASSERT_EQ(records::parseSettings("cribbage-settings 1\ncoach off\n", back), "");
  EXPECT_FALSE(back.coach);
  // A repeated key is refused even when both lines agree, as with coach on twice.
  const char* bad[] = {"",
                       "cribbage-settings 2\n",
                       "pace quick\n",
                       "cribbage-settings 1\npace slow\n",
                       "cribbage-settings 1\ncoach maybe\n",
                       "cribbage-settings 1\ncoach on\ncoach on\n",
                       "cribbage-settings 1\nsound\n",
                       "cribbage-settings 1\npace quick\npace normal\n",
                       "cribbage-settings 1\ncolour red\n"};
  for (const char* text : bad) {
    EXPECT_NE(records::parseSettings(text, back), "") << text;
    // A refused text must leave the defaults, not what was read before the bad line: after pace
    // quick then pace normal, a partial result would still hold quick.
    EXPECT_EQ(back, records::Settings{}) << text;
  }
}

TEST(Store, CorruptRecordsAreSkippedAndNamed) {
  files::ScratchDir dir;
  ASSERT_EQ(records::makePrivateDir(dir.path() + "/games"), "");
  records::Writer w;
  w.game("2026-01-01T10:00:00+00:00", "expert");
  files::writeFile(dir.path() + "/games/20260101-100000-01.rec", w.text());
  files::writeFile(dir.path() + "/games/20260101-110000-01.rec",
                   "cribbage-record 1\ngame x opponent nobody\n");
  files::writeFile(dir.path() + "/games/20260101-120000-01.rec", std::string(2 << 20, 'x'));
  files::writeFile(dir.path() + "/games/notes.txt", "not a record");
  mkdir((dir.path() + "/games/odd.rec").c_str(), 0700);
  const records::Loaded loaded = records::loadRecords(dir.path());
  ASSERT_EQ(loaded.games.size(), 1u);
  EXPECT_EQ(loaded.games[0].opponent, "expert");
  // Five entries give one game and three problems: the unknown opponent, the 2 MiB file and the
  // folder named odd.rec. notes.txt, without the .rec ending, is passed over in silence.
  ASSERT_EQ(loaded.problems.size(), 3u);
  EXPECT_NE(loaded.problems[0].find("20260101-110000-01.rec: line 2"), std::string::npos)
      << loaded.problems[0];
  // No folder at all: nothing, and no complaint.
  EXPECT_TRUE(records::loadRecords(dir.path() + "/none").problems.empty());
}

// The winning streaks follow the order the games were played: the records
// come one at a time in the order of their names, whatever order the
// folder lists them in.
TEST(Store, RecordsComeOneAtATimeInTheOrderOfTheirNames) {
  files::ScratchDir dir;
  ASSERT_EQ(records::makePrivateDir(dir.path() + "/games"), "");
  std::vector<std::string> started;
  for (int i = 9; i >= 1; --i) {
    const std::string stamp = "2026-01-01T10:00:0" + std::to_string(i) + "+00:00";
    records::Writer w;
    w.game(stamp, i % 2 ? "classic" : "expert");
    files::writeFile(dir.path() + "/games/" + records::recordName(stamp, 1),
                     i == 4 ? std::string("cribbage-record 1\n") : w.text());
    if (i != 4) started.insert(started.begin(), stamp);
  }
  std::vector<std::string> seen;
  const records::Loaded listed = records::forEachRecord(
      dir.path(), [&](const records::Record& r) { seen.push_back(r.started); });
  EXPECT_EQ(seen, started);
  EXPECT_TRUE(listed.games.empty());
  EXPECT_EQ(listed.problems,
            std::vector<std::string>{"20260101-100004-01.rec: line 1: no game line"});
}

TEST(Store, RecordNamesSortInTheOrderPlayed) {
  files::ScratchDir dir;
  const std::string a = records::newRecordName(dir.path(), "2026-12-24T09:05:01+01:00");
  // The digits are taken from the stamp as written, with no shift for its +01:00: 09:05:01 gives
  // 090501, not 080501.
  EXPECT_EQ(a, "20261224-090501-01.rec");
  // An empty file is enough to take the name, so the same second moves on to 02.
  files::writeFile(dir.path() + "/" + a, "");
  const std::string b = records::newRecordName(dir.path(), "2026-12-24T09:05:01+01:00");
  EXPECT_EQ(b, "20261224-090501-02.rec");
  // Fixed-width, zero-padded fields let plain string order follow time.
  EXPECT_LT(a, b);
  EXPECT_LT(b, records::newRecordName(dir.path(), "2026-12-24T10:00:00+01:00"));
}

TEST(Store, TheDefaultFoldersFollowXdg) {
  const char* oldData = std::getenv("XDG_DATA_HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // The values are copied before the first setenv, which may invalidate what getenv returned.
  // Afterwards the old pointers only tell a set variable from an unset one.
  const std::string keepData = oldData ? oldData : "", keepConfig = oldConfig ? oldConfig : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  setenv("XDG_CONFIG_HOME", "/x/config", 1);
  EXPECT_EQ(records::defaultDataDir(), "/x/data/cribbage");
  EXPECT_EQ(records::defaultSettingsPath(), "/x/config/cribbage/settings");
  // A relative value is ignored, as the XDG rules say.
  setenv("XDG_DATA_HOME", "relative", 1);
  // HOME is given a value if it had none, so that the expected path is not built from a null
  // pointer.
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
  EXPECT_EQ(records::defaultDataDir(), std::string(std::getenv("HOME")) + "/.local/share/cribbage");
  oldData ? setenv("XDG_DATA_HOME", keepData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldConfig ? setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// The last finished game: the newest record that reads and has its end,
// whatever comes after it and however the newer ones fail.
TEST(Store, TheLastFinishedGameIsTheNewestThatReadsAndEnded) {
  std::ifstream in(CRIB_SOURCE_DIR "/tests/fuzz/records_corpus/finished.rec");
  const std::string finished{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_NE(finished.find("\nend winner "), std::string::npos);
  const std::string unfinished = finished.substr(0, finished.find("\nend winner ") + 1);
  // A text with its end that does not read (a line after the end): no
  // finished game.
  const std::string broken = finished + "hand 10 dealer you\n";
  const std::optional<std::string> unreadable;
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> texts;
    std::optional<size_t> want;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"only unfinished", {unfinished, unfinished}, std::nullopt},
      {"the newest finished", {finished, unfinished, finished, unfinished}, 2},
      {"a newer text with an end that does not read", {finished, broken}, 0},
      {"a newer file that cannot be read", {finished, unreadable}, 0},
      {"the first", {finished}, 0},
  };
  for (const Case& c : cases) {
    const auto last =
        records::lastFinishedGame(c.texts.size(), [&](size_t i) { return c.texts.at(i); });
    ASSERT_EQ(last.has_value(), c.want.has_value()) << c.what;
    if (!last) continue;
    EXPECT_EQ(last->index, *c.want) << c.what;
    EXPECT_TRUE(last->record.finished) << c.what;
  }
}

}  // namespace
