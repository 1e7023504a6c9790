/*
 * Settles which game record to review, turns it into a review::GameInput, has review::reviewGame
 * judge it and sends the result out as text, JSON or a page. A path in the options is read and
 * parsed directly; without one, the .rec files under games are searched for the last finished
 * game. Either way path ends up naming the record, so that later messages can refer to it.
 */
#include "tools/review_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "records/record.h"
#include "records/store.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"

namespace tools {

namespace {

// The record files of a data folder, in the order they were played.
std::vector<std::filesystem::path> recordFiles(const std::string& dataDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(std::filesystem::path(dataDir) / "games", ec), end;
       !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".rec") files.push_back(it->path());
  // A directory is listed in no set order, and the search for the last game relies on the order of
  // this list.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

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
    const std::vector<std::filesystem::path> files = recordFiles(dataDir);
    const auto last =
        records::lastFinishedGame(files.size(), [&](size_t i) -> std::optional<std::string> {
          std::string t;
          // readSmallFile returns the problem as text, empty on success. A file that does not read
          // is handed to the search as nullopt and gets no message.
          if (!records::readSmallFile(files[i].string(), records::kMaxRecordBytes + 1, t).empty())
            return std::nullopt;
          return t;
        });
    if (last) {
      path = files[last->index].string();
      game = review::fromRecord(last->record);
    }
    // Still empty here means that the search found nothing.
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
  // Flushed before the test, so that a write error still hidden in the buffer turns the exit
  // status to 1.
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace tools
