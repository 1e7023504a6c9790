// Keyboard and mouse commands: the start-up set-up of the input devices, the
// command poll, the wait for any key or click, and the left button read as
// clicks: a press chooses once.
#include "ui/input.h"

#include <string>
#include <utility>

#include "ui/keys.h"
#include "ui/narration.h"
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
    {"2", 83, 155, 250, 360},  {"3", 161, 233, 250, 360}, {"4", 239, 311, 250, 360},
    {"5", 317, 389, 250, 360}, {"6", 395, 467, 250, 360},
};

const char* commandAt(int x, int y) {
  for (const HitArea& area : kHitAreas) {
    if (x >= area.xFrom && x <= area.xTo && y >= area.yFrom && y <= area.yTo) {
      return area.command;
    }
  }
  return nullptr;
}

// Left-button presses since the previous count, and where the last one was.
int countPresses(int& x, int& y) {
  int function = kReadPresses, buttons = 0;
  x = 0;
  y = 0;
  mouseCall(function, buttons, x, y);
  return buttons;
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
  // A key typed before the poll began is not a command, nor is a click made
  // and let go before it; a press still held that has chosen nothing yet may
  // choose.
  readKey();
  int pressX, pressY;
  if (countPresses(pressX, pressY) > 0) services().pressSpent = false;

  std::string command;
  narration::offer("HSRQ");
  for (;;) {
    mouseRequest(kShowPointer);
    int x, y;
    if (lookForPress(x, y)) {
      if (const char* hit = commandAt(x, y)) {
        spendPress();
        command = hit;
        break;
      }
    }
    const std::string key = upperCase(readKey());
    if (key == kEsc) escapeEnds();
    if (isCommandKey(key)) {
      command = key;
      break;
    }
    if (key == "M" && services().commands.sound) services().commands.sound();
    idleForInput();
  }
  narration::offerEnds();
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

void ignoreHeldPress() { spendPress(); }

void waitForContinue(std::string& key) {
  key = readKey();  // a key waiting from before is thrown away
  // Neither a click made before this wait nor a press still held from before
  // ends it.
  startButtonWait();
  // Any key or a click anywhere goes on; C is the one named.
  narration::offer("C");
  for (;;) {
    int x, y;
    if (lookForPress(x, y)) {
      spendPress();
      key.clear();  // a click ended the wait
      break;
    }
    key = readKey();
    if (!key.empty()) break;
    idleForInput();
  }
  narration::offerEnds();
  if (key == kEsc) escapeEnds();
}

void startButtonWait() {
  int x, y;
  countPresses(x, y);            // clicks made before the button appeared
  services().pressSpent = true;  // and the press held now, if there is one
}

bool lookForPress(int& x, int& y) {
  bool& spent = services().pressSpent;
  int function = kReadMouseState, buttons = 0;
  x = 0;
  y = 0;
  mouseCall(function, buttons, x, y);
  // The count after the state: a press the state shows is counted in this
  // same look, never again in the next one. A click that came and went
  // since the last look shows in the count only.
  int pressX, pressY;
  const int presses = countPresses(pressX, pressY);
  if (presses > 0) spent = false;  // a new press since the last look
  if ((buttons & 1) == 0) {
    spent = false;  // let go
    if (presses == 0) return false;
    x = pressX;
    y = pressY;
    return true;
  }
  return !spent;
}

void spendPress() { services().pressSpent = true; }

}  // namespace ui
