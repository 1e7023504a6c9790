// The flow of a hand and of a game, driven through the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/initialz.h"
#include "game/hand.h"
#include "platform/headless.h"
#include "tests/support/transcript.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

using game::GameState;

int card(int suit, int rank) { return 13 * (suit - 1) + rank; }

using transcript::printed;
using transcript::timesPrinted;

struct Flow : ::testing::Test {
  tools::HeadlessSession s;
  GameState gs;
  void SetUp() override {
    board::buildCardBack();
    game::fillStarterRemarks(gs);
    gs.playerRearPeg = gs.computerRearPeg = 123;
  }
  // Deck positions from first on hold these card numbers.
  void deal(int first, std::initializer_list<int> numbers) {
    int p = first;
    for (int n : numbers) game::decodeCard(gs, p++, n);
  }
  void keys(std::initializer_list<const char*> ks) {
    for (const char* k : ks) s.backend.addScriptLine(std::string("key ") + k);
  }
  // A search for the time of day whose shuffle satisfies pred.
  template <typename Pred>
  long findShuffle(Pred pred) {
    for (long t = 3600 * 100; t < 3600 * 100 + 100000; ++t) {
      s.backend.setTime(t);
      ui::randomState() = ui::kRandomStart;
      game::shuffleDeck(gs);
      if (pred(gs)) return t;
    }
    ADD_FAILURE() << "no such shuffle";
    return 0;
  }
};

TEST_F(Flow, ShuffleIsTheExchangeLoopOverTheWholePack) {
  s.backend.setTime(360000);  // 01:00:00.00
  game::shuffleDeck(gs);
  std::vector<int> seen(53, 0);
  for (int i = 1; i <= 52; ++i) ++seen[gs.cardNumber[i]];
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 52);
  // The same loop written out: seed from the clock, then exchange each
  // position with one drawn from all 52.
  ui::resetServices();
  ui::seedRandom(static_cast<double>(3600.0f));
  std::vector<int> pack(53);
  for (int i = 1; i <= 52; ++i) pack[i] = i;
  for (int i = 1; i <= 52; ++i)
    std::swap(pack[i], pack[static_cast<int>(ui::randomFraction() * 52.0f) + 1]);
  for (int i = 1; i <= 52; ++i) EXPECT_EQ(gs.cardNumber[i], pack[i]) << i;
  EXPECT_EQ(gs.gamePhase, game::Phase::Deal);
}

TEST_F(Flow, TieInTheCutShufflesAgain) {
  const long t = findShuffle([](const GameState& g) { return g.cardRank[13] == g.cardRank[14]; });
  ui::resetServices();
  ui::setScreenMode(true);
  s.backend.setTime(t);
  s.backend.clearLines();
  keys({"c"});
  game::cutForFirstCrib(gs);
  // How often the fresh cut ties again depends on the clock the waits leave;
  // every tie brings one more shuffle.
  const int ties = timesPrinted(s.backend, "Tie in cut!!        ");
  EXPECT_GE(ties, 1);
  EXPECT_EQ(timesPrinted(s.backend, "     Shuffling Cards..."), ties + 1);
  EXPECT_NE(gs.cardRank[13], gs.cardRank[14]);
  EXPECT_EQ(gs.computerCrib, gs.cardRank[14] > gs.cardRank[13] ? 1 : 0);
}

TEST_F(Flow, FirstStarterIsTheComputersCutCard) {
  s.backend.setTime(4000000);
  keys({"c", "1", "2"});
  game::cutForFirstCrib(gs);
  const int cut = gs.cardNumber[13];
  game::dealHands(gs);
  try {
    game::discardsAndStarter(gs);
  } catch (const ui::GameWon&) {
  }
  EXPECT_EQ(gs.cardNumber[13], cut);
  EXPECT_EQ(gs.gamePhase, game::Phase::Meld);
}

TEST_F(Flow, HisHeelsCanWinTheGame) {
  gs.computerCrib = 1;
  gs.computerScore = 119;
  gs.computerRearPeg = 110;
  deal(1, {card(1, 2), card(2, 3), card(3, 4), card(4, 6), card(1, 8), card(2, 9)});
  deal(7, {card(3, 2), card(4, 3), card(1, 4), card(2, 6), card(3, 8), card(4, 9)});
  deal(13, {card(1, 11)});
  keys({"1", "2"});
  try {
    game::discardsAndStarter(gs);
    FAIL() << "the jack did not end the game";
  } catch (const ui::GameWon& won) {
    EXPECT_EQ(won.computerWon, 1);
  }
  EXPECT_TRUE(printed(s.backend, "I peg 2 points for the Jack."));
  EXPECT_EQ(gs.computerScore, 121);
}

TEST_F(Flow, TheStarterRemarkWhileTheComputerIsBelowTen) {
  gs.computerCrib = 0;
  deal(1, {card(1, 2), card(2, 3), card(3, 4), card(4, 6), card(1, 8), card(2, 9)});
  deal(7, {card(3, 2), card(4, 3), card(1, 4), card(2, 6), card(3, 8), card(4, 9)});
  deal(13, {card(1, 5)});
  keys({"1", "1", "2"});  // the card just thrown cannot be thrown again
  const bool playerLeads = game::discardsAndStarter(gs);
  EXPECT_FALSE(playerLeads);
  EXPECT_TRUE(printed(s.backend, "Not a bad cut, but not great either."));
  EXPECT_FALSE(printed(s.backend, "Since it is my crib, you lead off.."));
  EXPECT_EQ(timesPrinted(s.backend, "What other card do you wish to discard to "), 2);
}

