// window_idle: how quickly the windowed game shows its first frame, and how
// little processor it uses while it waits for the player.
//
//   window_idle [PATH/TO/cribbage] [SECONDS]
//
// Runs the game on the current DISPLAY: the program at PATH when given,
// otherwise the game built into this benchmark in a child process. The
// backend is asked (CRIB_REPORT_FIRST_FRAME=1) to report on stderr when it
// first presents a frame and when it first waits for input. From that first
// wait on, the child's user and system time is sampled from /proc over
// SECONDS (10 unless given). The game is then ended with SIGTERM, which the
// window takes as its close button, that is Esc.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "state/game_state.h"
#include "game/startup.h"
#include "platform/sdl_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// utime + stime of a process in seconds; negative when it cannot be read.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::vector<std::string> f;
  for (std::string s; fields >> s;) f.push_back(s);
  if (f.size() < 13) return -1;  // f[0] is field 3 (state); utime is 14, stime 15
  const double ticks = std::stod(f[11]) + std::stod(f[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

[[noreturn]] void runGameHere() {
  static platform::SdlBackend backend;
  static game::GameState gs;
  platform::setHost(&backend);
  std::fflush(stdout);
  _exit(game::startUp(gs));
}

struct Reports {
  double frameByBackend = -1, frameSeen = -1;
  double waitByBackend = -1, waitSeen = -1;
};

// Reads the child's stderr until it reports its first wait for input.
bool readReports(int fd, Clock::time_point start, double timeout, Reports& r) {
  std::string pending;
  char buf[4096];
  while (r.waitSeen < 0) {
    const double left = timeout - since(start);
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;  // the game ended
    pending.append(buf, static_cast<size_t>(n));
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      const std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      double value = 0;
      if (std::sscanf(line.c_str(), "first-frame %lf", &value) == 1) {
        r.frameByBackend = value;
        r.frameSeen = since(start);
      } else if (std::sscanf(line.c_str(), "first-input-wait %lf", &value) == 1) {
        r.waitByBackend = value;
        r.waitSeen = since(start);
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string program;
  double seconds = 10.0;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    const double v = std::strtod(argv[i], &end);
    if (end != argv[i] && *end == '\0' && v > 0) {
      seconds = v;
    } else {
      program = argv[i];
    }
  }
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    std::fprintf(stderr, "window_idle: no DISPLAY; run it on a display, e.g. under xvfb-run\n");
    return 2;
  }

  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 2;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("CRIB_REPORT_FIRST_FRAME", "1", 1);
    if (program.empty()) runGameHere();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::perror("window_idle: exec");
    _exit(127);
  }
  close(pipeFds[1]);

  Reports r;
  const bool waiting = readReports(pipeFds[0], start, 60.0, r);
  // The rest of the child's stderr is not needed; keep the pipe drained.
  std::thread drain([fd = pipeFds[0]] {
    char buf[4096];
    while (read(fd, buf, sizeof buf) > 0) {
    }
  });

  std::printf("game: %s\n", program.empty() ? "built in" : program.c_str());
  std::printf("first frame presented:   %.3f s from start (backend: %.3f s)\n", r.frameSeen,
              r.frameByBackend);
  std::printf("first wait for input:    %.3f s from start (backend: %.3f s)\n", r.waitSeen,
              r.waitByBackend);
  int status = 1;
  if (waiting) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the prompt settle
    const double cpu0 = cpuSeconds(pid);
    const Clock::time_point t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double cpu1 = cpuSeconds(pid);
    const double wall = since(t0);
    if (cpu0 >= 0 && cpu1 >= 0) {
      std::printf("CPU while waiting:       %.3f s over %.1f s = %.2f %% of one core\n", cpu1 - cpu0,
                  wall, 100.0 * (cpu1 - cpu0) / wall);
      status = 0;
    } else {
      std::printf("CPU while waiting:       the game ended early\n");
    }
  } else {
    std::printf("the game never waited for input within 60 s\n");
  }

  kill(pid, SIGTERM);
  int childStatus = 0;
  const Clock::time_point stop = Clock::now();
  while (waitpid(pid, &childStatus, WNOHANG) == 0) {
    if (since(stop) > 10.0) {
      kill(pid, SIGKILL);
      waitpid(pid, &childStatus, 0);
      std::printf("the game ignored SIGTERM and was killed\n");
      status = 1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  drain.join();
  close(pipeFds[0]);
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const double total = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("whole run:               %.3f s of CPU, %.1f s of wall time\n", total, since(start));
  if (WIFEXITED(childStatus)) {
    std::printf("exit status after SIGTERM: %d\n", WEXITSTATUS(childStatus));
    if (WEXITSTATUS(childStatus) != 0) status = 1;
  } else if (WIFSIGNALED(childStatus)) {
    std::printf("ended by signal %d\n", WTERMSIG(childStatus));
    status = 1;
  }
  return status;
}
