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

#include "ui/control.h"
#include "state/game_state.h"
#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "game/save_file.h"
#include "game/save_quit.h"
#include "game/startup.h"
#include "ui/screen.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end; optionally the current directory meanwhile.
class ScratchDir {
 public:
  explicit ScratchDir(bool enter = false) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/riro-test-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    if (enter) {
      char cwd[4096];
      if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
      if (chdir(path_.c_str()) != 0) ADD_FAILURE() << "chdir failed";
    }
  }
  ~ScratchDir() {
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
    chmod(path_.c_str(), 0700);
    std::system(("rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  std::string previous_;
};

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
  const int saved[14] = {0, 1, 3, 27, 52, 14, 20, 40, 33, 30, 45, 8, 26, 11};
  for (int p = 1; p <= 13; ++p) {
    gs.cardNumber[p] = static_cast<game::i16>(numbers[p]);
    gs.cardNumber[13 + p] = static_cast<game::i16>(saved[p]);
    gs.cardSuit[p] = static_cast<game::i16>((p - 1) % 4 + 1);
    gs.cardRank[p] = static_cast<game::i16>(p);
    gs.cardValue[p] = static_cast<game::i16>(p < 10 ? p : 10);
  }
  return gs;
}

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
  while (std::getline(in, line, '\n')) {
    ASSERT_EQ(line.back(), '\r');
    line.pop_back();
    EXPECT_NE(line.back(), ',');
    lengths.push_back(line.size());
  }
  EXPECT_EQ(lengths, (std::vector<size_t>{23, 23, 51, 51, 51, 51, 51}));
}

TEST(SaveFileText, FirstGameAtTheStartOfTheDiscards) {
  game::GameState gs;
  gs.gamesStarted = 1;
  gs.playerRearPeg = gs.computerRearPeg = 123;
  const std::string text = game::saveFileText(gs);
  EXPECT_EQ(text.substr(0, 50),
            "  0,  0,  0,  0,  0,  0\r\n"
            "  0,  0,123,123,  0,  1\r\n");
}

// ---- the Save command ---------------------------------------------------------

TEST(SaveGame, ShowsTheMessageWritesTheFileAndRestoresTheButtons) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
  const game::GameState before = gs;
  ui::drawCommandButtons(2, 7);
  s.backend.clearLines();
  s.backend.addScriptLine("key c");  // the Continue button

  game::saveGame(gs);

  EXPECT_EQ(readFile("RIRO.SAV"), kKnownFile);
  const auto& lines = s.backend.lines();
  const auto message = std::find(lines.begin(), lines.end(), R"(text 27 1 2 "Game position saved.")");
  const auto wait = std::find(lines.begin(), lines.end(), "wait");
  ASSERT_NE(message, lines.end());
  EXPECT_LT(message, wait);  // shown before the Continue button waits
  // The command buttons were erased for the Continue button and stand again.
  EXPECT_NE(std::find(lines.begin(), lines.end(), R"(text 29 5 0 "H")"), lines.end());
  EXPECT_EQ(lines.back(), R"(text 29 36 2 "ave")");
  EXPECT_EQ(ui::pixel(22, 455), 2);
  EXPECT_EQ(s.backend.pointerX(), 0);  // never moved by the game
  EXPECT_EQ(s.backend.pointerY(), 0);
  EXPECT_EQ(game::saveFileText(gs), game::saveFileText(before));  // nothing of the game changed
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"RIRO.SAV"});
}

TEST(SaveGame, TheSaveCommandOfThePollSavesAndHandsSBack) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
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
  EXPECT_EQ(text.substr(25, 4), "  9,");
  EXPECT_EQ(text.substr(50, 4), " 99,");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"RIRO.SAV"});
}

