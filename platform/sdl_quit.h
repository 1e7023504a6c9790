// Ending the windowed game from outside: SIGTERM, SIGINT and SIGHUP, and the
// X server going away.
//
// The signals are blocked in every thread and taken by one thread of their
// own, which raises the quit flag and wakes the window's event wait by
// pushing SDL_QUIT. The backend checks the flag in every wait, so a signal
// ends the game within a moment wherever it is, as closing the window does.
#pragma once

namespace platform {

// Call first thing in main, before any thread exists (SDL's and the
// libraries' threads inherit the blocked signals).
void catchQuitSignals();

// True once a quit signal arrived.
bool quitSignalled();

// The backend says whether SDL's event queue is running, so that the signal
// thread never pushes into it while SDL starts or stops.
void setQuitEventsOpen(bool open);

// When the X server connection is lost, Xlib's default handler calls exit(),
// and the static destructors then talk to the dead connection. This one
// prints one line and ends the program at once with status 1. Call after
// SDL has opened its X11 display; harmless for any other video driver.
void endWhenDisplayIsLost();

}  // namespace platform
