// The match loop: game after game, hand after hand.
#include <cstdint>

#include "board/board.h"
#include "game/coach.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/host.h"
#include "game/opponent.h"
#include "game/startup.h"
#include "ui/screen.h"

namespace game {

void playHand(GameState& gs) {
  // A pace chosen outside the game (the browser page's) takes effect as a
  // hand begins.
  if (const std::string pace = host().paceChoice(); !pace.empty())
    ui::setPace(pace == "quick" ? 1.0f / 3.0f : 1.0f);
  dealHands(gs);
  const bool playerLeads = discardsAndStarter(gs);
  playTheCards(gs, playerLeads);
  showHands(gs);
  recordHandEnd(gs);
  if (coachOn()) showHandCoach(gs);
}

void playMatch(GameState& gs) {
  // A new game is where a choice of opponent made outside the game (the
  // browser page's) takes effect; a restored one keeps its own.
  const std::string chosen = host().opponentChoice();
  if (!chosen.empty()) {
    gs.opponent = opponentNamed(chosen).value_or(kDefaultOpponent);
    nameTheWindow(gs);
  }
  if (gs.gamesStarted < INT16_MAX) gs.gamesStarted += 1;
  gs.computerSaidGo = gs.playerSaidGo = 0;
  gs.playerScore = gs.computerScore = 0;
  gs.playerRearPeg = gs.computerRearPeg = 123;  // both pegs in the start holes
  ui::showCrib(-1);                             // until the cut
  board::updateScoreTitle(gs);
  if (gs.gamesStarted != 1) board::drawBoard();
  recordGameStart(gs);
  cutForFirstCrib(gs);
  // The first hand is dealt from the pack the cut used.
  playHand(gs);
  playOn(gs);
}

void playOn(GameState& gs) {
  for (;;) {
    shuffleDeck(gs);
    showShuffling(gs);
    playHand(gs);
  }
}

}  // namespace game
