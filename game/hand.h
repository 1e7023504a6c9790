// One hand of the game, from the shuffle to the show, and the end of a game.
#pragma once

#include "state/game_state.h"

namespace game {

// The shuffle, its animation and the cut for first crib.
void shuffleDeck(GameState& gs);
void showShuffling(GameState& gs);
void cutForFirstCrib(GameState& gs);

// The hand: the deal, the discards and the starter, the play, the show.
void playHand(GameState& gs);
void dealHands(GameState& gs);
// Leaves true when the player leads the play (the computer owns the crib).
bool discardsAndStarter(GameState& gs);
void playTheCards(GameState& gs, bool playerLeads);
void showHands(GameState& gs);

// The winner's peg stands in the game hole. Throws NewGame for another
// game, or ends the program.
[[noreturn]] void showGameEnd(GameState& gs, bool computerWon);

}  // namespace game
