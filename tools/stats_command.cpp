#include "tools/stats_command.h"

#include <iostream>

#include "records/stats.h"
#include "records/store.h"

namespace tools {

int printStatistics(const game::Options& options, const std::string& dataDir,
                    const std::string& program) {
  if (dataDir.empty()) {
    std::cerr << program << ": no data folder (HOME is not set); give --data-dir\n";
    return 2;
  }
  const records::Loaded loaded = records::loadRecords(dataDir);
  // A data folder in the way of the records is no folder without games.
  if (!loaded.folderProblem.empty()) {
    std::cerr << program << ": no records read: " << loaded.folderProblem << '\n';
    return 2;
  }
  for (const std::string& problem : loaded.problems)
    std::cerr << program << ": skipped " << problem << '\n';
  const auto stats = records::computeStats(loaded.games);
  if (options.json) {
    std::cout << records::statsJson(stats, static_cast<int>(loaded.problems.size()));
  } else {
    for (const std::string& line : records::statsLines(stats)) std::cout << line << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 2;
}

}  // namespace tools
