// What keeping records and the position costs the game's thread: whole
// headless games with a data folder and the same games without, alternated
// in one run, their wall times' medians compared per prompt; optionally
// while other processes write and flush to the same disk, as a build, an
// update or a download would.
//   keeping_bench [--games N] [--writers W] [--dir DIR]
// Prints, for the games with and without a data folder, the median wall
// time of a game and its prompts, the difference per prompt, and the
// longest stretch the game's thread ran between two waits.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/random_game.h"
#include "game/companion.h"
#include "game/startup.h"
#include "platform/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless backend, timing the stretches between its waits.
struct Timed : platform::Headless {
  Clock::time_point last = Clock::now();
  double longest = 0;  // ms
  void idle() override {
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    Headless::idle();
    last = Clock::now();
  }
};

struct Played {
  double ms = 0, longest = 0;
  int prompts = 0;
};

Played playGame(unsigned seed, const std::string& dataDir) {
  Timed backend;
  bench::addRandomGame(backend, seed);
  game::Options options;
  options.dataDir = dataDir;
  const Clock::time_point start = Clock::now();
  backend.last = start;
  const int status = game::runGame(backend, options);
  Played p;
  p.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  platform::setHost(nullptr);
  if (status != 0 || backend.lines().back() != "end 0") std::abort();
  for (const std::string& l : backend.lines()) p.prompts += l == "wait";
  p.longest = backend.longest;
  return p;
}

// A process that writes a megabyte and flushes it, over and over.
pid_t startWriter(const std::string& dir, int n) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const std::string path = dir + "/writer" + std::to_string(n);
  const std::string block(1 << 20, 'w');
  for (;;) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) ::_exit(1);
    std::fwrite(block.data(), 1, block.size(), f);
    std::fflush(f);
    ::fsync(::fileno(f));
    std::fclose(f);
  }
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 15, writers = 0;
  std::string dir = std::string(CRIB_BINARY_DIR) + "/keeping-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--games")
      games = std::atoi(argv[i + 1]);
    else if (a == "--writers")
      writers = std::atoi(argv[i + 1]);
    else if (a == "--dir")
      dir = argv[i + 1];
  }
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<pid_t> started;
  for (int w = 0; w < writers; ++w) started.push_back(startWriter(dir, w));

  std::vector<double> plain, kept, plainPerPrompt, keptPerPrompt;
  double plainLongest = 0, keptLongest = 0;
  int prompts = 0;
  for (int g = 0; g < games; ++g) {
    // The same game both ways, in turn, each kept in a fresh folder.
    const unsigned seed = static_cast<unsigned>(g % 8);
    const Played a = playGame(seed, "");
    const Played b = playGame(seed, dir + "/data" + std::to_string(g));
    plain.push_back(a.ms);
    kept.push_back(b.ms);
    plainPerPrompt.push_back(a.ms / a.prompts);
    keptPerPrompt.push_back(b.ms / b.prompts);
    plainLongest = std::max(plainLongest, a.longest);
    keptLongest = std::max(keptLongest, b.longest);
    prompts += b.prompts;
  }
  for (const pid_t pid : started) ::kill(pid, SIGKILL);
  for (const pid_t pid : started) ::waitpid(pid, nullptr, 0);
  std::printf("games %d (each way), %d other writers, %.0f prompts a game\n", games, writers,
              static_cast<double>(prompts) / games);
  std::printf("nothing kept:  median %.2f ms a game, %.4f ms a prompt, longest stretch %.2f ms\n",
              median(plain), median(plainPerPrompt), plainLongest);
  std::printf("records kept:  median %.2f ms a game, %.4f ms a prompt, longest stretch %.2f ms\n",
              median(kept), median(keptPerPrompt), keptLongest);
  std::printf("keeping costs  %.4f ms a prompt (median of the per-prompt times)\n",
              median(keptPerPrompt) - median(plainPerPrompt));
  std::filesystem::remove_all(dir);
  return 0;
}
