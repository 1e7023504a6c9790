#include "tools/stats_command.h"

#include <iostream>

#include "records/stats.h"
#include "records/store.h"
#include "state/opponent.h"

namespace tools {

int printStatistics(const game::Options& options, const std::string& dataDir,
                    const std::string& program) {
  if (dataDir.empty()) {
    std::cerr << program << ": no data folder (HOME is not set); give --data-dir\n";
    return 2;
  }
  // Each record is folded into the figures and dropped: any number of games
  // reads in the memory of one.
  records::StatsFolder folder;
  const records::Loaded loaded =
      records::forEachRecord(dataDir, [&](const records::Record& r) { folder.add(r); });
  // A data folder in the way of the records is no folder without games.
  if (!loaded.folderProblem.empty()) {
    std::cerr << program << ": no records read: " << loaded.folderProblem << '\n';
    return 2;
  }
  for (const std::string& problem : loaded.problems)
    std::cerr << program << ": skipped " << problem << '\n';
  const auto stats = folder.figures();
  if (options.json) {
    std::cout << records::statsJson(stats, static_cast<int>(loaded.problems.size()));
  } else {
    for (const std::string& line : records::statsLines(stats, game::statsTitleOf))
      std::cout << line << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 2;
}

}  // namespace tools
