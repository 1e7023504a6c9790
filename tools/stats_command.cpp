#include "tools/stats_command.h"

#include <iostream>

#include "records/coach_figures.h"
#include "records/stats.h"
#include "records/stats_trend.h"
#include "records/store.h"
#include "review/coach_figure.h"
#include "state/opponent.h"

namespace tools {

namespace {

// Games reviewed between two keepings of the figures (a few seconds).
constexpr int kKeepEvery = 200;

}  // namespace

int printStatistics(const game::Options& options, const std::string& dataDir,
                    const std::string& program) {
  if (dataDir.empty()) {
    std::cerr << program << ": no data folder (HOME is not set); give --data-dir\n";
    return 2;
  }
  // The coach's figures kept beside the records: a game without one (new
  // since, or changed since) is reviewed once here and kept.
  records::FiguresFile store(dataDir);
  records::CoachFigures kept;
  const std::string figuresProblem = store.loadInto(kept);
  // Each record is folded into the figures and dropped: any number of games
  // reads in the memory of one (and of a few numbers a game for the coach's
  // figures).
  records::StatsFolder folder;
  records::ProgressFolder progress;
  // A long history without figures takes a review a game, once: what is
  // made is kept every so often, so that a run stopped part way keeps it.
  int reviewed = 0;
  const auto review = [&](const records::Record& r) {
    if (++reviewed % kKeepEvery == 0) (void)store.keep(kept.text(true));
    return review::coachFigureOf(r);
  };
  const records::Loaded loaded = records::forEachRecord(dataDir, [&](const records::Record& r) {
    folder.add(r);
    progress.add(r, records::figureOf(kept, r, review));
  });
  // A data folder in the way of the records is no folder without games.
  if (!loaded.folderProblem.empty()) {
    std::cerr << program << ": no records read: " << loaded.folderProblem << '\n';
    return 2;
  }
  if (!figuresProblem.empty())
    std::cerr << program << ": the coach's figures are made again where they do not read: "
              << (figuresProblem.find(store.path()) != std::string::npos ? "" : store.path() + ": ")
              << figuresProblem << '\n';
  for (const std::string& problem : loaded.problems)
    std::cerr << program << ": skipped " << problem << '\n';
  // Kept for the next time; without it the figures are made again then.
  if (kept.changed())
    if (std::string p = store.keep(kept.text()); !p.empty())
      std::cerr << program << ": the coach's figures are not kept: " << p << '\n';
  const auto stats = folder.figures();
  const auto trend = progress.progress();
  const int skipped = static_cast<int>(loaded.problems.size());
  if (!options.htmlFile.empty()) {
    if (std::string p =
            records::writeWhole(options.htmlFile, records::statsHtml(stats, trend, skipped));
        !p.empty()) {
      std::cerr << program << ": " << p << '\n';
      return 2;
    }
    std::cout << "The statistics are in " << options.htmlFile << ".\n";
  } else if (options.json) {
    std::cout << records::statsJson(stats, trend, skipped);
  } else {
    for (const std::string& line : records::statsLines(stats, trend, game::statsTitleOf))
      std::cout << line << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : 2;
}

}  // namespace tools
