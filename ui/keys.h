// What every input wait does with a key: upper-case it, and end the game on Esc.
#pragma once

#include <string>

#include "ui/screen.h"

namespace ui {

constexpr char kEsc[] = "\x1b";

// Only the letters a to z change; everything else (digits, two-character
// keys) stays as read.
inline std::string upperCase(std::string key) {
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

// Esc in any wait clears the screen and ends the program at once.
[[noreturn]] inline void escapeEnds() {
  clearScreen();
  endProgram();
}

}  // namespace ui
