/*
 * Holds pointer positions within the set range and remembers presses between the game's looks.
 * press counts left presses and latches the buttons, read uses up the latch, and takePresses
 * empties the count and drops the left latch, so one click is not reported both ways.
 */
#include "platform/pointer.h"

#include <algorithm>
#include <utility>

namespace platform {

void PointerState::setRange(bool horizontal, int least, int greatest) {
  if (least > greatest) std::swap(least, greatest);
  if (horizontal) {
    leastX_ = least;
    greatestX_ = greatest;
  } else {
    leastY_ = least;
    greatestY_ = greatest;
  }
}

void PointerState::clamp(int& x, int& y) const {
  // The screen edges bound the range too: with 0 to 1000 set, x still stops at 639.
  x = std::clamp(x, std::max(0, leastX_), std::min(kWidth - 1, greatestX_));
  y = std::clamp(y, std::max(0, leastY_), std::min(kHeight - 1, greatestY_));
}

void PointerState::press(int buttons, int x, int y, double now) {
  buttons &= 3;
  if (buttons == 0) return;
  clamp(x, y);
  if (buttons & 1) {
    ++presses_;
    pressX_ = x;
    pressY_ = y;
  }
  latched_ |= buttons;
  latchX_ = x;
  latchY_ = y;
  latchTime_ = now;
}

MouseReading PointerState::read(MouseReading live, double now) {
  clamp(live.x, live.y);
  // A click made during a pause must not select anything afterwards.
  if ((latched_ & ~live.buttons) != 0 && now - latchTime_ <= kLatchLife) {
    live.buttons |= latched_;
    live.x = latchX_;
    live.y = latchY_;
  }
  // Cleared even when too old or still held, so a latch never outlasts one read.
  latched_ = 0;
  return live;
}

int PointerState::takePresses(int& x, int& y) {
  const int count = presses_;
  presses_ = 0;
  latched_ &= ~1;  // counted here, so not a button held down any more
  x = pressX_;
  y = pressY_;
  return count;
}

}  // namespace platform
