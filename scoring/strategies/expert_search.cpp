#include "scoring/strategies/expert_search.h"

#include <atomic>
#include <utility>
#include <vector>

#include "scoring/strategies/win_table.h"

namespace scoring {

namespace {

constexpr double lowest = -1e18;

using Bound = PlaySearch::Bound;
constexpr Bound exactValue = PlaySearch::exactValue;

// What the search has learnt of positions it reached by more than one
// way. Each slot holds a value and whether it is exact or only a bound (the
// search cuts off with windows); a slot of an earlier search has an older
// stamp, so that forgetting everything costs nothing.
template <int sizeBits>
class PositionTable {
 public:
  struct Slot {
    uint64_t key;
    double value;
    uint32_t stamp;
    Bound bound;
  };

  // Forgets every position (in effect: the stamps of the slots go stale).
  void forget() {
    if (slots_.empty()) slots_.assign(size, Slot{0, 0, 0, exactValue});
    if (++stamp_ == 0) {
      for (Slot& slot : slots_) slot.stamp = 0;
      stamp_ = 1;
    }
  }
  Slot& at(uint64_t key) { return slots_[(key * 0x9e3779b97f4a7c15ull) >> (64 - sizeBits)]; }
  bool holds(const Slot& slot, uint64_t key) const {
    return slot.stamp == stamp_ && slot.key == key;
  }
  void put(Slot& slot, uint64_t key, double value, Bound bound) {
    slot = Slot{key, value, stamp_, bound};
  }

