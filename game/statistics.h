// The statistics of the records kept, for the statistics page: the desktop
// reads them from its data folder; the page shows its own beside the canvas
// and the game offers none.
#pragma once

#include <string>
#include <vector>

namespace game {

class StatisticsKeeper {
 public:
  virtual ~StatisticsKeeper() = default;
  // The table, one line each (59 columns at most), and the count of the
  // records that could not be read.
  virtual std::vector<std::string> lines(int* skipped) = 0;
};

std::vector<std::string> statisticsLines(int* skipped = nullptr);

}  // namespace game
