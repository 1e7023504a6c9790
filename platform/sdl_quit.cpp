#include "platform/sdl_quit.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <SDL.h>

namespace platform {

namespace {

std::atomic<bool> signalled{false};
std::mutex eventsMutex;
bool eventsOpen = false;

// Once the game was told to stop, it has this long to do so by itself.
constexpr time_t kGraceSeconds = 2;

void say(const char* line) {
  ssize_t ignored = write(STDERR_FILENO, line, std::strlen(line));
  (void)ignored;
}

void wakeTheGame() {
  std::lock_guard<std::mutex> lock(eventsMutex);
  if (!eventsOpen) return;
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);  // wakes a thread blocked in SDL_WaitEventTimeout
}

void takeSignals(sigset_t set) {
  int sig = 0;
  while (sigwait(&set, &sig) != 0) {
  }
  signalled = true;
  wakeTheGame();
  // A second signal, or a game that did not stop in time, ends it here.
  const timespec grace{kGraceSeconds, 0};
  siginfo_t info;
  if (sigtimedwait(&set, &info, &grace) < 0) {
    say("cribbage: the game did not stop when told; ending it\n");
  }
  _exit(0);
}

}  // namespace

void catchQuitSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // SDL's own handlers would only queue a quit event and not wake the wait.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::thread(takeSignals, set).detach();
}

bool quitSignalled() { return signalled.load(std::memory_order_relaxed); }

void setQuitEventsOpen(bool open) {
  std::lock_guard<std::mutex> lock(eventsMutex);
  eventsOpen = open;
}

}  // namespace platform
