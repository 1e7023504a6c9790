// window_idle: what the windowed game costs, side by side with a minimal SDL
// window as the yardstick.
//
//   window_idle [SECONDS] [PATH/TO/cribbage ...]
//
// Runs on the current DISPLAY (under Xvfb: xvfb-run -a build/window_idle),
// and needs xdotool to type into the window. Each program given is measured
// in turn (none given: the game built into this benchmark), then the
// yardstick: a minimal SDL window with the software renderer, blocked in
// SDL_WaitEvent, which on a key presents a changing 640x480 frame at 60
// frames a second for as long as the game's shuffle lasts.
//
// Each game is measured twice: as the machine is (the figures in the docs
// are taken with no sound card), and with a sound device that plays into
// nothing (an ALSA null device: a HOME of its own whose .asoundrc says
// pcm.!default {type null}).
//
// For each, in one run of the program:
//   first frame      seconds from start to the first present, and to the
//                    first wait for input (the backend reports both on
//                    stderr when CRIB_REPORT_FIRST_FRAME=1)
//   title            milliseconds from the first frame to the title's
//                    question (the first wait for input)
//   at a prompt      share of one core and wake-ups a second (context
//                    switches of all threads) over SECONDS (default 5) at the
//                    title's question
//   RSS, threads     at the prompt
//   shuffle          share of one core over the 2 s after "n" is typed:
//                    the shuffle animation
//   presents a step  presents per pause (delay or animation step) over those
//                    2 s, and both counts (CRIB_REPORT_TIMING=1 reports
//                    each): 1.0 when every frame shown is whole
//   longest stall    the longest stretch of the main thread between two looks
//                    at the window's events outside a wait, from the first
//                    frame to the end (CRIB_REPORT_TIMING=1 reports each new
//                    longest)
//   end              milliseconds from SIGTERM to the exit, and the status
//
// Then the census: the time of the census by rank classes (the best of
// several runs, in this process) against census-reference, the same census
// written the plain way in C at -O2 (built next to this benchmark), whose
// output must be the same to the last line but the time.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "game/startup.h"
#include "platform/sdl_backend.h"
#include "platform/sdl_quit.h"
#include "scoring/census.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Time on a processor of every thread of a process, in seconds, to the
// nanosecond (schedstat); negative when it cannot be read.
double cpuSeconds(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (tasks == nullptr) return -1;
  double total = 0;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(dir + "/" + entry->d_name + "/schedstat");
    unsigned long long ns = 0;
    if (in >> ns) total += static_cast<double>(ns) / 1e9;
  }
  closedir(tasks);
  return total;
}

// A "Name:   value" line of a status file, as a number (-1 when missing).
long statusField(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(name + ":", 0) == 0)
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
  }
  return -1;
}

// Context switches of every thread of the process: each is a wake-up.
long wakeUps(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = opendir(dir.c_str());
  if (tasks == nullptr) return -1;
  long total = 0;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string status = dir + "/" + entry->d_name + "/status";
    const long v = statusField(status, "voluntary_ctxt_switches");
    const long n = statusField(status, "nonvoluntary_ctxt_switches");
    if (v > 0) total += v;
    if (n > 0) total += n;
  }
  closedir(tasks);
  return total;
}

std::string run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// ---- the programs measured --------------------------------------------------

[[noreturn]] void runGameHere() {
  platform::catchQuitSignals();
  static platform::SdlBackend backend;
  std::fflush(stdout);
  std::exit(game::runGame(backend));
}

