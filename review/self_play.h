// A whole game between two strategies with the arena's rules, written down
// as the review's input: the strategy `you` sits in the player's seat.
#pragma once

#include <cstdint>

#include "review/review.h"
#include "scoring/strategies/match.h"

namespace review {

// The game of scoring::playGame with this seed; youDealFirst: the first
// crib is the player's.
GameInput playRecordedGame(scoring::Strategy& you, scoring::Strategy& computer, uint64_t seed, bool youDealFirst,
                           scoring::GameResult* result = nullptr);

}  // namespace review
