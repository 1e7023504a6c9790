// Screen, sound, clock and input services: the operations every other part of
// the game draws, prints, listens and waits through. They work over the
// backend's 640x480 attribute array (platform/platform.h) and are the same
// code for every backend.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace ui {

// The text grid and the message line every prompt and announcement uses.
constexpr int kTextRows = 30;
constexpr int kTextColumns = 80;
constexpr int kMessageRow = 27;
constexpr int kMessageWidth = 59;  // the card table's columns, left of the board

// The 24-bit generator's state when the program starts.
constexpr uint32_t kRandomStart = 0x050000;

// ---- screen and text -------------------------------------------------------

enum class Ending { None, LineEnd, Zone };

// Graphics (true): the 640x480 screen, cleared, default palette, text and
// drawing colour 15, pen at the centre. Throws VgaMissing when impossible.
// Text (false): leaves the screen for the terminal (only for the VGA message).
void setScreenMode(bool graphics);
// colour = 65536 * blue + 256 * green + red, levels 0 to 63.
void setPalette(int attribute, long colour);
// The game's two redefined attributes, set right after the mode: 14 becomes
// a dark yellow, 12 a near-black that differs from 0 (the pegs are outlined
// in it and filled up to it).
void setGameColours();
void clearScreen();
void setTextColour(int attribute);
int textColour();
void locateText(int row, int column);
int cursorRow();
int cursorColumn();
void printText(std::string_view text, Ending ending = Ending::None);
void printNumber(int value, Ending ending = Ending::None);
// " 7 ", " 0 ", "-12 ": the number format of printNumber.
std::string formatNumber(int value);
void tabToColumn(int column);

// ---- drawing ---------------------------------------------------------------
// All coordinates absolute. Every operation leaves the graphics cursor at the
// last point it was given, with both sub-pixel remainders at one half.

struct Pen {
  int x = 320, y = 240;        // graphics cursor
  int remX = 128, remY = 128;  // sub-pixel remainders, 1/256 pixel
  int colour = 15;             // drawing colour of the command strings
  bool rotated = false;        // an angle has been set
  int angle = 0;               // degrees 0 to 360
};
Pen& pen();

void drawLine(int x1, int y1, int x2, int y2, int attribute);
void drawBox(int x1, int y1, int x2, int y2, int attribute);
void fillBox(int x1, int y1, int x2, int y2, int attribute);
void setPixel(int x, int y, int attribute);
int pixel(int x, int y);  // attribute at a point; -1 off the screen
void floodFill(int x, int y, int paint, int border);
void drawArc(int cx, int cy, int radius, int attribute);  // full circle
void drawArc(int cx, int cy, int radius, int attribute, double start, double end);
// A block image: words[0] width, words[1] height, then the plane rows.
void putImage(int x, int y, const uint16_t* words, size_t count);
// Interprets a drawing-command string (draw_commands.cpp).
void drawCommands(std::string_view commands);

// ---- sound, keyboard, mouse, clock, random numbers, system ----------------

void playTone(int hz, float ticks);
std::string readKey();

// The mouse driver's requests, by their function numbers.
enum MouseRequest : int {
  kMouseReset = 0,
  kShowPointer = 1,
  kHidePointer = 2,
  kReadMouseState = 3,
  kMovePointer = 4,
  kReadPresses = 5,
  kHorizontalRange = 7,
  kVerticalRange = 8,
};
void mouseCall(int& function, int& buttons, int& x, int& y);
// A request whose answer is not needed.
void mouseRequest(int function, int x = 0, int y = 0);
float timeOfDay();
// The same clock exactly, in hundredths of a second since midnight.
long timeOfDayHundredths();
float randomFraction();
void seedRandom(double x);
uint32_t& randomState();  // the 24-bit generator state
// The starburst colour counter, which runs on from one game's end to the next.
int& starburstColour();
void runShellCommand(std::string_view command);
[[noreturn]] void endProgram(int status = 0);

// ---- the system's own helpers ---------------------------------------------

void delaySeconds(float seconds);
// The player's pace: every pause of delaySeconds lasts this share of its
// length (1, the game's own pace, unless the player chose a quicker one).
void setPace(float share);
float pace();
// Sound on or off: off, playTone plays nothing (and checks as before).
void setSound(bool on);
bool soundOn();
void clearMessageLine();
void clearTopRows(int count);

// Tells the backend the game looked for input and found none.
void idleForInput();

// ---- the host around the screen --------------------------------------------

// The window's title.
void setWindowTitle(const std::string& title);
// The window's name: its title until the scores join it ("Cribbage" unless
// the game names its opponent); setting it shows it at once.
void setWindowName(const std::string& name);
const std::string& windowName();
// What a page beside the screen shows of the table (the window title shows
// the scores too): each side's score, who holds the crib of the hand (-1
// before the cut for first crib, 0 the player, 1 the computer) and the
// opponent's name ("classic", "expert").
struct TableStatus {
  int playerScore = 0;
  int computerScore = 0;
  int crib = -1;
  std::string opponent = "classic";
};
void showScores(int playerScore, int computerScore);
void showCrib(int crib);
void showOpponent(const std::string& name);
// The table as last shown, and who is told of each change (the game hands
// it to its host; nobody until one is set).
const TableStatus& tableShown();
void setTableListener(std::function<void(const TableStatus&)> listener);
// A pause inside an animation that has no timing of its own (the card wipe,
// the starbursts): shown and paced so that a player can follow it.
void animationPause();
// A message for the terminal, once the screen is gone.
void terminalMessage(const std::string& message);
// The program ends with this status, after its last words.
void reportEnding(int status);

// Back to the state of a freshly started program (tests use it).
void resetServices();
// The backend the services work through from now on, with the services as
// in a freshly started program.
void useBackend(platform::Backend& backend);

}  // namespace ui
