// Each opponent's strategy makes exactly the game's decisions. First random
// deals are set up in the game's state the way the game holds them, the
// game's own discard and play choices are asked, and the classic strategy is
// given the same situation through its view. Then whole games against each
// opponent run through the headless driver, and every discard and every card
// the computer laid is replayed through that opponent's strategy and the
// arena's rules of the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "game/choices.h"
#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "scoring/discard_choice.h"
#include "scoring/play_choice.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/strategy.h"
#include "state/game_state.h"
#include "ui/screen.h"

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
          if (gs.cardNumber[p] != game::emptySlot && gs.cardValue[p] + gs.meldCount <= 31)
            gs.legalPlays[++n] = static_cast<game::i16>(p);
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
        ASSERT_EQ(where[classic.play(pv)], gamePosition)
            << "deal " << deal << ", card " << gs.playedCount + 1;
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

// The headless driver, looking at the game's state each time the game
// reads a key: the computer's six cards while the discards are asked for,
// then, in the play, each card laid since the last look. The play is
// followed by the arena's rules from the deal alone, and each view the
// strategy is asked on is built here from what the watcher saw, never by the
// game's own view builder (game/opponent.cpp).
class Watcher : public platform::Headless {
 public:
  Watcher(const game::GameState& gs, scoring::Strategy& strategy) : gs_(gs), strategy_(strategy) {}
  std::string readKey() override {
    look();
    return Headless::readKey();
  }
  int discardsChecked = 0;
  int playsChecked = 0;
  std::vector<std::string> faults;

 private:
  void look() {
    const game::GameState& gs = gs_;
    if (gs.gamePhase == game::Phase::Deal) {
      inPlay_ = false;
      bool full = true;
      for (int p = 1; p <= 6; ++p) full = full && gs.cardNumber[p] != game::emptySlot;
      if (!full) return;
      for (int i = 0; i < 6; ++i) six_.cards[i] = cardAt(gs, i + 1);
      six_.ownCrib = gs.computerCrib == 1;
      six_.ownScore = gs.computerScore;
      six_.opponentScore = gs.playerScore;
      haveSix_ = true;
      return;
    }
    if (!inPlay_) startPlay(gs);
    for (; laid_ < gs.playedCount; ++laid_) {
      const int position = gs.playedCards[laid_ + 1];
      const int seat = position <= 4 ? 0 : 1;
      const int side = scoring::settle(ps_);
      if (side != seat) {
        faults.push_back("card " + std::to_string(laid_ + 1) + " laid by seat " +
                         std::to_string(seat) + ", the arena's rules give the turn to " +
                         std::to_string(side));
        return;
      }
      if (seat == 0) checkPlay(gs, position);
      view_.played[view_.playedCount] = cardAt(gs, position);
      view_.playedByOwn[view_.playedCount++] = seat == 0;
      scoring::lay(ps_, seat == 0 ? position - 1 : position - 5);
    }
  }

  // The play has begun: the computer's kept four are positions 1 to 4, so
  // its two thrown are the other two of the six it held. No card of the play
  // has pegged yet (a lone card makes nothing), so the scores are those the
  // play starts from.
  void startPlay(const game::GameState& gs) {
    inPlay_ = true;
    laid_ = 0;
    view_ = scoring::PlayView{};
    ps_ = scoring::PlayState{};
    for (int i = 0; i < 4; ++i) {
      view_.kept[i] = cardAt(gs, 1 + i);
      ps_.rank[0][i] = static_cast<int8_t>(gs.cardRank[1 + i]);
      ps_.rank[1][i] = static_cast<int8_t>(gs.cardRank[5 + i]);
    }
    ps_.left[0] = ps_.left[1] = 0xF;
    ps_.score[0] = static_cast<int16_t>(gs.computerScore);
    ps_.score[1] = static_cast<int16_t>(gs.playerScore);
    scoring::startPlay(ps_, gs.computerCrib == 1 ? 0 : 1);
    view_.ownCrib = gs.computerCrib == 1;
    view_.seat = scoring::Seat::Computer;
    view_.starter = cardAt(gs, 13);
    if (!haveSix_) return;
    haveSix_ = false;
    const scoring::DiscardChoice choice = strategy_.discard(six_);
    const scoring::Card thrown[2] = {six_.cards[choice.first], six_.cards[choice.second]};
    for (const scoring::Card& c : thrown)
      if (std::find(view_.kept, view_.kept + 4, c) != view_.kept + 4)
        faults.push_back("the strategy throws a card the game kept");
    // The computer's own two in the crib, in the order it held them.
    int n = 0;
    for (const scoring::Card& c : six_.cards)
      if (std::find(view_.kept, view_.kept + 4, c) == view_.kept + 4 && n < 2)
        view_.discards[n++] = c;
    ++discardsChecked;
  }

