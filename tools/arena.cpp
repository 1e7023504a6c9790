// cribbage-arena: whole games between two strategies, no screen.
//
//   cribbage-arena A B [--games N] [--seed S] [--threads T] [--hands FILE]
//
// A and B are classic, yardstick, expert or beginner. Game i is drawn from the seed
// and i alone, so a match gives the same figures on any number of threads.
// The first crib alternates from game to game, and so (every second game)
// do the seats. --hands writes one line per hand for the win-table tool;
// --records writes every game as a game record (docs/records.md), the side
// in the player's seat as "you", for the review (cribbage --review).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "records/store.h"
#include "review/record_input.h"
#include "review/self_play.h"
#include "scoring/strategies/match.h"
#include "tools/arena_options.h"
#include "tools/table_files.h"

using namespace scoring;

namespace {

// Running sums for a set of games. Index 0 is the first strategy named on the command line and 1
// the second, whichever seat it held. Each worker fills its own Totals, and main merges them after
// the join, so nothing here needs a lock.
struct Totals {
  long games = 0, wins[2] = {}, skunks[2] = {}, hands = 0;
  long pegging[2] = {}, handPoints[2] = {}, cribPoints[2] = {}, dealt[2] = {};
  // A skunk is credited to the winner's side, so skunks[s] never exceeds wins[s].
  void add(const GameResult& r) {
    ++games;
    ++wins[r.winner];
    if (r.skunk) ++skunks[r.winner];
    hands += r.hands;
    for (int s = 0; s < 2; ++s) {
      pegging[s] += r.pegging[s];
      handPoints[s] += r.handPoints[s];
      cribPoints[s] += r.cribPoints[s];
      dealt[s] += r.dealtHands[s];
    }
  }
  void add(const Totals& t) {
    games += t.games;
    hands += t.hands;
    for (int s = 0; s < 2; ++s) {
      wins[s] += t.wins[s];
      skunks[s] += t.skunks[s];
      pegging[s] += t.pegging[s];
      handPoints[s] += t.handPoints[s];
      cribPoints[s] += t.cribPoints[s];
      dealt[s] += t.dealt[s];
    }
  }
};

// Wilson score interval at 95%.
void interval(long wins, long games, double& lo, double& hi) {
  // games must be at least 1, which main checks before any game is played. Unlike the plain p ±
  // z·error, the range keeps some width at 0% or 100%: 0 wins in 10 games gives centre and half
  // both about 0.139, so 0 to about 0.278.
  const double z = 1.959964, n = static_cast<double>(games), p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
  lo = centre - half;
  hi = centre + half;
}

// The option list comes from kArenaOptions, but main parses with its own chain of comparisons, so
// a new option needs an entry in both.
std::string usageText(const char* argv0) {
  std::string text = std::string("usage: ") + argv0 + " A B";
  std::string lines;
  for (const tools::ArenaOption& o : tools::kArenaOptions) {
    const std::string words = std::string(o.name) + " " + std::string(o.argument);
    text += " [" + words + "]";
    // Pads the option to 16 columns so that the help texts line up: 9 characters get 7 spaces, and
    // 16 or more get a single one.
    lines += "  " + words + std::string(words.size() < 16 ? 16 - words.size() : 1, ' ') +
             std::string(o.help) + "\n";
  }
  return text + "\nstrategies: classic, yardstick, expert, beginner\n" + lines;
}

// Status 2 marks a bad command line; failures with files return 1.
int usage(const char* argv0) {
  std::fputs(usageText(argv0).c_str(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::fputs(usageText(argv[0]).c_str(), stdout);
    return 0;
  }
  if (argc < 3) return usage(argv[0]);
  const std::string names[2] = {argv[1], argv[2]};
  long games = 10000;
  uint64_t seed = 1;
  // May be 0 when the count is unknown; the clamp after parsing turns that into 1.
  unsigned threads = std::thread::hardware_concurrency();
  const char* handsFile = nullptr;
  std::string recordsDir;
  for (int i = 3; i < argc; ++i) {
    // An option given last, without its value, matches no branch below and ends in the usage text.
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--games") && more)
      games = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--seed") && more)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--threads") && more)
      threads = static_cast<unsigned>(std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--hands") && more)
      handsFile = argv[++i];
    else if (!std::strcmp(argv[i], "--records") && more)
      recordsDir = argv[++i];
    else
      return usage(argv[0]);
  }
  if (threads < 1) threads = 1;
  // Checked once here, because the workers dereference their strategies without looking.
  for (const std::string& n : names)
    if (!makeStrategy(n)) return usage(argv[0]);
  // Also catches a --games value that is not a number, which atol reads as 0. The percentages and
  // the interval divide by the count.
  if (games < 1) return usage(argv[0]);
  if (!recordsDir.empty()) {
    for (const std::string& n : names)
      if (std::find(std::begin(scoring::kStrategyNames), std::end(scoring::kStrategyNames), n) ==
          std::end(scoring::kStrategyNames)) {
        // A variant's options are no name a record's game line can hold.
        std::fprintf(stderr, "%s: --records: a record's opponent is a strategy's name, not %s\n",
                     argv[0], n.c_str());
        return 2;
      }
    // An empty string means success, otherwise it is the message to print. Both directories are
    // made before play starts, so a bad path fails at once and not after a long match.
    std::string p = records::makePrivateDir(recordsDir);
    if (p.empty()) p = records::makePrivateDir(recordsDir + "/games");
    if (!p.empty()) {
      std::fprintf(stderr, "%s: --records: %s\n", argv[0], p.c_str());
      return 1;
    }
  }
  // One slot per thread, like perThread and logs below: worker t writes only to index t.
  std::vector<std::string> recordProblems(threads);

  std::vector<Totals> perThread(threads);
  std::vector<std::vector<HandRecord>> logs(threads);
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Each worker builds its own pair, so no strategy object is shared between threads.
      auto a = makeStrategy(names[0]);
      auto b = makeStrategy(names[1]);
      // Games are dealt out by stride: with 4 threads, worker 1 plays games 1, 5, 9 and so on.
      for (long g = t; g < games; g += threads) {
        // The seat changes every two games and the crib flag (g % 2 == 0) every game, so games 0
        // to 3 cover each pairing of the two once.
        const Seat aSeat = (g >> 1) & 1 ? Seat::Player : Seat::Computer;
        const uint64_t s = gameSeed(seed, static_cast<uint64_t>(g));
        if (!recordsDir.empty()) {
          // The same game through the review's recording of every decision.
          GameResult r;
          const review::GameInput game = review::playRecordedGame(*a, *b, s, aSeat, g % 2 == 0, &r,
                                                                  handsFile ? &logs[t] : nullptr);
          perThread[t].add(r);
          char name[64];
          // Seed 1, game 12 gives /games/arena-1-00000012.rec. The zeros keep names in game order
          // when sorted.
          std::snprintf(name, sizeof name, "/games/arena-%llu-%08ld.rec",
                        static_cast<unsigned long long>(seed), g);
          // The fixed time keeps the record independent of when the match ran. A failed write does
          // not stop play: the game still counts, and the thread's first message is kept for the
          // end.
          const std::string p = records::writeWhole(
              recordsDir + name, review::recordOf(game, "2026-01-01T00:00:00+00:00"));
          if (!p.empty() && recordProblems[t].empty()) recordProblems[t] = p;
          continue;
        }
        const GameResult r = playGame(*a, *b, s, aSeat, g % 2 == 0, handsFile ? &logs[t] : nullptr);
        perThread[t].add(r);
      }
    });
  // The per-thread results may be read only after every worker has finished.
  for (auto& th : pool) th.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Totals all;
  for (const Totals& t : perThread) all.add(t);

  std::printf("%s vs %s: %ld games, seed %llu, %u threads\n", names[0].c_str(), names[1].c_str(),
              all.games, static_cast<unsigned long long>(seed), threads);
  for (int s = 0; s < 2; ++s) {
    double lo, hi;
    interval(all.wins[s], all.games, lo, hi);
    std::printf("  %-10s won %7ld  %6.2f%%  (95%%: %.2f%% to %.2f%%)  skunks %ld\n",
                names[s].c_str(), all.wins[s], 100.0 * all.wins[s] / all.games, 100 * lo, 100 * hi,
                all.skunks[s]);
  }
  std::printf("  mean points per hand     pegging    hand    crib (per own crib)\n");
  // The divisor is all hands, whoever dealt. With 9 hands, 5 of them dealt by this side, 20 crib
  // points show as 2.222 and, per own crib, 4.000.
  for (int s = 0; s < 2; ++s)
    std::printf("  %-10s            %10.3f %7.3f %7.3f (%.3f)\n", names[s].c_str(),
                static_cast<double>(all.pegging[s]) / all.hands,
                static_cast<double>(all.handPoints[s]) / all.hands,
                static_cast<double>(all.cribPoints[s]) / all.hands,
                all.dealt[s] ? static_cast<double>(all.cribPoints[s]) / all.dealt[s] : 0.0);
  std::printf("  %.1f s, %.1f games per second per core\n", seconds, all.games / seconds / threads);

  // Reported after the figures, which still stand; the hands file is then not written.
  for (const std::string& p : recordProblems)
    if (!p.empty()) {
      std::fprintf(stderr, "%s: --records: %s\n", argv[0], p.c_str());
      return 1;
    }
  if (handsFile) {
    FILE* out = tools::openTable(handsFile);
    if (!out) return 1;
    std::fprintf(
        out,
        "# dealer-score pone-score heels dealer-pegging pone-pegging pone-hand dealer-hand crib"
        " dealer-kept-ranks(4) pone-kept-ranks(4)\n");
    // Lines follow thread order, not game order: with 2 threads, games 0, 2, 4 come before 1, 3,
    // 5. Index 0 is the dealer and 1 the pone, and the hand scores go out pone first to match the
    // header.
    for (const auto& log : logs)
      for (const HandRecord& h : log)
        std::fprintf(out, "%d %d %d %d %d %d %d %d  %d %d %d %d  %d %d %d %d\n", h.startScore[0],
                     h.startScore[1], h.heels, h.pegging[0], h.pegging[1], h.hand[1], h.hand[0],
                     h.crib, h.keptRank[0][0], h.keptRank[0][1], h.keptRank[0][2], h.keptRank[0][3],
                     h.keptRank[1][0], h.keptRank[1][1], h.keptRank[1][2], h.keptRank[1][3]);
    return tools::closeTable(out, handsFile);
  }
  return 0;
}
