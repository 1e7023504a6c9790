// Saving the game position to RIRO.SAV, and quitting.
#include "game/save_quit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "ui/control.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "game/save_file.h"
#include "ui/screen.h"

namespace game {

namespace {

// Three characters, right-aligned: 5 is "  5", 99 " 99", 121 "121".
void appendField(std::string& out, int value) {
  char field[8];
  std::snprintf(field, sizeof field, "%3d", value);
  out += field;
}

template <size_t N>
void appendLine(std::string& out, const int (&values)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) out += ',';
    appendField(out, values[i]);
  }
  out += "\r\n";
}

void appendDeckLine(std::string& out, const std::array<i16, 53>& table, int first) {
  int values[13];
  for (int i = 0; i < 13; ++i) values[i] = table[first + i];
  appendLine(out, values);
}

}  // namespace

std::string saveFileText(const GameState& gs) {
  std::string out;
  const int line1[] = {gs.cardIndex, gs.computerCrib, gs.meldCount,
                       gs.playedCount, gs.computerSaidGo, gs.playerSaidGo};
  const int line2[] = {gs.playerScore, gs.computerScore,
                       gs.playerRearPeg, gs.computerRearPeg, gs.computerTurn, gs.gamesStarted};
  appendLine(out, line1);
  appendLine(out, line2);
  appendDeckLine(out, gs.cardNumber, 1);
  appendDeckLine(out, gs.cardNumber, 14);
  appendDeckLine(out, gs.cardSuit, 1);
  appendDeckLine(out, gs.cardRank, 1);
  appendDeckLine(out, gs.cardValue, 1);
  return out;
}

int saveErrorNumber(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
      return 61;
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    case EIO:
      return 57;
    default:
      return 75;
  }
}

namespace {

ssize_t systemWrite(int fd, const void* data, size_t size) { return ::write(fd, data, size); }

SaveWriter currentWriter = systemWrite;

// Writes all of text to fd; errno is left set on failure.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = currentWriter(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;  // a write that makes no progress: the medium is full
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SaveWriter setSaveWriter(SaveWriter writer) {
  SaveWriter previous = currentWriter;
  currentWriter = writer ? writer : systemWrite;
  return previous;
}

void writeSaveFile(const std::string& path, const std::string& text) {
  // The position goes to a fresh file beside the target, which then replaces
  // the target in one step: a failed save leaves the previous file as it was,
  // and a link planted at the target's name is replaced, never followed.
  std::string tempPath = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(tempPath.data());
  if (fd < 0) throw ui::GameError{saveErrorNumber(errno)};

  auto fail = [&](int err, bool open) {
    if (open) ::close(fd);
    ::unlink(tempPath.c_str());
    throw ui::GameError{saveErrorNumber(err)};
  };

  // mkstemp creates the file readable by its owner only; a save file is an
  // ordinary document.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  if (!writeAll(fd, text)) fail(errno, true);
  if (::fsync(fd) != 0) fail(errno, true);
  if (::close(fd) != 0) fail(errno, false);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) fail(errno, false);
}

void saveGame(GameState& gs) {
  ui::drawCommandButtons(0, 0);
  ui::clearMessageLine();
  ui::setTextColour(2);
  ui::locateText(27, 1);
  ui::printText("Game position saved.");  // shown before the file is written

  writeSaveFile("RIRO.SAV", saveFileText(gs));
  ui::fileSaved("RIRO.SAV");

  ui::continueButton();
  ui::parkPointer();
  ui::drawCommandButtons(2, 7);
}

void quitGame() {
  ui::clearScreen();
  ui::setTextColour(2);
  ui::locateText(13, 1);
  ui::printText("Thanks for playing with me..", ui::Ending::LineEnd);
  ui::delaySeconds(3.0f);
  ui::endProgram();
}

}  // namespace game
