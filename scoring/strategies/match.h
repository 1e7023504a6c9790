// Whole games between two strategies with the game's rules and no screen:
// the deal, the discards, the starter and his heels, the play, the show in
// its order (the side without the crib first, then the dealer's hand, then
// the crib) and the end of the game the moment a side reaches 121.
#pragma once

#include <cstdint>
#include <vector>

#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/strategy.h"

namespace scoring {

// What one hand gave each side (0: the dealer, 1: the other).
struct HandRecord {
  int16_t startScore[2];  // the scores as the hand began
  int8_t heels;           // 2 when the starter was a jack
  int8_t pegging[2];
  int8_t hand[2];
  int8_t crib;            // the dealer's crib
  int8_t keptRank[2][4];  // the four cards each side kept, by rank
  Card starter;           // turned before the play (a jack: the heels)
};

struct GameResult {
  int winner = 0;      // 0: strategy a, 1: strategy b
  int score[2] = {};   // final scores of a and b
  bool skunk = false;  // the loser ended below 91
  int hands = 0;
  int dealtHands[2] = {};  // hands in which a, b dealt
  long pegging[2] = {};    // points of a and b by kind
  long handPoints[2] = {};
  long cribPoints[2] = {};
};

// The deck of a game is drawn from seed alone. aSeat: the seat strategy a
// takes (the two differ only in how an empty hand takes its turn);
// aDealsFirst: a has the first crib. When log is given, one record per hand
// finished or not is appended.
GameResult playGame(Strategy& a, Strategy& b, uint64_t seed, Seat aSeat, bool aDealsFirst,
                    std::vector<HandRecord>* log = nullptr);

// The seed of game number index of a match seeded with seed.
uint64_t gameSeed(uint64_t seed, uint64_t index);

// What side sees of a play under the arena's rules: its cards left, the
// four it kept and the two it threw, the starter, every card laid and by
// whom, the count, the GO flags and the scores. where[j] is the slot of
// kept[side] that view.hand[j] is.
PlayView arenaPlayView(const PlayState& ps, int side, int dealer, const Card (&kept)[2][4],
                       const Card (&thrown)[2][2], Card starter, const Card* played,
                       const int* playedBy, int meldStart, int (&where)[4]);

}  // namespace scoring
