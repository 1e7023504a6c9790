// The command line: what each form asks for, and the bad ones refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"

namespace {

using Action = game::Options::Action;

// Each row is parsed on its own and every field of the result is compared, so a row also proves
// that the options it leaves out keep their defaults.
TEST(Options, EachFormOfTheCommandLine) {
  struct Case {
    // The arguments as parseOptions(vector) takes them, without the program name; an empty list is
    // a valid command line and starts a game.
    std::vector<std::string> args;
    Action action;
    bool restore;
    // Expected even where nothing is restored: the rows for --help and for no arguments want
    // "RIRO.SAV" too, so the default name must be in place before any option is read.
    const char* file;
    bool verbose;
    // The two last fields have defaults so that only the --resume rows need to spell them out.
    // With a file, --resume sets this one but not resumeLast: that is its whole difference from
    // --restore here.
    bool titleIfNotRestored = false;
    bool resumeLast = false;  // --resume without a file: the game interrupted last
  };
  // An argument that begins with a dash is not taken as the optional file: "--restore --verbose"
  // keeps RIRO.SAV and turns verbose on, and "--restore --" keeps it as well. --help wins over
  // --version even when it comes second.
  const Case cases[] = {
      {{"--resume"}, Action::Play, true, "RIRO.SAV", false, true, true},
      {{"--resume", "--verbose"}, Action::Play, true, "RIRO.SAV", true, true, true},
      {{"--resume", "old.sav"}, Action::Play, true, "old.sav", false, true},
      {{"--resume=x.sav", "--verbose"}, Action::Play, true, "x.sav", true, true},
      {{}, Action::Play, false, "RIRO.SAV", false},
      {{"--restore"}, Action::Play, true, "RIRO.SAV", false},
      {{"--restore", "old.sav"}, Action::Play, true, "old.sav", false},
      {{"--restore=dir/x.sav"}, Action::Play, true, "dir/x.sav", false},
      {{"--restore", "--verbose"}, Action::Play, true, "RIRO.SAV", true},
      {{"--verbose", "--restore", "a"}, Action::Play, true, "a", true},
      {{"--help"}, Action::Help, false, "RIRO.SAV", false},
      {{"-h"}, Action::Help, false, "RIRO.SAV", false},
      {{"--version"}, Action::Version, false, "RIRO.SAV", false},
      {{"--version", "--help"}, Action::Help, false, "RIRO.SAV", false},
      {{
           "--restore",
           "--",
       },
       Action::Play,
       true,
       "RIRO.SAV",
       false},
  };
  for (const Case& c : cases) {
    const game::Options o = game::parseOptions(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.restore, c.restore);
    EXPECT_EQ(o.restoreFile, c.file);
    EXPECT_EQ(o.verbose, c.verbose);
    EXPECT_EQ(o.titleIfNotRestored, c.titleIfNotRestored);
    EXPECT_EQ(o.resumeLast, c.resumeLast);
    // An accepted form leaves no error text; the refused ones below must have some. Callers can
    // rely on the two going together.
    EXPECT_TRUE(o.error.empty());
  }
}

// Only the action and the presence of a reason are checked, so the wording of an error can change
// without breaking this.
TEST(Options, BadCommandLinesAskForTheUsage) {
  // An empty value is refused although a missing one is not: "--restore=" fails where "--restore"
  // takes the default. A second --restore, --resume or --review is refused, and so is mixing the
  // first two. --help does not hide an unknown option beside it, and --json needs a partner such
  // as --stats or --review.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"file.sav"},
      {"--restore", "a", "b"},
      {"--restore", "--restore"},
      {"--restore="},
      {"--help", "--nope"},
      {"--", "x"},
      {"--opponent"},
      {"--opponent", "grandmaster"},
      {"--opponent="},
      {"--resume", "--restore"},
      {"--restore", "--resume"},
      {"--resume", "--resume"},
      {"--resume="},
      {"--review", "--review"},
      {"--review="},
      {"--html", "x.html"},
      {"--review", "--html"},
      {"--json"},
  };
  for (const auto& args : cases) {
    const game::Options o = game::parseOptions(args);
    // back() needs at least one argument, so an empty row must not be added to this table.
    EXPECT_EQ(o.action, Action::Usage) << args.back();
    EXPECT_FALSE(o.error.empty());
  }
}

