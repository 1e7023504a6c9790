// Keyboard and mouse commands: the start-up set-up of the input devices, the
// command poll and the wait for any key or click.
#include "ui/input.h"

#include <string>
#include <utility>

#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/services.h"

namespace ui {

namespace {

// The areas the left button selects while the poll waits, tested in this
// order, edges included.
struct HitArea {
  const char* command;
  int xFrom, xTo, yFrom, yTo;
};

constexpr HitArea kHitAreas[] = {
    {"G", 326, 359, 364, 385},  // the GO button of the play
    {"H", 27, 77, 445, 466},    // Hint
    {"Q", 142, 197, 445, 466},  // Quit
    {"S", 262, 317, 445, 466},  // Save
    {"R", 382, 437, 445, 466},  // nothing is drawn here
    {"1", 5, 77, 250, 360},     // the player's cards, 73 wide at a pitch of 78
    {"2", 83, 155, 250, 360},
    {"3", 161, 233, 250, 360},
    {"4", 239, 311, 250, 360},
    {"5", 317, 389, 250, 360},
    {"6", 395, 467, 250, 360},
};

const char* commandAt(int x, int y) {
  for (const HitArea& area : kHitAreas) {
    if (x >= area.xFrom && x <= area.xTo && y >= area.yFrom && y <= area.yTo) {
      return area.command;
    }
  }
  return nullptr;
}

bool isCommandKey(const std::string& key) {
  if (key.size() != 1) return false;
  const char c = key[0];
  return (c >= '1' && c <= '6') || c == 'G' || c == 'H' || c == 'Q' || c == 'S' || c == 'R';
}

void showKeyboardNotice() {
  clearScreen();
  setTextColour(2);
  locateText(1, 1);
  printText("Mouse not detected or software driver not available.", Ending::LineEnd);
  printText("        Program will use keyboard input only.", Ending::LineEnd);
  printText("", Ending::LineEnd);
  printText("To select a card during play, use the numbers 1 through 6.", Ending::LineEnd);
  printText("To select GO during play, press the letter ");
  printText("\"G\".", Ending::LineEnd);
  printText("", Ending::LineEnd);
  printText("To abort game, press the Esc key any time keyboard input is required.",
            Ending::LineEnd);
  locateText(27, 1);
  setTextColour(14);
  tabToColumn(16);
  printText("Press any key to continue.");
  setTextColour(2);
  std::string key;
  waitForContinue(key);
  clearScreen();
}

}  // namespace

void setUpInput() {
  // Switching a mouse driver on by a shell command is a no-op on this
  // platform (see runShellCommand); the outcome is never examined anyway.
  runShellCommand("MOUSE ON >NUL:");
  clearScreen();

  int function = kMouseReset, buttons = 0, x = 0, y = 0;
  mouseCall(function, buttons, x, y);
  if (function != 0) {
    // Keep the pointer on the card table: off the board strip and the
    // bottom 14 pixel rows.
    mouseRequest(kHorizontalRange, 0, 479);
    mouseRequest(kVerticalRange, 0, 465);
  } else {
    showKeyboardNotice();
  }
}

void setCommandHandlers(CommandHandlers handlers) { services().commands = std::move(handlers); }

std::string pollCommand() {
  // A key typed before the poll began is not a command.
  readKey();

  std::string command;
  for (;;) {
    mouseRequest(kShowPointer);
    int function = kReadMouseState, buttons = 0, x = 0, y = 0;
    mouseCall(function, buttons, x, y);
    if ((buttons & 1) == 0) {
      const std::string key = upperCase(readKey());
      if (key == kEsc) escapeEnds();
      if (isCommandKey(key)) {
        command = key;
        break;
      }
    } else if (const char* hit = commandAt(x, y)) {
      // Read as a state: a button held over an area repeats the command.
      command = hit;
      break;
    }
    idleForInput();
  }
  mouseRequest(kHidePointer);

  const CommandHandlers& serve = services().commands;
  if (command == "H" && serve.hint) {
    serve.hint();
  } else if (command == "Q" && serve.quit) {
    serve.quit();
  } else if (command == "S" && serve.save) {
    serve.save();
  } else if (command == "R" && serve.restore) {
    serve.restore();
  }
  return command;  // the served command goes back to the prompt
}

void parkPointer() { mouseRequest(kMovePointer, 237, 399); }

void waitForContinue(std::string& key) {
  key = readKey();  // a key waiting from before is thrown away

  // The driver counts presses since its previous count request: the first
  // answer covers clicks made before this wait, which must not end it.
  int function = kReadPresses, buttons = 0, x = 0, y = 0;
  mouseCall(function, buttons, x, y);
  const int base = buttons;
  int total = base;

  for (;;) {
    function = kReadPresses;
    buttons = 0;
    mouseCall(function, buttons, x, y);
    total += buttons;
    if (total > base) {
      key.clear();  // a click ended the wait
      return;
    }
    key = readKey();
    if (!key.empty()) break;
    idleForInput();
  }
  if (key == kEsc) escapeEnds();
}

}  // namespace ui