// Hands laid out for the play: computer 1-4, player 5-8, crib 9-12, starter 13.
void layHands(GameState& gs, std::initializer_list<int> numbers) {
  int p = 1;
  for (int n : numbers) game::decodeCard(gs, p++, n);
  game::saveHands(gs);
  gs.playedCount = gs.meldCount = 0;
  gs.meldStart = 1;
  gs.gamePhase = game::Phase::Meld;
}

TEST_F(Flow, AGameWonInThePlayEndsTheHandAtOnce) {
  layHands(gs,
           {card(1, 10), card(2, 10), card(3, 10), card(4, 10), card(1, 5), card(2, 5), card(3, 7),
            card(4, 7), card(1, 1), card(2, 1), card(3, 1), card(4, 1), card(1, 2)});
  gs.playerScore = 120;
  gs.playerRearPeg = 119;
  keys({"1"});
  try {
    game::playTheCards(gs, false);  // the computer leads a ten, the player's five makes fifteen
    FAIL() << "the fifteen did not end the game";
  } catch (const ui::GameWon& won) {
    EXPECT_EQ(won.computerWon, 0);
  }
  EXPECT_TRUE(printed(s.backend, "Fifteen for two"));
  EXPECT_EQ(gs.playerScore, 121);
}

TEST_F(Flow, ThePlayOfAWholeHand) {
  // Computer holds four tens; the player A, 2, 3, 4: the computer leads,
  // the player answers, GO and the last card follow.
  layHands(gs,
           {card(1, 10), card(2, 10), card(3, 10), card(4, 10), card(1, 1), card(2, 2), card(3, 3),
            card(4, 4), card(1, 6), card(2, 6), card(3, 6), card(4, 6), card(1, 8)});
  keys({"4", "3", "g", "2", "1", "g", "g"});
  game::playTheCards(gs, false);
  EXPECT_EQ(gs.playedCount, 8);
  EXPECT_LE(gs.meldCount, 31);
  EXPECT_TRUE(printed(s.backend, "I will play card"));
  EXPECT_TRUE(printed(s.backend, "Start of a new meld."));
  EXPECT_GT(gs.playerScore + gs.computerScore, 0);
  // The window title follows every peg move, and so does the table beside
  // the screen.
  EXPECT_EQ(s.backend.title(), "Cribbage - You " + std::to_string(gs.playerScore) + ", Computer " +
                                   std::to_string(gs.computerScore));
  EXPECT_EQ(ui::tableShown().playerScore, gs.playerScore);
  EXPECT_EQ(ui::tableShown().computerScore, gs.computerScore);
}

// The table beside the screen names the crib's owner from the cut on, and
// the next one once a hand's counts are done.
TEST_F(Flow, TheTableFollowsTheCrib) {
  s.backend.setTime(4000000);
  keys({"c"});
  game::cutForFirstCrib(gs);
  EXPECT_EQ(ui::tableShown().crib, gs.computerCrib);
  layHands(gs,
           {card(1, 1), card(2, 3), card(3, 5), card(4, 7), card(1, 9), card(2, 11), card(3, 13),
            card(4, 2), card(1, 4), card(2, 6), card(3, 8), card(4, 10), card(4, 12)});
  const int first = gs.computerCrib;
  for (int i = 0; i < 10; ++i) s.backend.addScriptLine("key space");
  game::showHands(gs);
  EXPECT_EQ(ui::tableShown().crib, 1 - first);
  EXPECT_EQ(ui::tableShown().playerScore, gs.playerScore);
}

TEST_F(Flow, AGameWonInTheShowNeverShowsTheSecondCount) {
  layHands(gs, {card(1, 5), card(2, 5), card(3, 5), card(4, 11), card(1, 2), card(2, 3), card(3, 4),
                card(4, 9), card(1, 6), card(2, 6), card(3, 7), card(4, 7), card(4, 5)});
  gs.computerCrib = 1;  // the player counts first and wins with the run
  gs.playerScore = 118;
  gs.playerRearPeg = 117;
  gs.computerScore = 119;
  gs.computerRearPeg = 118;
  for (int i = 0; i < 10; ++i) s.backend.addScriptLine("key space");
  try {
    game::showHands(gs);
    FAIL() << "the player's count did not end the game";
  } catch (const ui::GameWon& won) {
    EXPECT_EQ(won.computerWon, 0);
  }
  EXPECT_TRUE(printed(s.backend, "Since it is my crib, you count up first."));
  EXPECT_FALSE(printed(s.backend, "And in my hand I count up..."));
}

TEST_F(Flow, SkunkedBelowTheSkunkLineOnly) {
  struct Case {
    int loser;
    bool skunked;
  };
  const Case cases[] = {{90, true}, {91, false}, {0, true}, {120, false}};
  for (const Case& c : cases) {
    ui::resetServices();
    ui::setScreenMode(true);
    s.backend.clearLines();
    gs.computerScore = 121;
    gs.playerScore = static_cast<game::i16>(c.loser);
    keys({"n"});
    EXPECT_THROW(game::showGameEnd(gs, true), ui::ProgramEnd);
    EXPECT_EQ(printed(s.backend, " In fact, I skunked you... "), c.skunked) << c.loser;
    EXPECT_TRUE(printed(s.backend, "  I won.  "));
    EXPECT_TRUE(printed(s.backend, "Thanks for playing with me.."));
  }
}

TEST_F(Flow, YesStartsANewGame) {
  gs.playerScore = 121;
  keys({"y"});
  EXPECT_THROW(game::showGameEnd(gs, false), ui::NewGame);
  EXPECT_TRUE(printed(s.backend, " You won. "));
  EXPECT_TRUE(printed(s.backend, " In fact, you skunked me.. "));
}

}  // namespace
