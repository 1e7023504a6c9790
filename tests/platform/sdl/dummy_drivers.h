// The windowed backend under SDL's dummy drivers: a window, renderer and
// audio device that need no display and no sound card.
#pragma once

#include <cstdlib>

#include "platform/sdl_backend.h"
#include "ui/screen.h"

namespace sdltest {

// The game waits for input once, and an event comes (the window waits for
// events with no timeout).
inline void idleOnce(platform::SdlBackend& backend) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
  backend.idle();
}

inline void useDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// An SDL backend with its window open, installed as the host with the
// services reset, as right after the game selects its graphics mode.
struct SdlSession {
  SdlSession() {
    useDummyDrivers();
    platform::setHost(&backend);
    ui::resetServices();
    ui::setScreenMode(true);
  }
  ~SdlSession() { platform::setHost(nullptr); }
  platform::SdlBackend backend;
};

}  // namespace sdltest
