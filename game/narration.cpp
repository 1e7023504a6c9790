// The cards on the table in words (game/narration.h).
#include "game/narration.h"

#include <string>
#include <vector>

#include "ui/narration.h"

namespace narration {

std::string cardAt(const game::GameState& gs, int position) {
  return cardName(gs.cardRank[position], gs.cardSuit[position]);
}

void tellHand(const game::GameState& gs) {
  // At the discards the player's six are at positions 7 to 12; once the
  // hands are compacted for the play, four at 5 to 8.
  const bool discards = gs.gamePhase == game::Phase::Deal;
  const int slots = discards ? 6 : 4, before = discards ? 6 : 4;
  std::vector<Press> cards;
  for (int k = 1; k <= slots; ++k)
    if (gs.cardNumber[before + k] != game::emptySlot)
      cards.push_back(cardPress(k, cardAt(gs, before + k)));
  setHand(std::move(cards));
}

void tellStarter(const game::GameState& gs, bool shown) {
  setText(Kind::Starter, shown ? "Starter: " + cardAt(gs, 13) : "");
}

void tellCount(const game::GameState& gs) {
  std::vector<std::string> cards;
  if (gs.meldCount > 0)
    for (int i = gs.meldStart; i <= gs.playedCount; ++i)
      cards.push_back(cardAt(gs, gs.playedCards[i]));
  setText(Kind::Count, countSentence(gs.meldCount, cards));
}

void tellShow(const game::GameState& gs, int first) {
  if (first == 0) {
    setText(Kind::Show, "");
    return;
  }
  const bool computers = gs.computerCrib == 1;
  const char* whose = first == 1   ? "The computer's hand"
                      : first == 5 ? "Your hand"
                      : computers  ? "The computer's crib"
                                   : "Your crib";
  const std::vector<std::string> cards = {cardAt(gs, first), cardAt(gs, first + 1),
                                          cardAt(gs, first + 2), cardAt(gs, first + 3)};
  setText(Kind::Show, std::string(whose) + ": " + listOf(cards) + ". Starter: " + cardAt(gs, 13));
}

}  // namespace narration
