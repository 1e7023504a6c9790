// Saving: the exact bytes of RIRO.SAV, the Save command's screen, and a save
// that fails (read-only directory, full disk, I/O error) leaving the previous
// file as it was; quitting.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/save_quit.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "save/save_files.h"
#include "state/game_state.h"
#include "tests/support/files.h"
#include "tools/headless_session.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

using files::readFile;
using files::ScratchDir;
using files::writeFile;

// Returns the names in dir, sorted, without the two dot entries. A directory that cannot be opened
// gives an empty list, the same as one with nothing in it.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  // readdir promises no order, and the callers compare the result with fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

// A position in the middle of a play: four cards laid, the player's score 7.
game::GameState knownPosition() {
  game::GameState gs;
  gs.cardIndex = 13;
  gs.computerCrib = 1;
  gs.meldCount = 24;
  gs.playedCount = 4;
  gs.computerSaidGo = 0;
  gs.playerSaidGo = 1;
  gs.playerScore = 7;
  gs.computerScore = 121;
  gs.playerRearPeg = 3;
  gs.computerRearPeg = 122;
  gs.computerTurn = 1;
  gs.gamesStarted = 2;
  // Positions 2, 6 and 8 were laid; 14 to 26 keep the cards as they were.
  const int numbers[14] = {0, 1, 99, 27, 52, 14, 99, 40, 99, 30, 45, 8, 26, 11};
  // Index 0 is a filler in both tables, since card positions count from 1.
  const int saved[14] = {0, 1, 3, 27, 52, 14, 20, 40, 33, 30, 45, 8, 26, 11};
  for (int p = 1; p <= 13; ++p) {
    gs.cardNumber[p] = static_cast<game::i16>(numbers[p]);
    // Positions 14 to 26 are the second half of the same array: p = 1 goes to 14 and p = 13 to 26,
    // so cardNumber needs 27 elements.
    gs.cardNumber[13 + p] = static_cast<game::i16>(saved[p]);
    // Suits run 1 to 4 and start over: p = 4 gives 4, p = 5 gives 1 and p = 13 gives 1.
    gs.cardSuit[p] = static_cast<game::i16>((p - 1) % 4 + 1);
    gs.cardRank[p] = static_cast<game::i16>(p);
    gs.cardValue[p] = static_cast<game::i16>(p < 10 ? p : 10);
  }
  return gs;
}

// What saveFileText must give for knownPosition, each number right-aligned in three columns. The
// first line runs from cardIndex to playerSaidGo and the second from playerScore to gamesStarted,
// in the order they are set above. Then come cardNumber 1 to 13, cardNumber 14 to 26, the suits,
// the ranks and the values.
const char kKnownFile[] =
    " 13,  1, 24,  4,  0,  1\r\n"
    "  7,121,  3,122,  1,  2\r\n"
    "  1, 99, 27, 52, 14, 99, 40, 99, 30, 45,  8, 26, 11\r\n"
    "  1,  3, 27, 52, 14, 20, 40, 33, 30, 45,  8, 26, 11\r\n"
    "  1,  2,  3,  4,  1,  2,  3,  4,  1,  2,  3,  4,  1\r\n"
    "  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13\r\n"
    "  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 10, 10, 10\r\n";

TEST(SaveFileText, SevenLinesOfThreeCharacterFields) {
  const std::string text = game::saveFileText(knownPosition());
  EXPECT_EQ(text, kKnownFile);

  // Line lengths: 23 for six values, 51 for thirteen, each with CR LF and
  // no comma after the last value.
  std::istringstream in(text);
  std::string line;
  std::vector<size_t> lengths;
  // Splitting at the line feed alone leaves the carriage return at the end of each line, where it
  // can be checked and then removed before measuring.
  while (std::getline(in, line, '\n')) {
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_NE(line.back(), ',');
    lengths.push_back(line.size());
  }
  // Six fields of 3 and five commas make 18 + 5 = 23; thirteen fields and twelve commas make 39 +
  // 12 = 51.
  EXPECT_EQ(lengths, (std::vector<size_t>{23, 23, 51, 51, 51, 51, 51}));
}