TEST(SaveGame, APlantedLinkIsReplacedNotWrittenThrough) {
  ScratchDir dir;
  const std::string victim = dir.file("victim.txt");
  writeFile(victim, "keep me");
  ASSERT_EQ(symlink(victim.c_str(), dir.file("RIRO.SAV").c_str()), 0);

  game::writeSaveFile(dir.file("RIRO.SAV"), kKnownFile);

  EXPECT_EQ(readFile(victim), "keep me");
  struct stat st {};
  ASSERT_EQ(lstat(dir.file("RIRO.SAV").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(readFile(dir.file("RIRO.SAV")), kKnownFile);
}

// ---- failures ---------------------------------------------------------------

int failWithErrno = 0;
ssize_t failingWrite(int, const void*, size_t) {
  errno = failWithErrno;
  return -1;
}
// Writes a few bytes, then makes no progress, as on a disk that fills up.
ssize_t fillingWrite(int fd, const void* data, size_t size) {
  static int calls = 0;
  if (calls++ % 2 == 0) return ::write(fd, data, std::min<size_t>(size, 10));
  return 0;
}

struct WriterSwap {
  explicit WriterSwap(game::SaveWriter w) : previous(game::setSaveWriter(w)) {}
  ~WriterSwap() { game::setSaveWriter(previous); }
  game::SaveWriter previous;
};

TEST(WriteSaveFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  struct Case {
    const char* name;
    game::SaveWriter writer;
    int err;
    int number;
  };
  const Case cases[] = {
      {"disk full", failingWrite, ENOSPC, 61},
      {"quota", failingWrite, EDQUOT, 61},
      {"i/o error", failingWrite, EIO, 57},
      {"other", failingWrite, EINVAL, 75},
      {"filling up", fillingWrite, 0, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string target = dir.file("RIRO.SAV");
    writeFile(target, "old position\r\n");
    failWithErrno = c.err;
    WriterSwap swap(c.writer);
    try {
      game::writeSaveFile(target, kKnownFile);
      ADD_FAILURE() << "no error";
    } catch (const ui::GameError& e) {
      EXPECT_EQ(e.number, c.number);
    }
    EXPECT_EQ(readFile(target), "old position\r\n");
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"RIRO.SAV"});
  }
}

TEST(WriteSaveFile, ErrorNumbersOfTheHost) {
  const std::pair<int, int> cases[] = {
      {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70},
      {EIO, 57},    {ENOENT, 75}, {ENOTDIR, 75}, {EISDIR, 75}, {ENAMETOOLONG, 75},
  };
  for (const auto& [err, number] : cases) EXPECT_EQ(game::saveErrorNumber(err), number) << err;
}

TEST(WriteSaveFile, ADirectoryThatIsAFileIsAnAccessError) {
  ScratchDir dir;
  writeFile(dir.file("notadir"), "x");
  try {
    game::writeSaveFile(dir.file("notadir") + "/RIRO.SAV", kKnownFile);
    ADD_FAILURE() << "no error";
  } catch (const ui::GameError& e) {
    EXPECT_EQ(e.number, 75);
  }
  EXPECT_EQ(readFile(dir.file("notadir")), "x");
}

TEST(WriteSaveFile, AReadOnlyDirectoryIsPermissionDenied) {
  ScratchDir dir;
  const std::string target = dir.file("RIRO.SAV");
  writeFile(target, "old position\r\n");
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);

  // Permissions do not bind the superuser: then the save runs in a child
  // that has given up its privileges.
  const bool root = geteuid() == 0;
  const pid_t child = root ? fork() : 0;
  ASSERT_GE(child, 0);
  if (child == 0) {
    int number = 0;
    if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    try {
      game::writeSaveFile(target, kKnownFile);
    } catch (const ui::GameError& e) {
      number = e.number;
    }
    if (root) _exit(number);
    EXPECT_EQ(number, 70);
  } else {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 70);
  }
  EXPECT_EQ(readFile(target), "old position\r\n");
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"RIRO.SAV"});
}

TEST(SaveGame, AFailedSaveShowsItsMessageAndRaisesTheError) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  game::GameState gs = knownPosition();
  failWithErrno = ENOSPC;
  WriterSwap swap(failingWrite);
  try {
    game::saveGame(gs);
    ADD_FAILURE() << "no error";
  } catch (const ui::GameError& e) {
    EXPECT_EQ(e.number, 61);
  }
  EXPECT_EQ(s.backend.lines().back(), R"(text 27 1 2 "Game position saved.")");
  EXPECT_TRUE(entries(dir.path()).empty());
}

// ---- Quit ---------------------------------------------------------------------

TEST(QuitGame, SaysGoodbyeForThreeSecondsAndEnds) {
  ScratchDir dir(true);
  tools::HeadlessSession s;
  ui::fillBox(0, 0, 100, 100, 4);
  game::GameState gs;
  s.backend.addScriptLine("key q");
  s.backend.clearLines();
  game::installCommands(gs);
  EXPECT_THROW(ui::pollCommand(), ui::ProgramEnd);
  const std::vector<std::string> expected = {
      "wait", R"(text 13 1 2 "Thanks for playing with me..")", "delay 3"};
  EXPECT_EQ(s.backend.lines(), expected);
  EXPECT_EQ(ui::pixel(50, 50), 0);
  EXPECT_TRUE(entries(dir.path()).empty());  // nothing saved
}

}  // namespace
