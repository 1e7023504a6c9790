// The headless driver's script language, parsed apart from the backend that
// plays it. A script is checked line by line before anything runs, so that a
// mistake is reported with its line number before the game starts.
//
// Script lines (one command each; blank lines and lines whose first
// non-blank character is '#' are skipped):
//   time HH:MM:SS[.ff]  set the virtual time of day (hours 0-23, minutes and
//                       seconds 0-59, ff two digits of hundredths)
//   advance S           move the clock on by S seconds (a finite number, 0 or
//                       more; decimals and exponents allowed)
//   nomouse             run with no mouse driver (wherever it stands)
//   key K               one key: a printable character, or esc, enter,
//                       backspace, space, up, down, left, right, f1 .. f10
//   keys TEXT           each character of TEXT in turn (everything after the
//                       blank behind "keys", printable characters and blanks)
//   click X Y           press the left button at (X, Y), 0 <= X < 640 and
//                       0 <= Y < 480; it lets go once the game has read it
//   press X Y           hold the left button down at (X, Y)
//   release             let go of it
//   typeahead K         K (as for key) is typed ahead: it lands in the key
//                       buffer right behind the next key or click
//   snap FILE.png       write the screen as it stands at this wait
// Nothing may follow a command's arguments.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ScriptEvent {
  enum class Kind : uint8_t { Time, Advance, Key, Keys, TypeAhead, Click, Press, Release, Snap };
  Kind kind = Kind::Release;
  int line = 0;         // the script line it came from, counted from 1
  int x = 0, y = 0;     // Click, Press
  long hundredths = 0;  // Time: since midnight, 0 to 8639999
  double seconds = 0;   // Advance: finite, not negative
  std::string text;     // Key, TypeAhead: the key as read; Keys: the
                        // characters; Snap: the file name
};

struct Script {
  std::deque<ScriptEvent> events;
  bool noMouse = false;
};

// Parses one line (without its line end; a trailing carriage return is
// allowed) numbered lineNumber and appends what it asks for to script.
// Returns the reason when the line is malformed; script is then unchanged.
std::optional<std::string> parseScriptLine(std::string_view line, int lineNumber, Script& script);

// Text from a script quoted for a message: control and non-ASCII bytes
// written as \xNN, and cut after at most longest characters of that, with
// "..." when something was left off.
std::string excerpt(std::string_view text, size_t longest = 40);

}  // namespace platform
