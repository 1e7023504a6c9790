// The command line: what each form asks for, and the bad ones refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/options.h"

namespace {

using Action = game::Options::Action;

TEST(Options, EachFormOfTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    bool restore;
    const char* file;
    bool verbose;
    bool titleIfNotRestored = false;
  };
  const Case cases[] = {
      {{"--resume"}, Action::Play, true, "RIRO.SAV", false, true},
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
      {{"--restore", "--", }, Action::Play, true, "RIRO.SAV", false},
  };
  for (const Case& c : cases) {
    const game::Options o = game::parseOptions(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.restore, c.restore);
    EXPECT_EQ(o.restoreFile, c.file);
    EXPECT_EQ(o.verbose, c.verbose);
    EXPECT_EQ(o.titleIfNotRestored, c.titleIfNotRestored);
    EXPECT_TRUE(o.error.empty());
  }
}

TEST(Options, BadCommandLinesAskForTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"}, {"-x"}, {"file.sav"}, {"--restore", "a", "b"}, {"--restore", "--restore"},
      {"--restore="}, {"--help", "--nope"}, {"--", "x"},
      {"--opponent"}, {"--opponent", "grandmaster"}, {"--opponent="},
      {"--resume", "--restore"}, {"--restore", "--resume"}, {"--resume", "--resume"}, {"--resume="},
  };
  for (const auto& args : cases) {
    const game::Options o = game::parseOptions(args);
    EXPECT_EQ(o.action, Action::Usage) << args.back();
    EXPECT_FALSE(o.error.empty());
  }
}

TEST(Options, TheArgumentVectorSkipsTheProgramName) {
  const char* argv[] = {"cribbage", "--restore", "x.sav", nullptr};
  const game::Options o = game::parseOptions(3, argv);
  EXPECT_TRUE(o.restore);
  EXPECT_EQ(o.restoreFile, "x.sav");
  EXPECT_NE(game::usageText("cribbage").find("--restore [FILE]"), std::string::npos);
  EXPECT_EQ(game::versionText().rfind("cribbage ", 0), 0u);
}

}  // namespace

TEST(Options, TheOpponentIsClassicUnlessTheExpertIsAskedFor) {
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
