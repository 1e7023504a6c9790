// Taking back the player's last move: the position of every prompt of the
// player's kept in memory, the last move's put back by U.
#include "game/take_back.h"

#include <memory>
#include <string>

#include "game/companion.h"
#include "game/restore.h"
#include "game/table.h"
#include "ui/colours.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/screen.h"

// What is kept only computes and never waits, so it lives outside namespace
// game, never inlined into the game's functions: the page's build leaves it
// out of what may wait (platform/web/web.cmake).
namespace {

// A prompt of the player's as it stood: the game's position and the
// machine's, the record's text then, and what a move made there is.
struct Prompt {
  game::SavedGame position;
  std::string recordText;
  int card = 0;  // 0 a discard, K the K-th card of the hand's play
};

// Held by pointer: a prompt passes from one to the other whole.
struct TakeBacks {
  std::unique_ptr<Prompt> atPrompt;  // the prompt asked now
  std::unique_ptr<Prompt> lastMove;  // the prompt of the last move, while it may be taken back
  bool tooLate = false;              // the last move was in a hand since counted
  bool wentBack = false;             // U threw the restore flow's ui::RestoreGame
  bool offered = false;              // the setting is on
};

TakeBacks& takeBacks() {
  static TakeBacks t;
  return t;
}

[[gnu::noinline]] void keepPrompt(const game::GameState& gs, game::SavePoint point) {
  auto p = std::make_unique<Prompt>();
  p->position.gs = gs;
  p->position.point = point;
  p->position.exact = true;
  p->position.machine = game::currentMachine();
  p->recordText = game::gameRecordText();
  p->card = point == game::SavePoint::PlayTurn ? gs.playedCount + 1 : 0;
  takeBacks().atPrompt = std::move(p);
}

[[gnu::noinline]] void madeMove() {
  TakeBacks& t = takeBacks();
  if (!t.atPrompt) return;
  t.lastMove = std::move(t.atPrompt);
  t.atPrompt.reset();
  t.tooLate = false;
}

[[gnu::noinline]] void newHand() {
  TakeBacks& t = takeBacks();
  if (t.lastMove) t.tooLate = true;
  t.lastMove.reset();
  t.atPrompt.reset();
}

[[gnu::noinline]] void forget() {
  TakeBacks& t = takeBacks();
  t.atPrompt.reset();
  t.lastMove.reset();
  t.tooLate = t.wentBack = false;
}

// Back to the last move's prompt: the record as it stood there, with its
// take-back line, and the position for the restore flow to resume, which
// ui::RestoreGame goes on from. Only that move: at the prompt it goes back
// to there is none before. Returns when there is none.
[[gnu::noinline]] void goBack() {
  TakeBacks& t = takeBacks();
  if (!t.lastMove) return;
  game::recordTakeBack(t.lastMove->recordText, t.lastMove->card);
  game::setPendingRestore(t.lastMove->position);
  t.lastMove.reset();
  t.atPrompt.reset();
  t.wentBack = true;
  throw ui::RestoreGame{};
}

[[gnu::noinline]] bool tooLate() { return takeBacks().tooLate; }
[[gnu::noinline]] bool offered() { return takeBacks().offered; }
[[gnu::noinline]] void offer(bool on) { takeBacks().offered = on; }

[[gnu::noinline]] bool wentBack() { return takeBacks().wentBack; }

}  // namespace

namespace game {

namespace {

// The words above the right of the message line, the key's letter as on
// the buttons.
void drawTakeBackWords() {
  ui::setTextColour(ui::kLightGrey);
  ui::locateText(26, 48);
  ui::printText("U");
  ui::setTextColour(ui::kGreen);
  ui::printText("  Take back");
}

}  // namespace

void offerTakeBacks(bool on) {
  offer(on);
  ui::setTakeBackCommand(on ? takeBackCommand : nullptr);
}

void takeBackPrompt(const GameState& gs, SavePoint point) {
  if (!offered()) return;
  drawTakeBackWords();
  // Through a pointer: the page's optimiser then keeps what only computes
  // out of this function, whose calls it instruments for waiting.
  static void (*volatile keep)(const GameState&, SavePoint) = keepPrompt;
  keep(gs, point);
}

void takeBackMove() { madeMove(); }

void takeBackNewHand() { newHand(); }

void forgetTakeBacks() { forget(); }

void takeBackCommand() {
  static void (*volatile back)() = goBack;  // as keep above
  back();
  // Why nothing is taken back, on the message line for a moment; then the
  // prompt asks again.
  message(tooLate() ? "Too late: that hand has been counted." : "Nothing to take back.");
  ui::delaySeconds(2);
}

bool tookBack() { return wentBack(); }

}  // namespace game
