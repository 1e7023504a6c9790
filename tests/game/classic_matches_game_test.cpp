// The classic strategy makes exactly the game's decisions: random deals are
// set up in the game's state the way the game holds them, the game's own
// discard and play choices are asked, and the classic strategy is given the
// same situation through its view.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "state/game_state.h"
#include "game/choices.h"
#include "scoring/discard_choice.h"
#include "scoring/play_choice.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/play_rules.h"

namespace {

using scoring::Card;

Card cardAt(const game::GameState& gs, int p) {
  return Card{static_cast<int8_t>(gs.cardRank[p]), static_cast<int8_t>(gs.cardSuit[p])};
}

TEST(ClassicMatchesGame, DiscardsAndEveryPlayOfRandomHands) {
  std::mt19937 rng(42);
  scoring::ClassicStrategy classic;
  int plays = 0;
  for (int deal = 0; deal < 3000; ++deal) {
    game::GameState gs;
    std::array<int, 52> pack;
    for (int i = 0; i < 52; ++i) pack[i] = i + 1;
    std::shuffle(pack.begin(), pack.end(), rng);
    for (int p = 1; p <= 13; ++p) game::decodeCard(gs, p, pack[p - 1]);
    game::sortHandByRank(gs, 1, 6, 6);
    gs.computerCrib = static_cast<game::i16>(deal % 2);

    // The player throws two cards at random, then the computer chooses.
    const int a = 7 + static_cast<int>(rng() % 6);
    int b = 7 + static_cast<int>(rng() % 5);
    if (b >= a) ++b;
    gs.cribCards[3] = gs.cardNumber[a];
    gs.cribCards[4] = gs.cardNumber[b];
    gs.cardNumber[a] = gs.cardNumber[b] = game::emptySlot;

    scoring::DiscardView dv;
    for (int i = 0; i < 6; ++i) dv.cards[i] = cardAt(gs, i + 1);
    dv.ownCrib = gs.computerCrib == 1;
    const scoring::DiscardChoice mine = classic.discard(dv);
    game::evaluateDiscards(gs);
    ASSERT_EQ(mine.first + 1, gs.cribCards[1]) << "deal " << deal;
    ASSERT_EQ(mine.second + 1, gs.cribCards[2]) << "deal " << deal;
    for (int k = 1; k <= 2; ++k) {
      const int p = gs.cribCards[k];
      gs.cribCards[k] = gs.cardNumber[p];
      gs.cardNumber[p] = game::emptySlot;
    }
    game::compactHands(gs);

    // The play, the player laying at random, the computer as the game chooses.
    scoring::PlayState ps;
    for (int i = 0; i < 4; ++i) {
      ps.rank[0][i] = static_cast<int8_t>(gs.cardRank[1 + i]);
      ps.rank[1][i] = static_cast<int8_t>(gs.cardRank[5 + i]);
    }
    ps.left[0] = ps.left[1] = 0xF;
    scoring::startPlay(ps, gs.computerCrib == 1 ? 0 : 1);
    gs.playedCount = 0;
    gs.meldStart = 1;
    for (;;) {
      const int side = scoring::settle(ps);
      if (side < 0) break;
      if (ps.meldLength == 0) gs.meldStart = static_cast<game::i16>(ps.playedCount + 1);
      gs.meldCount = ps.count;
      int slot;
      if (side == 1) {
        int options[4], n = 0;
        for (int i = 0; i < 4; ++i)
          if (scoring::playable(ps, 1, i)) options[n++] = i;
        slot = options[rng() % n];
      } else {
        int n = 0;
        for (int p = 1; p <= 4; ++p)
          if (gs.cardNumber[p] != game::emptySlot && gs.cardValue[p] + gs.meldCount <= 31) gs.legalPlays[++n] = static_cast<game::i16>(p);
        const int gamePosition = n == 1 ? gs.legalPlays[1] : game::chooseComputerPlay(gs);

        scoring::PlayView pv;
        int where[4];
        for (int p = 1; p <= 4; ++p) {
          pv.kept[p - 1] = cardAt(gs, p);
          if (gs.cardNumber[p] != game::emptySlot) {
            where[pv.handCount] = p;
            pv.hand[pv.handCount++] = cardAt(gs, p);
          }
        }
        pv.playedCount = gs.playedCount;
        for (int k = 0; k < gs.playedCount; ++k) {
          pv.played[k] = cardAt(gs, gs.playedCards[k + 1]);
          pv.playedByOwn[k] = gs.playedCards[k + 1] <= 4;
        }
        pv.meldStart = gs.meldStart - 1;
        pv.count = gs.meldCount;
        pv.ownCrib = gs.computerCrib == 1;
        ASSERT_EQ(where[classic.play(pv)], gamePosition) << "deal " << deal << ", card " << gs.playedCount + 1;
        slot = gamePosition - 1;
        ++plays;
      }
      const int position = side == 0 ? 1 + slot : 5 + slot;
      gs.playedCards[++gs.playedCount] = static_cast<game::i16>(position);
      gs.cardNumber[position] = game::emptySlot;
      scoring::lay(ps, slot);
    }
  }
  EXPECT_GT(plays, 6000);
}

}  // namespace
