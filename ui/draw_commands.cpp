// The drawing-command interpreter: strings of one-letter commands that move
// the pen over the screen, drawing as they go ("C2 D16 R80", "BM -44,+1",
// "NU50"). The pen (position, sub-pixel remainders, drawing colour, angle)
// lives in ui::pen() and outlives each string; the blank and no-update flags
// live only within one string.
//
// Commands:  U D L R E F G H [n]   move n pixels (n = 1 when left out)
//            B  N                  prefixes: move without drawing / draw
//                                  without moving, for the next movement
//            M [+|-]x,y            relative with a sign before x, else
//                                  absolute
//            C n                   drawing colour 0 to 15
//            P paint,border        flood fill at the pen
//            TA n                  rotation angle, -360 to 360 degrees
// Blanks are ignored everywhere, lower case counts as upper case. Variable
// references ("=" and a 3-byte reference) are not part of this language:
// callers write the value as decimal digits in its place. Anything refused
// throws GameError 5, which goes to the error trap.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "ui/control.h"
#include "ui/screen.h"

namespace ui {
namespace {

[[noreturn]] void refuse() { throw ui::GameError{5}; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Reads a command string left to right, skipping blanks wherever they are.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // True when nothing but blanks is left; leaves the position on the next
  // character that is not a blank.
  bool atEnd() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    return pos_ == text_.size();
  }
  // The next character that is not a blank (only when !atEnd()).
  char peek() { return text_[pos_]; }
  char take() { return text_[pos_++]; }

  // An optional sign and one to five digits, a 16-bit signed value. A fifth
  // digit may only end the string; a ';' after the number is skipped.
  int number() {
    bool negative = false;
    if (!atEnd() && (peek() == '+' || peek() == '-')) negative = take() == '-';
    int digits = 0;
    long value = 0;
    while (!atEnd() && isDigit(peek())) {
      if (digits == 5) refuse();
      value = value * 10 + (take() - '0');
      ++digits;
    }
    if (digits == 0) refuse();
    if (digits == 5 && !atEnd()) refuse();
    if (negative) value = -value;
    if (value < INT16_MIN || value > INT16_MAX) refuse();
    if (!atEnd() && peek() == ';') ++pos_;
    return static_cast<int>(value);
  }

  // The count of a direction command: 1 when a letter or the end follows.
  int count() {
    if (atEnd() || isLetter(peek())) return 1;
    return number();
  }

  void comma() {
    if (atEnd() || take() != ',') refuse();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// The prefixes of the next movement.
struct Flags {
  bool blank = false;   // B: move without drawing
  bool noMove = false;  // N: draw, but leave the pen where it was
};

// Adds a distance in 1/256 pixel to a pixel position and its remainder: the
// whole pixels rounded down, the fraction into the remainder with its carry.
void addSubPixels(int64_t& position, int& remainder, long subPixels) {
  long sum = static_cast<long>(remainder) + subPixels;
  long whole = sum >= 0 ? sum / 256 : -((-sum + 255) / 256);
  position += whole;
  remainder = static_cast<int>(sum - whole * 256);
}

// The end of every movement, once its target is known: the line is drawn
// (unless the move is blank), the pen goes to the target with its remainders
// (unless the move is no-update), and both prefix flags are cleared.
void finishMove(int64_t targetX, int64_t targetY, int remX, int remY, Flags& flags) {
  // The graphics cursor is a pair of 16-bit coordinates; a target beyond
  // them cannot be held and is refused like any other improper call.
  if (targetX < INT16_MIN || targetX > INT16_MAX || targetY < INT16_MIN || targetY > INT16_MAX) {
    refuse();
  }
  Pen& p = pen();
  const Pen before = p;  // drawLine sets the graphics cursor; the pen decides
  if (!flags.blank) {
    drawLine(before.x, before.y, static_cast<int>(targetX), static_cast<int>(targetY),
             before.colour);
  }
  p = before;
  if (!flags.noMove) {
    p.x = static_cast<int>(targetX);
    p.y = static_cast<int>(targetY);
    p.remX = remX;
    p.remY = remY;
  }
  flags = Flags{};
}

// A relative movement by (dx, dy) screen pixels, turned by the angle once one
// has been set (counter-clockwise as seen on the screen).
void moveBy(int dx, int dy, Flags& flags) {
  const Pen& p = pen();
  int64_t x = p.x, y = p.y;
  int remX = p.remX, remY = p.remY;
  if (!p.rotated) {
    x += dx;
    y += dy;
  } else {
    // A figure turns many moves by one angle: the cosine and sine are worked
    // out again only when the angle is another than last time.
    thread_local int turnedBy = -1;
    thread_local double c = 1.0, s = 0.0;
    if (p.angle != turnedBy) {
      const double t = p.angle * std::numbers::pi / 180.0;
      c = std::cos(t);
      s = std::sin(t);
      turnedBy = p.angle;
    }
    addSubPixels(x, remX, std::lround((dx * c + dy * s) * 256.0));
    addSubPixels(y, remY, std::lround((dy * c - dx * s) * 256.0));
  }
  finishMove(x, y, remX, remY, flags);
}

void paint(int paintColour, int border) {
  if (paintColour < 0 || paintColour > 15 || border < 0 || border > 15) refuse();
  Pen& p = pen();
  if (p.x < 0 || p.x >= platform::kWidth || p.y < 0 || p.y >= platform::kHeight) return;
  const Pen before = p;  // the fill leaves the pen (and its remainders) alone
  floodFill(before.x, before.y, paintColour, border);
  p = before;
}

}  // namespace

void drawCommands(std::string_view commands) {
  Reader in(commands);
  Flags flags;
  while (!in.atEnd()) {
    const char command = upper(in.take());
    switch (command) {
      case 'B':
        flags.blank = true;
        break;
      case 'N':
        flags.noMove = true;
        break;
      case 'U': {
        int n = in.count();
        moveBy(0, -n, flags);
        break;
      }
      case 'D': {
        int n = in.count();
        moveBy(0, n, flags);
        break;
      }
      case 'L': {
        int n = in.count();
        moveBy(-n, 0, flags);
        break;
      }
      case 'R': {
        int n = in.count();
        moveBy(n, 0, flags);
        break;
      }
      case 'E': {
        int n = in.count();
        moveBy(n, -n, flags);
        break;
      }
      case 'F': {
        int n = in.count();
        moveBy(n, n, flags);
        break;
      }
      case 'G': {
        int n = in.count();
        moveBy(-n, n, flags);
        break;
      }
      case 'H': {
        int n = in.count();
        moveBy(-n, -n, flags);
        break;
      }
      case 'M': {
        const bool relative = !in.atEnd() && (in.peek() == '+' || in.peek() == '-');
        const int x = in.number();
        in.comma();
        const int y = in.number();
        if (relative) {
          moveBy(x, y, flags);
        } else {
          finishMove(x, y, 128, 128, flags);  // absolute: never turned
        }
        break;
      }
      case 'C': {
        const int colour = in.number();
        if (colour < 0 || colour > 15) refuse();
        pen().colour = colour;
        break;
      }
      case 'P': {
        const int paintColour = in.number();
        in.comma();
        const int border = in.number();
        paint(paintColour, border);
        break;
      }
      case 'T': {
        if (in.atEnd() || upper(in.take()) != 'A') refuse();
        int angle = in.number();
        if (angle < -360 || angle > 360) refuse();
        if (angle < 0) angle += 360;
        pen().angle = angle;
        pen().rotated = true;
        break;
      }
      default:
        refuse();
    }
  }
}

}  // namespace ui
