// The headless backend: the same frame in memory, a virtual clock that moves
// only when the game waits (or a script says so), and scripted input. Every
// print, delay, tone and wait is written as one transcript line.
#pragma once

#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class Headless : public Backend {
 public:
  // Transcript lines go to out when given, and are always kept in lines().
  explicit Headless(std::ostream* out = nullptr);

  // Script commands, one per line (see tools/headless_main.cpp for the list).
  void addScript(const std::string& text);
  void addScriptLine(const std::string& line);

  // Direct control for tests.
  void pressKey(const std::string& key);  // into the buffer at once
  void setMouse(bool present) { hasMouse_ = present; }
  void setTime(long hundredths) { micros_ = hundredths * 10000LL; }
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
  bool runScriptUntilInput();  // false when the script is used up
  void advance(double seconds);

  std::ostream* out_;
  std::vector<std::string> lines_;
  std::deque<std::string> script_;
  std::deque<std::string> keys_;
  bool hasMouse_ = true;
  long long micros_ = 12LL * 3600 * 1000000;  // noon unless a script says
  bool buttonDown_ = false;
  bool releaseAfterRead_ = false;  // a click: let go once the game saw it
  bool releasePending_ = false;
  int mouseX_ = 0, mouseY_ = 0;
  int presses_ = 0, pressX_ = 0, pressY_ = 0;
  int pointerShown_ = 0, pointerX_ = 0, pointerY_ = 0;
  bool waiting_ = false;
  std::string pendingSnap_;
  std::string title_;
};

// Writes the frame as an 8-bit palette PNG: pixel values are the attributes,
// the PNG palette the frame's palette. False when the file cannot be written.
bool writePng(const Frame& frame, const std::string& path);

}  // namespace platform