TEST(SaveFileText, FirstGameAtTheStartOfTheDiscards) {
  game::GameState gs;
  gs.gamesStarted = 1;
  // A three-digit value fills its field, so two of them in a row stand with only the comma between
  // them.
  gs.playerRearPeg = gs.computerRearPeg = 123;
  const std::string text = game::saveFileText(gs);
  // A line of six values takes 23 characters and CR LF, 25 in all, so the first 50 characters are
  // the first two lines.
  EXPECT_EQ(text.substr(0, 50),
            "  0,  0,  0,  0,  0,  0\r\n"
            "  0,  0,123,123,  0,  1\r\n");
}

// ---- the Save command ---------------------------------------------------------

TEST(SaveGame, ShowsTheMessageWritesTheFileAndRestoresTheButtons) {
  // With true the scratch directory becomes the working directory: the save is read back below
  // under its bare name and is also found in dir.path().
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
  const game::GameState before = gs;
  ui::drawCommandButtons(2, 7);
  // Drops the lines of the first drawing of the buttons. Otherwise the search for the button text
  // below would find that drawing and prove nothing about the redraw.
  s.backend.clearLines();
  s.backend.addScriptLine("key c");  // the Continue button

  game::saveGame(gs);

  EXPECT_EQ(readFile("RIRO.SAV"), kKnownFile);
  const auto& lines = s.backend.lines();
  const auto message =
      std::find(lines.begin(), lines.end(), R"(text 27 1 2 "Game position saved.")");
  const auto wait = std::find(lines.begin(), lines.end(), "wait");
  ASSERT_NE(message, lines.end());
  EXPECT_LT(message, wait);  // shown before the Continue button waits
  // The command buttons were erased for the Continue button and stand again.
  EXPECT_NE(std::find(lines.begin(), lines.end(), R"(text 29 5 0 "H")"), lines.end());
  // As the last recorded line, this shows that nothing more is drawn once the buttons are back.
  EXPECT_EQ(lines.back(), R"(text 29 36 2 "ave")");
  EXPECT_EQ(ui::pixel(22, 455), 2);
  EXPECT_EQ(s.backend.pointerX(), 0);  // never moved by the game
  EXPECT_EQ(s.backend.pointerY(), 0);
  // The two states are compared through their file text, which covers the fields that the file
  // holds.
  EXPECT_EQ(game::saveFileText(gs), game::saveFileText(before));  // nothing of the game changed
  // A save writes the companion RIRO.RST along with RIRO.SAV. The exact list also shows that no
  // temporary file stays behind.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"RIRO.RST", "RIRO.SAV"}));
}

TEST(SaveGame, TheSaveCommandOfThePollSavesAndHandsSBack) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
  // One script serves two readers: pollCommand takes the s, and the save it starts takes the c for
  // its Continue button. The key typed in lower case comes back as a capital S.
  s.backend.addScript("key s\nkey c\n");
  game::installCommands(gs);
  gs.lastKey = ui::pollCommand();
  EXPECT_EQ(gs.lastKey, "S");
  EXPECT_EQ(readFile("RIRO.SAV"), kKnownFile);
}

TEST(SaveGame, TwoSavesInARowLeaveTheLaterPositionOnly) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
  s.backend.addScript("key c\nkey c\n");
  game::saveGame(gs);
  gs.playerScore = 9;
  gs.cardNumber[1] = game::emptySlot;
  game::saveGame(gs);
  const std::string text = readFile("RIRO.SAV");
  EXPECT_EQ(text, game::saveFileText(gs));
  // The second line starts at offset 25 with playerScore, and the third at offset 50 with
  // cardNumber[1], whose empty slot is written as 99.
  EXPECT_EQ(text.substr(25, 4), "  9,");
  EXPECT_EQ(text.substr(50, 4), " 99,");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"RIRO.RST", "RIRO.SAV"}));
}

