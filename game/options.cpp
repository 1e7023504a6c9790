/*
 * Turns the command line into an Options value and writes the usage and version texts. One table,
 * kOptions, drives both parsing and help: each row has its names, its argument, its texts and the
 * function that applies it. Arguments are taken from left to right, and the first function to
 * return a problem ends the parse with a fresh Options that carries only the Usage action and the
 * message. What --json and --html need is checked after the last argument, so they may stand
 * before or after the option they go with.
 */
#include "game/options.h"

#include <array>
#include <iterator>
#include <string>

namespace game {

namespace {

using Value = std::optional<std::string_view>;
using Problem = std::optional<std::string>;

// An option that only turns a setting on.
template <bool Options::*setting>
Problem turnOn(Options& o, Value /*value*/) {
  // The setting is a template argument, so each instance is a plain function with the signature
  // the table expects. Giving the option twice changes nothing.
  o.*setting = true;
  return std::nullopt;
}

Problem opponent(Options& o, Value who) {
  if (!who) return "--opponent needs " + opponentNames(", ", " or ");
  const std::optional<Opponent> named = opponentNamed(*who);
  if (!named)
    return "--opponent takes " + opponentNames(", ", " or ") + ", not '" + std::string(*who) + "'";
  o.opponent = *named;
  // Set apart from the name, since o.opponent alone cannot tell a default that was asked for from
  // one that was not.
  o.opponentGiven = true;
  return std::nullopt;
}

Problem dataDir(Options& o, Value dir) {
  // An empty folder must be refused: the settings path below would become "/settings", at the root
  // of the file system.
  if (!dir || dir->empty()) return "--data-dir needs a folder";
  o.dataDir = *dir;
  // The settings move with the folder: --data-dir /tmp/c puts them in /tmp/c/settings.
  o.settingsPath = o.dataDir + "/settings";
  return std::nullopt;
}

Problem pace(Options& o, Value how) {
  if (!how) return "--pace needs normal or quick";
  if (*how != "normal" && *how != "quick")
    return "--pace takes normal or quick, not '" + std::string(*how) + "'";
  o.pace = *how;
  return std::nullopt;
}

// --restore and --resume name a save; --resume opens the game at its title,
// with the reason, when the save does not restore, and without a save brings
// back the game interrupted last.
Problem restoreOrResume(Options& o, Value file, bool resume) {
  const std::string name = resume ? "--resume" : "--restore";
  // Both options set o.restore, and titleIfNotRestored remembers which of them did. After
  // --restore a, a second --restore finds false equal to false, "given twice"; a --resume finds
  // false against true, "together".
  if (o.restore)
    return o.titleIfNotRestored == resume ? name + " given twice"
                                          : "--restore and --resume together";
  // Only the form with "=" can bring an empty value here, because the parser does not take an
  // empty next argument for an optional value.
  if (file && file->empty()) return name + "= needs a file name";
  o.restore = true;
  o.titleIfNotRestored = resume;
  if (file) o.restoreFile = *file;
  // Only a bare --resume asks for the game interrupted last; with a file it is a restore that may
  // fall back to the title.
  o.resumeLast = resume && !file;
  return std::nullopt;
}

Problem restore(Options& o, Value file) { return restoreOrResume(o, file, false); }
Problem resume(Options& o, Value file) { return restoreOrResume(o, file, true); }

// Help wins over version, whatever their order.
Problem help(Options& o, Value) {
  o.action = Options::Action::Help;
  return std::nullopt;
}

Problem version(Options& o, Value) {
  // Takes the place of every action but Help, so a --stats or --review given earlier gives way
  // too.
  if (o.action != Options::Action::Help) o.action = Options::Action::Version;
  return std::nullopt;
}

// Help and version win over the statistics.
Problem stats(Options& o, Value) {
  // Acts only while no other action is chosen, which makes the statistics the weakest: a --review
  // before or after it wins as well.
  if (o.action == Options::Action::Play) o.action = Options::Action::Stats;
  return std::nullopt;
}

// Help and version win over the review.
Problem review(Options& o, Value record) {
  if (o.action == Options::Action::Review) return "--review given twice";
  if (record && record->empty()) return "--review= needs a record";
  if (o.action == Options::Action::Play || o.action == Options::Action::Stats)
    o.action = Options::Action::Review;
  if (record) o.reviewRecord = *record;
  return std::nullopt;
}

Problem html(Options& o, Value file) {
  if (!file || file->empty()) return "--html needs a file";
  o.htmlFile = *file;
  return std::nullopt;
}

// The help and the usage of --opponent, made from the table of opponents:
// each name with its few words.
const std::string kOpponentHelp = [] {
  // The table's help words follow the name directly, so they must bring their own space or
  // punctuation. Three opponents read "a; b; or c".
  std::string help = "who sits across the table: ";
  const size_t n = std::size(kOpponents);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) help += i + 1 == n ? "; or " : "; ";
    help += std::string(kOpponents[i].name) + kOpponents[i].help;
  }
  return help;
}();
// This string and kOpponentHelp must stay above kOptions: objects of one source file are
// initialised in the order of their definition, and the table reads both.
const std::string kOpponentUsage = "[--opponent " + opponentNames("|", "|") + "]";

