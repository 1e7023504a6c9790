// The expert across the table: a whole game against it, its name in the
// window's title, and a saved game that keeps it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/opponent.h"
#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/record.h"
#include "records/settings.h"
#include "tests/support/files.h"
#include "tests/support/transcript.h"

namespace {

game::Options against(game::Opponent opponent) {
  game::Options options;
  options.opponent = opponent;
  return options;
}

// Runs the game on the backend to its end or to the end of its script.
int run(platform::Headless& backend, const game::Options& options,
        const std::vector<std::string>& script) {
  for (const std::string& line : script) backend.addScriptLine(line);
  const int status = game::runGame(backend, options);
  platform::setHost(nullptr);
  return status;
}

TEST(Expert, PlaysAWholeGameUnderItsOwnName) {
  for (unsigned seed : {3u, 4u}) {
    SCOPED_TRACE(seed);
    std::vector<std::string> script = {"time 14:20:00.00", "key n"};
    std::mt19937 rng(seed);
    const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'h'};
    for (int i = 0; i < 6000; ++i)
      script.push_back(std::string("key ") + (i % 50 == 49 ? 'n' : keys[rng() % sizeof keys]));
    platform::Headless backend;
    EXPECT_EQ(run(backend, against(game::Opponent::Expert), script), 0);
    EXPECT_EQ(backend.lines().back(), "end 0");
    EXPECT_EQ(transcript::timesPrinted(backend, "  I won.  ") +
                  transcript::timesPrinted(backend, " You won. "),
              1);
    EXPECT_EQ(backend.title().rfind("Cribbage (expert) - You ", 0), 0u) << backend.title();
  }
}

TEST(Expert, TheClassicGameKeepsItsName) {
  platform::Headless backend;
  run(backend, game::Options{}, {"time 14:20:00.00", "key n", "key c"});
  EXPECT_EQ(backend.title(), "Cribbage - You 0, Computer 0");
}

TEST(Expert, ASavedGameKeepsItsOpponent) {
  struct Case {
    game::Opponent saved, restoring;
    const char* title;
  };
  const Case cases[] = {
      {game::Opponent::Expert, game::Opponent::Classic, "Cribbage (expert) - You 0, Computer 0"},
      {game::Opponent::Classic, game::Opponent::Expert, "Cribbage - You 0, Computer 0"},
      {game::Opponent::Beginner, game::Opponent::Expert, "Cribbage (beginner) - You 0, Computer 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    files::ScratchDir dir(true);
    // Saved at the first discard of the first hand.
    platform::Headless saver;
    run(saver, against(c.saved), {"time 10:00:00.00", "key n", "key c", "key s", "key c"});
    ASSERT_TRUE(transcript::printed(saver, "Game position saved."));
    const std::string companion = files::readFile("RIRO.RST");
    // The default opponent has no line; any other names itself.
    EXPECT_EQ(companion.find("\nopponent ") == std::string::npos,
              c.saved == game::kDefaultOpponent);
    if (c.saved != game::kDefaultOpponent) {
      EXPECT_NE(companion.find(std::string("\nopponent ") + game::nameOf(c.saved) + "\n"),
                std::string::npos);
    }

    // R in a game started against the other opponent.
    platform::Headless restorer;
    run(restorer, against(c.restoring), {"time 11:00:00.00", "key n", "key c", "key r"});
    EXPECT_EQ(restorer.title(), c.title);
  }
}

// Each row of the opponents' table is the one place its name lives: the
// command line takes it, the usage lists it, and the game's strategy for it
// is the strategy of that name.
TEST(Opponents, EachNameIsTheOptionTheUsageAndTheStrategy) {
  for (const game::OpponentTraits& t : game::kOpponents) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(game::opponentNamed(t.name), t.opponent);
    EXPECT_STREQ(game::nameOf(t.opponent), t.name);
    const game::Options o = game::parseOptions(std::vector<std::string>{"--opponent", t.name});
    EXPECT_EQ(o.action, game::Options::Action::Play);
    EXPECT_EQ(o.opponent, t.opponent);
    EXPECT_NE(game::usageText("cribbage").find(t.name), std::string::npos);
    EXPECT_STREQ(game::strategyOf(t.opponent).name(), t.name);
    // The kept files take it: a record's game line, the settings, and the
    // statistics head its games with its own title.
    const std::string name = t.name;
    EXPECT_TRUE(records::readRecord("cribbage-record 1\ngame 2026-12-24T20:15:03+01:00 opponent " +
                                    name + "\n")
                    .ok);
    records::Settings s;
    EXPECT_EQ(records::parseSettings("cribbage-settings 1\nopponent " + name + "\n", s,
                                     game::opponentNameList()),
              "");
    EXPECT_EQ(s.opponent, name);
    EXPECT_EQ(game::statsTitleOf(name), t.statsTitle);
  }
  EXPECT_EQ(game::statsTitleOf("yardstick"), "Against the yardstick");
  EXPECT_EQ(game::opponentNamed("Expert"), std::nullopt);
  EXPECT_EQ(game::opponentNamed(""), std::nullopt);
  EXPECT_EQ(game::opponentNames("|", "|"), "classic|expert|beginner");
  EXPECT_EQ(game::opponentNames(", ", " or "), "classic, expert or beginner");
}

}  // namespace
