// Control that never returns unwinds with these, caught in one place
// (startUp): the end of the program, a new game, a won game, a restored
// game and errors.
#pragma once

namespace ui {

// The program ends now with this status (Esc, Quit, "no" to another game).
struct ProgramEnd {
  int status = 0;
};

// The graphics mode could not be selected.
struct VgaMissing {};

// Any other failure; the number is what the error message shows. The
// services throw 5 for an improper call (a refused drawing-command string, a
// tone below 37 Hz, an arc angle beyond 2 pi, an image that does not fit).
// The error trap (game::startUp) shows two more numbers for failures that
// are not a GameError: 7 for running out of memory (std::bad_alloc) and 51
// for any other std::exception, an internal error. A failed save is no
// error here: the game says why on the message line and goes on.
struct GameError {
  int number = 5;
};

// A side's peg reached the game hole; the match loop takes over and shows
// the end of the game. computerWon is 1 when the computer won.
struct GameWon {
  int computerWon = 0;
};

// "Yes" to another game: the match loop starts afresh.
struct NewGame {};

// R at a command prompt found a good saved position: the hand in progress is
// abandoned and the match loop resumes the saved one.
struct RestoreGame {};

}  // namespace ui
