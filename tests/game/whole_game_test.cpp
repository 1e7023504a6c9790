// Whole games from start-up to the goodbye, with scripted keys. The soak
// plays many games with random keys; CRIB_SOAK_GAMES sets how many.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "board/board.h"
#include "board/initialz.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "tests/support/transcript.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

using game::GameState;

struct GameRun {
  platform::Headless backend;
  GameState gs;
  int status = -1;
  bool scriptEnded = false;
  void play() {
    platform::setHost(&backend);
    ui::resetServices();
    status = game::startUp(gs);
    scriptEnded = !backend.lines().empty() && backend.lines().back() == "end script";
    platform::setHost(nullptr);
  }
  int count(const std::string& text) const { return transcript::timesPrinted(backend, text); }
};

// Keys that move any prompt of the game along: card digits, GO, Continue,
// hints, and the answer to the last question.
void randomKeys(GameRun& run, unsigned seed, int n, char answer) {
  std::mt19937 rng(seed);
  const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c', 'h', 'x'};
  for (int i = 0; i < n; ++i) {
    char k = keys[rng() % sizeof keys];
    if (i % 50 == 49) k = answer;
    run.backend.addScriptLine(std::string("key ") + k);
  }
}

TEST(WholeGame, SoakWithRandomKeys) {
  const char* env = std::getenv("CRIB_SOAK_GAMES");
  const int games = env ? std::atoi(env) : 20;
  for (int g = 0; g < games; ++g) {
    GameRun run;
    char time[32];
    std::snprintf(time, sizeof time, "time %02d:%02d:%02d.%02d", g % 24, (g * 7) % 60,
                  (g * 13) % 60, g % 100);
    run.backend.addScriptLine(time);
    run.backend.addScriptLine("key n");  // no instructions
    randomKeys(run, 1000u + g, 20000, 'n');
    run.play();
    ASSERT_FALSE(run.scriptEnded) << "game " << g << " did not finish";
    EXPECT_EQ(run.status, 0);
    const GameState& gs = run.gs;
    EXPECT_TRUE(gs.playerScore == 121 || gs.computerScore == 121) << g;
    EXPECT_FALSE(gs.playerScore == 121 && gs.computerScore == 121) << g;
    EXPECT_LE(gs.playerScore, 121);
    EXPECT_LE(gs.computerScore, 121);
    EXPECT_GE(gs.playerScore, 0);
    EXPECT_GE(gs.computerScore, 0);
    EXPECT_LE(gs.meldCount, 31);
    EXPECT_LE(gs.playedCount, 8);
    EXPECT_EQ(run.count("  I won.  ") + run.count(" You won. "), 1) << g;
    EXPECT_EQ(run.count("Thanks for playing with me.."), 1);
    EXPECT_EQ(run.backend.lines().back(), "end 0");
    EXPECT_EQ(run.backend.title(), "Cribbage - You " + std::to_string(gs.playerScore) +
                                       ", Computer " + std::to_string(gs.computerScore));
  }
}

TEST(WholeGame, SecondGameStartsWithTheBoardAndPegsReset) {
  // A first game to learn how many keys it takes to reach the end question.
  GameRun first;
  first.backend.addScriptLine("time 08:00:00.00");
  first.backend.addScriptLine("key n");
  randomKeys(first, 7, 20000, 'n');
  first.play();
  int waits = 0;
  for (const auto& l : first.backend.lines()) {
    if (l.find("\"   Want to play again?  \"") != std::string::npos) break;
    waits += l == "wait";
  }
  // The same keys up to the question, then "Y": the script runs out at the
  // first wait of the new game, the Continue button of its cut.
  GameRun cut;
  cut.backend.addScriptLine("time 08:00:00.00");
  cut.backend.addScriptLine("key n");
  randomKeys(cut, 7, waits - 1, 'n');
  cut.backend.addScriptLine("key y");
  cut.play();
  ASSERT_TRUE(cut.scriptEnded);
  EXPECT_EQ(cut.gs.gamesStarted, 2);
  EXPECT_EQ(cut.gs.playerScore, 0);
  EXPECT_EQ(cut.gs.computerScore, 0);
  EXPECT_EQ(cut.gs.playerRearPeg, 123);
  EXPECT_EQ(cut.gs.computerRearPeg, 123);
  EXPECT_EQ(cut.backend.title(), "Cribbage - You 0, Computer 0");
  // The board strip is exactly a freshly drawn board.
  tools::HeadlessSession fresh;
  ui::setGameColours();
  board::buildCardBack();
  board::drawBoard();
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 480; x < 640; ++x)
      differing += cut.backend.frame.at(x, y) != fresh.backend.frame.at(x, y);
  EXPECT_EQ(differing, 0);
}

}  // namespace
