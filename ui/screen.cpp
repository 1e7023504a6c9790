/*
 * Drawing calls write attributes 0 to 15 into the host's frame, move the pen and then report the
 * change, so the backend knows to show it. Text takes a parallel path: an item is fitted to the
 * row, traced, narrated and drawn cell by cell at a cursor that the next item continues from.
 * Sound, mouse, clock and delay requests are checked, clamped or scaled here before they go to the
 * host. Cursor, pen, generator, mouse ranges and table status share one Services object, which
 * useBackend resets when it installs a host, so handlers and settings have to be installed after
 * it.
 */
#include "ui/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/control.h"
#include "ui/narration.h"
#include "ui/services.h"

namespace platform {
extern const uint8_t kVgaFont[256][16];
}

namespace ui {

namespace {

using platform::host;

constexpr int kRows = kTextRows;
constexpr int kColumns = kTextColumns;

// pen(), randomState(), starburstColour() and services() hand out references into this object. A
// reset assigns over it, so such references stay valid but see start-up values.
Services state;

// Callers check their arguments before they touch the frame or the state, so a refused call
// changes nothing.
[[noreturn]] void refuse() { throw ui::GameError{5}; }

platform::Frame& frame() { return host().frame; }

bool onScreen(int x, int y) {
  return x >= 0 && y >= 0 && x < platform::kWidth && y < platform::kHeight;
}

void plot(platform::Frame& f, int x, int y, int attribute) {
  if (onScreen(x, y)) f.at(x, y) = static_cast<uint8_t>(attribute & 15);
}

void placePen(int x, int y) {
  state.pen.x = x;
  state.pen.y = y;
  state.pen.remX = 128;
  state.pen.remY = 128;
}

void changed() { host().frameChanged(); }

// Both end points included; pixels off the screen are skipped.
void line(int x1, int y1, int x2, int y2, int attribute) {
  platform::Frame& f = frame();
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot(f, x1, y1, attribute);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

// Clear bits are written as 0, so a character replaces its whole 8 by 16 cell, and printing spaces
// erases. Cells outside the grid are skipped: nothing scrolls, although the cursor still moves on.
void glyph(int row, int column, unsigned char ch) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  const int x0 = 8 * (column - 1), y0 = 16 * (row - 1);
  platform::Frame& f = frame();
  const auto colour = static_cast<uint8_t>(state.textColour);
  for (int r = 0; r < 16; ++r) {
    const uint8_t bits = platform::kVgaFont[ch][r];
    uint8_t* out = &f.at(x0, y0 + r);
    for (int c = 0; c < 8; ++c) out[c] = (bits & (0x80 >> c)) ? colour : 0;
  }
}

void newLine() {
  state.row += 1;
  state.column = 1;
}

// One print item by the printing rules: an item that does not fit on the rest
// of the row starts on the next one, unless the cursor is at column 1.
void printItem(std::string_view item) {
  // Counts the cursor's own cell: at column 75 six places are left, so a seven-character item
  // moves to the next row.
  const int left = kColumns + 1 - state.column;
  if (static_cast<int>(item.size()) > left && state.column != 1) newLine();
  char head[64];
  std::snprintf(head, sizeof head, "text %d %d %d \"", state.row, state.column, state.textColour);
  host().trace(std::string(head) + std::string(item) + "\"");
  // Trace and narration need the item's starting position, so both come after the possible row
  // change and before the loop moves the cursor.
  narration::printed(state.row, state.column, item);
  // The unsigned type keeps characters above 127 from becoming negative font indexes.
  for (unsigned char ch : item) {
    glyph(state.row, state.column, ch);
    // Filling column 80 moves to the next row at once, so a LineEnd after an item that ends there
    // moves down a second row.
    if (++state.column > kColumns) newLine();
  }
  if (!item.empty()) changed();
}

void finish(Ending ending) {
  if (ending == Ending::LineEnd) {
    newLine();
  } else if (ending == Ending::Zone) {
    // Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. Column 5 goes to 15 and column
    // 15 to 29; from column 57 on the result is 71 or more, which becomes a new row.
    const int next = ((state.column - 1) / 14 + 1) * 14 + 1;
    if (next > 57)
      newLine();
    else
      state.column = next;
  }
}

}  // namespace

// ---- screen and text -------------------------------------------------------

void setScreenMode(bool graphics) {
  if (!graphics) return;  // the text screen is the terminal; see errorTrap
  // The screen has to open before the frame is touched; on failure the throw leaves cursor, colour
  // and pen as they were.
  if (!host().openScreen()) throw ui::VgaMissing{};
  frame().pixels.fill(0);
  frame().palette = platform::kDefaultPalette;
  state.row = state.column = 1;
  state.textColour = 15;
  state.pen = Pen{};
  changed();
}

void setPalette(int attribute, long colour) {
  if (attribute < 0 || attribute > 15) refuse();
  // Red is in the lowest byte, then green, then blue, each cut to six bits. For example 45 + 256 *
  // 45 gives red 45, green 45, blue 0.
  frame().palette[attribute] = {static_cast<uint8_t>(colour & 63),
                                static_cast<uint8_t>((colour >> 8) & 63),
                                static_cast<uint8_t>((colour >> 16) & 63)};
  changed();
}

void setGameColours() {
  setPalette(14, 45 + 256L * 45);
  setPalette(12, 1 + 256L + 65536L);
}

// Text colour, pen and palette are kept, unlike in setScreenMode.
void clearScreen() {
  frame().pixels.fill(0);
  state.row = state.column = 1;
  changed();
}

void setTextColour(int attribute) { state.textColour = attribute & 15; }
int textColour() { return state.textColour; }

void locateText(int row, int column) {
  state.row = row;
  state.column = column;
}
int cursorRow() { return state.row; }
int cursorColumn() { return state.column; }

// A Zone ending acts as None here; only printNumber moves on to the next zone.
void printText(std::string_view text, Ending ending) {
  printItem(text);
  finish(ending == Ending::Zone ? Ending::None : ending);
}

// The trailing space belongs to the item, so it counts when printItem tests whether the number
// fits on the row.
std::string formatNumber(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -static_cast<long>(value) : value) +
         " ";
}

