/*
 * Reviews a finished game whole and boils it down to hands played out, points lost on discards and
 * play together, and winning chance given up.
 */
#include "review/coach_figure.h"

#include "review/record_input.h"
#include "review/review.h"

namespace review {

std::optional<records::CoachFigure> coachFigureOf(const records::Record& game) {
  if (!game.finished) return std::nullopt;
  try {
    const GameReview r = reviewGame(fromRecord(game));
    records::CoachFigure f;
    f.hands = r.handsPlayedOut;
    f.points = r.discardGivenUp + r.playGivenUp;
    f.chance = r.winGivenUp;
    return f;
  } catch (const InputError&) {
    return std::nullopt;
  }
}

}  // namespace review
