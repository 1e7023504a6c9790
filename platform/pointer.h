// What a backend with a real pointer keeps of it: the ranges the game set,
// the left-button presses not yet counted, and a press already let go when
// the state is next read (a quick click or a tap), which still reads as
// down once, where it was pressed, unless it is old news.
#pragma once

#include "platform/platform.h"

namespace platform {

class PointerState {
 public:
  void setRange(bool horizontal, int least, int greatest);
  void clamp(int& x, int& y) const;
  // A press of these buttons (bit 0 left, bit 1 right) at (x, y) at time now
  // (milliseconds on a monotonic clock).
  void press(int buttons, int x, int y, double now);
  // The live reading, clamped, with a latched press shown once.
  MouseReading read(MouseReading live, double now);
  // Left-button presses since the previous call and where the last one was.
  int takePresses(int& x, int& y);

 private:
  static constexpr double kLatchLife = 250.0;  // milliseconds
  int presses_ = 0, pressX_ = 0, pressY_ = 0;
  int latched_ = 0, latchX_ = 0, latchY_ = 0;
  double latchTime_ = 0;
  int leastX_ = 0, greatestX_ = kWidth - 1;
  int leastY_ = 0, greatestY_ = kHeight - 1;
};

}  // namespace platform
