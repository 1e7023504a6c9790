#include "tools/review_command.h"

#include <iostream>
#include <optional>

#include "records/record.h"
#include "records/store.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"

namespace tools {

int printReview(const game::Options& options, const std::string& dataDir,
                const std::string& program) {
  auto complain = [&](const std::string& what) {
    std::cerr << program << ": " << what << '\n';
    return 1;
  };
  std::string path = options.reviewRecord, text;
  review::GameInput game;
  if (path.empty()) {
    if (dataDir.empty()) {
      std::cerr << program << ": no data folder (HOME is not set); give --data-dir or a record\n";
      return 2;
    }
    // The last finished game: the newest record that reads and has its end.
    if (std::optional<records::LastGame> last = records::lastFinishedGame(dataDir)) {
      path = last->path;
      game = review::fromRecord(last->record);
    }
    if (path.empty()) return complain("no finished game in " + dataDir + "/games to review");
  } else {
    if (std::string p = records::readSmallFile(path, records::kMaxRecordBytes + 1, text);
        !p.empty())
      return complain(path + ": " + p);
    try {
      game = review::readRecordText(text);
    } catch (const review::InputError& e) {
      return complain(path + ": " + e.what());
    }
  }
  review::GameReview r;
  try {
    r = review::reviewGame(game);
  } catch (const review::InputError& e) {
    return complain(path + ": " + e.what());
  }
  // The page is the review asked for: only where it went is printed.
  if (!options.htmlFile.empty()) {
    if (std::string p = records::writeWhole(options.htmlFile, review::htmlReport(r)); !p.empty())
      return complain(p);
    std::cout << "The review of " << path << " is in " << options.htmlFile << ".\n";
  } else {
    std::cout << (options.json ? review::jsonReport(r) : review::textReport(r));
  }
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace tools
