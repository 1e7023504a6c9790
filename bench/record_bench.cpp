// The cost of keeping records, on the game's own thread:
//   BM_WholeGame/0 and /1   one whole headless game without and with a data
//                           folder (in the build folder, on its disk); the
//                           difference over the prompts ("waits") is the
//                           recording cost per prompt
//   BM_WriteHand            the record of a ten-hand game written whole
//                           (fresh file, fsync, rename, fsync of the
//                           folder): what the keeper's thread does at the
//                           end of every hand
//   BM_RecordHand           the lines of one hand built in memory
//   BM_KeepPosition         the position kept for resuming at a prompt, on
//                           the game's thread: the three texts built, written
//                           over the spare folder's files and the two folders
//                           exchanged (no flush to the disk), the flush
//                           handed to the keeper's thread (what a prompt
//                           waits); bench/keeping_bench.cpp measures whole
//                           games beside the same with nothing kept
//   BM_WritePosition        the same and the flushing thread's part: the
//                           three files and the folder flushed to the disk
//                           (what the prompt does not wait)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/random_game.h"
#include "game/companion.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/record.h"
#include "records/store.h"
#include "ui/screen.h"

namespace {

std::string scratch() {
  static const std::string dir = [] {
    std::string d = std::string(CRIB_BINARY_DIR) + "/record-bench";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

int playGame(unsigned seed, bool keep) {
  platform::Headless backend;
  bench::addRandomGame(backend, seed);
  game::Options options;
  if (keep) options.dataDir = scratch() + "/data";
  const int status = game::runGame(backend, options);
  platform::setHost(nullptr);
  if (status != 0 || backend.lines().back() != "end 0") std::abort();
  int waits = 0;
  for (const std::string& l : backend.lines()) waits += l == "wait";
  return waits;
}

void BM_WholeGame(benchmark::State& state) {
  unsigned seed = 1;
  long waits = 0, games = 0;
  for (auto _ : state) {
    waits += playGame(seed++ % 8, state.range(0) != 0);
    ++games;
  }
  state.counters["prompts_per_game"] = static_cast<double>(waits) / static_cast<double>(games);
}
BENCHMARK(BM_WholeGame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string tenHands() {
  using records::Card;
  using records::Side;
  records::Writer w;
  w.game("2026-12-24T22:47:28+00:00", "classic");
  for (int h = 1; h <= 10; ++h) {
    w.hand(h, h % 2 ? Side::You : Side::Computer);
    w.dealt(Side::You, {Card{1, 2}, Card{5, 3}, Card{5, 1}, Card{11, 3}, Card{8, 4}, Card{3, 4}});
    w.dealt(Side::Computer,
            {Card{3, 1}, Card{4, 2}, Card{7, 2}, Card{7, 4}, Card{8, 2}, Card{13, 1}});
    w.crib(Side::You, Card{1, 2}, Card{5, 3});
    w.crib(Side::Computer, Card{3, 1}, Card{13, 1});
    w.starter(Card{7, 1});
    for (int i = 0; i < 8; ++i)
      w.lay(i % 2 ? Side::You : Side::Computer, Card{4, 2}, 4 * (i + 1) % 31, 0);
    w.go(Side::Computer, 1);
    w.last(Side::You, 1);
    w.show("computer", 12);
    w.show("you", 6);
    w.show("crib", 4);
    w.score(11 * h, 12 * h);
  }
  return w.text();
}

void BM_WriteHand(benchmark::State& state) {
  const std::string text = tenHands();
  const std::string path = scratch() + "/bench.rec";
  for (auto _ : state)
    if (!records::writeWhole(path, text).empty()) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteHand)->Unit(benchmark::kMicrosecond);

void BM_RecordHand(benchmark::State& state) {
  for (auto _ : state) {
    const std::string t = tenHands();
    benchmark::DoNotOptimize(t.data());
  }
}
BENCHMARK(BM_RecordHand)->Unit(benchmark::kMicrosecond);

// The game at its first play prompt, records kept: its state and the
// backend, which stays the screen's host for the benchmarks below.
struct AtAPrompt : platform::Headless {
  const game::GameState* gs = nullptr;
  game::GameState copy;
  void idle() override {
    if (gs && gs->gamePhase == game::Phase::Meld) copy = *gs;
    Headless::idle();
  }
};

AtAPrompt& atAPrompt() {
  static AtAPrompt* backend = [] {
    auto* b = new AtAPrompt;
    for (const char* l : {"time 08:00:00.00", "key n", "key c", "key 1", "key 2"})
      b->addScriptLine(l);
    game::Options options;
    options.dataDir = scratch() + "/prompt";
    ui::useBackend(*b);
    game::startCompanion(options);
    game::GameState gs;
    b->gs = &gs;
    game::startUp(gs);
    b->gs = nullptr;
    game::recordGameStart(b->copy);  // a record in play, as in a game
    game::recordDeal(b->copy);
    return b;
  }();
  return *backend;
}

void BM_KeepPosition(benchmark::State& state) {
  game::GameState gs = atAPrompt().copy;
  game::startResumeKeeping(scratch() + "/keep");
  int n = 0;
  for (auto _ : state) {
    gs.lastKey = (n++ % 2) ? "1" : "2";  // a new position every time
    game::keepResumePosition(gs);
    // Prompts come far apart: the flush of one is over before the next.
    state.PauseTiming();
    game::waitForResumeFiles();
    state.ResumeTiming();
  }
  game::stopResumeKeeping();
}
BENCHMARK(BM_KeepPosition)->Unit(benchmark::kMicrosecond);

void BM_WritePosition(benchmark::State& state) {
  game::GameState gs = atAPrompt().copy;
  game::startResumeKeeping(scratch() + "/write");
  int n = 0;
  for (auto _ : state) {
    gs.lastKey = (n++ % 2) ? "1" : "2";
    game::keepResumePosition(gs);
    game::waitForResumeFiles();
  }
  game::stopResumeKeeping();
}
BENCHMARK(BM_WritePosition)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
