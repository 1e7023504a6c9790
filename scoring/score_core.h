// The scoring core: what five cards make at the show, and what the card just
// laid makes in the play. Pure functions over plain arrays of ranks, suits
// and counting values; nothing here draws, waits or allocates.
#pragma once

#include <array>
#include <cstdint>

namespace scoring {

// ---- the show ---------------------------------------------------------------

// Five cards at the show: entries 0 to 3 the hand or crib, entry 4 the
// starter. Ranks 1 (ace) to 13 (king), suits 1 to 4, values 1 to 10.
struct FiveCards {
  int rank[5];
  int suit[5];
  int value[5];
};

enum class Combination : uint8_t {
  Fifteen,
  FiveFlush,
  FourFlush,
  FourOfAKind,
  ThreeOfAKind,
  Pair,
  HisNobs,
  RunOfFive,
  RunOfFour,
  RunOfThree,
};

// One announcement of the count: its points and its text (a static string,
// followed on the screen by the running total).
struct Announcement {
  Combination kind;
  int8_t points;
  const char* text;
};

// No five cards make more than twelve announcements.
constexpr int maxAnnouncements = 16;

struct Announcements {
  int count = 0;
  int total = 0;
  std::array<Announcement, maxAnnouncements> items{};
};

// The points and text of a combination, as announced.
int combinationPoints(Combination kind);
const char* combinationText(Combination kind);

// Every scoring combination of the five cards in the order they are counted
// aloud: fifteens, flush, four or three of a kind or pairs, his nobs, runs.
// A crib scores a flush only with all five cards.
void countShow(const FiveCards& cards, bool crib, Announcements& out);

// The total of countShow alone, by the same rules, for bulk counting.
int showTotal(const FiveCards& cards, bool crib);

// ---- the play ---------------------------------------------------------------

enum class PegCombination : uint8_t {
  Fifteen,
  FourOfAKind,
  ThreeOfAKind,
  Pair,
  RunOfSeven,
  RunOfSix,
  RunOfFive,
  RunOfFour,
  RunOfThree,
};

struct PegScore {
  PegCombination kind;
  int8_t points;
  const char* message;
};

// A card laid makes at most a fifteen and one of the others.
struct PegScores {
  int count = 0;
  std::array<PegScore, 2> items{};
};

// What the card just laid makes. meldRanks holds the ranks of the current
// meld in the order laid, the card just laid last; meldCount is the running
// count including it. The first card of a meld scores nothing.
void scoreLastCard(const int* meldRanks, int meldLength, int meldCount, PegScores& out);

}  // namespace scoring
