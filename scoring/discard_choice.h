// The computer's choice of the two cards it lays away to the crib, and the
// same evaluation for the player's six cards (the discard hint).
#pragma once

#include <array>
#include <cstdint>

#include "game/game_state.h"

namespace scoring {

// Six dealt cards, slot 1 to 6 at index 0 to 5. Ranks 1 to 13, suits 1 to 4,
// values 1 to 10.
struct SixCards {
  int rank[6];
  int suit[6];
  int value[6];
};

// The fifteen ways of keeping four of six cards, in the order they are
// tried (the order breaks ties): four kept slots, then two discarded slots.
struct Split {
  int8_t kept[4];
  int8_t discarded[2];
};
extern const std::array<Split, 15> splitTable;

// The two numbers a split is judged by. Both are whole hundredths: the
// points the kept four make by themselves, and the small secondary score
// for neighbouring kept ranks and for what the discards give the crib.
struct SplitScore {
  int keptPoints;      // hundredths (always a multiple of 100)
  int secondaryScore;  // hundredths
};

// The two discarded slots, 1 to 6, the lower first.
struct DiscardSlots {
  int first;
  int second;
};

// Scores row (1 to 15) of splitTable; ownCrib: the crib belongs to the side
// holding the six cards.
SplitScore scoreSplit(const SixCards& cards, int row, bool ownCrib);

// The best split: greater keptPoints wins; with keptPoints at least the
// best's and secondaryScore at least the best's, the later row wins.
DiscardSlots chooseDiscards(const SixCards& cards, bool ownCrib);

// The six cards at deck positions first to first + 5.
SixCards sixCardsAt(const game::GameState& gs, int firstPosition);

// The computer's discards: its six cards are deck positions 1 to 6 and the
// crib is its own when computerCrib is 1. The slots go to cribCards 1 and 2.
void evaluateDiscards(game::GameState& gs);

// The same evaluation for the player's six cards (deck positions 7 to 12,
// slot i being position 6 + i), the crib the player's own when computerCrib
// is 0. Changes nothing in the game state.
DiscardSlots evaluatePlayerDiscards(const game::GameState& gs);

}  // namespace scoring
