/*
 * Keeps the deck tables of GameState in step with each other. A card's number is the source from
 * which suit, rank and value are derived, so code that moves numbers alone must decode them again
 * before anything reads the other three tables. compactHands does this, while saveHands and
 * restoreHands copy the numbers only.
 */
#include "state/game_state.h"

#include <utility>

namespace game {

void decodeCard(GameState& gs, int position, int number) {
  // Number 27 gives suit 26 / 13 + 1 = 3 and rank 27 - 26 = 1, the ace of clubs.
  const int suit = (number - 1) / 13 + 1;
  const int rank = number - 13 * (suit - 1);
  gs.cardNumber[position] = static_cast<i16>(number);
  gs.cardSuit[position] = static_cast<i16>(suit);
  gs.cardRank[position] = static_cast<i16>(rank);
  gs.cardValue[position] = static_cast<i16>(rank < 10 ? rank : 10);
}

static void swapPositions(GameState& gs, int a, int b) {
  std::swap(gs.cardNumber[a], gs.cardNumber[b]);
  std::swap(gs.cardSuit[a], gs.cardSuit[b]);
  std::swap(gs.cardRank[a], gs.cardRank[b]);
  std::swap(gs.cardValue[a], gs.cardValue[b]);
}

void sortHandByRank(GameState& gs, int first, int last, int passes) {
  for (int pass = 0; pass < passes; ++pass)
    for (int j = first; j < last; ++j)
      if (gs.cardRank[j] > gs.cardRank[j + 1]) swapPositions(gs, j, j + 1);
}

// Card numbers only; equal numbers are swapped too, as the empty slots are.
static void sortByNumber(GameState& gs, int first, int last, int passes) {
  for (int pass = 0; pass < passes; ++pass)
    for (int j = first; j < last; ++j)
      if (gs.cardNumber[j] >= gs.cardNumber[j + 1])
        std::swap(gs.cardNumber[j], gs.cardNumber[j + 1]);
}

void compactHands(GameState& gs) {
  // The slots marked 99 sort last. With two in each hand, the first sort leaves them at 5 and 6,
  // and the second moves all four to 9 to 12, where the crib cards overwrite them.
  sortByNumber(gs, 1, 6, 6);
  sortByNumber(gs, 5, 12, 8);
  for (int i = 1; i <= 4; ++i) gs.cardNumber[8 + i] = gs.cribCards[i];
  sortByNumber(gs, 9, 12, 4);
  for (int p = 1; p <= 13; ++p) decodeCard(gs, p, gs.cardNumber[p]);
  sortHandByRank(gs, 1, 4, 4);
  sortHandByRank(gs, 5, 8, 4);
  sortHandByRank(gs, 9, 12, 4);
}

void saveHands(GameState& gs) {
  for (int p = 1; p <= 13; ++p) gs.cardNumber[13 + p] = gs.cardNumber[p];
}

void restoreHands(GameState& gs) {
  for (int p = 1; p <= 13; ++p) gs.cardNumber[p] = gs.cardNumber[13 + p];
}

void fillStarterRemarks(GameState& gs) {
  gs.starterRemarks[1] = "Finally, a decent cut.";
  gs.starterRemarks[2] = "Not a bad cut, but not great either.";
  gs.starterRemarks[3] = "I knew I shouldn't have thrown that card...";
  gs.starterRemarks[4] = "Hope it helps you, as it does nothing for me.";
  gs.starterRemarks[5] = "Yahoo....";
  gs.starterRemarks[6] = "Awww, just a so-so starter card.";
  for (int r = 7; r <= 10; ++r) gs.starterRemarks[r] = " ";
}

}  // namespace game