TEST(SaveGame, APlantedLinkIsReplacedNotWrittenThrough) {
  ScratchDir dir;
  const std::string victim = dir.file("victim.txt");
  writeFile(victim, "keep me");
  ASSERT_EQ(symlink(victim.c_str(), dir.file("RIRO.SAV").c_str()), 0);

  game::writeSaveFile(dir.file("RIRO.SAV"), kKnownFile);

  EXPECT_EQ(readFile(victim), "keep me");
  struct stat st {};
  // lstat looks at the name itself. stat would follow a link and report a regular file even if the
  // link were still there.
  ASSERT_EQ(lstat(dir.file("RIRO.SAV").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(readFile(dir.file("RIRO.SAV")), kKnownFile);
}

// ---- failures ---------------------------------------------------------------

int failWithErrno = 0;
// Stands in for write and fails at once with the error the test has put in failWithErrno. The
// hooks are plain functions without captured state, so the error reaches them through that global.
ssize_t failingWrite(int, const void*, size_t) {
  errno = failWithErrno;
  return -1;
}
// Writes a few bytes, then makes no progress, as on a disk that fills up.
ssize_t fillingWrite(int fd, const void* data, size_t size) {
  static int calls = 0;
  // The 14 bytes of the new companion show the effect: the first call writes 10, the second
  // returns 0 with 4 still to go. No errno is set, so the save code has to choose the error
  // itself. The counter lives on between calls, so the pattern depends on how many came before.
  if (calls++ % 2 == 0) return ::write(fd, data, std::min<size_t>(size, 10));
  return 0;
}
// Fails after the data has been written, so a save must not count as done just because its writes
// went through.
int failingFsync(int) {
  errno = failWithErrno;
  return -1;
}
int failingRename(const char*, const char*) {
  errno = failWithErrno;
  return -1;
}
// The first rename goes through, the second fails.
int secondRenameFails(const char* from, const char* to) {
  // The count starts at 0 and even counts go through, so a third rename would succeed again.
  static int calls = 0;
  if (calls++ % 2 == 0) return ::rename(from, to);
  errno = EIO;
  return -1;
}

// Installs a set of calls for one scope. setSaveCalls hands back the set it replaces, and the
// destructor puts that one back, also when an ASSERT leaves the test early, so that no failing
// call reaches the next case or test.
struct CallsSwap {
  explicit CallsSwap(game::SaveCalls c) : previous(game::setSaveCalls(c)) {}
  ~CallsSwap() { game::setSaveCalls(previous); }
  game::SaveCalls previous;
};

// The order matters: the companion comes first and RIRO.SAV second. That is why a call that fails
// from the start is reported for RIRO.RST, and one that fails the second time for RIRO.SAV.
std::vector<game::SaveFile> twoFiles(const ScratchDir& dir) {
  return {{dir.file("RIRO.RST"), "new companion\n"}, {dir.file("RIRO.SAV"), kKnownFile}};
}

TEST(WriteSaveFiles, AFailureKeepsTheOldFilesAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    game::SaveCalls calls;
    int err;
    int expectedErr;
    const char* failedFile;
  };
  const Case cases[] = {
      {"disk full", {failingWrite, nullptr, nullptr}, ENOSPC, ENOSPC, "RIRO.RST"},
      {"quota", {failingWrite, nullptr, nullptr}, EDQUOT, EDQUOT, "RIRO.RST"},
      {"i/o error", {failingWrite, nullptr, nullptr}, EIO, EIO, "RIRO.RST"},
      {"filling up", {fillingWrite, nullptr, nullptr}, 0, ENOSPC, "RIRO.RST"},
      {"fsync", {nullptr, failingFsync, nullptr}, EIO, EIO, "RIRO.RST"},
      {"rename", {nullptr, nullptr, failingRename}, EIO, EIO, "RIRO.RST"},
      {"second rename", {nullptr, nullptr, secondRenameFails}, 0, EIO, "RIRO.SAV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    writeFile(dir.file("RIRO.SAV"), "old position\r\n");
    writeFile(dir.file("RIRO.RST"), "old companion\n");
    failWithErrno = c.err;
    CallsSwap swap(c.calls);
    const game::SaveOutcome outcome = game::writeSaveFiles(twoFiles(dir));
    EXPECT_EQ(outcome.err, c.expectedErr);
    EXPECT_EQ(outcome.path, dir.file(c.failedFile));
    EXPECT_EQ(readFile(dir.file("RIRO.SAV")), "old position\r\n");
    // A rename failing between the two files puts the old companion back.
    EXPECT_EQ(readFile(dir.file("RIRO.RST")), "old companion\n");
    // A temporary file left over from the failed attempt would show up here as a third name.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"RIRO.RST", "RIRO.SAV"}));
  }
}

// Checks the text for each error. The two errors for lack of space share one wording, as do the
// two for lack of permission, and the directory message is a sentence of its own without the
// second colon.
TEST(WriteSaveFiles, TheMessagesSayWhyInPlainWords) {
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "Not saved: RIRO.SAV: disk full"},
      {EDQUOT, "Not saved: RIRO.SAV: disk full"},
      {EACCES, "Not saved: RIRO.SAV: permission denied"},
      {EPERM, "Not saved: RIRO.SAV: permission denied"},
      {EROFS, "Not saved: RIRO.SAV: read-only disk"},
      {EIO, "Not saved: RIRO.SAV: input/output error"},
      {EISDIR, "Not saved: RIRO.SAV is a directory"},
      {ENOTDIR, "Not saved: RIRO.SAV: not a directory"},
      {ENAMETOOLONG, "Not saved: RIRO.SAV: name too long"},
  };
  for (const auto& [err, text] : cases)
    EXPECT_EQ(game::saveFailureMessage({err, "RIRO.SAV"}), text);
}

