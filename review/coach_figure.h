// The coach's figure of a finished game, as the statistics keep it
// (records/coach_figures.h): the game reviewed whole, its points and its
// chance to win given up.
#pragma once

#include <optional>

#include "records/coach_figures.h"
#include "records/record.h"

namespace review {

// Nothing for a game the review cannot follow, or one not finished.
std::optional<records::CoachFigure> coachFigureOf(const records::Record& game);

}  // namespace review