void printNumber(int value, Ending ending) {
  printItem(formatNumber(value));
  finish(ending);
}

// Moves only the cursor: cells passed over keep their contents. A column already passed is taken
// on the next row.
void tabToColumn(int column) {
  if (column < state.column) newLine();
  state.column = column;
}

// ---- drawing ---------------------------------------------------------------

Pen& pen() { return state.pen; }

void drawLine(int x1, int y1, int x2, int y2, int attribute) {
  line(x1, y1, x2, y2, attribute);
  placePen(x2, y2);
  changed();
}

void drawBox(int x1, int y1, int x2, int y2, int attribute) {
  line(x1, y1, x2, y1, attribute);
  line(x2, y1, x2, y2, attribute);
  line(x2, y2, x1, y2, attribute);
  line(x1, y2, x1, y1, attribute);
  // The last side ends at (x1, y1), but the pen belongs at the last point given.
  placePen(x2, y2);
  changed();
}

void fillBox(int x1, int y1, int x2, int y2, int attribute) {
  platform::Frame& f = frame();
  // Corners may come in any order and are clipped to the screen. A box wholly to one side gives
  // left greater than right, and the test in the loop then keeps std::fill from getting a reversed
  // range.
  const int left = std::max(std::min(x1, x2), 0),
            right = std::min(std::max(x1, x2), platform::kWidth - 1);
  for (int y = std::max(std::min(y1, y2), 0);
       y <= std::min(std::max(y1, y2), platform::kHeight - 1); ++y)
    if (left <= right)
      std::fill(&f.at(left, y), &f.at(right, y) + 1, static_cast<uint8_t>(attribute & 15));
  placePen(x2, y2);
  changed();
}

void setPixel(int x, int y, int attribute) {
  plot(frame(), x, y, attribute);
  placePen(x, y);
  changed();
}

int pixel(int x, int y) { return onScreen(x, y) ? frame().at(x, y) : -1; }

