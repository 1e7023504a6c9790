// The command line of the game: what the player asked for, parsed without
// side effects so that every program (the window, the headless driver) can
// share it.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

namespace game {

struct Options {
  enum class Action {
    Play,     // start the game (from a saved position when restore is set)
    Help,     // print the usage on standard output, exit 0
    Version,  // print the version on standard output, exit 0
    Usage,    // a bad command line: print error and usage on standard error, exit 2
  };
  Action action = Action::Play;
  bool restore = false;                  // --restore [FILE]
  std::string restoreFile = "RIRO.SAV";  // the file --restore names
  // --resume [FILE]: as --restore, but a save that does not restore opens
  // the game at its title with the reason on the message line.
  bool titleIfNotRestored = false;
  bool verbose = false;                  // --verbose: the window backend reports more
  Opponent opponent = Opponent::Classic;  // --opponent classic|expert
  std::string error;                     // with Usage: what was wrong, in plain words
};

// Parses the arguments after the program's name. Accepted:
//   --restore [FILE], --restore=FILE   start in the position saved in FILE
//   --resume [FILE], --resume=FILE     the same, or the title with the reason
//   --opponent classic|expert          who sits across the table
//   --verbose                          more reports from the window backend
//   --help, -h                         usage
//   --version                          version
// "--" ends the options; no other arguments are taken.
Options parseOptions(const std::vector<std::string>& args);
Options parseOptions(int argc, const char* const* argv);

// The texts printed for Help and Version; program is the name to show.
std::string usageText(const std::string& program);
std::string versionText();

}  // namespace game
