// The pure scoring core applied to the game state: the five cards being
// counted, the current meld, and the computer's discard and play choices
// (the same rules serve the player's hints).
#pragma once

#include "scoring/discard_choice.h"
#include "scoring/score_core.h"
#include "state/game_state.h"

namespace game {

// The five cards of gs.countPositions 1 to 5, and whether they are the crib
// (the crib is recognised by its first position, deck position 9).
scoring::FiveCards fiveCardsAt(const GameState& gs);
bool countingCrib(const GameState& gs);

// The ranks of the current meld (playedCards meldStart to playedCount) into
// ranks, which holds 8 entries; returns how many.
int currentMeldRanks(const GameState& gs, int* ranks);
// What the card just laid makes in the current meld, with gs.meldCount.
scoring::PegScores peggingScores(const GameState& gs);

// The six cards at deck positions first to first + 5.
scoring::SixCards sixCardsAt(const GameState& gs, int firstPosition);
// The computer's discards: its six cards are deck positions 1 to 6 and the
// crib is its own when computerCrib is 1. The slots go to cribCards 1 and 2.
// Against an opponent that plays by its strategy (the expert), the strategy
// chooses (and the player's hint too).
void evaluateDiscards(GameState& gs);
// The same evaluation for the player's six cards (deck positions 7 to 12,
// slot i being position 6 + i), the crib the player's own when computerCrib
// is 0. Changes nothing in the game state.
scoring::DiscardSlots evaluatePlayerDiscards(const GameState& gs);

// Chooses among legalPlays 1 to count with the current meld of the game
// (playedCards meldStart to playedCount, meldCount); returns the chosen
// entry, a deck position. Serves the player's list (positions 5 to 8) too.
int choosePlay(const GameState& gs, int count);
// How many candidates the play has put in legalPlays: the leading entries
// that rise, belong to the side of the first entry (positions 1 to 4 or 5 to
// 8), hold a card and are playable at the current count. Entries left over
// from an earlier list (the hint builds the player's in the same table)
// never extend it, since every playable position of that side is already in
// the list.
int legalPlayCount(const GameState& gs);
// The computer's card: one entry of legalPlays, built by the play from the
// computer's positions 1 to 4. Against the expert, its strategy's card.
int chooseComputerPlay(const GameState& gs);
// The card the hint suggests to the player, whose count candidates are in
// legalPlays: the computer's own rules, or the opponent's strategy's choice.
int choosePlayerPlay(const GameState& gs, int count);

}  // namespace game
