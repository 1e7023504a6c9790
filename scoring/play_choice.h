// The classic choice of the card to lay in the play, over plain ranks and
// values (the computer's play and the play hint use it).
#pragma once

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

}  // namespace scoring
