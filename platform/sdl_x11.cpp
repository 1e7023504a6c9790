#include "platform/sdl_x11.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <SDL_syswm.h>
#include <X11/Xproto.h>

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

// The window another client may destroy, and whether it has.
::Window watched = 0;
Display* watchedDisplay = nullptr;
volatile bool destroyed = false;
using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousHandler = nullptr;

// Requests SDL makes on the window after another client destroyed it fail;
// those errors mean the window is gone, not that the program is wrong.
int windowErrors(Display* display, XErrorEvent* error) {
  // An event sent to another client's window that is gone when it arrives
  // (SDL's answer to the window manager, or to a client that asked for the
  // selection and closed its window since) concerns nobody here: Xlib's
  // own handler would end the game with status 1 for it.
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  const bool aboutTheWindow = error->resourceid == watched &&
                              (error->error_code == BadWindow || error->error_code == BadDrawable);
  if (watched != 0 && (destroyed || aboutTheWindow)) {
    destroyed = true;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void watchWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  using SetHandler = ErrorHandler (*)(ErrorHandler);
  auto set = reinterpret_cast<SetHandler>(xlibFunction("XSetErrorHandler"));
  if (set == nullptr) return;
  watched = info.info.x11.window;
  watchedDisplay = info.info.x11.display;
  destroyed = false;
  previousHandler = set(&windowErrors);
  // DestroyNotify reaches the program only as a window-system event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool windowDestroyed(const SDL_Event* event) {
  if (event != nullptr && event->type == SDL_SYSWMEVENT && watched != 0 &&
      event->syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event->syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched) destroyed = true;
  }
  return destroyed;
}

void settleDestroyedWindow() {
  if (watched == 0 || !destroyed || watchedDisplay == nullptr) return;
  // The errors of SDL's own requests on the dead window come back now,
  // while the handler above still takes them, not when SDL closes the
  // display with Xlib's reporting handler back in place.
  using Sync = int (*)(Display*, Bool);
  if (auto sync = reinterpret_cast<Sync>(xlibFunction("XSync"))) sync(watchedDisplay, False);
}

void endWhenDisplayIsLost() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  using Handler = int (*)(Display*);
  using SetHandler = Handler (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(xlibFunction("XSetIOErrorHandler")))
    set(&displayLost);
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
