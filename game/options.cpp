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
  bool help = false, version = false, stats = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--stats") {
      stats = true;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
      if (a == "--data-dir") {
        if (i + 1 >= args.size()) return usage("--data-dir needs a folder");
        o.dataDir = args[++i];
      } else {
        o.dataDir = a.substr(11);
      }
      if (o.dataDir.empty()) return usage("--data-dir needs a folder");
      o.settingsPath = o.dataDir + "/settings";
    } else if (a == "--pace" || a.rfind("--pace=", 0) == 0) {
      if (a == "--pace") {
        if (i + 1 >= args.size()) return usage("--pace needs normal or quick");
        o.pace = args[++i];
      } else {
        o.pace = a.substr(7);
      }
      if (o.pace != "normal" && o.pace != "quick") return usage("--pace takes normal or quick, not '" + o.pace + "'");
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
      o.opponentGiven = true;
    } else if (a == "--restore") {
      if (o.restore) return usage("--restore given twice");
      o.restore = true;
      // The file is optional: a following argument that is not an option.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        o.restoreFile = args[++i];
      }
    } else if (a.rfind("--restore=", 0) == 0) {
      if (o.restore) return usage("--restore given twice");
      o.restore = true;
      o.restoreFile = a.substr(10);
      if (o.restoreFile.empty()) return usage("--restore= needs a file name");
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
  } else if (stats) {
    o.action = Options::Action::Stats;
  } else if (o.json) {
    return usage("--json goes with --stats");
  }
  return o;
}

Options parseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseOptions(args);
}

std::string usageText(const std::string& program) {
  return "Usage: " + program + " [--opponent classic|expert] [--restore [FILE]] [--verbose]\n"
         "       " + program + " [--data-dir DIR] [--pace normal|quick] [--mute]\n"
         "       " + program + " --stats [--data-dir DIR] [--json]\n"
         "       " + program + " --help | --version\n"
         "Two-hand cribbage against the computer.\n"
         "\n"
         "  --opponent WHO    who sits across the table: classic (the default), the\n"
         "                    game's own computer, or expert, which plays to win\n"
         "  --restore [FILE]  start in the position saved in FILE (default RIRO.SAV),\n"
         "                    skipping the title; the game keeps the opponent it\n"
         "                    was saved with\n"
         "  --verbose         report more about the window and sound on the terminal\n"
         "  --data-dir DIR    keep the records of games and the settings in DIR\n"
         "                    (default ~/.local/share/cribbage and\n"
         "                    ~/.config/cribbage/settings)\n"
         "  --pace PACE       normal (the default) or quick: shorter pauses, and the\n"
         "                    show's counts move on by themselves\n"
         "  --mute            no sound this run\n"
         "  --stats           print the statistics of the games recorded and exit;\n"
         "                    --json prints them as one JSON object\n"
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
