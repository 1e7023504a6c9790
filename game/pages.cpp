/*
 * Draws the statistics and options pages over the card table and puts the stored settings into
 * force. On the options page a click is turned into the letter of its row, so mouse and keyboard
 * share one path: copy the settings, flip one value, store, apply, redraw. Drawing and applying
 * both start from currentSettings(), which is why a change has to be stored before either runs.
 */
#include "game/pages.h"

#include <string>
#include <vector>

#include "game/companion.h"
#include "game/opponent.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace game {

namespace {

// The card table cleared to the last pixel (what the starbursts of a won
// game leave too), the board beside it untouched.
void clearTable() { ui::fillBox(0, 0, 479, 479, 0); }

void heading(const char* text) {
  clearTable();
  ui::setTextColour(ui::kWhite);
  ui::locateText(1, 1);
  ui::printText(text);
}

void at(int row, int column, int colour, const std::string& text) {
  ui::setTextColour(colour);
  ui::locateText(row, column);
  ui::printText(text);
}

// The rows of the options page, with their keys.
constexpr int kOpponentRow = 5, kPaceRow = 7, kSoundRow = 9, kCoachRow = 11, kCountRow = 13,
              kMugginsRow = 15;
constexpr int kSpeakRow = 17;
constexpr int kNoteRow = 19;  // the footnote below the rows

void drawOptions() {
  const records::Settings& s = currentSettings();
  // The value is padded to 36 characters so that a short one wipes out the longer one it replaces:
  // "off" gets 33 blanks. A value must not exceed 36 characters, since the unsigned subtraction
  // would wrap round; the longest here has 34.
  auto line = [](int row, const char* letter, const char* name, const std::string& value) {
    at(row, 3, 7, letter);
    at(row, 6, 2, name);
    at(row, 20, 3, value + std::string(36 - value.size(), ' '));
  };
  line(kOpponentRow, "O", "Opponent",
       s.opponent == "expert" ? "the expert" : "the game's own computer");
  line(kPaceRow, "P", "Pace", s.pace == "quick" ? "quick" : "normal");
  line(kSoundRow, "M", "Sound", s.sound ? "on" : "off");
  line(kCoachRow, "A", "Advice", s.coach ? "the coach: a page after each hand" : "none");
  line(kCountRow, "Y", "Your count",
       s.countYourself ? "you count your hand and crib" : "the game counts it");
  line(kMugginsRow, "U", "Muggins", s.muggins ? "on: what your count misses, I take" : "off");
  line(kSpeakRow, "S", "Speak", s.speak ? "every message said aloud" : "off");
}

// The Continue button of the pages, as the game draws it.
void drawContinue(int colour) {
  // Colour 0 takes the button away again: the shape is drawn in 0 and eight blanks cover the eight
  // letters of "Continue".
  ui::roundedButton(26, 444, colour, 80);
  ui::locateText(29, 5);
  if (colour == 0) {
    ui::printText("        ");
    return;
  }
  ui::setTextColour(ui::kLightGrey);
  ui::printText("C");
  ui::setTextColour(ui::kGreen);
  ui::printText("ontinue");
}

}  // namespace

void applySettings(GameState& gs) {
  const records::Settings& s = currentSettings();
  ui::setPace(s.pace == "quick" ? 1.0f / 3.0f : 1.0f);
  ui::setSound(s.sound);
  const Opponent chosen = s.opponent == "expert" ? Opponent::Expert : Opponent::Classic;
  // The window is named again only when the opponent really changes, so calling this after every
  // setting is harmless.
  if (chosen != gs.opponent) {
    gs.opponent = chosen;
    nameTheWindow(gs);
  }
}

void switchSound() {
  records::Settings s = currentSettings();
  s.sound = !s.sound;
  storeSettings(s);
  ui::setSound(s.sound);
  if (s.sound) ui::playTone(1000, 1);  // sound is back: one short beep says so
}

void showStatisticsPage(GameState&) {
  heading("Statistics of the games recorded");
  int skipped = 0;
  const std::vector<std::string> lines = statisticsLines(&skipped);
  int row = 3;
  for (const std::string& line : lines) {
    // Lines fill rows 3 to 25 and the rest are dropped, which keeps row 27 free for the count of
    // unreadable records.
    if (row > 25) break;
    const bool title = !line.empty() && line[0] != ' ';
    at(row++, 1, title ? 14 : 2, line);
  }
  if (skipped > 0)
    at(27, 1, 3,
       std::to_string(skipped) + (skipped == 1 ? " record" : " records") + " could not be read.");
  ui::continueButton();
  clearTable();
}

void showOptionsPage(GameState& gs) {
  heading("Options");
  at(3, 1, 2, "A letter or a click on a line changes it:");
  drawOptions();
  at(kNoteRow, 1, 2, "The opponent plays from the next game on; M switches");
  at(kNoteRow + 1, 1, 2, "the sound at any prompt of the game as well.");
  drawContinue(2);
  ui::mouseRequest(ui::kShowPointer);
  ui::readKey();  // a key typed before the page does not count
  ui::startButtonWait();
  for (;;) {
    int x, y;
    std::string key;
    if (ui::lookForPress(x, y)) {
      // Text rows are 16 pixels high and count from 1: a press at y = 70 gives 70 / 16 + 1 = 5,
      // the opponent's row.
      const int row = y / 16 + 1;
      if (x >= 27 && x <= 109 && y >= 445 && y <= 466) {
        ui::spendPress();
        break;
      }
      if (x < 470 &&
          (row == kOpponentRow || row == kPaceRow || row == kSoundRow || row == kCoachRow ||
           row == kCountRow || row == kMugginsRow || row == kSpeakRow)) {
        ui::spendPress();
        // The final "U" stands for the Muggins row, the only one left of the seven let in above. A
        // new row needs adding to both the condition and this chain, or its click does nothing or
        // switches Muggins.
        key = row == kOpponentRow ? "O"
              : row == kPaceRow   ? "P"
              : row == kSoundRow  ? "M"
              : row == kCoachRow  ? "A"
              : row == kCountRow  ? "Y"
              : row == kSpeakRow  ? "S"
                                  : "U";
      }
    }
    // The keyboard is read only when no click has supplied a letter.
    if (key.empty()) key = ui::upperCase(ui::readKey());
    if (key == ui::kEsc) ui::escapeEnds();
    if (key == "C") break;
    records::Settings s = currentSettings();
    if (key == "O") {
      s.opponent = s.opponent == "expert" ? "classic" : "expert";
    } else if (key == "P") {
      s.pace = s.pace == "quick" ? "normal" : "quick";
    } else if (key == "M") {
      s.sound = !s.sound;
    } else if (key == "A") {
      s.coach = !s.coach;
    } else if (key == "Y") {
      s.countYourself = !s.countYourself;
    } else if (key == "U") {
      s.muggins = !s.muggins;
    } else if (key == "S") {
      s.speak = !s.speak;
    } else {
      // No key, or one without a meaning here, changes nothing, so the pass ends before the store
      // and redraw.
      ui::idleForInput();
      continue;
    }
    storeSettings(s);
    applySettings(gs);
    drawOptions();
  }
  ui::mouseRequest(ui::kHidePointer);
  drawContinue(0);
  clearTable();
}

}  // namespace game
