// Buttons and dialogs: Continue, Play Game, Yes/No, the command buttons Hint,
// Quit and Save, and the starburst animation of a won game.
#include "ui/buttons.h"

#include <string>

#include "ui/input.h"
#include "ui/keys.h"
#include "ui/narration.h"
#include "ui/screen.h"
#include "ui/services.h"

namespace ui {

namespace {

// Both ends of each range belong to the area.
bool inside(int x, int y, int xFrom, int xTo, int yFrom, int yTo) {
  return x >= xFrom && x <= xTo && y >= yFrom && y <= yTo;
}

std::string colourCommand(int colour) { return "C" + std::to_string(colour); }

// Continue and Play Game are the wide buttons.
constexpr int kWideButton = 80;

// Writes a label on text row 29 in two colours; rest carries on where the letter left the text
// position.
void drawLabel(int column, const char* letter, const char* rest, int letterColour, int restColour) {
  setTextColour(letterColour);
  locateText(29, column);
  printText(letter);
  setTextColour(restColour);
  printText(rest);
}

void drawContinue() {
  roundedButton(26, 444, 2, kWideButton);
  drawLabel(5, "C", "ontinue", 7, 2);
}

// Retraces the outline in colour 0, then blanks the eight characters of "Continue". The anchor,
// width and column must match those in drawContinue, or traces stay on the screen.
void eraseContinue() {
  roundedButton(26, 444, 0, kWideButton);
  locateText(29, 5);
  printText("        ");
}

// Play Game lies 120 pixels to the right of Continue in its outline (146 against 26), its click
// area (147 against 27) and its label (15 columns of 8 pixels). Move the three together.
bool onContinue(int x, int y) { return inside(x, y, 27, 109, 445, 466); }
bool onPlayGame(int x, int y) { return inside(x, y, 147, 229, 445, 466); }

// The single rounded outline of the Yes and No buttons, 63 x 25 pixels from
// the origin that belongs to the label's text position.
void yesNoOutline(int row, int column, bool erase, int chars = 6) {
  // Column 6 on row 25 gives the origin (36, 380).
  const int x0 = 8 * column - 12;
  const int y0 = 16 * row - 20;
  // The straight edge is 52 pixels for a label of six characters and grows by 8 for each one more.
  // With the corners, 5 pixels at either side, six characters span x offsets 0 to 62.
  const std::string edge = std::to_string(52 + 8 * (chars - 6));
  drawCommands("BM" + std::to_string(x0) + "," + std::to_string(y0));
  drawCommands(std::string("BM +5,+0 ") + (erase ? "C0" : "C2") + " G1 L1 G3 D16 F3 R1 F1 R" +
               edge + " E1 R1 E3 U16 H3 L1 H1 L" + edge);
}

// The width of an extra button's label: two blanks, the letter, the rest.
int extraChars(const ExtraButton& b) { return 3 + static_cast<int>(std::string(b.rest).size()); }

}  // namespace

// Draws two nested closed outlines with relative moves only, so the pen has to stand at the anchor
// after setPixel. With width 80 and anchor (26, 444) the outer one reaches from x 22 to 110 and
// from y 444 to 465. The colour set in the first string holds for the rest; colour 0 rubs the
// button out.
void roundedButton(int anchorX, int anchorY, int colour, int width) {
  const std::string w = std::to_string(width);
  setPixel(anchorX, anchorY, colour);
  drawCommands(colourCommand(colour) + " D1 L2 D1 L1 D1 L1 D15 R1 D1 R1 D1 R2 D1 R" + w);
  drawCommands("U1 R2 U1 R1 U1 R1 U15 L1 U1 L1 U1 L2 U1 L" + w);
  // From the closed outer outline, step one pixel left and down to begin the inner one.
  drawCommands("BM -1,+1");
  drawCommands("D1 L1 D1 L1 D15 R1 D1 R1 D1 R" + std::to_string(width + 2));
  drawCommands("U1 R1 U1 R1 U15 L1 U1 L1 U1 L" + std::to_string(width + 1));
}

// Blocks until Continue is clicked or C is typed, then removes the button and leaves the text
// colour at 2.
void continueButton() {
  drawContinue();
  mouseRequest(kShowPointer);
  readKey();          // a key typed before the button was shown does not choose it
  startButtonWait();  // nor does a press that began before it
  narration::offer("C");
  for (;;) {
    int x, y;
    if (lookForPress(x, y) && onContinue(x, y)) {
      spendPress();
      break;
    }
    const std::string key = upperCase(readKey());
    if (key == kEsc) escapeEnds();
    if (key == "C") break;
    idleForInput();
  }
  narration::offerEnds();
  mouseRequest(kHidePointer);
  eraseContinue();
  setTextColour(2);
}

// Waits like continueButton, but with two choices. answer doubles as the key buffer while waiting
// and holds "C" or "P" on return.
void pageButtons(std::string& answer) {
  answer.clear();
  drawContinue();
  roundedButton(146, 444, 2, kWideButton);
  drawLabel(20, "P", "lay Game", 7, 2);

  mouseRequest(kShowPointer);
  answer = readKey();  // thrown away
  startButtonWait();   // the press that turned the last page turns no more
  narration::offer("CP");
  for (;;) {
    int x, y;
    if (lookForPress(x, y)) {
      if (onContinue(x, y)) {
        spendPress();
        answer = "C";
        break;
      }
      if (onPlayGame(x, y)) {
        spendPress();
        answer = "P";
        break;
      }
    }
    // A press outside both buttons falls through to here, so the keyboard is still read in that
    // pass.
    answer = upperCase(readKey());
    if (answer == kEsc) escapeEnds();
    if (answer == "C" || answer == "P") break;
    idleForInput();
  }
  narration::offerEnds();
  mouseRequest(kHidePointer);

  eraseContinue();
  roundedButton(146, 444, 0, kWideButton);
  locateText(29, 20);
  printText("         ");
  setTextColour(2);
}

void askYesNo(std::string& answer) { askYesNoOr(answer, nullptr, 0); }

// Shows the row of buttons, waits for a key or a click and erases the row again. With count 0
// extras is not touched, which is why askYesNo may pass null.
void askYesNoOr(std::string& answer, const ExtraButton* extras, int count) {
  struct Label {
    int column;
    const char* letter;
    const char* rest;
  };
  // Letter and rest make six characters for each label, the default width of yesNoOutline and the
  // number of blanks printed when erasing.
  constexpr Label kLabels[] = {{6, "  Y", "es "}, {17, "  N", "o  "}};

  setTextColour(7);
  for (const Label& label : kLabels) {
    locateText(25, label.column);
    setTextColour(7);
    printText(label.letter);
    setTextColour(2);
    printText(label.rest);
    setTextColour(7);
    yesNoOutline(25, label.column, false);
  }
  for (int i = 0; i < count; ++i) {
    const ExtraButton& b = extras[i];
    locateText(25, b.column);
    setTextColour(7);
    printText(std::string("  ") + b.letter);
    setTextColour(2);
    printText(b.rest);
    setTextColour(7);
    yesNoOutline(25, b.column, false, extraChars(b));
  }

  mouseRequest(kShowPointer);
  answer = readKey();  // thrown away
  startButtonWait();
  narration::offer("YN", false);
  for (int i = 0; i < count; ++i)
    narration::offerButton(extras[i].letter, extras[i].rest, extras[i].column,
                           extraChars(extras[i]));
  narration::waiting();

  // The choice between Yes and No is carried as an x position: a click stores its own, a key
  // stores one inside the matching button. An extra button is carried in extra instead.
  int x = 0;
  std::string extra;
  for (;;) {
    int px, py;
    const bool pressed = lookForPress(px, py);
    // Yes takes x 36 to 96 and No 125 to 184; the gap from 97 to 124 belongs to neither.
    if (pressed && py >= 379 && py <= 403 && px >= 36 && px <= 184 && !(px >= 97 && px <= 124)) {
      spendPress();
      x = px;
      break;
    }
    // The first match is kept: once extra is set, neither the other buttons nor the key read below
    // can replace it.
    for (int i = 0; i < count && extra.empty(); ++i) {
      const int x0 = 8 * extras[i].column - 12;
      if (pressed && py >= 379 && py <= 403 && px >= x0 &&
          px <= x0 + 63 + 8 * (extraChars(extras[i]) - 6)) {
        spendPress();
        extra = extras[i].letter;
      }
    }
    // Keys are compared in upper case, so an extra button's letter must be a capital to be chosen
    // by key.
    const std::string key = upperCase(readKey());
    for (int i = 0; i < count && extra.empty(); ++i)
      if (key == extras[i].letter) extra = key;
    if (!extra.empty()) break;
    if (key == "Y") {
      x = 38;
      break;
    }
    if (key == "N") {
      x = 126;
      break;
    }
    if (key == kEsc) escapeEnds();
    idleForInput();
  }
  narration::offerEnds();
  mouseRequest(kHidePointer);
  // An extra button goes before x, which is still 0 in that case and would otherwise read as "Y".
  answer = !extra.empty() ? extra : x <= 96 ? "Y" : "N";

  for (const Label& label : kLabels) {
    locateText(25, label.column);
    printText("      ");
    yesNoOutline(25, label.column, true);
  }
  // Blanks and outline need the same extraChars as when drawn, so that the whole button is
  // covered.
  for (int i = 0; i < count; ++i) {
    locateText(25, extras[i].column);
    printText(std::string(extraChars(extras[i]), ' '));
    yesNoOutline(25, extras[i].column, true, extraChars(extras[i]));
  }
  setTextColour(7);
}

// outline colours the border and the rest of the label; letter colours only the first character.
// The anchors lie 120 pixels apart, matching the 15 text columns between the labels.
void drawCommandButtons(int outline, int letter) {
  struct Button {
    int anchorX;
    int column;
    const char* letter;
    const char* rest;
  };
  constexpr Button kButtons[] = {{26, 5, "H", "int"}, {146, 20, "Q", "uit"}, {266, 35, "S", "ave"}};

  for (const Button& button : kButtons) {
    roundedButton(button.anchorX, 444, outline, 48);
    drawLabel(button.column, button.letter, button.rest, letter, outline);
  }
}

// Draws up to 200 bursts, fewer if a key is pressed.
void starbursts() {
  for (int burst = 0; burst < 200; ++burst) {
    // Reseeding keeps the low bits the previous draws left, so bursts within
    // one clock reading still land apart.
    seedRandom(static_cast<double>(timeOfDay()));
    const int x = static_cast<int>(randomFraction() * 425.0f) + 1;
    const int y = static_cast<int>(randomFraction() * 480.0f) + 1;
    // The colour lives in the services, so a later call goes on from the last one used. It runs
    // from 1 to 15 and back to 1, leaving out 0.
    int& burstColour = services().burstColour;
    burstColour = burstColour + 1 > 15 ? 1 : burstColour + 1;

    setPixel(x, y, burstColour);
    drawCommands(colourCommand(burstColour));
    // N brings the pen back after each spoke of 50, so all start at the centre. The last turn,
    // 360, repeats the first spoke and leaves the drawing angle upright for what is drawn next.
    for (int angle = 0; angle <= 360; angle += 10) {
      drawCommands("TA" + std::to_string(angle) + "NU50");
    }
    animationPause();

    if (!readKey().empty()) break;  // the key is consumed
  }
}

}  // namespace ui
