// Keyboard and mouse commands.
#pragma once

#include <functional>
#include <string>

namespace ui {

// What the game does for the commands the poll serves itself. An empty
// handler serves nothing: the poll just returns the command.
struct CommandHandlers {
  std::function<void()> hint;     // H
  std::function<void()> quit;     // Q
  std::function<void()> save;     // S
  std::function<void()> restore;  // R
  // M switches the sound; the poll goes on waiting. Without a handler M is
  // no command at all.
  std::function<void()> sound;
};
// The game installs its handlers once at start-up; resetServices removes them.
void setCommandHandlers(CommandHandlers handlers);

// Runs once at start-up: mouse set-up, or the keyboard-only notice.
void setUpInput();
// Waits for a card digit, GO or a command and returns it ("1" to "6", "G",
// "H", "Q", "S" or "R"); H, Q, S and R are served by the handlers first.
std::string pollCommand();
// The left button, if still held (after a hint, a save or a restore),
// selects nothing until it has been let go. The pointer is never moved.
void ignoreHeldPress();
// Waits for any key or a click; key receives the key ("" for a click).
void waitForContinue(std::string& key);

// ---- the left button read as clicks ------------------------------------------
// A press chooses once. Every wait looks at the button with lookForPress; when
// the press it reports chooses something, the wait calls spendPress, and that
// press chooses nothing more until the button has been let go. A press that
// has not chosen anything yet may still choose while it is held (moved onto a
// card, say).

// A button has just appeared: only a press that begins from now on counts,
// not one held now nor a click made before.
void startButtonWait();
// One look at the left button: true when a press that has not chosen yet is
// down (x, y: where the pointer is now) or was made and let go since the last
// look (x, y: where it was made).
bool lookForPress(int& x, int& y);
// The press just reported has chosen something.
void spendPress();

}  // namespace ui
