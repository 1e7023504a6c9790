// Buttons and dialogs drawn by the game itself.
#pragma once

#include <string>

namespace ui {

// A button's double outline with rounded corners, drawn from its anchor
// pixel; width is the length of its straight top edge.
void roundedButton(int anchorX, int anchorY, int colour, int width);

void continueButton();                         // "C" or a click on Continue
void pageButtons(std::string& answer);         // "C" or "P"
void askYesNo(std::string& answer);            // "Y" or "N"
void drawCommandButtons(int outline, int letter);
void starbursts();

}  // namespace ui
