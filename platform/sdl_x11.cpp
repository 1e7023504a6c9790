#include "platform/sdl_x11.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <SDL_syswm.h>

namespace platform {

namespace {

// A function of the Xlib in this process, or nullptr.
void* xlibFunction(const char* name) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (xlib == nullptr) return nullptr;
  void* f = dlsym(xlib, name);
  dlclose(xlib);  // only drops the reference taken here
  return f;
}

// Xlib calls this when the connection breaks; it must not return.
int displayLost(Display* /*display*/) {
  const char line[] = "cribbage: the connection to the display was lost\n";
  ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
  (void)ignored;
  _exit(1);
}

}  // namespace

void endWhenDisplayIsLost() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  using Handler = int (*)(Display*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(xlibFunction("XSetIOErrorHandler"))) set(&displayLost);
}

bool windowManagerRunning(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  // A window manager owns the selection WM_Sn of its screen.
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using SelectionOwner = ::Window (*)(Display*, Atom);
  using DefaultScreen = int (*)(Display*);
  auto intern = reinterpret_cast<InternAtom>(xlibFunction("XInternAtom"));
  auto owner = reinterpret_cast<SelectionOwner>(xlibFunction("XGetSelectionOwner"));
  auto screen = reinterpret_cast<DefaultScreen>(xlibFunction("XDefaultScreen"));
  if (intern == nullptr || owner == nullptr || screen == nullptr) return true;
  Display* display = info.info.x11.display;
  const std::string name = "WM_S" + std::to_string(screen(display));
  return owner(display, intern(display, name.c_str(), False)) != None;
}

}  // namespace platform
