// cribbage-headless SCRIPT: plays the game with the headless backend from
// start-up on, input taken from the script, one transcript line per event on
// standard output.
//
// Script lines (one command each, '#' starts a comment):
//   time HH:MM:SS.ff   set the virtual time of day
//   advance S          move the clock on by S seconds
//   nomouse            run with no mouse driver (wherever it stands)
//   key K              one key: a character, or esc, enter, space, up, down,
//                      left, right, f1 .. f10
//   keys TEXT          each character of TEXT in turn
//   click X Y          press the left button at (X, Y); it lets go once the
//                      game has read the pressed state
//   press X Y          hold the left button down at (X, Y)
//   release            let go of it
//   typeahead K        K is typed ahead: it lands in the key buffer right
//                      behind the next key or click of the script
//   snap FILE.png      write the screen as it stands at this wait
// Input is delivered one event at a time, only when the game waits and has
// found no input. When the script is used up at a wait the driver prints
// "end script" and exits 0.
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/startup.h"
#include "platform/headless.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cribbage-headless SCRIPT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cribbage-headless: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  static platform::Headless backend(&std::cout);
  backend.addScript(text.str());
  return game::runGame(backend);
}