// Spreads to the four direct neighbours, so a border that touches only diagonally still holds.
// Border pixels are not repainted, and a start on the border or off the screen moves only the pen.
// The work buffers are static, so two fills must not run at once.
void floodFill(int x, int y, int paint, int border) {
  placePen(x, y);
  if (!onScreen(x, y) || frame().at(x, y) == border) return;
  // Every reachable pixel is visited once, whatever its colour, so a paint
  // equal to colours already there cannot loop. A pixel is seen in this fill
  // when its stamp is this fill's number, so nothing needs clearing between
  // fills.
  static std::vector<uint32_t> stamp(platform::kWidth * platform::kHeight, 0);
  static uint32_t fillNumber = 0;
  static std::vector<int> stack;
  if (++fillNumber == 0) {  // the numbers wrapped: start the stamps afresh
    std::fill(stamp.begin(), stamp.end(), 0);
    fillNumber = 1;
  }
  const uint32_t seen = fillNumber;
  stack.clear();
  stack.push_back(y * platform::kWidth + x);
  stamp[stack.back()] = seen;
  auto& px = frame().pixels;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    px[at] = static_cast<uint8_t>(paint & 15);
    const int cx = at % platform::kWidth, cy = at / platform::kWidth;
    const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (const auto& n : next) {
      if (!onScreen(n[0], n[1])) continue;
      const int i = n[1] * platform::kWidth + n[0];
      if (stamp[i] == seen || px[i] == border) continue;
      // Stamping when a pixel is pushed, not when it is popped, keeps it from entering the stack
      // twice through different neighbours.
      stamp[i] = seen;
      stack.push_back(i);
    }
  }
  changed();
}

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The pixels of a circle by the midpoint rule, each passed to visit(x, y).
template <typename Visit>
void circlePoints(int cx, int cy, int r, Visit visit) {
  if (r <= 0) {
    visit(cx, cy);
    return;
  }
  // Walks one eighth of the circle and mirrors it. Radius 3 gives (3,0), (3,1), (2,2). Points on
  // the axes and diagonals are visited twice, so visit must tolerate repeats.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : pts) visit(cx + p[0], cy + p[1]);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

void drawArc(int cx, int cy, int radius, int attribute) {
  platform::Frame& f = frame();
  circlePoints(cx, cy, radius, [&](int x, int y) { plot(f, x, y, attribute); });
  placePen(cx, cy);
  changed();
}

// Angles are radians up to a full turn. A minus sign is not a direction: the absolute value is the
// angle, and the sign asks for a line from the centre to that end of the arc.
void drawArc(int cx, int cy, int radius, int attribute, double start, double end) {
  const double a0 = std::fabs(start), a1 = std::fabs(end);
  if (a0 > kTwoPi || a1 > kTwoPi) refuse();
  // Angles run counter-clockwise as seen on the screen, y growing downwards.
  platform::Frame& f = frame();
  circlePoints(cx, cy, radius, [&](int x, int y) {
    double t = std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx));
    if (t < 0) t += kTwoPi;
    // A start beyond the end runs through angle 0: from 5.5 to 1 keeps points at 5.5 or more and
    // those at 1 or less.
    const bool inside = a0 <= a1 ? (t >= a0 && t <= a1) : (t >= a0 || t <= a1);
    if (inside) plot(f, x, y, attribute);
  });
  auto radiusTo = [&](double a) {
    line(cx, cy, cx + static_cast<int>(std::lround(radius * std::cos(a))),
         cy - static_cast<int>(std::lround(radius * std::sin(a))), attribute);
  };
  if (start < 0) radiusTo(a0);
  if (end < 0) radiusTo(a1);
  placePen(cx, cy);
  changed();
}