// The options, in the order --help lists them.
const std::array kOptions = {
    OptionRow{"--opponent", "WHO", kOpponentHelp, kOpponentUsage, opponent},
    OptionRow{"--restore", "[FILE]",
              "start in the position saved in FILE (default RIRO.SAV),\n"
              "skipping the title; the game keeps the opponent it\n"
              "was saved with",
              "[--restore [FILE]]", restore},
    OptionRow{"--resume", "[FILE]",
              "without FILE: bring back the game interrupted last\n"
              "(a closed window, a crash), kept in the data folder;\n"
              "with FILE: as --restore. When nothing comes back the\n"
              "game opens at its title, with the reason shown there",
              "[--resume [FILE]]", resume},
    OptionRow{"--verbose", "", "report more about the window and sound on the terminal",
              "[--verbose]", &turnOn<&Options::verbose>},
    OptionRow{"--data-dir", "DIR",
              "keep the records of games, the game to resume and the\n"
              "settings in DIR (default ~/.local/share/cribbage and\n"
              "~/.config/cribbage/settings)",
              "[--data-dir DIR]", dataDir},
    OptionRow{"--pace", "PACE",
              "normal (the default) or quick: shorter pauses, and the\n"
              "show's counts move on by themselves",
              "[--pace normal|quick]", pace},
    OptionRow{"--mute", "", "no sound this run", "[--mute]", &turnOn<&Options::mute>},
    OptionRow{"--stats", "",
              "print the statistics of the games recorded and exit;\n"
              "--json prints them as one JSON object",
              "[--stats]", stats},
    OptionRow{"--json", "", "with --stats or --review: print one JSON document", "[--json]",
              &turnOn<&Options::json>},
    OptionRow{"--coach", "",
              "the coach at the table: a page after each show, the\n"
              "review at the end of a game, hints that say why",
              "[--coach]", &turnOn<&Options::coach>},
    OptionRow{"--count-yourself", "",
              "count your own hand and crib: the game asks for your\n"
              "count before it shows its own",
              "[--count-yourself]", &turnOn<&Options::countYourself>},
    OptionRow{"--muggins", "",
              "with --count-yourself: the points you miss in a count,\n"
              "the computer takes",
              "[--muggins]", &turnOn<&Options::muggins>},
    OptionRow{"--speak", "",
              "say every message aloud through speech-dispatcher\n"
              "(when it is installed)",
              "[--speak]", &turnOn<&Options::speak>},
    OptionRow{"--take-backs", "",
              "U at your next prompt takes back your last discard or\n"
              "card laid, while the hand is not yet counted",
              "[--take-backs]", &turnOn<&Options::takeBacks>},
    OptionRow{"--review", "[RECORD]",
              "print the coach's review of the game in RECORD (default\n"
              "the last finished game kept) and exit; with --json one\n"
              "JSON document",
              "[--review [RECORD]]", review},
    OptionRow{"--html", "FILE",
              "with --review or --stats: write the review, or the\n"
              "statistics with their charts, as a page to FILE",
              "[--html FILE]", html},
    OptionRow{"--help", "", "print this help and exit", "", help, "-h"},
    OptionRow{"--version", "", "print the version and exit", "", version},
};

// Lines of the usage text end before this column.
constexpr size_t kWidth = 76;
// The help of each option begins in this column.
constexpr size_t kHelpColumn = 20;

// Starts from a new Options, so no setting read before the error reaches the caller.
Options usage(const std::string& error) {
  Options o;
  o.action = Options::Action::Usage;
  o.error = error;
  return o;
}

// Appends words to out, starting a new line indented by indent whenever
// the next word would reach past kWidth. line is where the current line began.
void fill(std::string& out, size_t& line, const std::vector<std::string_view>& words,
          size_t indent) {
  // The first word is written wherever the line stands, even if it is too long, since a break
  // before it would only leave an empty line.
  bool first = true;
  for (const std::string_view word : words) {
    if (word.empty()) continue;
    // The column is out.size() - line, and the 1 is the space before the word. At column 70 a word
    // of 5 letters ends at 76 and stays; one of 6 goes to the next line.
    if (!first && out.size() - line + 1 + word.size() > kWidth) {
      out += '\n';
      line = out.size();
      out.append(indent, ' ');
    } else if (!first) {
      out += ' ';
    }
    out += word;
    first = false;
  }
}

// The pieces are views into text, so the string behind it must outlive them. Two spaces in a row,
// or an empty text, give an empty piece, which fill skips.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t end; (end = text.find(' ')) != std::string_view::npos; text = text.substr(end + 1))
    out.push_back(text.substr(0, end));
  out.push_back(text);
  return out;
}

}  // namespace

