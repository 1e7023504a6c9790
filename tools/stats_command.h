// --stats: the statistics of the records kept, on standard output.
#pragma once

#include <string>

#include "game/options.h"

namespace tools {

// Prints the table (or with --json one JSON object) of the records in
// dataDir; records that do not read are named on standard error and left
// out. Returns the exit status.
int printStatistics(const game::Options& options, const std::string& dataDir,
                    const std::string& program);

}  // namespace tools
