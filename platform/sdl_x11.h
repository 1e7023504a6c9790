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

// False only when the window is on X11 and no window manager runs there,
// so that nobody will act on a request for full screen.
bool windowManagerRunning(SDL_Window* window);

}  // namespace platform
