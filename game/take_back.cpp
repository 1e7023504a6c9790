// Taking back the player's last move: the position of every prompt of the
// player's kept in memory, the last move's put back by U.
#include "game/take_back.h"

#include <optional>
#include <string>

#include "game/companion.h"
#include "game/restore.h"
#include "ui/colours.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace game {

namespace {

// A prompt of the player's as it stood: the game's position and the
// machine's, the record's text then, and what a move made there is.
struct Prompt {
  SavedGame position;
  std::string recordText;
  int card = 0;  // 0 a discard, K the K-th card of the hand's play
};

struct TakeBacks {
  std::optional<Prompt> atPrompt;  // the prompt asked now
  std::optional<Prompt> lastMove;  // the prompt of the last move, while it may be taken back
  bool tooLate = false;            // the last move was in a hand since counted
  std::optional<SavedGame> pending;
};

TakeBacks& takeBacks() {
  static TakeBacks t;
  return t;
}

// The words above the right of the message line, the key's letter as on
// the buttons.
void drawTakeBackWords() {
  ui::setTextColour(ui::kLightGrey);
  ui::locateText(26, 48);
  ui::printText("U");
  ui::setTextColour(ui::kGreen);
  ui::locateText(26, 51);
  ui::printText("Take back");
}

// Why nothing is taken back, on the message line for a moment; then the
// prompt asks again.
void sayNotTaken(const char* why) {
  ui::setTextColour(ui::kGreen);
  ui::clearMessageLine();
  ui::printText(why);
  ui::delaySeconds(2);
}

}  // namespace

bool takeBacksOn() { return currentSettings().takeBacks; }

void takeBackPrompt(const GameState& gs, SavePoint point) {
  if (!takeBacksOn()) return;
  drawTakeBackWords();
  Prompt p;
  p.position.gs = gs;
  p.position.point = point;
  p.position.exact = true;
  p.position.machine = currentMachine();
  p.recordText = gameRecordText();
  p.card = point == SavePoint::PlayTurn ? gs.playedCount + 1 : 0;
  takeBacks().atPrompt = std::move(p);
}

void takeBackMove() {
  TakeBacks& t = takeBacks();
  if (!t.atPrompt) return;
  t.lastMove = std::move(t.atPrompt);
  t.atPrompt.reset();
  t.tooLate = false;
}

void takeBackNewHand() {
  TakeBacks& t = takeBacks();
  if (t.lastMove) t.tooLate = true;
  t.lastMove.reset();
  t.atPrompt.reset();
}

void forgetTakeBacks() { takeBacks() = TakeBacks{}; }

void takeBackCommand() {
  TakeBacks& t = takeBacks();
  if (!t.lastMove) {
    sayNotTaken(t.tooLate ? "Too late: that hand has been counted." : "Nothing to take back.");
    return;
  }
  // Only the last move: at the prompt it goes back to there is none before.
  const Prompt back = std::move(*t.lastMove);
  t.lastMove.reset();
  t.atPrompt.reset();
  recordTakeBack(back.recordText, back.card);
  t.pending = back.position;
  throw ui::RestoreGame{};
}

bool takePendingTakeBack(SavedGame& saved) {
  TakeBacks& t = takeBacks();
  if (!t.pending) return false;
  saved = std::move(*t.pending);
  t.pending.reset();
  return true;
}

}  // namespace game
