// The review written out: a readable text table, one JSON document (its
// fields are described in docs/review.md) and one self-contained HTML page
// with the cards drawn and a chart of the chance to win hand by hand.
#pragma once

#include <string>
#include <vector>

#include "review/review.h"

namespace review {

std::string textReport(const GameReview& review);
std::string jsonReport(const GameReview& review);
std::string htmlReport(const GameReview& review);

// ---- figures and words, written once for every output ----------------------
//
// Every figure the coach shows goes through these, so that the text, the
// JSON's sentences, the page and the table say it alike: points to the
// hundredth ("0.18 points"), a chance to win in percent ("62.4%"), a
// chance given up in percent of the chance to win ("0.2% of the chance to
// win": a chance of 62.4% falling to 62.2%). A figure that rounds to zero
// is written without a sign, never "-0.00".

// v to `decimals` places; with sign, "+" before a positive figure.
std::string figureText(double v, int decimals, bool sign = false);
// "0.18 points" (one: "1.00 point" is still "points": the hundredths show).
std::string pointsText(double v);
// "62.4%".
std::string chanceText(double chance);
// What was given up in the measure: "0.18 points" or "0.2% of the chance to
// win".
std::string givenUpText(double v, Measure m);

// What the card pegged as it was laid: its fifteen, pair or run, and the 2
// of 31 (a GO and the last card come later, in the rest of the play).
int peggedAtOnce(const PlayDecision& p, Card card);

// Each decision said as a sentence a learner can check against the table:
// what the choice made holds, beside the best choice's figures, and what
// was given up. The side is whose decision it was ("You kept ...", "The
// computer kept ...").
std::string discardSentence(const DiscardReview& d, Side side);
std::string playSentence(const PlayDecision& p, Side side);
// The hand's chance to win: "Your chance to win was 44.3% as the hand
// began and 36.5% after it (7.8% less)."
std::string chanceSentence(const HandReview& h, Side side);

// What the marks and columns of the review mean, one term a line, in the
// words of the side reviewed.
struct LegendEntry {
  std::string term, meaning;
};
std::vector<LegendEntry> legend(Side side);

// The coach's words at the table for a way to discard, spoken by the
// computer to the player: "keeps 8.3 points on average, 4.1 to my crib" (the
// computer's crib) or "..., 4.1 to your crib" (the player's); near the end
// of the game the chance to win: "wins 62% of the time".
std::string discardHint(const DiscardOption& option, bool ownCrib, Measure measure);
// For a card to lay: "1.3 points more to you than to me in the rest of the
// play", "0.4 points more to me ...", "even in the rest of the play", or
// "wins 62% of the time".
std::string playHint(const PlayOption& option, Measure measure);

}  // namespace review
