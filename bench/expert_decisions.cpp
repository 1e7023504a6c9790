// Time per decision of a strategy in whole games, as percentiles: the
// window waits for each of these.
//
//   expert-decisions [STRATEGY] [GAMES]     (expert and 300 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "scoring/strategies/match.h"

namespace {

using Clock = std::chrono::steady_clock;

// Times every call of the strategy it wraps.
class Timed : public scoring::Strategy {
 public:
  explicit Timed(std::unique_ptr<scoring::Strategy> inner) : inner_(std::move(inner)) {}
  const char* name() const override { return inner_->name(); }
  // The choice is held in a local so the clock is read again as soon as the wrapped strategy
  // returns; growing the vector falls outside the measured time.
  scoring::DiscardChoice discard(const scoring::DiscardView& v) override {
    const auto t = Clock::now();
    const scoring::DiscardChoice c = inner_->discard(v);
    discards.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    return c;
  }
  int play(const scoring::PlayView& v) override {
    const auto t = Clock::now();
    const int c = inner_->play(v);
    plays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    return c;
  }
  // Milliseconds, one entry per call, accumulated over all the games until main reports them.
  std::vector<double> discards, plays;

 private:
  std::unique_ptr<scoring::Strategy> inner_;
};

// Takes its own copy, so sorting leaves the caller's times in call order. With no times it prints
// nothing, which also keeps the mean from dividing by zero.
void report(const char* what, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  // Picks a measured time without interpolating: for 250 times, q = 0.99 gives 247.5, cut to index
  // 247. The min keeps q = 1 on the last element.
  auto at = [&](double q) {
    return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
  };
  double sum = 0;
  for (double m : ms) sum += m;
  std::printf("  %-8s %7zu decisions  mean %.3f ms  p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", what,
              ms.size(), sum / ms.size(), at(0.5), at(0.9), at(0.99), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "expert";
  const int games = argc > 2 ? std::atoi(argv[2]) : 300;
  auto inner = scoring::makeStrategy(name);
  // Must come before the wrapping, since Timed calls through its pointer unchecked.
  if (!inner) {
    std::fprintf(stderr, "unknown strategy %s\n", name.c_str());
    return 2;
  }
  Timed timed(std::move(inner));
  // The opponent is left unwrapped, so its decisions stay out of the figures.
  auto classic = scoring::makeStrategy("classic");
  // Seeds depend only on g, so strategies run with the same count get the same seeds; the last
  // argument alternates, true in even games.
  for (int g = 0; g < games; ++g)
    scoring::playGame(timed, *classic, scoring::gameSeed(99, static_cast<uint64_t>(g)),
                      scoring::Seat::Computer, g % 2 == 0);
  std::printf("%s, %d games against classic, one thread:\n", name.c_str(), games);
  report("discard", timed.discards);
  report("play", timed.plays);
  return 0;
}
