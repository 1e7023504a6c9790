// What `--stats` costs beside reading its files: for folders of N game
// records made by the arena (classic against expert, one seed), the
// statistics program and the yardstick `cat` of the same files to
// /dev/null, run one after the other in turns (the order swapped every
// round) so that both meet the same machine; medians of the rounds.
//   stats_bench [--sizes N,N,...] [--runs R] [--dir DIR] [--program PATH]
// Defaults: 1000,10000,20000 records, 5 rounds, the folders under the build
// folder (kept between runs: the arena plays each size once), the build's
// `cribbage` (`cribbage-headless` without the window). Prints, a size a
// line, the statistics' wall and CPU time (user and system) and peak
// resident memory, cat's CPU time, and their ratio.
//
// Each folder is given the coach's figures of its games (the file
// `coach-figures` beside `games/`) before it is measured, as a player's
// folder has them once --stats has run: their values are placeholders (what
// is measured is reading them and finding each game's, not the review that
// made them, which costs a review a game once; docs/measurements.md).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "records/coach_figures.h"
#include "records/record.h"
#include "records/store.h"

namespace fs = std::filesystem;

namespace {

struct Run {
  double wallMs = 0, cpuMs = 0, peakMiB = 0;
};

double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Runs argv in folder cwd ("" for this one), its output to /dev/null, and
// measures it; exits the benchmark if it fails.
Run measure(const std::vector<std::string>& argv, const std::string& cwd) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, 1) < 0 || (!cwd.empty() && ::chdir(cwd.c_str()) != 0))
      ::_exit(127);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "stats_bench: %s failed\n", argv[0].c_str());
    std::exit(1);
  }
  Run r;
  r.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
  r.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::vector<std::string> recordNames(const fs::path& games) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(games, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".rec") names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data folder of n records, made by the arena unless it is there already.
fs::path folderOf(const fs::path& base, int n, const fs::path& arena) {
  const fs::path data = base / std::to_string(n);
  if (static_cast<int>(recordNames(data / "games").size()) == n) return data;
  fs::remove_all(data);
  const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::fprintf(stderr, "stats_bench: the arena plays %d games into %s\n", n, data.c_str());
  measure({arena.string(), "classic", "expert", "--games", std::to_string(n), "--seed", "7",
           "--threads", std::to_string(threads), "--records", data.string()},
          "");
  return data;
}

// The coach's figures of every finished game of the folder, unless they
// are there already.
void keepFigures(const fs::path& data) {
  records::FiguresFile file(data.string());
  std::string text;
  if (file.load(text).empty() && !text.empty()) return;
  records::CoachFigures figures;
  for (const std::string& name : recordNames(data / "games")) {
    std::string record;
    if (!records::readSmallFile((data / "games" / name).string(), records::kMaxRecordBytes + 1,
                                record)
             .empty())
      continue;
    const records::ReadResult r = records::readRecord(record);
    if (r.ok && r.record.finished)
      figures.put(records::fingerprint(r.record), records::CoachFigure{9, 12.3456, 0.012345});
  }
  if (const std::string p = file.keep(figures.text()); !p.empty()) {
    std::fprintf(stderr, "stats_bench: %s\n", p.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path build = CRIB_BINARY_DIR;
  std::vector<int> sizes = {1000, 10000, 20000};
  int runs = 5;
  fs::path base = build / "stats-bench";
  std::string program = fs::exists(build / "cribbage") ? (build / "cribbage").string()
                                                       : (build / "cribbage-headless").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--sizes") {
      sizes.clear();
      for (size_t at = 0; at < value.size();) {
        const size_t comma = std::min(value.find(',', at), value.size());
        sizes.push_back(std::atoi(value.substr(at, comma - at).c_str()));
        at = comma + 1;
      }
    } else if (option == "--runs") {
      runs = std::max(1, std::atoi(value.c_str()));
    } else if (option == "--dir") {
      base = value;
    } else if (option == "--program") {
      program = value;
    } else {
      std::fprintf(
          stderr, "usage: stats_bench [--sizes N,N,...] [--runs R] [--dir DIR] [--program PATH]\n");
      return 2;
    }
  }
  std::printf("%8s %12s %12s %10s %12s %8s\n", "records", "stats wall", "stats CPU", "peak RSS",
              "cat CPU", "CPU/cat");
  for (const int n : sizes) {
    const fs::path data = folderOf(base, n, build / "cribbage-arena");
    keepFigures(data);
    const fs::path games = data / "games";
    std::vector<std::string> cat = {"cat"};
    for (const std::string& name : recordNames(games)) cat.push_back(name);
    const std::vector<std::string> stats = {program, "--stats", "--data-dir", data.string()};
    // Once each to warm the files' cache, not counted.
    measure(stats, "");
    measure(cat, games.string());
    std::vector<double> wall, cpu, peak, catCpu;
    for (int r = 0; r < runs; ++r) {
      Run s, c;
      if (r % 2 == 0) {
        s = measure(stats, "");
        c = measure(cat, games.string());
      } else {
        c = measure(cat, games.string());
        s = measure(stats, "");
      }
      wall.push_back(s.wallMs);
      cpu.push_back(s.cpuMs);
      peak.push_back(s.peakMiB);
      catCpu.push_back(c.cpuMs);
    }
    std::printf("%8d %9.0f ms %9.0f ms %6.1f MiB %9.0f ms %7.2fx\n", n, median(wall), median(cpu),
                median(peak), median(catCpu), median(cpu) / median(catCpu));
    std::fflush(stdout);
  }
  return 0;
}
