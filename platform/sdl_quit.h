// Ending the windowed game from outside: SIGTERM, SIGINT and SIGHUP.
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

}  // namespace platform
