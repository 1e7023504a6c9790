/*
 * Copies cards out of the game state into the small structures the scoring core takes, and turns
 * its answers back into deck positions. Discards and plays both branch on the opponent's gameRules
 * trait: with it set the scoring core chooses, otherwise the strategy functions do, for the
 * computer and the player alike. evaluateDiscards is the one function here that writes to the
 * state; the others only read it and return a result.
 */
#include "game/choices.h"

#include "game/opponent.h"
#include "scoring/play_choice.h"

namespace game {

scoring::FiveCards fiveCardsAt(const GameState& gs) {
  scoring::FiveCards c{};
  for (int i = 0; i < 5; ++i) {
    const int p = gs.countPositions[i + 1];
    c.rank[i] = gs.cardRank[p];
    c.suit[i] = gs.cardSuit[p];
    c.value[i] = gs.cardValue[p];
  }
  return c;
}

bool countingCrib(const GameState& gs) { return gs.countPositions[1] == 9; }

int currentMeldRanks(const GameState& gs, int* ranks) {
  int length = 0;
  // Positions outside 1 to 8 are skipped, and the length test keeps ranks within its eight
  // entries.
  for (int k = gs.meldStart; k <= gs.playedCount && length < 8; ++k) {
    if (k < 1 || k > 8) continue;
    ranks[length++] = gs.cardRank[gs.playedCards[k]];
  }
  return length;
}

scoring::PegScores peggingScores(const GameState& gs) {
  int ranks[8];
  const int length = currentMeldRanks(gs, ranks);
  scoring::PegScores out;
  scoring::scoreLastCard(ranks, length, gs.meldCount, out);
  return out;
}

scoring::SixCards sixCardsAt(const GameState& gs, int firstPosition) {
  scoring::SixCards c{};
  for (int i = 0; i < 6; ++i) {
    const int p = firstPosition + i;
    c.rank[i] = gs.cardRank[p];
    c.suit[i] = gs.cardSuit[p];
    c.value[i] = gs.cardValue[p];
  }
  return c;
}

void evaluateDiscards(GameState& gs) {
  const scoring::DiscardSlots slots =
      traitsOf(gs.opponent).gameRules
          ? scoring::chooseDiscards(sixCardsAt(gs, 1), gs.computerCrib == 1)
          : strategyDiscards(gs, true);
  gs.cribCards[1] = static_cast<i16>(slots.first);
  gs.cribCards[2] = static_cast<i16>(slots.second);
}

scoring::DiscardSlots evaluatePlayerDiscards(const GameState& gs) {
  if (!traitsOf(gs.opponent).gameRules) return strategyDiscards(gs, false);
  return scoring::chooseDiscards(sixCardsAt(gs, 7), gs.computerCrib == 0);
}

int choosePlay(const GameState& gs, int count) {
  // The arrays below hold four entries, and a count of 0 still considers legalPlays[1].
  if (count < 1) count = 1;
  if (count > 4) count = 4;
  int ranks[4], values[4];
  for (int i = 0; i < count; ++i) {
    const int p = gs.legalPlays[i + 1];
    ranks[i] = gs.cardRank[p];
    values[i] = gs.cardValue[p];
  }
  int meld[8];
  const int length = currentMeldRanks(gs, meld);
  return gs
      .legalPlays[1 + scoring::choosePlayIndex(ranks, values, count, meld, length, gs.meldCount)];
}

int legalPlayCount(const GameState& gs) {
  // The list holds one side's positions: 1 to 4 or 5 to 8.
  const int last = gs.legalPlays[1] >= 5 ? 8 : 4;
  int count = 0;
  // The lower bound is 0 or 4, so the first entry must belong to the side too. A list of 5, 7, 6
  // counts as 2 if both cards are playable, because 6 does not rise above 7.
  int previous = last - 4;
  for (int i = 1; i <= 4; ++i) {
    const int p = gs.legalPlays[i];
    if (p <= previous || p > last || gs.cardNumber[p] == emptySlot ||
        gs.cardValue[p] + gs.meldCount > 31)
      break;
    previous = p;
    ++count;
  }
  return count;
}

int chooseComputerPlay(const GameState& gs) {
  if (!traitsOf(gs.opponent).gameRules) return strategyPlay(gs, true);
  return choosePlay(gs, legalPlayCount(gs));
}

int choosePlayerPlay(const GameState& gs, int count) {
  if (!traitsOf(gs.opponent).gameRules) return strategyPlay(gs, false);
  return choosePlay(gs, count);
}

}  // namespace game
