// The expert: exact expectations in the discards, a search of the rest of
// the play against the holdings the other side can still have, and the
// chance to win in place of points when the end of the game is near.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scoring/strategies/strategy.h"

namespace scoring {

struct ExpertOptions {
  // Holdings of the other side searched per decision when they are drawn
  // at random; fewer possible holdings (by rank) are searched exactly.
  int samples = 1024;
  int exactHoldings = 100;
  // Weigh winning rather than points once a side has this many.
  int endgameScore = 91;
  // Discard for the chance to win once a side has this many.
  int discardEndgameScore = 91;
  bool useWinTable = true;
  // Value the crib by what the other side throws into it as dealer or not
  // (false: by what a player who counts only its own show throws).
  bool cribByOwner = true;
  // The weight of the fitted estimate of the play in the discards (0: left out).
  double playEstimateWeight = 0.75;
  // How the other side is taken to answer in the search: 1 the reply that
  // is best for it knowing every card (the safe assumption), 0 the reply
  // that pegs most at once; between, a mix of the two values.
  double opponentSafety = 0.5;
  // Weigh the other side's holdings by how likely a player is to keep them:
  // 0 not at all, 1 by what the four score by themselves, 2 by their ranks
  // and whether it deals, 3 the mean of the two.
  int inference = 2;
  // And by this factor for each card the other side laid that pegged less
  // than another card of the holding would have (1: not at all).
  double missedPointsWeight = 0.3;
  // Remember the positions the play search reaches by different orders of
  // the same cards, and the starts of counts that different holdings of
  // the other side reach (the same values either way, found sooner).
  bool transpositions = true;
};

// Options from text, "samples=96,safety=0.5" (for trying variants in the
// arena); false on a name it does not know.
bool parseExpertOptions(const std::string& text, ExpertOptions& options);

// Threads that run a decision's searches side by side (the review's,
// review/search_threads.h). Each job is one holding's search or a few: they
// share nothing, and the expert adds their values up in its own order, so
// a value is the same to the last bit however many threads there are.
class SideBySide {
 public:
  virtual ~SideBySide() = default;
  // How many threads run the jobs, the caller's among them.
  virtual int threads() const = 0;
  // Calls job(k) once for every k below n, on any of the threads, and
  // returns when every call has returned.
  virtual void run(int n, const std::function<void(int)>& job) = 0;
};

class ExpertStrategy : public Strategy {
 public:
  explicit ExpertStrategy(const ExpertOptions& options = {}) : options_(options) {}
  // Search the holdings of a decision on these threads (none: on the
  // caller's alone, as the game's opponent does). Not owned. The page's
  // build has no threads and searches on the caller's whatever it is told.
  void searchOn(SideBySide* threads) { threads_ = threads; }
  const char* name() const override { return "expert"; }
  DiscardChoice discard(const DiscardView& view) override;
  int play(const PlayView& view) override;

  // The expected value of each card of view.hand (the pegging difference to
  // come, or the chance to win in the endgame), for the tests and the
  // benchmark; unplayable cards get a very low value.
  void playValues(const PlayView& view, double values[4]);
  // The card the expert lays given those values: the first playable card of
  // the highest value.
  static int bestByValue(const PlayView& view, const double values[4]);
  // The value of each split of splitTable (points, or the chance to win).
  void splitValues(const DiscardView& view, double values[15]);
  // Whether those values are chances to win rather than points: near the
  // end of the game the expert plays and discards to win.
  bool discardsForWin(const DiscardView& view) const;
  bool playsForWin(const PlayView& view) const;
  // The two terms of a split's value beside the kept four's show: the crib
  // the two thrown make (to be added in one's own crib, taken away in the
  // other's) and the play the kept four are worth, as the expert weighs them.
  double cribTerm(const Card& a, const Card& b, bool ownCrib) const;
  double playTerm(const Card kept[4], bool ownCrib) const;

 private:
  ExpertOptions options_;
  SideBySide* threads_ = nullptr;
};

}  // namespace scoring
