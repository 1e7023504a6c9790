#include "game/options.h"

namespace game {

namespace {

Options usage(const std::string& error) {
  Options o;
  o.action = Options::Action::Usage;
  o.error = error;
  return o;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  bool help = false, version = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--opponent" || a.rfind("--opponent=", 0) == 0) {
      std::string who;
      if (a == "--opponent") {
        if (i + 1 >= args.size()) return usage("--opponent needs classic or expert");
        who = args[++i];
      } else {
        who = a.substr(11);
      }
      if (who == "classic") {
        o.opponent = Opponent::Classic;
      } else if (who == "expert") {
        o.opponent = Opponent::Expert;
      } else {
        return usage("--opponent takes classic or expert, not '" + who + "'");
      }
    } else if (a == "--restore" || a == "--resume" || a.rfind("--restore=", 0) == 0 ||
               a.rfind("--resume=", 0) == 0) {
      const size_t equals = a.find('=');
      const std::string name = a.substr(0, equals);
      const bool resume = name == "--resume";
      if (o.restore) {
        return usage(o.titleIfNotRestored == resume ? name + " given twice" : "--restore and --resume together");
      }
      o.restore = true;
      o.titleIfNotRestored = resume;
      if (equals != std::string::npos) {
        o.restoreFile = a.substr(equals + 1);
        if (o.restoreFile.empty()) return usage(name + "= needs a file name");
      } else if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        // The file is optional: a following argument that is not an option.
        o.restoreFile = args[++i];
      }
    } else if (a == "--") {
      if (i + 1 < args.size()) return usage("unexpected argument '" + args[i + 1] + "'");
    } else if (!a.empty() && a[0] == '-') {
      return usage("unknown option '" + a + "'");
    } else {
      return usage("unexpected argument '" + a + "'");
    }
  }
  if (help) {
    o.action = Options::Action::Help;
  } else if (version) {
    o.action = Options::Action::Version;
  }
  return o;
}

Options parseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseOptions(args);
}

std::string usageText(const std::string& program) {
  return "Usage: " + program + " [--opponent classic|expert] [--verbose]\n" +
         std::string(program.size() + 8, ' ') + "[--restore [FILE] | --resume [FILE]]\n"
         "       " + program + " --help | --version\n"
         "Two-hand cribbage against the computer.\n"
         "\n"
         "  --opponent WHO    who sits across the table: classic (the default), the\n"
         "                    game's own computer, or expert, which plays to win\n"
         "  --restore [FILE]  start in the position saved in FILE (default RIRO.SAV),\n"
         "                    skipping the title; the game keeps the opponent it\n"
         "                    was saved with\n"
         "  --resume [FILE]   the same, but a save that does not restore opens the\n"
         "                    game at its title, with the reason shown there\n"
         "  --verbose         report more about the window and sound on the terminal\n"
         "  --help            print this help and exit\n"
         "  --version         print the version and exit\n"
         "\n"
         "In the game, S saves the position to RIRO.SAV in the current directory\n"
         "and R brings it back.\n";
}

#ifndef CRIB_VERSION
#define CRIB_VERSION "1.0"
#endif

std::string versionText() { return std::string("cribbage ") + CRIB_VERSION + "\n"; }

}  // namespace game
