// The review written out: a readable text table, one JSON document (its
// fields are described in docs/review.md) and one self-contained HTML page
// with the cards drawn and a chart of the chance to win hand by hand.
#pragma once

#include <string>

#include "review/review.h"

namespace review {

std::string textReport(const GameReview& review);
std::string jsonReport(const GameReview& review);
std::string htmlReport(const GameReview& review);

// The coach's words at the table for a way to discard, spoken by the
// computer to the player: "keeps 8.3 expected, 4.1 to my crib" (the
// computer's crib) or "..., 4.1 to your crib" (the player's); near the end
// of the game the chance to win: "wins 62% of the time".
std::string discardHint(const DiscardOption& option, bool ownCrib, Measure measure);
// For a card to lay: "1.3 more to you than to me in the rest of the play",
// "0.4 more to me ...", "even in the rest of the play", or "wins 62% of the
// time".
std::string playHint(const PlayOption& option, Measure measure);

}  // namespace review
