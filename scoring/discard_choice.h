// The classic choice of the two cards laid away to the crib from six.
#pragma once

#include <array>
#include <cstdint>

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

// What four cards score by themselves, no starter: pairs, fifteens, a flush
// of four, runs. rank 1 to 13, suit 1 to 4, value the counting value. The
// one count of four cards: the split's kept points and the strategies'
// fourPoints are both this.
int fourCardPoints(const int rank[4], const int suit[4], const int value[4]);

// Scores row (1 to 15) of splitTable; ownCrib: the crib belongs to the side
// holding the six cards.
SplitScore scoreSplit(const SixCards& cards, int row, bool ownCrib);

// The best split: greater keptPoints wins; with keptPoints at least the
// best's and secondaryScore at least the best's, the later row wins.
DiscardSlots chooseDiscards(const SixCards& cards, bool ownCrib);

}  // namespace scoring
