// The headless backend: the same frame in memory, a virtual clock that moves
// only when the game waits (or a script says so), and scripted input. Every
// print, delay, tone and wait is written as one transcript line.
#pragma once

#include <deque>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_script.h"
#include "platform/platform.h"

namespace platform {

// A malformed script line, with its number.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
  int line;
};

class Headless : public Backend {
 public:
  // Transcript lines are written to out as they happen when it is given; a
  // failed write stops the run (HostStop 2, see failure()). Without out they
  // are kept in lines() instead.
  explicit Headless(std::ostream* out = nullptr);

  // Script commands, one per line (the list is in headless_script.h). Each
  // line is checked as it is added, numbered from 1 across all the lines
  // added so far; a malformed one throws ScriptError and adds nothing.
  void addScript(std::string_view text);
  void addScriptLine(std::string_view line);
  // A script already checked as a whole, in place of the lines added so far.
  void setScript(Script script);

  // Why the backend stopped the game with HostStop 2: the script line that
  // failed (0 when none did, as for a failed transcript write) and the
  // reason. Empty reason when it did not.
  struct Failure {
    int line = 0;
    std::string reason;
  };
  const Failure& failure() const { return failure_; }
  // The line of the first script event the game has not taken yet, 0 when
  // it took them all: after the game has ended, lines that never ran.
  int unusedLine() const { return script_.empty() ? 0 : script_.front().line; }

  // Direct control for tests.
  void pressKey(const std::string& key);  // into the buffer at once
  void setMouse(bool present) { hasMouse_ = present; }
  void setTime(long hundredths);
  const std::vector<std::string>& lines() const { return lines_; }
  void clearLines() { lines_.clear(); }
  std::string title() const { return title_; }
  int pointerShown() const { return pointerShown_; }
  int pointerX() const { return pointerX_; }
  int pointerY() const { return pointerY_; }

  bool openScreen() override;
  void textMessage(const std::string& message) override;
  std::string readKey() override;
  bool mousePresent() override { return hasMouse_; }
  MouseReading mouseState() override;
  int mousePresses(int& x, int& y) override;
  void showPointer(bool visible) override;
  void movePointer(int x, int y) override;
  void setPointerRange(bool, int, int) override {}
  void tone(int hz, double ticks) override;
  long timeOfDayHundredths() override;
  void delay(double seconds) override;
  void idle() override;
  void trace(const std::string& line) override;
  void setTitle(const std::string& title) override;
  void ending(int status) override;

 private:
  void emit(const std::string& line);
  [[noreturn]] void fail(int line, const std::string& reason);
  bool runScriptUntilInput();  // false when the script is used up
  void advance(double seconds);

  std::ostream* out_;
  std::vector<std::string> lines_;
  std::deque<ScriptEvent> script_;
  size_t keysTaken_ = 0;  // characters of the front "keys" event delivered
  int linesAdded_ = 0;
  Failure failure_;
  std::deque<std::string> keys_;
  bool hasMouse_ = true;
  // The clock: microseconds since midnight, always within one day.
  long long micros_ = 12LL * 3600 * 1000000;  // noon unless a script says
  bool buttonDown_ = false;
  bool releaseAfterRead_ = false;  // a click: let go once the game saw it
  int mouseX_ = 0, mouseY_ = 0;
  int presses_ = 0, pressX_ = 0, pressY_ = 0;
  int pointerShown_ = 0, pointerX_ = 0, pointerY_ = 0;
  std::string title_;
};

// Writes the frame as an 8-bit palette PNG: pixel values are the attributes,
// the PNG palette the frame's palette. False when the file cannot be written.
bool writePng(const Frame& frame, const std::string& path);

}  // namespace platform
