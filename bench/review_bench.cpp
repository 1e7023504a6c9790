// The time to review whole games: games of the classic computer (in the
// player's seat) against the expert, each reviewed whole; prints the mean,
// the median and the slowest, then the slowest single hand reviewed alone
// (what the page after a show waits for).
//   review_bench [GAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "review/record_input.h"
#include "review/review.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 50;
  std::vector<review::GameInput> inputs;
  for (int i = 0; i < games; ++i) {
    scoring::ClassicStrategy classic;
    scoring::ExpertStrategy expert;
    inputs.push_back(review::playRecordedGame(
        classic, expert, scoring::gameSeed(2026, static_cast<uint64_t>(i)), i % 2 == 0));
  }
  std::vector<double> ms;
  long decisions = 0;
  for (const review::GameInput& g : inputs) {
    const auto start = std::chrono::steady_clock::now();
    const review::GameReview r = review::reviewGame(g);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    for (const review::HandReview& h : r.hands)
      decisions += (h.hasDiscard ? 1 : 0) + static_cast<long>(h.plays.size());
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double v : ms) total += v;
  std::printf(
      "%d games reviewed, %ld decisions: mean %.1f ms, median %.1f ms, slowest %.1f ms a game "
      "(goal: 500 ms)\n",
      games, decisions, total / games, sorted[sorted.size() / 2], sorted.back());
  double slowestHand = 0;
  for (const review::GameInput& g : inputs)
    for (const review::HandInput& h : g.hands) {
      review::GameInput one;
      one.hands.push_back(h);
      const auto start = std::chrono::steady_clock::now();
      review::reviewGame(one);
      slowestHand = std::max(slowestHand, std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
    }
  std::printf("one hand reviewed alone: slowest %.1f ms\n", slowestHand);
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
