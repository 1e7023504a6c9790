// The match loop: game after game, hand after hand.
#include "board/board.h"
#include "game/hand.h"
#include "game/startup.h"

namespace game {

void playHand(GameState& gs) {
  dealHands(gs);
  const bool playerLeads = discardsAndStarter(gs);
  playTheCards(gs, playerLeads);
  showHands(gs);
}

void playMatch(GameState& gs) {
  gs.gamesStarted += 1;
  gs.computerSaidGo = gs.playerSaidGo = 0;
  gs.playerScore = gs.computerScore = 0;
  gs.playerRearPeg = gs.computerRearPeg = 123;  // both pegs in the start holes
  board::updateScoreTitle(gs);
  if (gs.gamesStarted != 1) board::drawBoard();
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
