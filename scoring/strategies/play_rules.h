// The play as the game runs it, over plain arrays: whose turn it is, GO,
// thirty-one, the point for the last card, who leads the next meld, and the
// moment a side reaches 121. The arena plays every hand through it and the
// expert searches the rest of the play with it.
#pragma once

#include <cstdint>

#include "scoring/strategies/strategy.h"

namespace scoring {

constexpr int gameHole = 121;

// What a card of the rank makes laid on the current meld of length cards
// (fifteen, pairs, runs; not 31), count including it. The same points as
// scoreLastCard, without the texts.
inline int pegPointsOfNext(const int8_t* meld, int length, int rank, int count) {
  if (length < 1) return 0;
  int points = count == 15 ? 2 : 0;
  if (meld[length - 1] == rank) {
    if (length >= 2 && meld[length - 2] == rank) {
      if (length >= 3 && meld[length - 3] == rank) return points + 12;
      return points + 6;
    }
    return points + 2;
  }
  // The longest run among the last k cards; a repeated rank ends the search.
  unsigned mask = 1u << rank;
  int low = rank, high = rank, run = 0;
  for (int k = 2; k <= length + 1 && k <= 7; ++k) {
    const int r = meld[length + 1 - k];
    if (mask & (1u << r)) break;
    mask |= 1u << r;
    if (r < low) low = r;
    if (r > high) high = r;
    if (k >= 3 && high - low == k - 1) run = k;
  }
  return points + run;
}

// What the card just laid makes, given the ranks of the current meld with
// that card last and the count including it.
inline int pegPointsOfLast(const int8_t* meld, int length, int count) {
  return length < 2 ? 0 : pegPointsOfNext(meld, length - 1, meld[length - 1], count);
}

// The state of the play. Sides are indexed by seat: 0 the computer's, 1 the
// player's.
struct PlayState {
  int8_t rank[2][4] = {};
  uint8_t left[2] = {};  // bit i: card i of the side not yet laid
  int8_t meld[8] = {};
  int8_t meldLength = 0;
  int8_t count = 0;
  int8_t playedCount = 0;
  bool saidGo[2] = {};
  int8_t turn = 0;     // the seat whose turn it is
  int8_t lastBy = -1;  // the seat that laid the last card, or -1
  bool over = false;
  int8_t winner = -1;      // the seat that reached 121, or -1
  int16_t score[2] = {};   // the game scores
  int16_t pegged[2] = {};  // points pegged in this play
};

inline bool playable(const PlayState& s, int side, int i) {
  const int r = s.rank[side][i];
  return (s.left[side] >> i & 1) && s.count + (r < 10 ? r : 10) <= 31;
}

inline bool anyPlayable(const PlayState& s, int side) {
  for (int i = 0; i < 4; ++i)
    if (playable(s, side, i)) return true;
  return false;
}

inline void peg(PlayState& s, int side, int points) {
  if (points <= 0 || s.over) return;
  const int room = gameHole - s.score[side];
  if (points >= room) {
    s.pegged[side] += room;
    s.score[side] = gameHole;
    s.over = true;
    s.winner = static_cast<int8_t>(side);
    return;
  }
  s.score[side] += points;
  s.pegged[side] += points;
}

// The start of the play: the side without the crib leads.
inline void startPlay(PlayState& s, int dealer) { s.turn = static_cast<int8_t>(1 - dealer); }

namespace detail {
inline void resetMeld(PlayState& s) {
  if (s.playedCount == 8) {
    s.over = true;
    return;
  }
  s.count = 0;
  s.meldLength = 0;
  s.turn = s.saidGo[0] ? 0 : 1;
  s.saidGo[0] = s.saidGo[1] = false;
}
}  // namespace detail

// Runs the steps that need no choice (GO, the GO point, the reset, the
// last card) until a side must lay a card. Returns that seat, with at least
// one playable card, or -1 when the play is over or the game won.
// canLay(s, side) is anyPlayable(s, side), perhaps from a faster table.
template <class CanLay>
inline int settleWith(PlayState& s, CanLay canLay) {
  while (!s.over) {
    if (s.turn == 1) {
      if (s.playedCount == 8) {  // the computer laid the last card
        peg(s, 0, 1);
        s.over = true;
        break;
      }
      if (s.left[1] == 0) {
        // The computer cannot go and the player has no card: the GO is
        // pegged by the side that laid the last card of the count.
        if (s.saidGo[0]) {
          peg(s, s.lastBy == 0 ? 0 : 1, 1);
          detail::resetMeld(s);
        } else {
          s.turn = 0;
        }
        continue;
      }
      if (canLay(s, 1)) return 1;
      if (s.saidGo[0]) {
        peg(s, 1, 1);
        detail::resetMeld(s);
      } else {
        s.saidGo[1] = true;
        s.turn = 0;
      }
    } else {
      if (s.playedCount == 8) {  // the player laid the last card
        peg(s, 1, 1);
        s.over = true;
        break;
      }
      if (canLay(s, 0)) return 0;
      if (s.saidGo[1]) {
        peg(s, 0, 1);
        detail::resetMeld(s);
      } else {
        s.saidGo[0] = true;
        s.turn = 1;
      }
    }
  }
  return -1;
}

inline int settle(PlayState& s) { return settleWith(s, anyPlayable); }

// What the side whose turn it is pegs by laying its card i (what the card
// makes and thirty-one, no more than takes it to 121), without laying it.
// The play must not be over.
inline int pointsOfLay(const PlayState& s, int i) {
  const int side = s.turn;
  const int r = s.rank[side][i];
  const int count = s.count + (r < 10 ? r : 10);
  const int points = pegPointsOfNext(s.meld, s.meldLength, r, count) + (count == 31 ? 2 : 0);
  const int room = gameHole - s.score[side];
  return points < room ? points : room;
}

// lay(s, i) when what it pegs is known: points is pointsOfLay(s, i).
inline void layPegging(PlayState& s, int i, int points) {
  const int side = s.turn;
  const int r = s.rank[side][i];
  s.left[side] &= static_cast<uint8_t>(~(1u << i));
  s.meld[s.meldLength++] = static_cast<int8_t>(r);
  s.count = static_cast<int8_t>(s.count + (r < 10 ? r : 10));
  ++s.playedCount;
  s.lastBy = static_cast<int8_t>(side);
  peg(s, side, points);
  if (s.over) return;
  if (s.count == 31) {
    s.saidGo[1 - side] = true;  // the other side leads the next meld
    detail::resetMeld(s);
    return;
  }
  s.turn = static_cast<int8_t>(1 - side);
}

// The side whose turn it is lays its card i (playable). Pegs what it makes
// and thirty-one, and passes the turn.
inline void lay(PlayState& s, int i) { layPegging(s, i, pointsOfLay(s, i)); }

}  // namespace scoring
