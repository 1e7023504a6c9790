// Buttons and dialogs drawn by the game itself.
#pragma once

#include <string>

namespace ui {

// A button's double outline with rounded corners, drawn from its anchor
// pixel; width is the length of its straight top edge.
void roundedButton(int anchorX, int anchorY, int colour, int width);

void continueButton();                  // "C" or a click on Continue
void pageButtons(std::string& answer);  // "C" or "P"
void askYesNo(std::string& answer);     // "Y" or "N"
// More buttons beside Yes and No on row 25: a key letter and the rest of the
// label, drawn in the same style from the given column. The answer is "Y",
// "N" or the letter of the button chosen (by its key or a click).
struct ExtraButton {
  int column;
  const char* letter;  // one capital letter
  const char* rest;
};
void askYesNoOr(std::string& answer, const ExtraButton* extras, int count);
void drawCommandButtons(int outline, int letter);
void starbursts();

}  // namespace ui
