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
// Returns true when the player leads the play (the computer owns the crib).
bool discardsAndStarter(GameState& gs);
// The discards from the player's first (or, for a restored game, second)
// question on; the same result.
bool discardsFrom(GameState& gs, bool firstDiscard);
void playTheCards(GameState& gs, bool playerLeads);
void showHands(GameState& gs);
// The hands after the first: shuffle, its animation and a hand, for ever.
[[noreturn]] void playOn(GameState& gs);

// Pieces of the table, shared with the redraw of a restored game: the card
// numbers 1 to 6 with their rule and the command buttons of the discards;
// the rule and numbers 1 to 4 of the play; the GO button.
void layOutDiscards();
void drawPlayRule();
void drawGoButton();

// The winner's peg stands in the game hole. Throws NewGame for another
// game, or ends the program.
[[noreturn]] void showGameEnd(GameState& gs, bool computerWon);

}  // namespace game
