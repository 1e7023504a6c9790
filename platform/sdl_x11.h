// What the windowed backend needs of X11 beyond SDL, looked up in the Xlib
// that SDL already loaded (no build dependency). Harmless under any other
// video driver.
#pragma once

#include <SDL.h>

namespace platform {

// When the X server connection is lost, Xlib's default handler calls exit(),
// and the static destructors then talk to the dead connection. This one
// prints one line and ends the program at once with status 1. Call after
// SDL has opened its X11 display.
void endWhenDisplayIsLost();

// On X11, watches the window for another client destroying it (as a
// window-closing tool does): from then on the X errors caused by requests on
// the dead window are not reported, and windowDestroyed() is true. Nor are
// those of events sent to another client's window that is gone.
void watchWindow(SDL_Window* window);
// Whether the watched window is gone, judged also from this event (a
// window-system event SDL passes on); null for no event.
bool windowDestroyed(const SDL_Event* event);
// After SDL has let go of a window another client destroyed: takes the X
// errors that its requests on it still cause.
void settleDestroyedWindow();

// False only when the window is on X11 and no window manager runs there,
// so that nobody will act on a request for full screen.
bool windowManagerRunning(SDL_Window* window);

}  // namespace platform