// The review: a record or the last game kept, and what goes with it.
TEST(Options, TheReviewOfAGame) {
  struct Case {
    std::vector<std::string> args;
    const char* record;
    bool json;
    const char* html;
  };
  // The options that go with --review may stand before or after it, so the parser can judge the
  // combination only once all arguments are read. An empty record stands for no RECORD given, and
  // --review takes the action over from an earlier --stats.
  const Case cases[] = {
      {{"--review"}, "", false, ""},
      {{"--review", "g.rec"}, "g.rec", false, ""},
      {{"--review=g.rec", "--json"}, "g.rec", true, ""},
      {{"--json", "--review", "--html", "p.html"}, "", true, "p.html"},
      {{"--review", "g.rec", "--html=p.html", "--data-dir", "d"}, "g.rec", false, "p.html"},
      {{"--stats", "--review"}, "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const game::Options o = game::parseOptions(c.args);
    // The parser's own reason is printed on failure, since a refused row would otherwise show only
    // a wrong action.
    EXPECT_EQ(o.action, Action::Review) << o.error;
    EXPECT_EQ(o.reviewRecord, c.record);
    EXPECT_EQ(o.json, c.json);
    EXPECT_EQ(o.htmlFile, c.html);
  }
  EXPECT_EQ(game::parseOptions({"--review", "--help"}).action, Action::Help);
  // --coach is a plain switch: it sets its flag and leaves the action at Play.
  EXPECT_TRUE(game::parseOptions({"--coach"}).coach);
  EXPECT_EQ(game::parseOptions({"--coach"}).action, Action::Play);
}

TEST(Options, TheArgumentVectorSkipsTheProgramName) {
  // The closing nullptr is there as in a real argument vector; the count of 3 passed below leaves
  // it out.
  const char* argv[] = {"cribbage", "--restore", "x.sav", nullptr};
  const game::Options o = game::parseOptions(3, argv);
  EXPECT_TRUE(o.restore);
  EXPECT_EQ(o.restoreFile, "x.sav");
  EXPECT_NE(game::usageText("cribbage").find("--restore [FILE]"), std::string::npos);
  // rfind with position 0 can match only at the very start, so this asks for a prefix, not for the
  // word somewhere in the text.
  EXPECT_EQ(game::versionText().rfind("cribbage ", 0), 0u);
}

}  // namespace

TEST(Options, TheOpponentIsClassicUnlessTheExpertIsAskedFor) {
  // Unlike --restore, --opponent may be repeated and the last one holds: expert followed by
  // classic gives Classic.
  const std::pair<std::vector<std::string>, game::Opponent> cases[] = {
      {{}, game::Opponent::Classic},
      {{"--opponent", "expert"}, game::Opponent::Expert},
      {{"--opponent=expert", "--restore"}, game::Opponent::Expert},
      {{"--opponent", "expert", "--opponent", "classic"}, game::Opponent::Classic},
  };
  for (const auto& [args, opponent] : cases) {
    const game::Options o = game::parseOptions(args);
    EXPECT_EQ(o.action, Action::Play);
    EXPECT_EQ(o.opponent, opponent);
  }
}