 private:
  static constexpr size_t size = size_t{1} << sizeBits;
  std::vector<Slot> slots_;
  uint32_t stamp_ = 0;
};

// Positions of one holding, by the cards left of both sides: a holding
// stores some tens, so 512 slots lose few and stay in the first cache.
thread_local PositionTable<9> table;
// Positions at the start of a count, for every holding of one decision: by
// then the cards laid no longer matter, only the ranks left, so holdings
// that laid different cards meet again.
thread_local PositionTable<14> freshTable;
#if !defined(__EMSCRIPTEN__)
// The decision whose positions this thread's freshTable holds.
thread_local uint64_t freshDecision = 0;
std::atomic<uint64_t> decisionsStarted{0};
#endif
thread_local long searched = 0;
std::atomic<long> handedIn{0};

// Pairs, pairs royal and double pairs royal by how many cards of the rank
// the meld ends with before the card laid.
constexpr int8_t pairPoints[5] = {0, 2, 6, 12, 12};
constexpr int8_t cardsIn[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

// How many of the tail's latest cards come before one of rank r (all of
// them when none has it): the cards a run with r can be made of. (The
// lowest set bit of zero marks the first card of rank r; no rank is 0, so
// the tail's empty places never match.)
inline int cardsBeforeRank(uint32_t tail, int length, uint32_t r) {
  const uint32_t x = tail ^ (r * 0x111111u);
  const uint32_t zero = (x - 0x111111u) & ~x & 0x888888u;
  return zero ? __builtin_ctz(zero) >> 2 : length;
}

// The longest run a card of rank r makes with the latest cards of the tail
// (keep of them, of ranks all different and not r, the latest lowest); 0
// for none. Once the ranks seen span more than keep no run is left to find.
inline int runWith(uint32_t tail, int keep, int r) {
  int low = r, high = r, run = 0;
  for (int k = 1; k <= keep; ++k) {
    const int d = static_cast<int>(tail >> (4 * (k - 1)) & 15);
    if (d < low) low = d;
    if (d > high) high = d;
    if (high - low > keep) break;
    if (k >= 2 && high - low == k) run = k + 1;
  }
  return run;
}

// The chance that the side `me` wins once the play is over without a
// winner: the show in its order, then the hands to come.
double winAfterPlay(const int16_t* score, int me, int dealer, int myHand, int otherHand) {
  const int pone = 1 - dealer;
  const int hand[2] = {me == dealer ? myHand : otherHand,
                       me == dealer ? otherHand : myHand};  // dealer, pone
  const int p = score[pone] + hand[1];
  if (p >= gameHole) return me == pone ? 1.0 : 0.0;
  const int d = score[dealer] + hand[0];
  if (d >= gameHole) return me == dealer ? 1.0 : 0.0;
  const double dealerWins = afterDealerHand(p, d);
  return me == dealer ? dealerWins : 1 - dealerWins;
}

}  // namespace

long PlaySearch::positionsSearched() { return handedIn.load() + searched; }

void PlaySearch::handInPositions() {
  handedIn += searched;
  searched = 0;
}

void PlaySearch::start(const PlayState& base, const Setup& setup) {
  setup_ = setup;
  useTable_ = setup.transpositions;
  singleReplyIsItself_ =
      setup.safety >= 1.0 || setup.shiftable || setup.safety == 0.5 || setup.safety == 0.0;
  Pos& p = base_;
  p.left[0] = base.left[0];
  p.left[1] = base.left[1];
  p.count = static_cast<uint8_t>(base.count);
  p.turn = static_cast<uint8_t>(base.turn);
  p.saidGo = static_cast<uint8_t>((base.saidGo[0] ? 1 : 0) | (base.saidGo[1] ? 2 : 0));
  p.lastBy = static_cast<uint8_t>(base.lastBy);
  p.same = 0;
  p.tailLength = 0;
  p.tail = 0;
  const int length = base.meldLength;
  if (length > 0) {
    const int last = base.meld[length - 1];
    int same = 1;
    while (same < length && base.meld[length - 1 - same] == last) ++same;
    p.same = static_cast<uint8_t>(same);
    unsigned seen = 0;
    int distinct = 0;
    while (distinct < length && distinct < 6) {
      const int r = base.meld[length - 1 - distinct];
      if (seen & (1u << r)) break;
      seen |= 1u << r;
      p.tail |= static_cast<uint32_t>(r) << (4 * distinct);
      ++distinct;
    }
    p.tailLength = static_cast<uint8_t>(distinct);
  }
  p.score[0] = base.score[0];
  p.score[1] = base.score[1];
  p.pegged = 0;
  p.over = base.over;
  p.winner = base.winner;
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 4; ++i) rank_[side][i] = 0;
  for (int i = 0; i < 4; ++i)
    if (base.left[setup.me] >> i & 1) rank_[setup.me][i] = base.rank[setup.me][i];
  setHand(setup.me);
#if defined(__EMSCRIPTEN__)
  // The page searches on one thread: its table is this decision's.
  if (useTable_) freshTable.forget();
#else
  decision_ = ++decisionsStarted;
#endif
}

void PlaySearch::holding(const int8_t* ranks, int otherHand) {
  const int other = 1 - setup_.me;
  otherHand_ = otherHand;
  for (int j = 0; j < 4; ++j) rank_[other][j] = base_.left[other] >> j & 1 ? ranks[j] : 0;
  setHand(other);
  for (unsigned set = 0; set < 16; ++set) {
    uint16_t ranks = 0;
    for (int j = 0; j < 4; ++j)
      if (set >> j & 1) ranks = static_cast<uint16_t>(ranks << 4 | rank_[other][j]);
    ranksLeft_[set] = ranks;
  }
  if (useTable_) {
#if !defined(__EMSCRIPTEN__)
    // A copy of the search may be searching on a thread whose table holds
    // another decision's positions.
    if (freshDecision != decision_) {
      freshTable.forget();
      freshDecision = decision_;
    }
#endif
    table.forget();
  }
}

double PlaySearch::valueOfLaying(int i) {
  Pos c = base_;
  lay(c, i, pointsOfLay(c, i));
  return value(c, lowest, -lowest);
}

void PlaySearch::setHand(int side) {
  for (int i = 0; i < 4; ++i) {
    const int r = rank_[side][i];
    worth_[side][i] = static_cast<int8_t>(r < 10 ? r : 10);
  }
  uint8_t* worth = worthAtMost_[side];
  for (int c = 0; c < 32; ++c) worth[c] = 0;
  for (int i = 0; i < 4; ++i)
    for (int c = worth_[side][i]; c < 32; ++c) worth[c] |= static_cast<uint8_t>(1u << i);
  // A card is the first of its rank in a set unless an earlier card of the
  // set has its rank.
  uint8_t* first = firstOfRank_[side];
  for (unsigned set = 0; set < 16; ++set) first[set] = static_cast<uint8_t>(set);
  for (int i = 1; i < 4; ++i)
    for (int j = 0; j < i; ++j)
      if (rank_[side][j] == rank_[side][i])
        for (unsigned set = 0; set < 16; ++set)
          if (set >> j & 1) first[set] &= static_cast<uint8_t>(~(1u << i));
}

namespace {

inline void pegSide(PlaySearch::Pos& s, int side, int points, int me) {
  if (points <= 0 || s.over) return;
  const int room = gameHole - s.score[side];
  if (points >= room) {
    s.pegged = static_cast<int16_t>(s.pegged + (side == me ? room : -room));
    s.score[side] = gameHole;
    s.over = true;
    s.winner = static_cast<int8_t>(side);
    return;
  }
  s.score[side] = static_cast<int16_t>(s.score[side] + points);
  s.pegged = static_cast<int16_t>(s.pegged + (side == me ? points : -points));
}

// After thirty-one or a GO pegged: the next count starts, led by the side
// that did not say GO first (the play is over once every card is laid).
inline void resetMeld(PlaySearch::Pos& s) {
  if ((s.left[0] | s.left[1]) == 0) {
    s.over = true;
    return;
  }
  s.count = 0;
  s.same = 0;
  s.tailLength = 0;
  s.tail = 0;
  s.turn = s.saidGo & 1 ? 0 : 1;
  s.saidGo = 0;
}

}  // namespace

// As settleWith: GO, its point, the reset and the last card, until a side
// must lay a card (returned) or the play is over (-1).
inline int PlaySearch::settle(Pos& s) const {
  const int me = setup_.me;
  while (!s.over) {
    const bool allLaid = (s.left[0] | s.left[1]) == 0;
    if (s.turn == 1) {
      if (allLaid) {  // seat 0 laid the last card
        pegSide(s, 0, 1, me);
        s.over = true;
        break;
      }
      if (s.left[1] == 0) {
        // Seat 0 cannot go and seat 1 has no card: the GO is pegged by the
        // side that laid the last card of the count.
        if (s.saidGo & 1) {
          pegSide(s, s.lastBy == 0 ? 0 : 1, 1, me);
          resetMeld(s);
        } else {
          s.turn = 0;
        }
        continue;
      }
      if (s.left[1] & worthAtMost_[1][31 - s.count]) return 1;
      if (s.saidGo & 1) {
        pegSide(s, 1, 1, me);
        resetMeld(s);
      } else {
        s.saidGo |= 2;
        s.turn = 0;
      }
    } else {
      if (allLaid) {  // seat 1 laid the last card
        pegSide(s, 1, 1, me);
        s.over = true;
        break;
      }
      if (s.left[0] & worthAtMost_[0][31 - s.count]) return 0;
      if (s.saidGo & 2) {
        pegSide(s, 0, 1, me);
        resetMeld(s);
      } else {
        s.saidGo |= 1;
        s.turn = 1;
      }
    }
  }
  return -1;
}

inline int PlaySearch::pointsOfLay(const Pos& s, int i) const {
  const int side = s.turn;
  const int r = rank_[side][i];
  const int count = s.count + worth_[side][i];
  int points = count == 31 ? 2 : 0;
  if (s.same > 0) {
    if (count == 15) points += 2;
    points +=
        static_cast<int>(s.tail & 15) == r
            ? pairPoints[s.same]
            : runWith(s.tail, cardsBeforeRank(s.tail, s.tailLength, static_cast<uint32_t>(r)), r);
  }
  const int room = gameHole - s.score[side];
  return points < room ? points : room;
}

inline void PlaySearch::lay(Pos& s, int i, int points) const {
  const int side = s.turn;
  const uint32_t r = static_cast<uint32_t>(rank_[side][i]);
  s.left[side] &= static_cast<uint8_t>(~(1u << i));
  if (s.same > 0 && (s.tail & 15) == r) {
    ++s.same;
    s.tail = r;
    s.tailLength = 1;
  } else {
    // The tail reaches back to the card of the same rank, if any, and over
    // at most five cards before this one.
    int keep = cardsBeforeRank(s.tail, s.tailLength, r);
    if (keep > 5) keep = 5;
    s.tail = ((s.tail << 4) | r) & ((1u << (4 * (keep + 1))) - 1);
    s.tailLength = static_cast<uint8_t>(keep + 1);
    s.same = 1;
  }
  s.count = static_cast<uint8_t>(s.count + worth_[side][i]);
  s.lastBy = static_cast<uint8_t>(side);
  pegSide(s, side, points, setup_.me);
  if (s.over) return;
  if (s.count == 31) {
    s.saidGo |= static_cast<uint8_t>(1u << (1 - side));  // the other side leads the next meld
    resetMeld(s);
    return;
  }
  s.turn = static_cast<uint8_t>(1 - side);
}

inline double PlaySearch::leaf(const Pos& s) const {
  if (!setup_.winMode) return s.pegged;
  // Among lines equally sure to win, the one that pegs more (so sooner).
  const double tiebreak = 1e-5 * s.pegged;
  if (s.winner >= 0) return (s.winner == setup_.me ? 1.0 : 0.0) + tiebreak;
  return winAfterPlay(s.score, setup_.me, setup_.dealer, setup_.myHand, otherHand_) + tiebreak;
}

// The key of a settled state within one holding (the ranks of both sides
// fixed, so the cards left also give the cards laid): the cards left, the
// turn, who said GO, the count and the end of the meld. When a side may
// yet reach 121, or the values are chances to win, the scores belong to the
// key; otherwise *shift is the pegged difference so far, which the stored
// value leaves out.
inline uint64_t PlaySearch::keyOf(const Pos& s, int* shift) const {
  const uint64_t key = static_cast<uint64_t>(s.left[0]) | static_cast<uint64_t>(s.left[1]) << 4 |
                       static_cast<uint64_t>(s.turn) << 8 | static_cast<uint64_t>(s.saidGo) << 9 |
                       static_cast<uint64_t>(s.count) << 11 | static_cast<uint64_t>(s.same) << 17 |
                       static_cast<uint64_t>(s.tail) << 20;
  // A side pegs at most 15 for each card it has left: 12 for four of a
  // kind and 2 for fifteen or thirty-one, and 1 for the GO or last card
  // (a settled state has pegged the GO and last card of every card laid).
  const bool nearEnd = s.score[0] + 15 * cardsIn[s.left[0]] >= gameHole ||
                       s.score[1] + 15 * cardsIn[s.left[1]] >= gameHole;
  if (!setup_.shiftable || nearEnd) {
    *shift = 0;
    return key | uint64_t{1} << 44 | static_cast<uint64_t>(s.score[0]) << 45 |
           static_cast<uint64_t>(s.score[1]) << 52;
  }
  *shift = s.pegged;
  return key;
}

// The value of the position s (which the search plays on in place).
double PlaySearch::value(Pos& s, double alpha, double beta) {
  const int me = setup_.me;
  const double safety = setup_.safety;
  // A position at the start of a count, when one is met on the way.
  PositionTable<14>::Slot* fresh = nullptr;
  uint64_t freshKey = 0;
  int freshShift = 0;
  auto done = [&](double v, Bound bound) {
    if (fresh) freshTable.put(*fresh, freshKey, v - freshShift, bound);
    bound_ = bound;
    return v;
  };
  // A side with one card to lay (or one rank) lays it at once: the value
  // is the next position's, in the same window. Under the mixed model the
  // value of a single reply v is safety * v + (1 - safety) * v, which is v
  // itself while the points are exact, or the safety a half (or 0).
  int side, order[4], n;
  for (;;) {
    side = settle(s);
    if (side < 0) return done(leaf(s), exactValue);
    if (s.same == 0 && !fresh && useTable_) {
      freshKey = freshKeyOf(s, &freshShift);
      fresh = &freshTable.at(freshKey);
      if (freshTable.holds(*fresh, freshKey)) {
        const double v = fresh->value + freshShift;
        const Bound b = fresh->bound;
        if (b == exactValue || (b == lowerBound && v >= beta) || (b == upperBound && v <= alpha)) {
          bound_ = b;
          return v;
        }
      }
    }
    // The same rank plays the same.
    n = 0;
    for (unsigned cards = firstOfRank_[side][s.left[side] & worthAtMost_[side][31 - s.count]];
         cards; cards &= cards - 1)
      order[n++] = __builtin_ctz(cards);
    if (n > 1 || (side != me && !singleReplyIsItself_)) break;
    lay(s, order[0], pointsOfLay(s, order[0]));
  }
  ++searched;
  PositionTable<9>::Slot* slot = nullptr;
  uint64_t key = 0;
  int shift = 0;
  if (useTable_) {
    key = keyOf(s, &shift);
    slot = &table.at(key);
    if (table.holds(*slot, key)) {
      const double v = slot->value + shift;
      const Bound b = slot->bound;
      if (b == exactValue || (b == lowerBound && v >= beta) || (b == upperBound && v <= alpha))
        return done(v, b);
    }
  }
  int points[4] = {0, 0, 0, 0};
  for (int k = 0; k < n; ++k) points[k] = pointsOfLay(s, order[k]);
  const bool mine = side == me;
  Bound bound;
  double best;
  if (!mine && safety < 1.0) {
    best = mixedReply(s, order, points, n, alpha, &bound);
  } else {
    // The replies, those that peg most first (they decide soonest); ties
    // in the order of the hand.
    for (int k = 1; k < n; ++k)
      for (int j = k; j > 0 && points[j] > points[j - 1]; --j) {
        std::swap(points[j], points[j - 1]);
        std::swap(order[j], order[j - 1]);
      }
    const double alpha0 = alpha, beta0 = beta;
    best = mine ? lowest : -lowest;
    for (int k = 0; k < n; ++k) {
      Pos child = s;
      lay(child, order[k], points[k]);
      const double v = value(child, alpha, beta);
      if (mine) {
        if (v > best) best = v;
        if (best > alpha) alpha = best;
      } else {
        if (v < best) best = v;
        if (best < beta) beta = best;
      }
      if (alpha >= beta) break;
    }
    bound = best <= alpha0 ? upperBound : best >= beta0 ? lowerBound : exactValue;
  }
  if (slot) table.put(*slot, key, best - shift, bound);
  return done(best, bound);
}

// The key of a position at the start of a count, for any holding: my cards
// left, the ranks the other side has left (its cards are in order of rank),
// who leads, and the scores and the other side's show when they matter, as
// in keyOf.
uint64_t PlaySearch::freshKeyOf(const Pos& s, int* shift) const {
  const int me = setup_.me, other = 1 - me;
  const uint64_t key = static_cast<uint64_t>(s.left[me]) |
                       static_cast<uint64_t>(ranksLeft_[s.left[other]]) << 4 |
                       static_cast<uint64_t>(s.turn) << 20 | static_cast<uint64_t>(s.saidGo) << 21;
  const bool nearEnd = s.score[0] + 15 * cardsIn[s.left[0]] >= gameHole ||
                       s.score[1] + 15 * cardsIn[s.left[1]] >= gameHole;
  if (!setup_.shiftable || nearEnd) {
    *shift = 0;
    return key | uint64_t{1} << 23 | static_cast<uint64_t>(s.score[0]) << 24 |
           static_cast<uint64_t>(s.score[1]) << 31 | static_cast<uint64_t>(otherHand_) << 38;
  }
  *shift = s.pegged;
  return key;
}

// The other side's turn under the mixed model, its n replies in the order
// of its hand with what each pegs at once: the value is safety times the
// worst reply for me plus the rest times the value of its greediest
// reply. The greedy reply is searched in full; the others only as far as
// they can lower the worst below what the window still cares about, and
// then the value is only a bound from above.
double PlaySearch::mixedReply(const Pos& s, const int* order, const int* points, int n,
                              double alpha, Bound* bound) {
  const double safety = setup_.safety;
  int greedyAt = 0;
  for (int k = 1; k < n; ++k)
    if (points[k] > points[greedyAt]) greedyAt = k;  // ties: the lowest card, laid first
  Pos child;
  auto laid = [&](int k) -> Pos& {
    child = s;
    lay(child, order[k], points[k]);
    return child;
  };
  const double greedy = value(laid(greedyAt), lowest, -lowest);
  double worst = greedy;
  // Below this the node's value is below alpha whatever else comes.
  const double floor = safety > 0 ? (alpha - (1 - safety) * greedy) / safety : lowest;
  for (int k = 0; k < n && worst > floor; ++k) {
    if (k == greedyAt) continue;
    const double v = value(laid(k), floor, worst);
    if (v < worst) worst = v;
  }
  *bound = worst > floor ? exactValue : upperBound;
  return safety * worst + (1 - safety) * greedy;
}

}  // namespace scoring
