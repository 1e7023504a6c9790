// The expert's search of the rest of the play against one holding of the
// other side at a time: both sides' cards known, the other side answering
// as ExpertOptions::opponentSafety says, the value the pegging difference
// to come or the chance to win. Kept apart from the weighing of the
// holdings (expert.cpp) so that the search can keep its positions small:
// a position is a few bytes of counts and bits, the end of the meld its
// ranks packed four bits each, and what a card pegs found from them.
#pragma once

#include <cstdint>

#include "scoring/strategies/play_rules.h"

// The steps of laying a card are inlined into the search natively (a
// tenth fewer instructions); the page's build is left to weigh its size.
#if defined(__EMSCRIPTEN__)
#define CRIB_SEARCH_STEP inline
#else
#define CRIB_SEARCH_STEP [[gnu::always_inline]] inline
#endif

namespace scoring {

class PlaySearch {
 public:
  struct Setup {
    int me = 0;
    int dealer = 0;
    bool winMode = false;  // values are chances to win (else points)
    int myHand = 0;        // my show, known
    double safety = 1.0;
    // Values are points whose sums stay exact in a double (the safety a
    // multiple of 1/256): a remembered position is shared by lines that
    // pegged differently on the way.
    bool shiftable = false;
    bool transpositions = true;
  };

  // The position at the decision, my cards in it (the other side's are
  // given by holding()). A started search may be copied, and the copies
  // searched on other threads, each with its own tables.
  void start(const PlayState& base, const Setup& setup);
  // The other side holds these ranks (as many as base.left says), and its
  // show counts otherHand (for the chance to win).
  void holding(const int8_t* ranks, int otherHand);
  // The value of my laying my card i (playable) against that holding.
  double valueOfLaying(int i);

  // Positions searched so far: by this thread, and by the threads that
  // handed theirs in (for the benchmark).
  static long positionsSearched();
  // Adds this thread's positions to those every thread sees.
  static void handInPositions();

  // Whether a value the search found is exact or only a bound (it cuts off
  // with windows).
  enum Bound : uint8_t { exactValue, lowerBound, upperBound };

  // A position of the play within one holding: what the cards left, the
  // count, GO and the end of the meld make of the rest of it.
  struct Pos {
    uint8_t left[2];  // bit i: card i of the side not yet laid
    uint8_t count;
    uint8_t turn;    // the seat whose turn it is
    uint8_t saidGo;  // bit s: seat s said GO in this count
    uint8_t lastBy;  // the seat that laid the last card
    uint8_t same;    // the meld's last cards of one rank (0: the meld is empty)
    uint8_t tailLength;
    // The meld's last cards back to a repeated rank, at most six, the
    // latest lowest, four bits each: all a run can still be made of.
    uint32_t tail;
    int16_t score[2];  // the game scores
    int16_t pegged;    // pegged in this play, mine less the other side's
    bool over;
    int8_t winner;  // the seat that reached 121, or -1
  };

 private:
  double value(Pos& s, double alpha, double beta);
  double mixedReply(const Pos& s, const int* order, const int* points, int n, double alpha,
                    Bound* bound);
  CRIB_SEARCH_STEP int settle(Pos& s) const;
  CRIB_SEARCH_STEP void lay(Pos& s, int i, int points) const;
  CRIB_SEARCH_STEP int pointsOfLay(const Pos& s, int i) const;
  CRIB_SEARCH_STEP double leaf(const Pos& s) const;
  CRIB_SEARCH_STEP uint64_t keyOf(const Pos& s, int* shift) const;
  uint64_t freshKeyOf(const Pos& s, int* shift) const;
  void setHand(int side);

  Setup setup_;
  int otherHand_ = 0;
  int8_t rank_[2][4] = {};
  int8_t worth_[2][4] = {};
  // By side: the cards (bit i for card i) worth at most c; of a set of
  // cards, the first card of each rank in it.
  uint8_t worthAtMost_[2][32] = {};
  uint8_t firstOfRank_[2][16] = {};
  // Of a set of the other side's cards, their ranks four bits each, in
  // the order of its hand.
  uint16_t ranksLeft_[16] = {};
  Pos base_{};
#if !defined(__EMSCRIPTEN__)
  // Which decision this is: a thread's table of the starts of counts holds
  // one decision's positions (the page's build has one thread).
  uint64_t decision_ = 0;
#endif
  bool useTable_ = true;
  // Whether the value value() returned last is exact or a bound.
  Bound bound_ = exactValue;
  // Whether the mixed model's value of a lone reply is that reply's value
  // to the last bit.
  bool singleReplyIsItself_ = false;
};

}  // namespace scoring
