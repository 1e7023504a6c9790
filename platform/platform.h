// The host platform as the game sees it: one small interface, one library
// per backend (crib_headless: headless.cpp with its script; crib_sdl: the
// window, sdl_backend.cpp with its keys, tones, signals and X11 helpers;
// the browser's platform/web/). A backend only presents the
// 640x480 attribute array with its palette, delivers keys and the mouse,
// sounds tones and keeps the clock. Everything that is drawn is drawn by the
// game's own code in ui/ over the array, identically for every backend.
// What the game needs beyond these of the place it runs in (where the
// player's things are kept, what a page shows beside the screen, the
// choices made there) is the game's own affair (game/host.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// One palette entry, each channel 0 to 63 as on the VGA DAC.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// The default palette of the 16-colour graphics mode, levels 0 to 63: the
// palette a screen has when it is opened.
inline constexpr std::array<Rgb, 16> kDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// A palette level 0-63 as a byte 0-255 (level * 255 / 63). Only the low six
// bits count, as on the VGA DAC.
constexpr uint8_t dacToByte(uint8_t level) { return static_cast<uint8_t>((level & 63) * 255 / 63); }

// The screen: one attribute 0-15 per pixel, row by row, and the palette.
struct Frame {
  std::array<uint8_t, kWidth * kHeight> pixels{};
  std::array<Rgb, 16> palette{};
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
};

// The mouse as read: bit 0 of buttons is the left button, bit 1 the right.
struct MouseReading {
  int buttons = 0;
  int x = 0;
  int y = 0;
};

// Thrown by a backend when it must stop the game from outside (a closed
// window, a page being closed, the headless script used up). Not an error:
// game::startUp catches it and returns its status with no last words.
struct HostStop {
  int status = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Screen. openScreen fails (false) when no 640x480 screen can be had.
  virtual bool openScreen() = 0;
  // Back to the terminal: the screen is gone and the message is printed there.
  virtual void textMessage(const std::string& message) = 0;
  // A line for standard error (a refused --restore, what a restore left
  // out), the screen left as it is. By default the same as textMessage.
  virtual void errorMessage(const std::string& message) { textMessage(message); }
  // The game changed the frame; a windowed backend presents it when it next
  // waits. Cheap to call often.
  virtual void frameChanged() {}

  // Keyboard: never waits. "" when no key is waiting, one character for an
  // ordinary key (Esc is 27), "\0" + scan code for a key without a character.
  virtual std::string readKey() = 0;

  // Mouse driver. Without a mouse, mousePresent() is false and the rest is
  // unused.
  virtual bool mousePresent() = 0;
  virtual MouseReading mouseState() = 0;
  // Left-button presses since the previous call; where the last one was.
  virtual int mousePresses(int& x, int& y) = 0;
  virtual void showPointer(bool visible) = 0;
  virtual void movePointer(int x, int y) = 0;
  virtual void setPointerRange(bool horizontal, int least, int greatest) = 0;

  // Tone generator: queue a tone, never block. ticks are 1/18.2 s.
  virtual void tone(int hz, double ticks) = 0;

  // Clock: hundredths of a second since midnight (0 to 8639999).
  virtual long timeOfDayHundredths() = 0;
  // Wait this long on a monotonic clock, staying responsive meanwhile.
  virtual void delay(double seconds) = 0;
  // The game looked for input and found none: yield briefly (a windowed
  // backend presents and sleeps until an event or a short timeout; the
  // headless one delivers the next scripted event).
  virtual void idle() = 0;
  // A pause inside an animation that has no timing of its own (wipes,
  // bursts): present and pace it so a player can see it. Not traced.
  virtual void animationStep() {}

  // Observation hooks, used by the headless transcript and the window title.
  virtual void trace(const std::string& /*line*/) {}
  virtual void setTitle(const std::string& /*title*/) {}
  // The program ends with this status (after the game's own last words).
  virtual void ending(int /*status*/) {}

  // The frame the game draws into.
  Frame frame;
};

// Hundredths of a second since local midnight by the wall clock, for the
// backends that run on a real clock.
long wallClockHundredths();

// The one backend of this run.
Backend& host();
void setHost(Backend* backend);

}  // namespace platform
