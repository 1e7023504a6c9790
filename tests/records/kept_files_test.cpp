// The record folder read with suspicion and written by several programs at
// once: a record counted once however it is reached, names taken in one
// step, and what killed writes left cleared without touching another
// program's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "records/record.h"
#include "records/store.h"
#include "tests/support/files.h"

namespace {

using files::readFile;
using files::writeFile;

// The text holds a game's start and opponent and no hand. The start time tells one test record
// from another.
std::string aRecord(const char* started) {
  records::Writer w;
  w.game(started, "classic");
  return w.text();
}

TEST(KeptFiles, ARecordIsCountedOnceHoweverItIsReachedAndALinkOutIsNotFollowed) {
  struct Case {
    const char* what;
    // Each lambda captures nothing, so it converts to this plain function pointer. It returns void
    // because a failing ASSERT_EQ returns from the function it stands in: the lambda ends there,
    // and the test goes on to its own checks.
    void (*make)(const std::string& games, const std::string& outside);
    size_t games;
    const char* problem;  // "" for none
  };
  const Case cases[] = {
      {"a second name for a record",
       [](const std::string& g, const std::string&) {
         // A hard link is no symbolic link: both names are equal entries for one file, so nothing
         // in the second name itself shows that it is a repeat.
         ASSERT_EQ(::link((g + "/20260101-100000-01.rec").c_str(),
                          (g + "/20260101-100000-02.rec").c_str()),
                   0);
       },
       1, ""},
      {"a link to a record beside it",
       [](const std::string& g, const std::string&) {
         ASSERT_EQ(::symlink("20260101-100000-01.rec", (g + "/20260101-100000-02.rec").c_str()), 0);
       },
       1, ""},
      {"a link named before the record it leads to",
       [](const std::string& g, const std::string&) {
         // In name order 090000 comes before 100000, so a reader going by name meets the link
         // first and the file itself second. The count must still be 1.
         ASSERT_EQ(::symlink("20260101-100000-01.rec", (g + "/20260101-090000-01.rec").c_str()), 0);
       },
       1, ""},
      {"a link to a record in another folder",
       [](const std::string& g, const std::string& out) {
         ASSERT_EQ(::symlink((out + "/20260101-110000-01.rec").c_str(),
                             (g + "/20260101-110000-01.rec").c_str()),
                   0);
       },
       1, "20260101-110000-01.rec: a link out of the folder, not followed"},
      {"a link out through the parent",
       [](const std::string& g, const std::string&) {
         // A relative target is resolved from the folder the link lies in, so ".." leads from
         // games to its sibling outside.
         ASSERT_EQ(::symlink("../outside/20260101-110000-01.rec",
                             (g + "/20260101-120000-01.rec").c_str()),
                   0);
       },
       1, "20260101-120000-01.rec: a link out of the folder, not followed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, or the names made by one case would be counted in the next.
    files::ScratchDir dir;
    const std::string games = dir.file("games"), outside = dir.file("outside");
    ASSERT_EQ(records::makePrivateDir(games), "");
    ASSERT_EQ(records::makePrivateDir(outside), "");
    writeFile(games + "/20260101-100000-01.rec", aRecord("2026-01-01T10:00:00+00:00"));
    writeFile(outside + "/20260101-110000-01.rec", aRecord("2026-01-01T11:00:00+00:00"));
    c.make(games, outside);
    // The loader is given the parent and reads games beneath it. The record in outside could only
    // be reached through a link, and following one would give 2 games instead of 1.
    const records::Loaded loaded = records::loadRecords(dir.path());
    EXPECT_EQ(loaded.games.size(), c.games);
    EXPECT_EQ(loaded.problems,
              *c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>{});
  }
}

TEST(KeptFiles, ADataFolderInTheWayIsNamedAndNoneYetIsNoProblem) {
  files::ScratchDir dir;
  writeFile(dir.file("file"), "");
  ASSERT_EQ(records::makePrivateDir(dir.file("data")), "");
  writeFile(dir.file("data/games"), "");
  struct Case {
    std::string data, problem;
  };
  // In order: no folder at all, a file as the data folder, a path that runs through a file, and a
  // data folder whose games is a file.
  const Case cases[] = {
      {dir.file("none"), ""},
      {dir.file("file"), dir.file("file") + " is not a folder"},
      {dir.file("file/cribbage"), dir.file("file/cribbage") + ": not a directory"},
      {dir.file("data"), dir.file("data/games") + " is not a folder"},
  };
  for (const Case& c : cases) {
    const records::Loaded loaded = records::loadRecords(c.data);
    EXPECT_EQ(loaded.folderProblem, c.problem) << c.data;
    EXPECT_TRUE(loaded.games.empty() && loaded.problems.empty());
  }
}

TEST(KeptFiles, ProgramsPlacingRecordsOfOneSecondAtOnceEachTakeANameOfTheirOwn) {
  files::ScratchDir dir;
  const std::string games = dir.file("games");
  ASSERT_EQ(records::makePrivateDir(games), "");
  constexpr int kPrograms = 4, kEach = 6;
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t child = ::fork();
    // The child must end in _exit within this block. Going on, it would fork children of its own
    // and run the rest of the tests; _exit also runs no destructors, so the child leaves the
    // shared scratch folder alone.
    if (child == 0) {
      for (int i = 0; i < kEach; ++i) {
        // Set back to 01 each round, so all 24 placements ask for the same name. The text is then
        // read back under whatever name placeWhole left here.
        std::string name = "20261224-223831-01.rec";
        // The program and round numbers make each text unique, so a record overwritten by another
        // program shows up as a difference.
        const std::string text = aRecord("2026-12-24T22:38:31+00:00") + "# " + std::to_string(p) +
                                 " " + std::to_string(i) + "\n";
        if (!records::placeWhole(games, name, text).empty() || readFile(games + "/" + name) != text)
          ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> texts;
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(games)) {
    ++files;
    texts.insert(readFile(e.path()));
  }
  // 4 programs times 6 records make 24 files: fewer means a name was taken twice, more means
  // something was left behind. The 24 distinct texts show that none replaced another.
  EXPECT_EQ(files, static_cast<size_t>(kPrograms * kEach));
  EXPECT_EQ(texts.size(), static_cast<size_t>(kPrograms * kEach));
}

TEST(KeptFiles, WhatKilledWritesLeftGoesAndAnotherLiveProgramsWriteStays) {
  files::ScratchDir dir;
  // A program that has ended: its number is free.
  const pid_t gone = ::fork();
  // An ended child keeps its process number until waitpid collects it, so the wait has to come
  // before the number is used as a dead one.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), live = std::to_string(::getpid());
  struct Case {
    std::string name;
    long age;            // seconds since it was last written
    bool goes, goesAll;  // cleared by a program sharing the folder; by one holding it alone
  };
  // A finished record stays at any age. A temporary name carrying a process number goes by whether
  // that process lives, here the test's own for the live one. A bare .tmp goes by age even when
  // the folder is held alone: at 0 seconds it stays, at 7200 it goes.
  const Case cases[] = {
      {"20261224-223831-01.rec", 7200, false, false},
      {"20261224-223831-01.rec.tmp-" + dead + "-3", 0, true, true},
      {"20261224-223831-02.rec.tmp-" + live + "-3", 0, false, true},
      {"RIRO.SAV.tmp-a1B2c3", 0, true, true},
      {"RIRO.RST.old-Zz09xY", 0, true, true},
      {"20261224-223831-03.rec.tmp", 0, false, false},
      {"20261224-223831-04.rec.tmp", 7200, true, true},
      {"notes.tmp-later", 0, false, false},
  };
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "the folder held alone" : "the folder shared");
    // Each mode gets its own folder, filled afresh.
    const std::string folder = dir.file(all ? "alone" : "shared");
    ASSERT_EQ(records::makePrivateDir(folder), "");
    for (const Case& c : cases) {
      writeFile(folder + "/" + c.name, "x");
      // A file just written has age 0, so its access and modification times are both set back by
      // the case's age.
      struct timeval then[2] = {{::time(nullptr) - c.age, 0}, {::time(nullptr) - c.age, 0}};
      ASSERT_EQ(::utimes((folder + "/" + c.name).c_str(), then), 0);
    }
    records::cleanLeftovers(folder, all);
    for (const Case& c : cases)
      EXPECT_EQ(!std::filesystem::exists(folder + "/" + c.name), all ? c.goesAll : c.goes)
          << c.name;
  }
}

}  // namespace
