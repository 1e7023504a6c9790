/*
 * Turns a side's view of the game into a discard or a card to lay, for two strategies. The classic
 * one copies the view into plain arrays, hands them to chooseDiscards and choosePlayIndex, and
 * maps the answer back to positions in the view. The yardstick values each split or playable card
 * itself and keeps the highest. Its play goes through leastOffered, which combines the current
 * meld, the unseen cards and the number of cards the other side still holds.
 */
#include "scoring/strategies/classic.h"

#include "scoring/discard_choice.h"
#include "scoring/play_choice.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_rules.h"

namespace scoring {

int meldOf(const PlayView& view, int8_t* ranks) {
  int n = 0;
  for (int k = view.meldStart; k < view.playedCount; ++k) ranks[n++] = view.played[k].rank;
  return n;
}

// A card's bit among the 52; none for a card not there (a view made of part
// of a table, as a hint's is, may lack the starter or the discards).
uint64_t bitOf(Card c) {
  const int i = c.index();
  return i >= 0 && i < 52 ? 1ull << i : 0;
}

uint64_t unseenCards(const PlayView& view) {
  uint64_t seen = bitOf(view.starter);
  for (int i = 0; i < 4; ++i) seen |= bitOf(view.kept[i]);
  for (int i = 0; i < 2; ++i) seen |= bitOf(view.discards[i]);
  for (int k = 0; k < view.playedCount; ++k) seen |= bitOf(view.played[k]);
  // The complement also sets bits 52 to 63; the mask leaves the 52 card bits alone.
  return ~seen & ((1ull << 52) - 1);
}

int opponentCardsLeft(const PlayView& view) {
  int laid = 0;
  for (int k = 0; k < view.playedCount; ++k) laid += !view.playedByOwn[k];
  return 4 - laid;
}

DiscardChoice ClassicStrategy::discard(const DiscardView& view) {
  SixCards six{};
  for (int i = 0; i < 6; ++i) {
    six.rank[i] = view.cards[i].rank;
    six.suit[i] = view.cards[i].suit;
    six.value[i] = view.cards[i].value();
  }
  const DiscardSlots slots = chooseDiscards(six, view.ownCrib);
  // Slots count the six cards from 1, the view from 0: slots 2 and 5 become 1 and 4.
  return DiscardChoice{slots.first - 1, slots.second - 1};
}

int ClassicStrategy::play(const PlayView& view) {
  int ranks[4] = {}, values[4] = {}, where[4] = {}, n = 0;
  for (int i = 0; i < view.handCount; ++i) {
    if (view.count + view.hand[i].value() > 31) continue;
    ranks[n] = view.hand[i].rank;
    values[n] = view.hand[i].value();
    where[n++] = i;
  }
  int meld[8];
  int length = 0;
  for (int k = view.meldStart; k < view.playedCount; ++k) meld[length++] = view.played[k].rank;
  // The index counts playable cards, so where turns it back into a hand position: with cards 0 and
  // 2 playable, index 1 gives 2. At least one card must fit within 31.
  return where[choosePlayIndex(ranks, values, n, meld, length, view.count)];
}

DiscardChoice YardstickStrategy::discard(const DiscardView& view) {
  double best = -1e9;
  DiscardChoice choice;
  for (const Split& sp : splitTable) {
    Card kept[4], thrown[2];
    for (int i = 0; i < 4; ++i) kept[i] = view.cards[sp.kept[i] - 1];
    for (int i = 0; i < 2; ++i) thrown[i] = view.cards[sp.discarded[i] - 1];
    const double crib = cribExpectation(thrown[0], thrown[1]);
    const double value = keptExpectation(kept, thrown) + (view.ownCrib ? crib : -crib);
    // Strictly greater, so equal splits keep the earlier row of the table.
    if (value > best) {
      best = value;
      choice = DiscardChoice{sp.discarded[0] - 1, sp.discarded[1] - 1};
    }
  }
  return choice;
}

namespace {

// The probability that m cards drawn from `pool` include none of `avoid`.
double missAll(int pool, int avoid, int m) {
  // Multiplies the chance of a miss draw by draw: pool 46, avoid 4, m 2 gives 42/46 * 41/45, about
  // 0.83.
  double p = 1;
  for (int i = 0; i < m; ++i) {
    if (pool - avoid - i <= 0) return 0;
    p *= static_cast<double>(pool - avoid - i) / (pool - i);
  }
  return p;
}

}  // namespace

int YardstickStrategy::play(const PlayView& view) { return leastOffered(view); }

int leastOffered(const PlayView& view) {
  int8_t meld[9];
  const int length = meldOf(view, meld);
  const uint64_t unseen = unseenCards(view);
  int perRank[14] = {};
  int pool = 0;
  for (int i = 0; i < 52; ++i)
    if (unseen >> i & 1) ++perRank[i % 13 + 1], ++pool;
  const int held = opponentCardsLeft(view);

  double best = -1e9;
  int choice = -1;
  for (int i = 0; i < view.handCount; ++i) {
    const Card c = view.hand[i];
    const int count = view.count + c.value();
    if (count > 31) continue;
    meld[length] = c.rank;
    double value = pegPointsOfLast(meld, length + 1, count) + (count == 31 ? 2 : 0);
    // At 31, after the other side's GO, or when it has no cards left, no reply is subtracted.
    if (count < 31 && !view.opponentSaidGo && held > 0) {
      // The reply's points per rank, and the chance the best one is held.
      int points[14] = {};
      for (int r = 1; r <= 13; ++r) {
        const int next = count + (r < 10 ? r : 10);
        if (!perRank[r] || next > 31) continue;
        meld[length + 1] = static_cast<int8_t>(r);
        points[r] = pegPointsOfLast(meld, length + 2, next) + (next == 31 ? 2 : 0);
      }
      // E[max] = sum over levels v of P(some card scoring at least v is held).
      double expected = 0;
      // A best reply of 2 points adds its chance at levels 1 and 2. Higher levels can only have
      // fewer cards, so the first empty one ends the sum.
      for (int level = 1; level <= 16; ++level) {
        int cards = 0;
        for (int r = 1; r <= 13; ++r)
          if (points[r] >= level) cards += perRank[r];
        if (!cards) break;
        expected += 1 - missAll(pool, cards, held);
      }
      value -= expected;
    }
    // Ties keep the earlier card in the hand; -1 remains when no card fits.
    if (value > best) best = value, choice = i;
  }
  return choice;
}

}  // namespace scoring