std::span<const OptionRow> options() { return kOptions; }

std::string optionWithArgument(const OptionRow& row) {
  return row.argument.empty() ? std::string(row.name)
                              : std::string(row.name) + " " + std::string(row.argument);
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // No option follows "--" and the game takes no plain arguments, so whatever comes after it
      // is an error.
      if (i + 1 < args.size()) return usage("unexpected argument '" + args[i + 1] + "'");
      break;
    }
    const OptionRow* row = nullptr;
    // Three states matter: no value, an empty one (--resume=) and a text. The functions of the
    // rows tell the first two apart.
    Value value;
    for (const OptionRow& r : kOptions) {
      if (a == r.name || (!r.alias.empty() && a == r.alias)) {
        // Only rows with an argument accept "=", so --mute=1 ends as an unknown option. The length
        // test comes first, so that the character after the name exists when it is read.
        row = &r;
      } else if (!r.argument.empty() && a.size() > r.name.size() &&
                 a.compare(0, r.name.size(), r.name) == 0 && a[r.name.size()] == '=') {
        row = &r;
        value = std::string_view(a).substr(r.name.size() + 1);
      }
      if (row) break;
    }
    if (!row) {
      if (!a.empty() && a[0] == '-') return usage("unknown option '" + a + "'");
      return usage("unexpected argument '" + a + "'");
    }
    if (!value && !row->argument.empty() && i + 1 < args.size()) {
      // An optional value is only an argument that is not an option.
      const bool optional = row->argument.front() == '[';
      const std::string& next = args[i + 1];
      // A required value is taken as it is, even with a leading dash. An optional one is not: in
      // --restore --mute the second word stays an option. The ++i keeps a value taken here from
      // being read again as an argument.
      if (!optional || (!next.empty() && next[0] != '-')) value = args[++i];
    }
    if (Problem problem = row->apply(o, value)) return usage(*problem);
  }
  if (o.json && o.action == Options::Action::Play)
    return usage("--json goes with --stats or --review");
  // An empty htmlFile means the option was not given, because html refuses an empty name. Help and
  // version pass, as they win over whatever else was asked.
  if (!o.htmlFile.empty() && o.action != Options::Action::Review &&
      o.action != Options::Action::Stats && o.action != Options::Action::Help &&
      o.action != Options::Action::Version)
    return usage("--html goes with --review or --stats");
  return o;
}

Options parseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Skips the program's name. A null entry becomes an empty argument, since a std::string must not
  // be built from a null pointer.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseOptions(args);
}

std::string usageText(const std::string& program) {
  std::string out = "Usage: " + program;
  size_t line = 0;
  // An option's usage is never broken.
  std::vector<std::string_view> synopsis;
  for (const OptionRow& r : kOptions)
    if (!r.usage.empty()) synopsis.push_back(r.usage);
  out += ' ';
  // The indent is the width written so far, so continued lines start under the first option: with
  // the program name "cribbage" that is column 16.
  fill(out, line, synopsis, out.size());
  // The options left off the first line are the ones that print and exit.
  out += "\n       " + program;
  const char* between = " ";
  for (const OptionRow& r : kOptions)
    if (r.usage.empty()) {
      (out += between) += r.name;
      // The first name follows a space and later ones a bar: "--help | --version".
      between = " | ";
    }
  out +=
      "\nTwo-hand cribbage against the computer.\n"
      "\n";
  for (const OptionRow& r : kOptions) {
    line = out.size();
    out += "  " + optionWithArgument(r);
    // The 2 is the smallest gap before the help. "  --restore [FILE]" is 18 wide and just fits in
    // 20; "  --review [RECORD]" is 19, so its help starts on a line of its own.
    if (out.size() - line + 2 > kHelpColumn) {
      out += '\n';
      line = out.size();
      out.append(kHelpColumn, ' ');
    } else {
      out.append(kHelpColumn - (out.size() - line), ' ');
    }
    std::string_view help = r.help;
    // Line breaks within a help text are kept, and fill wraps only the pieces that are still too
    // long, such as a long list of opponents.
    for (bool first = true;; first = false) {
      const size_t end = help.find('\n');
      if (!first) {
        out += '\n';
        line = out.size();
        out.append(kHelpColumn, ' ');
      }
      fill(out, line, words(help.substr(0, end)), kHelpColumn);
      // Without a further line break, substr has already taken the whole rest, so this was the
      // last piece.
      if (end == std::string_view::npos) break;
      help = help.substr(end + 1);
    }
    out += '\n';
  }
  out +=
      "\n"
      "In the game, S saves the position to RIRO.SAV in the current directory\n"
      "and R brings it back.\n";
  return out;
}

#ifndef CRIB_VERSION
// Used only when the build defines no version; a definition from the build must be a quoted string
// as well.
#define CRIB_VERSION "1.0"
#endif

std::string versionText() { return std::string("cribbage ") + CRIB_VERSION + "\n"; }

}  // namespace game
