// A whole game between two strategies with the arena's rules, written down
// as the review's input: the strategy `you` sits in the player's seat.
#pragma once

#include <cstdint>
#include <vector>

#include "review/review.h"
#include "scoring/strategies/match.h"

namespace review {

// The game of scoring::playGame with this seed; youDealFirst: the first
// crib is the player's.
GameInput playRecordedGame(scoring::Strategy& you, scoring::Strategy& computer, uint64_t seed,
                           bool youDealFirst, scoring::GameResult* result = nullptr);
// The game of scoring::playGame(a, b, seed, aSeat, aDealsFirst) exactly, as
// the arena plays it: the strategy in the player's seat is "you"; log as
// for scoring::playGame.
GameInput playRecordedGame(scoring::Strategy& a, scoring::Strategy& b, uint64_t seed,
                           scoring::Seat aSeat, bool aDealsFirst,
                           scoring::GameResult* result = nullptr,
                           std::vector<scoring::HandRecord>* log = nullptr);

}  // namespace review
