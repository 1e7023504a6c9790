// The cards on the table in words (game/narration.h). The texts are put
// together in buffers of a known size: the page's module is small.
#include "game/narration.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/host.h"
#include "ui/narration.h"

namespace narration {

namespace {

CardWords wordsAt(const game::GameState& gs, int position) {
  return cardWords(gs.cardRank[position], gs.cardSuit[position]);
}

// Text added to a buffer, cut short rather than overrun.
struct Words {
  char text[400] = {};
  int used = 0;
  void add(const char* piece) {
    for (; *piece && used + 1 < static_cast<int>(sizeof text); ++piece) text[used++] = *piece;
  }
};

}  // namespace

void tellHost(const Event& event) { game::host().narrate(event); }

void tellHand(const game::GameState& gs) {
  // At the discards the player's six are at positions 7 to 12; once the
  // hands are compacted for the play, four at 5 to 8.
  const bool discards = gs.gamePhase == game::Phase::Deal;
  const int slots = discards ? 6 : 4, before = discards ? 6 : 4;
  Words cards;
  for (int k = 1; k <= slots; ++k)
    if (gs.cardNumber[before + k] != game::emptySlot)
      cards.add(cardPress(k, wordsAt(gs, before + k).text).text);
  setHand(cards.text);
}

void tellStarter(const game::GameState& gs, bool shown) {
  Words w;
  if (shown) {
    w.add("Starter: ");
    w.add(wordsAt(gs, 13).text);
  }
  setText(Kind::Starter, w.text);
}

void tellCount(const game::GameState& gs) {
  Words w;
  std::snprintf(w.text, sizeof w.text, "Count %d", gs.meldCount);
  w.used = static_cast<int>(std::char_traits<char>::length(w.text));
  if (gs.meldCount > 0)
    for (int i = gs.meldStart; i <= gs.playedCount; ++i) {
      w.add(i == gs.meldStart ? ": " : ", ");
      w.add(wordsAt(gs, gs.playedCards[i]).text);
    }
  setText(Kind::Count, w.text);
}

void tellTable(const game::GameState& gs, bool starterShown) {
  tellHand(gs);
  tellStarter(gs, starterShown);
  if (starterShown) tellCount(gs);
}

void tellShow(const game::GameState& gs, int first) {
  // The count of the play is over once the show begins.
  setText(Kind::Count, "");
  Words w;
  if (first != 0) {
    w.add(first == 1             ? "The computer's hand: "
          : first == 5           ? "Your hand: "
          : gs.computerCrib == 1 ? "The computer's crib: "
                                 : "Your crib: ");
    for (int i = 0; i < 4; ++i) {
      if (i > 0) w.add(", ");
      w.add(wordsAt(gs, first + i).text);
    }
    w.add(". Starter: ");
    w.add(wordsAt(gs, 13).text);
  }
  setText(Kind::Show, w.text);
}

}  // namespace narration
