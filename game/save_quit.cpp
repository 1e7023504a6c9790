// Saving the game position to RIRO.SAV, and quitting.
#include "game/save_quit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/restore.h"
#include "game/save_file.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace game {

namespace {

// Three characters, right-aligned: 5 is "  5", 99 " 99", 121 "121".
void appendField(std::string& out, int value) {
  char field[8];
  std::snprintf(field, sizeof field, "%3d", value);
  out += field;
}

template <size_t N>
void appendLine(std::string& out, const int (&values)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) out += ',';
    appendField(out, values[i]);
  }
  out += "\r\n";
}

void appendDeckLine(std::string& out, const std::array<i16, 53>& table, int first) {
  int values[13];
  for (int i = 0; i < 13; ++i) values[i] = table[first + i];
  appendLine(out, values);
}

}  // namespace

std::string saveFileText(const GameState& gs) {
  std::string out;
  const int line1[] = {gs.cardIndex, gs.computerCrib, gs.meldCount,
                       gs.playedCount, gs.computerSaidGo, gs.playerSaidGo};
  const int line2[] = {gs.playerScore, gs.computerScore,
                       gs.playerRearPeg, gs.computerRearPeg, gs.computerTurn,
                       std::min<int>(gs.gamesStarted, kMostGamesInSave)};
  appendLine(out, line1);
  appendLine(out, line2);
  appendDeckLine(out, gs.cardNumber, 1);
  appendDeckLine(out, gs.cardNumber, 14);
  appendDeckLine(out, gs.cardSuit, 1);
  appendDeckLine(out, gs.cardRank, 1);
  appendDeckLine(out, gs.cardValue, 1);
  return out;
}

void saveGame(GameState& gs) {
  // What the rest of the game depends on, as it stands at the prompt.
  const Machine machine = currentMachine();
  ui::drawCommandButtons(0, 0);
  ui::clearMessageLine();

  // Both files or neither: a failure leaves the old pair as it was.
  const std::string text = saveFileText(gs);
  const SaveOutcome outcome = writeSaveFiles({
      SaveFile{companionPath(kSaveFile), companionText(gs, machine, text)},
      SaveFile{kSaveFile, text},
  });

  ui::setTextColour(2);
  ui::locateText(27, 1);
  std::string message = outcome.ok() ? "Game position saved." : saveFailureMessage(outcome);
  if (message.size() > static_cast<size_t>(ui::kMessageWidth)) message.resize(ui::kMessageWidth);
  ui::printText(message);  // only once the files are in place, or the reason they are not
  if (outcome.ok()) {
    ui::fileSaved(kSaveFile);
    ui::fileSaved(companionPath(kSaveFile));
  }

  ui::continueButton();
  ui::ignoreHeldPress();
  ui::drawCommandButtons(2, 7);
}

void quitGame() {
  ui::clearScreen();
  ui::setTextColour(2);
  ui::locateText(13, 1);
  ui::printText("Thanks for playing with me..", ui::Ending::LineEnd);
  ui::delaySeconds(3.0f);
  ui::endProgram();
}

}  // namespace game