// The yardstick: as little as an SDL program can be and still show a
// 640x480 frame at the game's size and animate it when asked.
[[noreturn]] void runYardstick(double animationSeconds) {
  const auto start = Clock::now();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::exit(1);
  SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        1280, 960, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  SDL_RenderSetLogicalSize(renderer, 640, 480);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 480);
  std::vector<uint32_t> pixels(640 * 480, 0x00aa00);
  auto show = [&] {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 640 * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  show();
  std::fprintf(stderr, "first-frame %.3f\nfirst-input-wait %.3f\n", since(start), since(start));
  std::fflush(stderr);
  // The same reports as the game's with CRIB_REPORT_TIMING: each present,
  // each pause, each new longest stretch between two looks at the events.
  double longest = 0, longestPresent = 0;
  auto lastLook = Clock::now();
  auto look = [&] {
    const double ms = since(lastLook) * 1000.0;
    if (ms > longest) {
      longest = ms;
      std::fprintf(stderr, "stall %.3f\n", ms);
    }
  };
  for (SDL_Event e;;) {
    look();
    if (!SDL_WaitEvent(&e)) break;
    lastLook = Clock::now();
    if (e.type == SDL_QUIT) std::exit(0);
    if (e.type != SDL_KEYDOWN) continue;
    const auto began = Clock::now();
    for (int frame = 0; since(began) < animationSeconds; ++frame) {
      const int x0 = (frame * 10) % 640;
      for (int y = 100; y < 200; ++y) {
        for (int x = x0; x < std::min(640, x0 + 80); ++x) pixels[y * 640 + x] ^= 0xffffff;
      }
      const auto shown = Clock::now();
      show();
      const double presentMs = since(shown) * 1000.0;
      if (presentMs > longestPresent) {
        longestPresent = presentMs;
        std::fprintf(stderr, "present-time %.3f\n", presentMs);
      }
      std::fprintf(stderr, "present %.6f\npause %.6f\n", since(start), since(start));
      look();
      SDL_Delay(16);
      lastLook = Clock::now();
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) std::exit(0);
      }
    }
  }
  std::exit(0);
}

struct Row {
  std::string label;
  bool sound = false;  // run with the ALSA null device
  double firstFrame = -1, firstWait = -1;
  long shufflePresents = -1, shuffleDrawingPresents = -1, shufflePauses = -1;
  double longestStall = -1, longestPresent = -1;  // milliseconds
  double idleCpu = -1, idleWakes = -1;
  long rssKiB = -1, threads = -1;
  double shuffleCpu = -1;
  double endMs = -1;
  int status = -1;
  std::string note;
};

// What the child reports on stderr, read on a thread of its own as it comes.
struct Reports {
  std::mutex mutex;
  double firstFrame = -1, firstWait = -1;
  long presents = 0, drawingPresents = 0, pauses = 0;
  double longestStall = -1, longestPresent = -1;

  void take(const std::string& line) {
    double value = 0;
    std::lock_guard<std::mutex> lock(mutex);
    if (std::sscanf(line.c_str(), "first-frame %lf", &value) == 1) firstFrame = value;
    if (std::sscanf(line.c_str(), "first-input-wait %lf", &value) == 1) firstWait = value;
    if (line.rfind("present ", 0) == 0) ++presents;
    if (line.rfind("present-drawing ", 0) == 0) ++presents, ++drawingPresents;
    if (std::sscanf(line.c_str(), "present-time %lf", &value) == 1)
      longestPresent = std::max(longestPresent, value);
    if (line.rfind("pause ", 0) == 0) ++pauses;
    if (std::sscanf(line.c_str(), "stall %lf", &value) == 1)
      longestStall = std::max(longestStall, value);
  }
  void read(int fd) {
    std::string pending;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
      pending.append(buf, static_cast<size_t>(n));
      for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        take(pending.substr(0, nl));
        pending.erase(0, nl + 1);
      }
    }
  }
  bool waiting() {
    std::lock_guard<std::mutex> lock(mutex);
    return firstWait >= 0;
  }
};

// Puts the pointer in the window and the keyboard focus on it, with or
// without a window manager.
std::string focusWindowOf(pid_t pid) {
  const std::string wid = run("timeout 10 xdotool search --sync --onlyvisible --pid " +
                              std::to_string(pid) + " 2>/dev/null | head -n1");
  if (wid.empty()) return "";
  run("xdotool windowfocus " + wid + " 2>/dev/null; xdotool mousemove --window " + wid +
      " 600 40 2>/dev/null");
  return wid;
}