TEST(WriteSaveFiles, ADirectoryInTheWayIsLeftAloneAndNothingIsWritten) {
  ScratchDir dir;
  ASSERT_EQ(mkdir(dir.file("RIRO.SAV").c_str(), 0755), 0);
  const game::SaveOutcome outcome = game::writeSaveFiles(twoFiles(dir));
  EXPECT_EQ(outcome.err, EISDIR);
  EXPECT_EQ(outcome.path, dir.file("RIRO.SAV"));
  // RIRO.SAV is the second file of the pair, yet the companion before it must not be there either:
  // a save that cannot be completed leaves no half behind.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"RIRO.SAV"});
  EXPECT_TRUE(entries(dir.file("RIRO.SAV")).empty());
}

TEST(WriteSaveFiles, AFileWhereTheDirectoryShouldBe) {
  ScratchDir dir;
  writeFile(dir.file("notadir"), "x");
  const game::SaveOutcome outcome =
      game::writeSaveFile(dir.file("notadir") + "/RIRO.SAV", kKnownFile);
  EXPECT_EQ(outcome.err, ENOTDIR);
  EXPECT_EQ(readFile(dir.file("notadir")), "x");
}

TEST(WriteSaveFiles, AReplacedFileKeepsItsPermissions) {
  ScratchDir dir;
  writeFile(dir.file("RIRO.SAV"), "old position\r\n");
  // The mode is set by chmod, which the umask does not touch, so the test starts from exactly
  // 0600.
  ASSERT_EQ(chmod(dir.file("RIRO.SAV").c_str(), 0600), 0);
  ASSERT_TRUE(game::writeSaveFiles(twoFiles(dir)).ok());
  struct stat st {};
  ASSERT_EQ(stat(dir.file("RIRO.SAV").c_str(), &st), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  // The new companion is as private as the file it completes.
  ASSERT_EQ(stat(dir.file("RIRO.RST").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(readFile(dir.file("RIRO.SAV")), kKnownFile);
}

// Runs body with the privileges of an ordinary user, in a child when this
// is the superuser (whom permissions do not bind); body's failures come back
// as the child's status.
template <typename Body>
void asOrdinaryUser(Body body) {
  const bool root = geteuid() == 0;
  // An ordinary user is already bound by the permissions, so the body runs right here and its
  // failures count directly.
  if (!root) {
    body();
    return;
  }
  // The child works on its own copy of memory. What it does to variables is lost to the parent;
  // only changes on disk and the exit status come back.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to go first, because once the user id is given up the process may no longer
    // change its group. Status 99 marks this step apart from a failed check, which gives 1.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
    body();
    // Leaving by _exit keeps the child from returning into the test, where it would run the rest a
    // second time and destroy the scratch directory the parent still needs.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status, so this must hold before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's failures above";
}

TEST(WriteSaveFiles, AReadOnlyDirectory) {
  // The directory takes no new files: the pair is rewritten in place when
  // both files are there to be written, and otherwise nothing is touched and
  // the file in the way is named.
  struct Case {
    const char* name;
    int savMode, rstMode;    // 0: no such file
    const char* failedFile;  // "" when saved
  };
  // In the two middle cases one file could be written and the other not. The writable one must
  // keep its old text too, so both have to be found writable before either is changed.
  const Case cases[] = {
      {"no save yet", 0, 0, "RIRO.SAV"},
      {"no companion", 0666, 0, "RIRO.RST"},
      {"a read-only companion", 0666, 0444, "RIRO.RST"},
      {"a read-only save", 0444, 0666, "RIRO.SAV"},
      {"both writable", 0666, 0666, ""},
  };
  // This is 449 bytes against the 315 of kKnownFile. A rewrite in place that did not cut the file
  // to its new length would leave 134 old bytes at the end, and the comparison below would show
  // them.
  const std::string oldSav =
      "an old position that is longer than the new one, " + std::string(400, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.savMode)
      writeFile(dir.file("RIRO.SAV"), oldSav), chmod(dir.file("RIRO.SAV").c_str(), c.savMode);
    if (c.rstMode)
      writeFile(dir.file("RIRO.RST"), "old companion\n"),
          chmod(dir.file("RIRO.RST").c_str(), c.rstMode);
    const std::vector<std::string> before = entries(dir.path());
    // Comes after the files are made, since from here on an ordinary user can create, rename or
    // remove nothing in the directory.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    asOrdinaryUser([&] {
      const game::SaveOutcome outcome = game::writeSaveFiles(twoFiles(dir));
      // An empty failedFile starts with the terminating zero, so the test of its first character
      // means that a successful save is expected.
      EXPECT_EQ(outcome.err, *c.failedFile ? EACCES : 0);
      EXPECT_EQ(outcome.path, *c.failedFile ? dir.file(c.failedFile) : "");
    });
    EXPECT_EQ(entries(dir.path()), before);
    const bool saved = *c.failedFile == '\0';
    if (c.savMode) {
      EXPECT_EQ(readFile(dir.file("RIRO.SAV")), saved ? kKnownFile : oldSav);
    }
    if (c.rstMode) {
      EXPECT_EQ(readFile(dir.file("RIRO.RST")), saved ? "new companion\n" : "old companion\n");
    }
    struct stat st {};
    if (c.rstMode) {
      ASSERT_EQ(stat(dir.file("RIRO.RST").c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, static_cast<unsigned>(c.rstMode));
    }
    // Gives write permission back, so that the contents of the scratch directory can be removed
    // again.
    chmod(dir.path().c_str(), 0755);
  }
}

// The second fsync of a save fails, the first goes through.
int secondFsyncFails(int fd) {
  // In a save of the pair the first call belongs to the companion and the second to RIRO.SAV, so
  // the failure comes when the companion is already rewritten.
  static int calls = 0;
  if (calls++ % 2 == 0) return ::fsync(fd);
  errno = EIO;
  return -1;
}

TEST(WriteSaveFiles, InPlaceAFailedWritePutsTheOldPairBack) {
  const std::pair<const char*, game::SaveCalls> cases[] = {
      {"the companion fails", {nullptr, failingFsync, nullptr}},
      {"RIRO.SAV fails after the companion", {nullptr, secondFsyncFails, nullptr}},
  };
  for (const auto& [name, calls] : cases) {
    SCOPED_TRACE(name);
    ScratchDir dir;
    writeFile(dir.file("RIRO.SAV"), "old position\r\n");
    writeFile(dir.file("RIRO.RST"), "old companion\n");
    ASSERT_EQ(chmod(dir.file("RIRO.SAV").c_str(), 0666), 0);
    ASSERT_EQ(chmod(dir.file("RIRO.RST").c_str(), 0666), 0);
    // Without write permission on the directory no temporary file can be made, which forces the
    // save to rewrite the files themselves. Their old text must then be put back by writing, not
    // by leaving the originals alone.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    asOrdinaryUser([&, &calls = calls] {  // clang 14 captures no structured binding
      failWithErrno = EIO;
      CallsSwap swap(calls);
      const game::SaveOutcome outcome = game::writeSaveFiles(twoFiles(dir));
      EXPECT_EQ(outcome.err, EIO);
    });
    EXPECT_EQ(readFile(dir.file("RIRO.SAV")), "old position\r\n");
    EXPECT_EQ(readFile(dir.file("RIRO.RST")), "old companion\n");
    chmod(dir.path().c_str(), 0755);
  }
}

