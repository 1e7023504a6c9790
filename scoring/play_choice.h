// The computer's choice of the card to lay in the play, and the same rules
// for the player's candidates (the play hint).
#pragma once

#include "game/game_state.h"

namespace scoring {

// Picks one of count candidates (count at least 1), given in list order by
// their ranks and values; returns its index 0 to count - 1. meldRanks holds
// the ranks of the current meld in the order laid (meldLength 0 when leading)
// and meldCount the count before the card is laid. The first rule that
// yields a card decides: leading, the first card that is not a five; the
// longest run (7 down to 3) with the last cards of the meld; fifteen; a pair
// with the last card; else the first candidate.
int choosePlayIndex(const int* candidateRanks, const int* candidateValues, int count,
                    const int* meldRanks, int meldLength, int meldCount);

// Chooses among legalPlays 1 to count with the current meld of the game
// (playedCards meldStart to playedCount, meldCount); returns the chosen
// entry, a deck position. Serves the player's list (positions 5 to 8) too.
int choosePlay(const game::GameState& gs, int count);

// How many candidates the play has put in legalPlays: the leading entries
// that rise, belong to the side of the first entry (positions 1 to 4 or 5 to
// 8), hold a card and are playable at the current count. Entries left over
// from an earlier list (the hint builds the player's in the same table)
// never extend it, since every playable position of that side is already in
// the list.
int legalPlayCount(const game::GameState& gs);

// The computer's card: one entry of legalPlays, built by the play from the
// computer's positions 1 to 4.
int chooseComputerPlay(const game::GameState& gs);

}  // namespace scoring