  void checkPlay(const game::GameState& gs, int position) {
    view_.handCount = 0;
    int where[4];
    for (int i = 0; i < 4; ++i)
      if (ps_.left[0] >> i & 1) {
        where[view_.handCount] = 1 + i;
        view_.hand[view_.handCount++] = cardAt(gs, 1 + i);
      }
    view_.meldStart = view_.playedCount - ps_.meldLength;
    view_.count = ps_.count;
    view_.ownSaidGo = ps_.saidGo[0];
    view_.opponentSaidGo = ps_.saidGo[1];
    view_.ownScore = ps_.score[0];
    view_.opponentScore = ps_.score[1];
    const int chosen = where[strategy_.play(view_)];
    if (chosen != position)
      faults.push_back("card " + std::to_string(laid_ + 1) + ": the game laid position " +
                       std::to_string(position) + ", the strategy " + std::to_string(chosen));
    ++playsChecked;
  }

  const game::GameState& gs_;
  scoring::Strategy& strategy_;
  scoring::DiscardView six_;
  bool haveSix_ = false;
  bool inPlay_ = false;
  int laid_ = 0;
  scoring::PlayView view_;
  scoring::PlayState ps_;
};

// Whole games against the opponent the command line names, the computer's
// every decision equal to its strategy's.
struct Opponent {
  const char* strategy;
  std::vector<std::string> arguments;
};

void PrintTo(const Opponent& o, std::ostream* os) { *os << o.strategy; }

class WholeGames : public testing::TestWithParam<Opponent> {};

TEST_P(WholeGames, EveryDecisionIsTheStrategys) {
  const std::unique_ptr<scoring::Strategy> strategy = scoring::makeStrategy(GetParam().strategy);
  ASSERT_TRUE(strategy);
  const game::Options options = game::parseOptions(GetParam().arguments);
  ASSERT_EQ(options.action, game::Options::Action::Play);
  int discards = 0, plays = 0;
  for (int g = 0; g < 6; ++g) {
    game::GameState gs;
    gs.opponent = options.opponent;
    Watcher watcher(gs, *strategy);
    char time[32];
    std::snprintf(time, sizeof time, "time %02d:%02d:%02d.%02d", 9 + g, (g * 11) % 60,
                  (g * 17) % 60, g * 7);
    watcher.addScriptLine(time);
    watcher.addScriptLine("key n");
    std::mt19937 rng(500u + g);
    const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c'};
    for (int i = 0; i < 20000; ++i)  // "n" now and then answers the last question
      watcher.addScriptLine(std::string("key ") + (i % 50 == 49 ? 'n' : keys[rng() % sizeof keys]));
    platform::setHost(&watcher);
    ui::resetServices();
    game::startUp(gs);
    platform::setHost(nullptr);
    ASSERT_TRUE(gs.playerScore == 121 || gs.computerScore == 121)
        << "game " << g << " did not finish";
    for (const std::string& f : watcher.faults) ADD_FAILURE() << "game " << g << ": " << f;
    discards += watcher.discardsChecked;
    plays += watcher.playsChecked;
  }
  // Every hand of six games: the discards of each, and about four cards a hand.
  EXPECT_GT(discards, 40);
  EXPECT_GT(plays, 3 * discards);
}

INSTANTIATE_TEST_SUITE_P(Opponents, WholeGames,
                         testing::Values(Opponent{"classic", {}},
                                         Opponent{"expert", {"--opponent", "expert"}},
                                         Opponent{"beginner", {"--opponent", "beginner"}}),
                         [](const testing::TestParamInfo<Opponent>& info) {
                           return std::string(info.param.strategy);
                         });

}  // namespace