// A whole game with a save that fails at a prompt: the reason is shown, the
// Continue button waits, and from the prompt asked again on the game is the
// one that had no save.
TEST(SaveGame, AFailedSaveSaysWhyAndTheGameGoesOnAsWithoutIt) {
  struct Case {
    const char* name;
    game::SaveCalls calls;
    int err;
    bool directoryInTheWay;
    const char* message;
  };
  const Case cases[] = {
      {"disk full",
       {failingWrite, nullptr, nullptr},
       ENOSPC,
       false,
       "Not saved: RIRO.RST: disk full"},
      {"i/o error",
       {nullptr, failingFsync, nullptr},
       EIO,
       false,
       "Not saved: RIRO.RST: input/output error"},
      {"rename",
       {nullptr, nullptr, failingRename},
       EACCES,
       false,
       "Not saved: RIRO.RST: permission denied"},
      {"directory", {}, 0, true, "Not saved: RIRO.SAV is a directory"},
  };
  // Plays one game from start to end against the given backend. The ui services are reset and the
  // state is new, so a run takes nothing over from the one before and two runs can be compared
  // line by line. The host is unset at the end because the backend belongs to the caller.
  auto play = [](platform::Headless& backend, const std::vector<std::string>& script) {
    for (const auto& l : script) backend.addScriptLine(l);
    platform::setHost(&backend);
    ui::resetServices();
    game::GameState gs;
    game::startUp(gs);
    platform::setHost(nullptr);
  };
  // Each run gets the same time and the same keys, so whatever depends on them comes out alike.
  std::vector<std::string> input = {"time 10:20:30.00", "key n", "key c"};
  const char keys[] = {'1', '2', '3', '4', 'g', 'c', 'c'};
  // Each round of seven uses each entry of keys once, and i / 7 shifts the next round by one. The
  // first round picks entries 0, 5, 3, 1, 6, 4, 2, that is 1 c 4 2 c g 3, and the second starts
  // with entry 1.
  for (int i = 0; i < 400; ++i) input.push_back(std::string("key ") + keys[(i * 5 + i / 7) % 7]);
  platform::Headless whole;
  play(whole, input);
  // The second prompt of the play: the wait right after it.
  size_t promptWait = 0, waits = 0, line = 0;
  int plays = 0;
  for (size_t i = 0; i < whole.lines().size(); ++i) {
    const std::string& l = whole.lines()[i];
    if (l.find("\"What card do you want to play? \"") != std::string::npos) ++plays;
    if (l == "wait") {
      // Waits are numbered from 0 and this one is noted before it is counted, so promptWait is the
      // number of waits before it. The check for 0 keeps the first match.
      if (plays == 2 && promptWait == 0) {
        promptWait = waits;
        line = i;
      }
      ++waits;
    }
  }
  // 0 means that no second prompt was found, and the comparison would then rest on nothing.
  ASSERT_GT(promptWait, 0u);
  const std::vector<std::string> rest(whole.lines().begin() + static_cast<long>(line) + 1,
                                      whole.lines().end());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir(true);
    writeFile("RIRO.RST", "old companion\n");
    if (c.directoryInTheWay) {
      ASSERT_EQ(mkdir("RIRO.SAV", 0755), 0);
    } else {
      writeFile("RIRO.SAV", "old position\r\n");
    }
    failWithErrno = c.err;
    CallsSwap swap(c.calls);
    // The time line answers no wait, so wait n reads input[n + 1]. With promptWait at 10, this
    // copies the time and the ten keys for waits 0 to 9. The s then answers wait 10, the c answers
    // the Continue button at wait 11, and the prompt asked again at wait 12 gets input[11], the
    // key it had in the whole game.
    std::vector<std::string> script(input.begin(),
                                    input.begin() + static_cast<long>(promptWait) + 1);
    script.insert(script.end(), {"key s", "key c"});
    script.insert(script.end(), input.begin() + static_cast<long>(promptWait) + 1, input.end());
    platform::Headless saved;
    play(saved, script);
    const auto& lines = saved.lines();
    // The prompt, the reason, the Continue button, the prompt again.
    size_t w = 0, at = 0;
    // Finds the wait of the repeated prompt, two after the one that took the s. w goes up only on
    // lines that are a wait, because the right side of the && is not evaluated for others.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == "wait" && w++ == promptWait + 2) at = i;
    ASSERT_GT(at, 0u);
    const std::string shown = std::string("text 27 1 2 \"") + c.message + "\"";
    EXPECT_NE(std::find(lines.begin(), lines.end(), shown), lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(text 27 1 2 "Game position saved.")"), 0);
    // The rest of the game must match the game without a save line by line, so a card, score or
    // turn changed by the failed save would show in what is drawn later.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(at) + 1, lines.end()),
              rest);
    EXPECT_EQ(readFile("RIRO.RST"), "old companion\n");
    if (!c.directoryInTheWay) {
      EXPECT_EQ(readFile("RIRO.SAV"), "old position\r\n");
    }
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"RIRO.RST", "RIRO.SAV"}));
  }
}

// ---- Quit ---------------------------------------------------------------------

TEST(QuitGame, SaysGoodbyeForThreeSecondsAndEnds) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  // Puts colour on the screen so that its clearing can be seen in a pixel afterwards.
  ui::fillBox(0, 0, 100, 100, 4);
  game::GameState gs;
  s.backend.addScriptLine("key q");
  // Empties the recorded output only; the key queued just before is still there for the poll.
  s.backend.clearLines();
  game::installCommands(gs);
  // Quit ends the program by an exception thrown through pollCommand.
  EXPECT_THROW(ui::pollCommand(), ui::ProgramEnd);
  const std::vector<std::string> expected = {
      "wait", R"(text 13 1 2 "Thanks for playing with me..")", "delay 3"};
  EXPECT_EQ(s.backend.lines(), expected);
  // The clearing leaves no line in the expected list, so the pixel is what shows it: 50, 50 lay
  // inside the box of colour 4.
  EXPECT_EQ(ui::pixel(50, 50), 0);
  EXPECT_TRUE(entries(dir.path()).empty());  // nothing saved
}

}  // namespace
