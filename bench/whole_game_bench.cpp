// Time for one whole game through the headless
// backend: start-up, the title, every hand to 121 and the goodbye, with keys
// that answer every prompt. The transcript is produced but not kept.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>

#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"

namespace {

// Plays one game with the keys of the seed; returns the number of waits.
int playGame(unsigned seed, bool takeBacks = false) {
  platform::Headless backend;
  backend.addScriptLine("time 08:00:00.00");
  backend.addScriptLine("key n");  // no instructions
  std::mt19937 rng(seed);
  const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c'};
  for (int i = 0; i < 4000; ++i) {
    const char k = i % 50 == 49 ? 'n' : keys[rng() % sizeof keys];
    backend.addScriptLine(std::string("key ") + k);
  }
  game::Options options;
  options.takeBacks = takeBacks;
  const int status = game::runGame(backend, options);
  platform::setHost(nullptr);
  // A game that did not reach its end would make the figure meaningless.
  if (status != 0 || backend.lines().back() != "end 0") std::abort();
  return static_cast<int>(backend.lines().size());
}

void BM_WholeGame(benchmark::State& state) {
  unsigned seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(playGame(seed++ % 8));
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

// The same games with take-backs on: every prompt of the player's keeps its
// position in memory and shows "U  Take back" (no U is typed).
void BM_WholeGameTakeBacks(benchmark::State& state) {
  unsigned seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(playGame(seed++ % 8, true));
}
BENCHMARK(BM_WholeGameTakeBacks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