// The usage text is made from the table of options; its lines stay as they
// were written before the table, for the scripts that read them.
TEST(Options, TheUsageTextIsTheTableLaidOut) {
  // The whole text is compared, so a changed space or wrap fails. Continued usage lines are
  // indented by the width of "Usage: cribbage ", 7 + 8 + 1 = 16. Help starts at column 20 after a
  // gap of two: "--restore [FILE]" with its 16 characters just fits, 2 + 16 + 2, while "--review
  // [RECORD]" has 17 and gets a line of its own.
  EXPECT_EQ(game::usageText("cribbage"),
            "Usage: cribbage [--opponent classic|expert] [--restore [FILE]]\n"
            "                [--resume [FILE]] [--verbose] [--data-dir DIR]\n"
            "                [--pace normal|quick] [--mute] [--stats] [--json] [--coach]\n"
            "                [--count-yourself] [--muggins] [--speak] [--review [RECORD]]\n"
            "                [--html FILE]\n"
            "       cribbage --help | --version\n"
            "Two-hand cribbage against the computer.\n"
            "\n"
            "  --opponent WHO    who sits across the table: classic (the default), the\n"
            "                    game's own computer, or expert, which plays to win\n"
            "  --restore [FILE]  start in the position saved in FILE (default RIRO.SAV),\n"
            "                    skipping the title; the game keeps the opponent it\n"
            "                    was saved with\n"
            "  --resume [FILE]   without FILE: bring back the game interrupted last\n"
            "                    (a closed window, a crash), kept in the data folder;\n"
            "                    with FILE: as --restore. When nothing comes back the\n"
            "                    game opens at its title, with the reason shown there\n"
            "  --verbose         report more about the window and sound on the terminal\n"
            "  --data-dir DIR    keep the records of games, the game to resume and the\n"
            "                    settings in DIR (default ~/.local/share/cribbage and\n"
            "                    ~/.config/cribbage/settings)\n"
            "  --pace PACE       normal (the default) or quick: shorter pauses, and the\n"
            "                    show's counts move on by themselves\n"
            "  --mute            no sound this run\n"
            "  --stats           print the statistics of the games recorded and exit;\n"
            "                    --json prints them as one JSON object\n"
            "  --json            with --stats or --review: print one JSON document\n"
            "  --coach           the coach at the table: a page after each show, the\n"
            "                    review at the end of a game, hints that say why\n"
            "  --count-yourself  count your own hand and crib: the game asks for your\n"
            "                    count before it shows its own\n"
            "  --muggins         with --count-yourself: the points you miss in a count,\n"
            "                    the computer takes\n"
            "  --speak           say every message aloud through speech-dispatcher\n"
            "                    (when it is installed)\n"
            "  --review [RECORD]\n"
            "                    print the coach's review of the game in RECORD (default\n"
            "                    the last finished game kept) and exit; with --json one\n"
            "                    JSON document\n"
            "  --html FILE       with --review: write the review as a page to FILE\n"
            "  --help            print this help and exit\n"
            "  --version         print the version and exit\n"
            "\n"
            "In the game, S saves the position to RIRO.SAV in the current directory\n"
            "and R brings it back.\n");
}

// Every row of the table is listed, within 76 columns however long its help,
// and its name is taken by the parser (a row left out of the loop would not be).
TEST(Options, EveryRowIsListedAndParsed) {
  // A name of 26 characters instead of 8 pushes the usage lines to the right, which tests that
  // they wrap by width and not at fixed places.
  const std::string text = game::usageText("a-much-longer-program-name");
  for (const game::OptionRow& row : game::options()) {
    SCOPED_TRACE(std::string(row.name));
    // The newline and two spaces tie the match to the start of a row in the list; the same option
    // in the usage lines at the top does not count.
    EXPECT_NE(text.find("\n  " + game::optionWithArgument(row)), std::string::npos);
    if (!row.usage.empty()) {
      EXPECT_NE(text.find(std::string(row.usage)), std::string::npos);
    }
    // A value each option takes; --json goes with --stats.
    const std::string value = row.argument.empty()       ? ""
                              : row.name == "--opponent" ? "expert"
                              : row.name == "--pace"     ? "quick"
                                                         : "x";
    std::vector<std::string> args = {std::string(row.name)};
    // An option without an argument must not get one, as the extra word would be refused.
    if (!value.empty()) args.push_back(value);
    // --json and --html are refused alone, so each is given the option it depends on, placed first
    // to keep the name and its value side by side.
    if (row.name == "--json") args.insert(args.begin(), "--stats");
    if (row.name == "--html") args.insert(args.begin(), "--review");
    EXPECT_NE(game::parseOptions(args).action, Action::Usage);
    if (!row.alias.empty()) {
      EXPECT_NE(game::parseOptions({std::string(row.alias)}).action, Action::Usage);
    }
  }
  // The walk relies on the text ending in a newline, so that each find has a line end to return.
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t end = text.find('\n', begin);
    // The newline is not counted: with begin 0 and the newline at 76 the line has exactly 76
    // characters and passes.
    EXPECT_LE(end - begin, 76u) << text.substr(begin, end - begin);
    // After the last newline begin equals the size and the loop ends.
    begin = end + 1;
  }
}
