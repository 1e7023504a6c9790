// --review [RECORD] [--json] [--html FILE]: the coach's review of one game
// record on standard output, or with --html written to FILE as a page
// (docs/review.md).
#pragma once

#include <string>

#include "game/options.h"

namespace tools {

// Reviews options.reviewRecord, or the last finished game among the records
// in dataDir. Exit status: 0 the review printed (or the page written and
// its place printed); 1
// no record to review, a record that cannot be read or does not hold
// together, a page that cannot be written; 2 no data folder to look in.
// Messages go to standard error, prefixed with program.
int printReview(const game::Options& options, const std::string& dataDir,
                const std::string& program);

}  // namespace tools