void putImage(int x, int y, const uint16_t* words, size_t count) {
  if (count < 2) refuse();
  const int width = words[0], height = words[1];
  // Each plane row is padded to whole bytes. A 10 by 3 image has 2 bytes per plane row and needs 4
  // + 3 * 4 * 2 = 28 bytes, or 14 words.
  const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
  // Images are not clipped; one that does not fit the screen entirely is refused, which lets the
  // loops below write without bounds checks.
  if (x < 0 || y < 0 || x + width > platform::kWidth || y + height > platform::kHeight) refuse();
  if (4 + static_cast<size_t>(height) * 4 * rowBytes > count * 2) refuse();
  // Reads the words as a byte stream, low byte first: 0x1234 yields 0x34, then 0x12.
  auto byteAt = [&](size_t i) -> uint8_t {
    const uint16_t w = words[i / 2];
    return static_cast<uint8_t>(i % 2 ? w >> 8 : w & 0xFF);
  };
  platform::Frame& f = frame();
  for (int r = 0; r < height; ++r) {
    uint8_t* out = &f.at(x, y + r);
    const size_t rowStart = 4 + static_cast<size_t>(r) * 4 * rowBytes;
    for (size_t b = 0; b < rowBytes; ++b) {
      // The eight pixels of this byte, one bit from each of the four planes.
      const uint8_t planes[4] = {byteAt(rowStart + b), byteAt(rowStart + rowBytes + b),
                                 byteAt(rowStart + 2 * rowBytes + b),
                                 byteAt(rowStart + 3 * rowBytes + b)};
      const int first = static_cast<int>(b) * 8;
      for (int i = 0; i < 8 && first + i < width; ++i) {
        const int bit = 7 - i;
        // Plane 0 supplies the lowest bit, so plane bits 1, 0, 1, 0 make attribute 5. Zeros are
        // written too, so the image covers what was there.
        out[first + i] =
            static_cast<uint8_t>(((planes[0] >> bit) & 1) | (((planes[1] >> bit) & 1) << 1) |
                                 (((planes[2] >> bit) & 1) << 2) | (((planes[3] >> bit) & 1) << 3));
      }
    }
  }
  placePen(x, y);
  changed();
}

// ---- sound, keyboard, mouse, clock, random numbers, system ----------------

void playTone(int hz, float ticks) {
  // Checked before the sound switch, so a bad request throws even when muted. 0 is accepted
  // although 1 to 36 are not.
  if ((hz != 0 && hz < 37) || hz > 32767 || ticks < 0) refuse();
  if (state.sound) host().tone(hz, ticks);
}

std::string readKey() { return host().readKey(); }

void mouseCall(int& function, int& buttons, int& x, int& y) {
  // Without a mouse driver every request leaves the four values unchanged.
  if (!host().mousePresent()) return;
  auto clampX = [](int v) { return std::clamp(v, state.rangeX0, state.rangeX1); };
  auto clampY = [](int v) { return std::clamp(v, state.rangeY0, state.rangeY1); };
  switch (function) {
    case kMouseReset:
      // The answer overwrites the caller's function number, which has to be set again before the
      // next request.
      function = -1;
      state.rangeX0 = 0;
      state.rangeX1 = platform::kWidth - 1;
      state.rangeY0 = 0;
      state.rangeY1 = platform::kHeight - 1;
      host().showPointer(false);
      break;
    case kShowPointer:
      host().showPointer(true);
      break;
    case kHidePointer:
      host().showPointer(false);
      break;
    case kReadMouseState: {
      const platform::MouseReading m = host().mouseState();
      buttons = m.buttons;
      x = clampX(m.x);
      y = clampY(m.y);
      break;
    }
    case kMovePointer:
      host().movePointer(clampX(x), clampY(y));
      break;
    case kReadPresses: {
      int px = 0, py = 0;
      buttons = host().mousePresses(px, py);
      x = clampX(px);
      y = clampY(py);
      break;
    }
    case kHorizontalRange:
      // Here x and y are the two ends of one range, not a point. Sorting them keeps the low end
      // first, as std::clamp requires.
      state.rangeX0 = std::min(x, y);
      state.rangeX1 = std::max(x, y);
      host().setPointerRange(true, state.rangeX0, state.rangeX1);
      break;
    case kVerticalRange:
      state.rangeY0 = std::min(x, y);
      state.rangeY1 = std::max(x, y);
      host().setPointerRange(false, state.rangeY0, state.rangeY1);
      break;
    default:
      break;
  }
}

void mouseRequest(int function, int x, int y) {
  int buttons = 0;
  mouseCall(function, buttons, x, y);
}

long timeOfDayHundredths() { return host().timeOfDayHundredths(); }

// A float cannot hold every hundredth late in the day: above 65536 seconds its steps are 1/128.
// Use timeOfDayHundredths for exact times.
float timeOfDay() {
  return static_cast<float>(static_cast<double>(host().timeOfDayHundredths()) / 100.0);
}

