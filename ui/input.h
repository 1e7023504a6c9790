// Keyboard and mouse commands.
#pragma once

#include <functional>
#include <string>

namespace ui {

// What the game does for the commands the poll serves itself. An empty
// handler serves nothing: the poll just returns the command.
struct CommandHandlers {
  std::function<void()> hint;  // H
  std::function<void()> quit;  // Q
  std::function<void()> save;  // S
  std::function<void()> restore;  // R
};
// The game installs its handlers once at start-up; resetServices removes them.
void setCommandHandlers(CommandHandlers handlers);

// Runs once at start-up: mouse set-up, or the keyboard-only notice.
void setUpInput();
// Waits for a card digit, GO or a command and returns it ("1" to "6", "G",
// "H", "Q", "S" or "R"); H, Q and S are served by the handlers first.
std::string pollCommand();
// Moves the pointer to a spot outside every hit area, so that a button still
// held after a hint or a save selects nothing.
void parkPointer();
// Waits for any key or a click; key receives the key ("" for a click).
void waitForContinue(std::string& key);

}  // namespace ui
