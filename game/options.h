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
    Stats,    // --stats: print the statistics of the records kept, exit 0
  };
  Action action = Action::Play;
  bool restore = false;                  // --restore [FILE]
  std::string restoreFile = "RIRO.SAV";  // the file --restore names
  bool verbose = false;                  // --verbose: the window backend reports more
  Opponent opponent = Opponent::Classic;  // --opponent classic|expert
  bool opponentGiven = false;            // --opponent was given (it wins over the setting)
  // --data-dir DIR: where the records and the settings are kept. Empty: the
  // program decides (the window takes the XDG folders, the headless driver
  // keeps nothing).
  std::string dataDir;
  std::string settingsPath;              // DIR/settings with --data-dir
  bool json = false;                     // --json, with --stats
  std::string pace;                      // --pace normal|quick; "" the stored setting
  bool mute = false;                     // --mute: no sound this run
  std::string error;                     // with Usage: what was wrong, in plain words
};

// Parses the arguments after the program's name. Accepted:
//   --restore [FILE], --restore=FILE   start in the position saved in FILE
//   --opponent classic|expert          who sits across the table
//   --verbose                          more reports from the window backend
//   --data-dir DIR                     the folder of records and settings
//   --stats [--json]                   the statistics of the records kept
//   --pace normal|quick, --mute        the pace and the sound of this run
//   --help, -h                         usage
//   --version                          version
// "--" ends the options; no other arguments are taken.
Options parseOptions(const std::vector<std::string>& args);
Options parseOptions(int argc, const char* const* argv);

// The texts printed for Help and Version; program is the name to show.
std::string usageText(const std::string& program);
std::string versionText();

}  // namespace game