Row measure(const std::string& label, const std::string& program, bool yardstick, double seconds,
            const std::string& soundHome) {
  Row r;
  r.label = label;
  r.sound = !soundHome.empty();
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return r;
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    setenv("CRIB_REPORT_FIRST_FRAME", "1", 1);
    setenv("CRIB_REPORT_TIMING", "1", 1);
    unsetenv("ALSA_CONFIG_PATH");
    if (!soundHome.empty()) setenv("HOME", soundHome.c_str(), 1);
    // The game measured keeps its records and settings away from the home folder.
    char keep[] = "/tmp/window-idle-XXXXXX";
    if (mkdtemp(keep)) {
      setenv("XDG_DATA_HOME", keep, 1);
      setenv("XDG_CONFIG_HOME", keep, 1);
    }
    if (yardstick) runYardstick(2.0);
    if (program.empty()) runGameHere();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  Reports reports;
  std::thread reader([&reports, fd = pipeFds[0]] { reports.read(fd); });
  const auto launched = Clock::now();
  bool waiting = false;
  while (!(waiting = reports.waiting()) && since(launched) < 60.0 &&
         waitpid(pid, nullptr, WNOHANG) == 0) {
    sleepFor(0.005);
  }

  if (waiting && !focusWindowOf(pid).empty()) {
    sleepFor(1.0);  // the pointer's arrival and the first presents settle
    const double cpu0 = cpuSeconds(pid);
    const long wakes0 = wakeUps(pid);
    const auto t0 = Clock::now();
    sleepFor(seconds);
    const double cpu1 = cpuSeconds(pid);
    const long wakes1 = wakeUps(pid);
    const double wall = since(t0);
    r.idleCpu = 100.0 * (cpu1 - cpu0) / wall;
    r.idleWakes = static_cast<double>(wakes1 - wakes0) / wall;
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    r.rssKiB = statusField(status, "VmRSS");
    r.threads = statusField(status, "Threads");

    long presents0 = 0, drawing0 = 0, pauses0 = 0;
    {
      std::lock_guard<std::mutex> lock(reports.mutex);
      presents0 = reports.presents;
      drawing0 = reports.drawingPresents;
      pauses0 = reports.pauses;
    }
    run("xdotool key n");  // "no" to the instructions: the shuffle begins
    const double s0 = cpuSeconds(pid);
    const auto t1 = Clock::now();
    sleepFor(2.0);
    r.shuffleCpu = 100.0 * (cpuSeconds(pid) - s0) / since(t1);
    sleepFor(0.05);  // the last reports of the 2 s come through the pipe
    std::lock_guard<std::mutex> lock(reports.mutex);
    r.shufflePresents = reports.presents - presents0;
    r.shufflePauses = reports.pauses - pauses0;
    r.shuffleDrawingPresents = reports.drawingPresents - drawing0;
  } else {
    r.note = waiting ? "no window found" : "never waited for input";
  }

  kill(pid, SIGTERM);
  const auto stop = Clock::now();
  int childStatus = 0;
  while (waitpid(pid, &childStatus, WNOHANG) == 0) {
    if (since(stop) > 10.0) {
      kill(pid, SIGKILL);
      waitpid(pid, &childStatus, 0);
      r.note += " ignored SIGTERM";
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  r.endMs = since(stop) * 1000.0;
  r.status = WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 128 + WTERMSIG(childStatus);
  reader.join();
  close(pipeFds[0]);
  r.firstFrame = reports.firstFrame;
  r.firstWait = reports.firstWait;
  r.longestStall = reports.longestStall;
  r.longestPresent = reports.longestPresent;
  return r;
}

// ---- the census -------------------------------------------------------------

// The directory this program is in, with a slash.
std::string ownDirectory() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  std::string dir(path, static_cast<size_t>(n));
  return dir.substr(0, dir.rfind('/') + 1);
}

// Everything a census program prints but its last line, the time.
std::string withoutTime(const std::string& out) {
  const auto last = out.rfind("\nseconds ");
  return last == std::string::npos ? out : out.substr(0, last);
}

void measureCensus(int& failures) {
  const std::string dir = ownDirectory();
  const std::string census = run(dir + "cribbage-census");
  const std::string reference = run(dir + "census-reference");
  if (census.empty() || reference.empty()) {
    std::printf("\ncensus: %scribbage-census or %scensus-reference did not run\n", dir.c_str(),
                dir.c_str());
    ++failures;
    return;
  }
  const bool same = withoutTime(census) == withoutTime(reference);
  double referenceSeconds = -1;
  std::sscanf(reference.c_str() + reference.rfind("seconds "), "seconds %lf", &referenceSeconds);
  double best = 1e9;
  for (int i = 0; i < 20; ++i) {
    const auto t0 = Clock::now();
    const scoring::Census c = scoring::censusByRankClasses();
    const double seconds = since(t0);
    if (c.counted != 12994800u) ++failures;
    best = std::min(best, seconds);
  }
  std::printf(
      "\n| census | time | yardstick: plain C -O2 enumeration | ratio | goal "
      "|\n|---|---|---|---|---|\n");
  std::printf("| by rank classes | %.3f ms | %.3f s | %.5fx | <= 0.01x |%s\n", best * 1000.0,
              referenceSeconds, best / referenceSeconds, same ? "" : " OUTPUT DIFFERS");
  if (!same || !(best / referenceSeconds <= 0.01)) ++failures;
}

// A HOME of its own for the child, whose ALSA default device plays into
// nothing; "" when it cannot be made.
std::string nullSoundHome() {
  char dir[] = "/tmp/window_idle_sound.XXXXXX";
  if (mkdtemp(dir) == nullptr) return "";
  std::ofstream(std::string(dir) + "/.asoundrc") << "pcm.!default {type null}\n";
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5.0;
  std::vector<std::string> programs;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const double v = std::strtod(argv[i], &end);
    if (end != argv[i] && *end == '\0' && v > 0) {
      seconds = v;
    } else {
      programs.push_back(argv[i]);
    }
  }
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "window_idle: no DISPLAY; run it on a display, e.g. xvfb-run -a %s\n",
                 argv[0]);
    return 2;
  }
  if (run("command -v xdotool").empty()) {
    std::fprintf(stderr, "window_idle: needs xdotool\n");
    return 2;
  }
  if (programs.empty()) programs.push_back("");
  const std::string soundHome = nullSoundHome();

  std::vector<Row> rows;
  for (const std::string& p : programs) {
    const std::string label = p.empty() ? "game (built in)" : p;
    rows.push_back(measure(label, p, false, seconds, ""));
    if (!soundHome.empty())
      rows.push_back(measure(label + ", ALSA null device", p, false, seconds, soundHome));
  }
  rows.push_back(
      measure("yardstick: minimal SDL window, software renderer", "", true, seconds, ""));
  if (!soundHome.empty()) {
    std::remove((soundHome + "/.asoundrc").c_str());
    rmdir(soundHome.c_str());
  }

  std::printf(
      "| program | first frame / first wait (s) | title after the first frame | CPU at a prompt | "
      "wake-ups/s at a prompt | RSS (MiB) | threads | CPU during the shuffle | "
      "shuffle: presents a pause (presents / pauses after drawing, presents while drawing) | "
      "longest main-thread stall (longest present) | SIGTERM to exit |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  int failures = 0;
  for (const Row& r : rows) {
    const double perPause = r.shufflePauses > 0 ? static_cast<double>(r.shufflePresents) /
                                                      static_cast<double>(r.shufflePauses)
                                                : -1;
    std::printf(
        "| %s | %.3f / %.3f | %.1f ms | %.4f %% | %.1f | %.1f | %ld | %.1f %% | %.2f (%ld / %ld, "
        "%ld) | "
        "%.1f ms (%.1f ms) | %.0f ms, status %d |%s\n",
        r.label.c_str(), r.firstFrame, r.firstWait, (r.firstWait - r.firstFrame) * 1000.0,
        r.idleCpu, r.idleWakes, static_cast<double>(r.rssKiB) / 1024.0, r.threads, r.shuffleCpu,
        perPause, r.shufflePresents, r.shufflePauses, r.shuffleDrawingPresents, r.longestStall,
        r.longestPresent, r.endMs, r.status, r.note.empty() ? "" : (" " + r.note).c_str());
    if (!r.note.empty() || r.status != 0) ++failures;
  }
  measureCensus(failures);
  return failures == 0 ? 0 : 1;
}
