#include "platform/sdl_quit.h"

#include <dlfcn.h>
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

// Xlib calls this when the connection breaks; it must not return.
int displayLost(void* /*display*/) {
  say("cribbage: the connection to the display was lost\n");
  _exit(1);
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

void endWhenDisplayIsLost() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // SDL loaded Xlib already, linked or by dlopen.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set != nullptr) set(&displayLost);
  dlclose(xlib);  // only drops the reference taken here
}

}  // namespace platform
