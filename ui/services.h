// The state of the emulated machine behind the ui services, in one place:
// the text cursor and colour, the pen, the random-number generator, the
// mouse ranges, whether the press held down is spent, the starburst colour
// and the command handlers the game installs. resetServices() puts all of
// it back as at start-up. Only ui/ includes this header.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/input.h"
#include "ui/screen.h"

namespace ui {

struct Services {
  int row = 1;
  int column = 1;
  int textColour = 15;
  Pen pen;
  uint32_t random = kRandomStart;
  int rangeX0 = 0, rangeX1 = platform::kWidth - 1;
  int rangeY0 = 0, rangeY1 = platform::kHeight - 1;
  // The starburst colour runs on from one game's end to the next.
  int burstColour = 0;
  // The left button's press that is down has chosen something already, or
  // began before the button now waiting appeared: it chooses nothing more.
  bool pressSpent = false;
  CommandHandlers commands;
  void (*takeBack)() = nullptr;  // U, with take-backs on (setTakeBackCommand)
  // The window's name, ahead of the scores in its title.
  std::string windowName = "Cribbage";
  // The pace (every pause is this share of its length) and the sound.
  float pace = 1.0f;
  bool sound = true;
  // What a page beside the screen shows of the table, and who is told.
  TableStatus table;
  std::function<void(const TableStatus&)> tableListener;
};

Services& services();

}  // namespace ui