float randomFraction() {
  // Unsigned overflow is harmless, since wrapping at 32 bits leaves the low 24 bits right. From
  // the start value 0x050000 the next state is 11837123, a fraction of about 0.7055; the result
  // stays below 1.
  state.random = (state.random * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(state.random) / 16777216.0f;
}

void seedRandom(double x) {
  uint64_t bits = 0;  // the bit pattern of the double
  std::memcpy(&bits, &x, sizeof bits);
  const uint32_t w3 = static_cast<uint32_t>(bits >> 48) & 0xFFFF;
  const uint32_t w2 = static_cast<uint32_t>(bits >> 32) & 0xFFFF;
  // Replaces the upper 16 bits and keeps the low byte, so the same seed repeats a sequence only
  // from the same low byte. Seeding with 1.0 right after start-up gives 0x3FF000.
  state.random = (state.random & 255u) + 256u * (w2 ^ w3);
}

uint32_t& randomState() { return state.random; }

void runShellCommand(std::string_view /*command*/) {
  // Nothing is run here. The only command the game issues switches a DOS
  // mouse driver on; this platform's mouse needs no such step, and handing
  // the line to a Unix shell would create a stray file named "NUL:".
}

// Ends by an exception, so the stack unwinds and the catcher decides what follows; a catch-all on
// the way would stop it.
void endProgram(int status) { throw ui::ProgramEnd{status}; }

// ---- the system's own helpers ---------------------------------------------

void delaySeconds(float seconds) {
  narration::paused();
  host().delay(state.pace == 1.0f ? seconds : seconds * state.pace);
}

void setPace(float share) { state.pace = share; }
float pace() { return state.pace; }
void setSound(bool on) { state.sound = on; }
bool soundOn() { return state.sound; }

void clearMessageLine() {
  locateText(kMessageRow, 1);
  printText(std::string(kMessageWidth, ' '), Ending::LineEnd);
  locateText(kMessageRow, 1);
}

void clearTopRows(int count) {
  locateText(1, 1);
  // The row advance comes from printItem: after 59 spaces only 21 places are left, so the next
  // item starts a new row. This needs a width above 40. The cursor ends on the last cleared row,
  // at column 60.
  for (int i = 0; i < count; ++i) printText(std::string(kMessageWidth, ' '));
}

void idleForInput() {
  narration::waiting();
  host().idle();
}

// ---- the host around the screen --------------------------------------------

void setWindowTitle(const std::string& title) { host().setTitle(title); }

void setWindowName(const std::string& name) {
  state.windowName = name;
  setWindowTitle(name);
}

const std::string& windowName() { return state.windowName; }

namespace {
// Runs on every show call, even if the value is unchanged. The listener is called directly, so one
// that calls a show function re-enters this.
void tellTable() {
  narration::tableShown(state.table.playerScore, state.table.computerScore, state.table.crib);
  if (state.tableListener) state.tableListener(state.table);
}
}  // namespace

void showScores(int playerScore, int computerScore) {
  state.table.playerScore = playerScore;
  state.table.computerScore = computerScore;
  tellTable();
}

void showCrib(int crib) {
  state.table.crib = crib;
  tellTable();
}

void showOpponent(const std::string& name) {
  state.table.opponent = name;
  tellTable();
}

const TableStatus& tableShown() { return state.table; }

// Replaces the earlier listener, and an empty function removes it. The new one hears nothing until
// the next change; tableShown gives the current values.
void setTableListener(std::function<void(const TableStatus&)> listener) {
  state.tableListener = std::move(listener);
}

void animationPause() { host().animationStep(); }
void terminalMessage(const std::string& message) { host().textMessage(message); }
void reportEnding(int status) { host().ending(status); }

// Also drops the table listener and command handlers and restores pace, sound and window name. The
// frame's pixels and palette are left alone.
void resetServices() {
  state = Services{};
  narration::reset();
}

void useBackend(platform::Backend& backend) {
  platform::setHost(&backend);
  resetServices();
}

Services& services() { return state; }

int& starburstColour() { return state.burstColour; }

}  // namespace ui
