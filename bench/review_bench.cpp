// The time to review whole games: games of the classic computer (in the
// player's seat) against the expert, each reviewed whole; prints the mean,
// the median and the slowest, then the slowest single hand reviewed alone
// (what the page after a show waits for).
//   review_bench [GAMES] [--figures FILE] [--threads N]
// The search runs on N threads (by default the review's own: as many as
// the machine runs at once, at most eight); 1 is the page's review worker,
// which the benchmark built by emscripten runs under Node.js (one thread).
// With --figures it also writes every game's JSON review and every value of
// a card laid to the last bit (hex), so that a faster search can be
// compared with the one before it: the two files must be the same.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#if !defined(__EMSCRIPTEN__)
#include "review/search_threads.h"
#endif
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"
#include "scoring/strategies/expert_search.h"

int main(int argc, char** argv) {
  int games = 50;
  const char* figures = nullptr;
  int threadCount = 1;
#if !defined(__EMSCRIPTEN__)
  threadCount = review::SearchThreads::defaultCount();
#endif
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--figures") == 0 && a + 1 < argc)
      figures = argv[++a];
    else if (std::strcmp(argv[a], "--threads") == 0 && a + 1 < argc)
      threadCount = std::max(1, std::atoi(argv[++a]));
    else
      games = std::atoi(argv[a]);
  }
#if defined(__EMSCRIPTEN__)
  // As the page's review worker: one thread, whatever --threads says.
  threadCount = 1;
  scoring::SideBySide* on = nullptr;
#else
  review::SearchThreads threads(threadCount);
  scoring::SideBySide* on = threadCount > 1 ? &threads : nullptr;
#endif
  std::FILE* out = figures ? std::fopen(figures, "w") : nullptr;
  if (figures && !out) {
    std::perror(figures);
    return 1;
  }
  std::vector<review::GameInput> inputs;
  for (int i = 0; i < games; ++i) {
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    inputs.push_back(review::playRecordedGame(
        classic, expert, scoring::gameSeed(2026, static_cast<uint64_t>(i)), i % 2 == 0));
  }
  std::vector<double> ms;
  long decisions = 0;
  const long positionsBefore = scoring::PlaySearch::positionsSearched();
  for (const review::GameInput& g : inputs) {
    const auto start = std::chrono::steady_clock::now();
    const review::GameReview r = review::reviewGame(g, review::Side::You, on);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    for (const review::HandReview& h : r.hands)
      decisions += (h.hasDiscard ? 1 : 0) + static_cast<long>(h.plays.size());
    if (out) {
      std::fputs(review::jsonReport(r).c_str(), out);
      for (const review::HandReview& h : r.hands) {
        for (const review::DiscardOption& o : h.discard.options)
          std::fprintf(out, "discard %d %a %a %a %a %a\n", h.number, o.hand, o.crib, o.play, o.win,
                       o.value);
        for (const review::PlayDecision& d : h.plays)
          for (const review::PlayOption& o : d.options)
            std::fprintf(out, "play %d %d %a\n", h.number, d.cardNumber, o.value);
      }
    }
  }
  if (out && std::fclose(out) != 0) {
    std::perror(figures);
    return 1;
  }
  const long positions = scoring::PlaySearch::positionsSearched() - positionsBefore;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double v : ms) total += v;
  std::printf(
      "%d games reviewed on %d thread%s, %ld decisions: mean %.1f ms, median %.1f ms, slowest "
      "%.1f ms a game (goal: at most 10 ms)\n",
      games, threadCount, threadCount == 1 ? "" : "s", decisions, total / games,
      sorted[sorted.size() / 2], sorted.back());
  // The same for any load on the machine: what the search did (on one
  // thread; on more, each thread's table holds fewer positions, and which
  // depends on how the threads took the holdings).
  std::printf("positions searched: %.0f a game\n", static_cast<double>(positions) / games);
  // Each hand three times, its time the middle one: on a shared machine a
  // single try of some 1,800 can meet another program's burst, and the
  // slowest of them would time that burst rather than the hand.
  double slowestHand = 0;
  size_t slowestGame = 0;
  int slowestNumber = 0, slowestScores[2] = {0, 0};
  for (size_t gi = 0; gi < inputs.size(); ++gi)
    for (const review::HandInput& h : inputs[gi].hands) {
      review::GameInput one;
      one.hands.push_back(h);
      double tries[3];
      for (double& t : tries) {
        const auto start = std::chrono::steady_clock::now();
        review::reviewGame(one, review::Side::You, on);
        t = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
      }
      std::sort(tries, tries + 3);
      const double took = tries[1];
      if (took > slowestHand) {
        slowestHand = took;
        slowestGame = gi;
        slowestNumber = h.number;
        slowestScores[0] = h.scoreBefore[0];
        slowestScores[1] = h.scoreBefore[1];
      }
    }
  std::printf(
      "one hand reviewed alone (the middle of three tries): slowest %.1f ms (goal: at most 3 "
      "ms): game %zu, hand %d, from %d-%d\n",
      slowestHand, slowestGame, slowestNumber, slowestScores[0], slowestScores[1]);
  // The page after a show reads the record of the game so far first: at
  // most a whole game's.
  double slowestRead = 0;
  for (const review::GameInput& g : inputs) {
    const std::string text = review::recordOf(g, "2026-12-24T10:00:00");
    const auto start = std::chrono::steady_clock::now();
    const review::GameInput back = review::readRecordText(text);
    slowestRead =
        std::max(slowestRead,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    if (back.hands.size() != g.hands.size()) return 1;
  }
  std::printf("a whole game's record read for the review: slowest %.2f ms\n", slowestRead);
  return 0;
}
