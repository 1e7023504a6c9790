#include "game/opponent.h"

#include <iterator>
#include <memory>

#include "scoring/strategies/beginner.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"
#include "ui/screen.h"

namespace game {

namespace {

scoring::Card cardAt(const GameState& gs, int position) {
  return scoring::Card{static_cast<int8_t>(gs.cardRank[position]),
                       static_cast<int8_t>(gs.cardSuit[position])};
}

}  // namespace

void nameTheWindow(const GameState& gs) {
  ui::setWindowName(traitsOf(gs.opponent).windowName);
  ui::showOpponent(nameOf(gs.opponent));
}

scoring::Strategy& strategyOf(Opponent opponent) {
  static std::unique_ptr<scoring::Strategy> made[std::size(kOpponents)];
  const OpponentTraits& traits = traitsOf(opponent);
  std::unique_ptr<scoring::Strategy>& strategy = made[&traits - kOpponents];
  if (strategy) return *strategy;
  // Each class by itself rather than scoring::makeStrategy(traits.name), so
  // that the browser's module carries no strategy the game cannot play
  // (tests/game/opponent_test.cpp checks that each is the one of its name).
  switch (opponent) {
    case Opponent::Classic:
      strategy = std::make_unique<scoring::ClassicStrategy>();
      break;
    case Opponent::Expert:
      strategy = std::make_unique<scoring::ExpertStrategy>();
      break;
    case Opponent::Beginner:
      strategy = std::make_unique<scoring::BeginnerStrategy>();
      break;
  }
  return *strategy;
}

scoring::DiscardView discardViewOf(const GameState& gs, bool computer) {
  scoring::DiscardView view;
  const int first = computer ? 1 : 7;
  // All six cards as dealt, as the hint has always judged them.
  for (int i = 0; i < 6; ++i) view.cards[i] = cardAt(gs, first + i);
  view.ownCrib = (gs.computerCrib == 1) == computer;
  view.ownScore = computer ? gs.computerScore : gs.playerScore;
  view.opponentScore = computer ? gs.playerScore : gs.computerScore;
  return view;
}

scoring::DiscardSlots strategyDiscards(const GameState& gs, bool computer) {
  const scoring::DiscardView view = discardViewOf(gs, computer);
  const scoring::DiscardChoice choice = strategyOf(gs.opponent).discard(view);
  return scoring::DiscardSlots{choice.first + 1, choice.second + 1};
}

scoring::PlayView playViewOf(const GameState& gs, bool computer, int (&positions)[4]) {
  scoring::PlayView view;
  const int first = computer ? 1 : 5;
  for (int p = first; p < first + 4; ++p) {
    // After the play begins a side's four cards keep their suits and ranks
    // at their positions; a laid card only loses its number.
    view.kept[p - first] = cardAt(gs, p);
    if (gs.cardNumber[p] != emptySlot) {
      positions[view.handCount] = p;
      view.hand[view.handCount++] = cardAt(gs, p);
    }
  }
  // The crib's first two cards are the computer's, the last two the player's.
  const int cribFirst = computer ? 1 : 3;
  // A card number is one more than the core's card index (see decodeCard).
  for (int i = 0; i < 2; ++i)
    view.discards[i] = scoring::Card::fromIndex(gs.cribCards[cribFirst + i] - 1);
  view.starter = cardAt(gs, 13);
  for (int k = 1; k <= gs.playedCount && k <= 8; ++k) {
    const int p = gs.playedCards[k];
    view.played[k - 1] = cardAt(gs, p);
    view.playedByOwn[k - 1] = computer ? p <= 4 : p >= 5;
  }
  view.playedCount = gs.playedCount;
  view.meldStart = gs.meldStart - 1;
  view.count = gs.meldCount;
  view.ownSaidGo = (computer ? gs.computerSaidGo : gs.playerSaidGo) == 1;
  view.opponentSaidGo = (computer ? gs.playerSaidGo : gs.computerSaidGo) == 1;
  view.ownCrib = (gs.computerCrib == 1) == computer;
  view.seat = computer ? scoring::Seat::Computer : scoring::Seat::Player;
  view.ownScore = computer ? gs.computerScore : gs.playerScore;
  view.opponentScore = computer ? gs.playerScore : gs.computerScore;
  return view;
}

int strategyPlay(const GameState& gs, bool computer) {
  int positions[4];
  const scoring::PlayView view = playViewOf(gs, computer, positions);
  return positions[strategyOf(gs.opponent).play(view)];
}

}  // namespace game
