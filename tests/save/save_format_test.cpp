// The judge of a saved position: the GO flags of the play against the cards
// each side holds and who laid the last card, on one position the game can
// reach, written whole (the seven lines and their companion).
#include <gtest/gtest.h>

#include <string>

#include "save/companion_file.h"
#include "save/save_format.h"
#include "state/table_layout.h"

namespace {

// The play of a hand in the player's crib, at the player's turn: the
// computer led the 5, the player laid a 10 (fifteen for two), the computer
// a 10; the player said GO (a jack, a queen and a king left: nothing fits 25)
// and the computer laid its 3. At 28 the player still has nothing that fits.
game::GameState afterThePlayersGo() {
  game::GameState gs;
  // The computer's hand, the player's, the crib (each by rank), the starter.
  const int cards[14] = {0, 3, 5, 10, 13, 23, 24, 25, 26, 27, 28, 30, 32, 46};
  bool used[53] = {};
  for (int p = 1; p <= 13; ++p) {
    game::decodeCard(gs, p, cards[p]);
    used[cards[p]] = true;
  }
  // The rest of the pack behind them; positions 14 to 26 keep the numbers
  // of the thirteen for the play, over the suits and ranks of their own.
  int next = 1;
  for (int p = 14; p <= 52; ++p) {
    while (used[next]) ++next;
    game::decodeCard(gs, p, next++);
  }
  for (int p = 1; p <= 13; ++p)
    gs.cardNumber[p] = gs.cardNumber[13 + p] = static_cast<game::i16>(cards[p]);
  const int laid[5] = {0, 2, 5, 3, 1};
  for (int i = 1; i <= 4; ++i) {
    gs.playedCards[i] = static_cast<game::i16>(laid[i]);
    gs.cardNumber[laid[i]] = game::emptySlot;
  }
  for (int i = 1; i <= 4; ++i) gs.cribCards[i] = static_cast<game::i16>(cards[8 + i]);
  gs.gamePhase = game::Phase::Meld;
  gs.playedCount = 4;
  gs.meldStart = 1;
  gs.meldCount = 28;
  gs.cardIndex = 1;  // the 3, laid last
  gs.computerCrib = 0;
  gs.computerTurn = 0;
  gs.playerSaidGo = 1;
  gs.legalPlays[1] = 1;  // at 25 only the 3 fitted
  gs.pegPoints = 2;
  gs.playerScore = 2;
  gs.playerRearPeg = 122;
  gs.computerRearPeg = 123;
  gs.gamesStarted = 1;
  gs.cardX = static_cast<game::i16>(game::playedX(4));
  gs.cardY = game::kMiddleRowY;
  return gs;
}

TEST(SaveJudge, TheGoFlagsMustFitTheCardsAndTheLastCardLaid) {
  struct Case {
    const char* what;
    int computerSaidGo, playerSaidGo;
    bool restores;
  };
  const Case cases[] = {
      {"the player's GO", 0, 1, true},
      {"the computer's GO after its own card", 1, 0, false},
      {"both sides' GO", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::GameState gs = afterThePlayersGo();
    gs.computerSaidGo = static_cast<game::i16>(c.computerSaidGo);
    gs.playerSaidGo = static_cast<game::i16>(c.playerSaidGo);
    const std::string sav = game::saveFileText(gs);
    const std::string rst = save_format::companionText(gs, game::Machine{}, sav);
    const game::Loaded loaded = game::readSavedGame(sav, &rst, "RIRO.SAV", "RIRO.RST");
    EXPECT_EQ(loaded.ok, c.restores) << loaded.problem;
    if (c.restores) {
      EXPECT_TRUE(loaded.game.exact);
      EXPECT_EQ(game::saveFileText(loaded.game.gs), sav);
    } else {
      EXPECT_EQ(loaded.problem, "RIRO.SAV: not a position of the game");
    }
    // Without its companion the judge says the same of the seven lines.
    const game::Loaded alone = game::readSavedGame(sav, nullptr, "RIRO.SAV", "RIRO.RST");
    EXPECT_EQ(alone.problem,
              c.restores ? "RIRO.RST: no such file" : "RIRO.SAV: not a position of the game");
  }
}

}  // namespace
