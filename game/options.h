// The command line of the game: what the player asked for, parsed without
// side effects so that every program (the window, the headless driver) can
// share it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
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
    Review,   // --review [RECORD]: print the coach's review of a game (docs/review.md)
  };
  Action action = Action::Play;
  bool restore = false;                  // --restore [FILE]
  std::string restoreFile = "RIRO.SAV";  // the file --restore names
  // --resume [FILE]: as --restore, but a save that does not restore opens
  // the game at its title with the reason on the message line.
  bool titleIfNotRestored = false;
  // --resume without FILE: the game interrupted last, from the data folder.
  bool resumeLast = false;
  bool verbose = false;                  // --verbose: the window backend reports more
  Opponent opponent = kDefaultOpponent;  // --opponent NAME (state/opponent.h)
  bool opponentGiven = false;            // --opponent was given (it wins over the setting)
  // --data-dir DIR: where the records and the settings are kept. Empty: the
  // program decides (the window takes the XDG folders, the headless driver
  // keeps nothing).
  std::string dataDir;
  std::string settingsPath;    // DIR/settings with --data-dir
  bool json = false;           // --json, with --stats or --review
  std::string reviewRecord;    // --review RECORD; "" the last finished game kept
  std::string htmlFile;        // --html FILE, with --review
  bool coach = false;          // --coach: the coach at the table this run
  std::string pace;            // --pace normal|quick; "" the stored setting
  bool mute = false;           // --mute: no sound this run
  bool countYourself = false;  // --count-yourself: the player counts their own hand and crib
  bool muggins = false;        // --muggins: points the player misses, the computer takes
  bool speak = false;          // --speak: the desktop says every message aloud this run
  // No option: a game restored from a position kept outside the data folder
  // (the browser page's Resume) goes on in this record, as it stood at the
  // prompt resumed.
  std::string continuedRecordName, continuedRecordText;
  std::string error;  // with Usage: what was wrong, in plain words
};
// One option of the command line. The table of them (options()) is the one
// list that the parser, the usage text and the manual page are made from, so
// an option is added with one row.
struct OptionRow {
  std::string_view name;      // "--restore"
  std::string_view argument;  // "" takes none, "FILE" needs one, "[FILE]" may take one
  // One line for the usage text and the manual page. A '\n' ends a line of
  // the usage text where it stands (the manual page fills its lines itself);
  // the rest is broken between words before column 77.
  std::string_view help;
  // How the first usage line shows the option ("[--opponent classic|expert]");
  // empty when it is left off that line.
  std::string_view usage;
  // Applies the option to o. value is what followed "=" or the next argument,
  // nullopt when there was none. Returns what is wrong, in plain words, or
  // nullopt when the option is taken.
  std::optional<std::string> (*apply)(Options& o, std::optional<std::string_view> value);
  std::string_view alias = {};  // a second name, as "-h" for "--help"
};
std::span<const OptionRow> options();

// Parses the arguments after the program's name by the table above:
// "--name VALUE" or "--name=VALUE" for an option that takes a value (an
// optional one only takes a following argument that does not begin with
// '-'). "--" ends the options; no other arguments are taken.
Options parseOptions(const std::vector<std::string>& args);
Options parseOptions(int argc, const char* const* argv);

// The texts printed for Help and Version; program is the name to show.
std::string usageText(const std::string& program);
// The words of an option's usage: "--restore [FILE]".
std::string optionWithArgument(const OptionRow& row);
std::string versionText();

}  // namespace game
