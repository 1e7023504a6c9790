/*
 * Plays whole games between two strategies, hand after hand, until a side reaches 121. playGame
 * works by seat throughout and maps back to the two strategies only when it fills the result. In
 * the play, settle runs the forced steps and names the seat to lay, arenaPlayView builds that
 * seat's view, and lay applies the card it chose. Scores go into PlayState before the play and
 * come back after it, and the show then adds to them.
 */
#include "scoring/strategies/match.h"

#include <algorithm>

#include "scoring/score_core.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/splitmix.h"

namespace scoring {

namespace {

// Sorts by rank, keeping the order of equal ranks (the game's exchange sort).
template <int N>
void sortByRank(Card (&cards)[N]) {
  std::stable_sort(cards, cards + N, [](const Card& x, const Card& y) { return x.rank < y.rank; });
}

}  // namespace

PlayView arenaPlayView(const PlayState& ps, int side, int dealer, const Card (&kept)[2][4],
                       const Card (&thrown)[2][2], Card starter, const Card* played,
                       const int* playedBy, int meldStart, int (&where)[4]) {
  PlayView pv;
  // Packs the cards still held to the front of pv.hand. With left 0b1010 the view holds slots 1
  // and 3, so where starts {1, 3} and a choice of 1 means slot 3; entries past handCount stay as
  // they were.
  for (int i = 0; i < 4; ++i)
    if (ps.left[side] >> i & 1) {
      where[pv.handCount] = i;
      pv.hand[pv.handCount++] = kept[side][i];
    }
  std::copy(kept[side], kept[side] + 4, pv.kept);
  pv.discards[0] = thrown[side][0];
  pv.discards[1] = thrown[side][1];
  pv.starter = starter;
  pv.playedCount = ps.playedCount;
  for (int k = 0; k < ps.playedCount; ++k) {
    pv.played[k] = played[k];
    pv.playedByOwn[k] = playedBy[k] == side;
  }
  pv.meldStart = meldStart;
  pv.count = ps.count;
  pv.ownSaidGo = ps.saidGo[side];
  pv.opponentSaidGo = ps.saidGo[1 - side];
  pv.ownCrib = side == dealer;
  pv.seat = static_cast<Seat>(side);
  pv.ownScore = ps.score[side];
  pv.opponentScore = ps.score[1 - side];
  return pv;
}

uint64_t gameSeed(uint64_t seed, uint64_t index) {
  // The product wraps modulo 2^64, and neighbouring indices give neighbouring states. The first
  // output is dropped and the second returned.
  uint64_t x = seed * 0x100000001b3ull + index;
  splitmix(x);
  return splitmix(x);
}

GameResult playGame(Strategy& a, Strategy& b, uint64_t seed, Seat aSeat, bool aDealsFirst,
                    std::vector<HandRecord>* log) {
  GameResult result;
  Strategy* bySeat[2];
  const int seatOfA = static_cast<int>(aSeat);
  bySeat[seatOfA] = &a;
  bySeat[1 - seatOfA] = &b;
  // Everything below is by seat; the strategy of a seat maps back at the end.
  int score[2] = {0, 0};
  long pegging[2] = {}, handPts[2] = {}, cribPts[2] = {};
  int dealt[2] = {};
  int dealer = aDealsFirst ? seatOfA : 1 - seatOfA;
  int winner = -1;
  uint64_t rng = seed;

  while (winner < 0) {
    HandRecord rec{};
    rec.startScore[0] = static_cast<int16_t>(score[dealer]);
    rec.startScore[1] = static_cast<int16_t>(score[1 - dealer]);
    ++result.hands;
    ++dealt[dealer];
    const int pone = 1 - dealer;
    // Thirteen cards of a fresh shuffle: six each, then the starter.
    int deck[52];
    for (int i = 0; i < 52; ++i) deck[i] = i;
    // A partial Fisher-Yates shuffle: place i takes one of the 52 - i cards not yet drawn, so no
    // card comes twice. Each hand uses 13 draws whatever the strategies do, so the nth hand of a
    // seed has the same cards for every pairing.
    for (int i = 0; i < 13; ++i) std::swap(deck[i], deck[i + splitmix(rng) % (52 - i)]);
    Card six[2][6];
    for (int i = 0; i < 6; ++i) {
      six[0][i] = Card::fromIndex(deck[i]);
      six[1][i] = Card::fromIndex(deck[6 + i]);
    }
    const Card starter = Card::fromIndex(deck[12]);
    rec.starter = starter;

    Card kept[2][4], thrown[2][2];
    for (int s = 0; s < 2; ++s) {
      sortByRank(six[s]);
      DiscardView dv;
      std::copy(six[s], six[s] + 6, dv.cards);
      dv.ownCrib = s == dealer;
      dv.ownScore = score[s];
      dv.opponentScore = score[1 - s];
      const DiscardChoice d = bySeat[s]->discard(dv);
      // The two indices must differ and lie in 0 to 5, or k would run past the four kept slots.
      int k = 0;
      for (int i = 0; i < 6; ++i)
        if (i != d.first && i != d.second) kept[s][k++] = six[s][i];
      thrown[s][0] = six[s][d.first];
      thrown[s][1] = six[s][d.second];
      // The kept four by rank, equal ranks by suit.
      std::sort(kept[s], kept[s] + 4, [](const Card& x, const Card& y) {
        return x.rank != y.rank ? x.rank < y.rank : x.suit < y.suit;
      });
    }

    for (int i = 0; i < 4; ++i) {
      rec.keptRank[0][i] = kept[dealer][i].rank;
      rec.keptRank[1][i] = kept[pone][i].rank;
    }

    auto finish = [&](int side) {
      if (score[side] >= gameHole) {
        score[side] = gameHole;
        winner = side;
      }
      return winner >= 0;
    };
    auto record = [&]() {
      if (log) log->push_back(rec);
    };

    if (starter.rank == 11) {
      rec.heels = 2;
      // Counted before the score is raised, as the room is taken from the old score: a dealer at
      // 120 gets 1 point of the 2.
      pegging[dealer] += std::min(2, gameHole - score[dealer]);
      score[dealer] += 2;
      if (finish(dealer)) {
        record();
        break;
      }
    }

    // The play.
    PlayState ps;
    for (int s = 0; s < 2; ++s) {
      for (int i = 0; i < 4; ++i) ps.rank[s][i] = kept[s][i].rank;
      ps.left[s] = 0xF;
      ps.score[s] = static_cast<int16_t>(score[s]);
    }
    startPlay(ps, dealer);
    Card played[8];
    int playedBy[8] = {};
    int meldStart = 0;
    for (;;) {
      const int side = settle(ps);
      if (side < 0) break;
      // settle has just done any reset, so an empty meld means the next card laid opens a new
      // count, at this index of played.
      if (ps.meldLength == 0) meldStart = ps.playedCount;
      int where[4] = {};
      const PlayView pv = arenaPlayView(ps, side, dealer, kept, thrown, starter, played, playedBy,
                                        meldStart, where);
      const int choice = bySeat[side]->play(pv);
      const int slot = where[choice];
      // Written before lay, which raises playedCount and would move the index on by one.
      played[ps.playedCount] = kept[side][slot];
      playedBy[ps.playedCount] = side;
      lay(ps, slot);
    }
    for (int s = 0; s < 2; ++s) {
      pegging[s] += ps.pegged[s];
      // ps started from these scores and peg stops at 121, so the score is copied back, not added
      // to.
      score[s] = ps.score[s];
    }
    rec.pegging[0] = static_cast<int8_t>(ps.pegged[dealer]);
    rec.pegging[1] = static_cast<int8_t>(ps.pegged[pone]);
    // A game won in the play skips the show, so the record's hand and crib points stay 0.
    if (ps.winner >= 0) {
      winner = ps.winner;
      record();
      break;
    }

    // The show.
    const int poneHand = showTotal(fiveOf(kept[pone], starter), false);
    rec.hand[1] = static_cast<int8_t>(poneHand);
    // The record holds the full count, the total only what fits below the cap: from 115, a hand of
    // 8 is recorded as 8 but adds 6.
    handPts[pone] += std::min(poneHand, gameHole - score[pone]);
    score[pone] += poneHand;
    if (finish(pone)) {
      record();
      break;
    }
    const int dealerHand = showTotal(fiveOf(kept[dealer], starter), false);
    rec.hand[0] = static_cast<int8_t>(dealerHand);
    handPts[dealer] += std::min(dealerHand, gameHole - score[dealer]);
    score[dealer] += dealerHand;
    if (finish(dealer)) {
      record();
      break;
    }
    const Card crib[4] = {thrown[0][0], thrown[0][1], thrown[1][0], thrown[1][1]};
    const int cribScore = showTotal(fiveOf(crib, starter), true);
    rec.crib = static_cast<int8_t>(cribScore);
    cribPts[dealer] += std::min(cribScore, gameHole - score[dealer]);
    score[dealer] += cribScore;
    record();
    if (finish(dealer)) break;
    dealer = 1 - dealer;
  }

  const int seatOfB = 1 - seatOfA;
  result.winner = winner == seatOfA ? 0 : 1;
  result.score[0] = score[seatOfA];
  result.score[1] = score[seatOfB];
  // The winner stands at 121, so the smaller score is the loser's: 90 is a skunk, 91 is not.
  result.skunk = std::min(result.score[0], result.score[1]) < 91;
  result.dealtHands[0] = dealt[seatOfA];
  result.dealtHands[1] = dealt[seatOfB];
  result.pegging[0] = pegging[seatOfA];
  result.pegging[1] = pegging[seatOfB];
  result.handPoints[0] = handPts[seatOfA];
  result.handPoints[1] = handPts[seatOfB];
  result.cribPoints[0] = cribPts[seatOfA];
  result.cribPoints[1] = cribPts[seatOfB];
  return result;
}

}  // namespace scoring
