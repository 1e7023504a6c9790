#include "scoring/strategies/expert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <vector>

#include "scoring/discard_choice.h"
#include "scoring/score_core.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert_search.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_estimate.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/splitmix.h"
#include "scoring/strategies/win_table.h"

namespace scoring {

namespace {

// The page's build has no threads: its search of the holdings is the
// serial path alone.
#if defined(__EMSCRIPTEN__)
constexpr bool kSideBySide = false;
#else
constexpr bool kSideBySide = true;
#endif

constexpr double lowest = -1e18;

// A small generator for drawing the other side's holdings; seeded from the
// situation so that a decision never depends on what came before it.
struct Rng {
  uint64_t s;
  uint64_t next() { return splitmix(s); }
};

// The seed of a decision's sampling, from what the view holds. It is no
// digest of anything kept (the files' digest is save/fnv1a.h); its start
// value stays as it is so that the expert's decisions, and the arena's
// figures, come out the same from the same seed.
uint64_t hashView(const PlayView& v) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t x) { h = (h ^ x) * 1099511628211ull; };
  for (int i = 0; i < 4; ++i) mix(static_cast<uint64_t>(v.kept[i].index()));
  mix(static_cast<uint64_t>(v.starter.index()));
  for (int k = 0; k < v.playedCount; ++k)
    mix(static_cast<uint64_t>(v.played[k].index()) * 2 + v.playedByOwn[k]);
  mix(static_cast<uint64_t>(v.handCount));
  return h;
}

// The ranks (with their weights) of the holdings the other side can still
// have, each a multiset of `held` ranks out of the unseen cards.
struct Holding {
  int8_t rank[4];
  int8_t card[4];  // a card of each rank (for the show), -1 when unknown
  double weight;
};

void enumerateHoldings(const int* perRank, int held, std::vector<Holding>& out) {
  Holding h{};
  auto rec = [&](auto&& self, int rank, int n, double w) -> void {
    if (n == held) {
      h.weight = w;
      out.push_back(h);
      return;
    }
    if (rank > 13) return;
    self(self, rank + 1, n, w);
    double ways = 1;
    for (int k = 1; k <= perRank[rank] && n + k <= held; ++k) {
      ways = ways * (perRank[rank] - k + 1) / k;
      for (int j = 0; j < k; ++j) h.rank[n + j] = static_cast<int8_t>(rank);
      self(self, rank + 1, n + k, w * ways);
    }
  };
  rec(rec, 1, 0, 1.0);
}

long holdingCount(int held) {
  // Multisets of `held` ranks of 13: C(12 + held, held).
  long c = 1;
  for (int i = 1; i <= held; ++i) c = c * (12 + i) / i;
  return c;
}

// The other side's cards laid so far as choices it made: for each, the
// ranks of the meld it was laid on, the count, and the points it made. A
// card that made less than another card the holding had then would have
// made is a sign against that holding (most players take the points on
// offer).
struct PastReplies {
  struct Reply {
    int8_t meld[8];
    int8_t length;
    int8_t count;
    int8_t points;
    int8_t laterLaid;  // how many of the other side's laid cards came after it
  };
  Reply reply[4];
  int n = 0;
  int8_t laidRank[4];  // the other side's laid cards in order
  int laid = 0;

  explicit PastReplies(const PlayView& v) {
    // Counts start afresh after thirty-one and when a card would pass 31
    // (after a GO the next card fits no count the other side could reach).
    int8_t meld[8];
    int length = 0, count = 0;
    for (int k = 0; k < v.playedCount; ++k) {
      const Card c = v.played[k];
      if (count + c.value() > 31) length = count = 0;
      if (!v.playedByOwn[k]) {
        if (length > 0) {
          Reply& r = reply[n++];
          std::copy(meld, meld + length, r.meld);
          r.length = static_cast<int8_t>(length);
          r.count = static_cast<int8_t>(count);
          r.points = static_cast<int8_t>(pointsOn(meld, length, count, c.rank));
          r.laterLaid = static_cast<int8_t>(laid + 1);  // fixed below
        }
        laidRank[laid++] = c.rank;
      }
      meld[length++] = c.rank;
      count += c.value();
      if (count == 31) length = count = 0;
    }
    // laterLaid held the number laid up to and including the reply.
    for (int i = 0; i < n; ++i) reply[i].laterLaid = static_cast<int8_t>(laid - reply[i].laterLaid);
  }

  static int pointsOn(const int8_t* meld, int length, int count, int rank) {
    const int next = count + (rank < 10 ? rank : 10);
    return pegPointsOfNext(meld, length, rank, next) + (next == 31 ? 2 : 0);
  }

  // How many of the replies laid less than the best the holding (its cards
  // not yet laid, by rank) and the cards laid after each one offered.
  int missed(const int8_t* holding, int held) const {
    int misses = 0;
    for (int i = 0; i < n; ++i) {
      const Reply& r = reply[i];
      int best = -1;
      auto tryRank = [&](int rank) {
        if (r.count + (rank < 10 ? rank : 10) > 31) return;
        const int p = pointsOn(r.meld, r.length, r.count, rank);
        if (p > best) best = p;
      };
      for (int j = 0; j < held; ++j) tryRank(holding[j]);
      for (int j = laid - r.laterLaid; j < laid; ++j) tryRank(laidRank[j]);
      if (best > r.points) ++misses;
    }
    return misses;
  }
};

}  // namespace

bool parseExpertOptions(const std::string& text, ExpertOptions& o) {
  return forEachOption(text, [&o](const std::string& key, const char* value) {
    const double v = std::atof(value);
    if (key == "samples")
      o.samples = static_cast<int>(v);
    else if (key == "exact")
      o.exactHoldings = static_cast<int>(v);
    else if (key == "endgame")
      o.endgameScore = static_cast<int>(v);
    else if (key == "wintable")
      o.useWinTable = v != 0;
    else if (key == "estimate")
      o.playEstimateWeight = v;
    else if (key == "discardendgame")
      o.discardEndgameScore = static_cast<int>(v);
    else if (key == "safety")
      o.opponentSafety = v;
    else if (key == "cribowner")
      o.cribByOwner = v != 0;
    else if (key == "missed")
      o.missedPointsWeight = v;
    else if (key == "infer")
      o.inference = static_cast<int>(v);
    else if (key == "transpose")
      o.transpositions = v != 0;
    else
      return false;
    return true;
  });
}

void ExpertStrategy::playValues(const PlayView& view, double values[4]) {
  for (int i = 0; i < 4; ++i) values[i] = lowest;
  const int me = static_cast<int>(view.seat);
  const int other = 1 - me;
  const int dealer = view.ownCrib ? me : other;

  PlayState base;
  base.turn = static_cast<int8_t>(me);
  base.playedCount = static_cast<int8_t>(view.playedCount);
  int8_t meld[8];
  base.meldLength = static_cast<int8_t>(meldOf(view, meld));
  std::copy(meld, meld + base.meldLength, base.meld);
  base.count = static_cast<int8_t>(view.count);
  if (view.playedCount > view.meldStart)
    base.lastBy = static_cast<int8_t>(view.playedByOwn[view.playedCount - 1] ? me : other);
  base.saidGo[me] = view.ownSaidGo;
  base.saidGo[other] = view.opponentSaidGo;
  base.score[me] = static_cast<int16_t>(view.ownScore);
  base.score[other] = static_cast<int16_t>(view.opponentScore);
  for (int i = 0; i < view.handCount; ++i) base.rank[me][i] = view.hand[i].rank;
  base.left[me] = static_cast<uint8_t>((1u << view.handCount) - 1);
  const int held = opponentCardsLeft(view);
  base.left[other] = static_cast<uint8_t>((1u << held) - 1);

  const uint64_t unseen = unseenCards(view);
  int perRank[14] = {};
  int unseenList[52], pool = 0;
  for (int i = 0; i < 52; ++i)
    if (unseen >> i & 1) {
      ++perRank[i % 13 + 1];
      unseenList[pool++] = i;
    }

  PlaySearch::Setup setup;
  setup.me = me;
  setup.dealer = dealer;
  setup.winMode = playsForWin(view);
  setup.safety = options_.opponentSafety;
  setup.myHand = showTotal(fiveOf(view.kept, view.starter), false);
  // Points stay exact through the mixed model's weights when the safety is
  // a multiple of 1/256: each of the other side's at most four replies on a
  // line adds 8 bits to the fraction of values below 128, well within a
  // double.
  const double scaledSafety = std::ldexp(options_.opponentSafety, 8);
  setup.shiftable = !setup.winMode && scaledSafety == std::floor(scaledSafety) &&
                    scaledSafety >= 0 && scaledSafety <= 256;
  setup.transpositions = options_.transpositions;
  PlaySearch search;
  search.start(base, setup);
  Card otherLaid[4];
  int laid = 0;
  for (int k = 0; k < view.playedCount; ++k)
    if (!view.playedByOwn[k]) otherLaid[laid++] = view.played[k];

  std::vector<Holding> holdings;
  const bool exact = !setup.winMode && holdingCount(held) <= options_.exactHoldings;
  // Holding t of those drawn: held cards of the unseen pool, without
  // replacement, by the generator's values from the (t * held)th on (each
  // holding takes held of them), so that any holding can be drawn apart.
  const uint64_t seed = hashView(view);
  constexpr uint64_t step = 0x9e3779b97f4a7c15ull;  // what a value adds to the state (splitmix.h)
  auto draw = [&](size_t t, Holding& h) {
    Rng rng{seed + static_cast<uint64_t>(t) * static_cast<uint64_t>(held) * step};
    int pick[52];
    std::copy(unseenList, unseenList + pool, pick);
    for (int j = 0; j < held; ++j) {
      std::swap(pick[j], pick[j + static_cast<int>(rng.next() % static_cast<uint64_t>(pool - j))]);
      h.card[j] = static_cast<int8_t>(pick[j]);
      h.rank[j] = static_cast<int8_t>(pick[j] % 13 + 1);
    }
    for (int a = 1; a < held; ++a)
      for (int b = a; b > 0 && h.rank[b] < h.rank[b - 1]; --b) {
        std::swap(h.rank[b], h.rank[b - 1]);
        std::swap(h.card[b], h.card[b - 1]);
      }
    h.weight = 1;
  };
  if (exact)
    enumerateHoldings(perRank, held, holdings);
  else
    holdings.resize(static_cast<size_t>(options_.samples));

  // Weigh each holding, then search each different one once: holdings that
  // agree in ranks (and, in the endgame, in what their show counts) play
  // the same.
  struct Weighed {
    uint32_t key;
    double weight;
    int otherHand;
    const Holding* h;
  };
  const PastReplies past(view);
  auto weigh = [&](const Holding& h) {
    Weighed w{0, h.weight, 0, &h};
    Card four[4];
    for (int j = 0; j < laid; ++j) four[j] = otherLaid[j];
    if (options_.inference) {
      for (int j = 0; j < held; ++j)
        four[laid + j] = exact ? Card{h.rank[j], static_cast<int8_t>(1 + (j + laid) % 4)}
                               : Card::fromIndex(h.card[j]);
      if (options_.missedPointsWeight != 1.0) {
        const int misses = past.missed(h.rank, held);
        for (int m = 0; m < misses; ++m) w.weight *= options_.missedPointsWeight;
      }
      const int ranks[4] = {four[0].rank, four[1].rank, four[2].rank, four[3].rank};
      if (options_.inference == 1) {
        w.weight *= keptLikelihood(fourPoints(four));
      } else if (options_.inference == 2) {
        w.weight *= keptRanksLikelihood(ranks, !view.ownCrib);
      } else {
        w.weight *=
            0.5 * (keptLikelihood(fourPoints(four)) + keptRanksLikelihood(ranks, !view.ownCrib));
      }
    }
    if (setup.winMode) {
      for (int j = 0; j < held; ++j) four[laid + j] = Card::fromIndex(h.card[j]);
      w.otherHand = showTotal(fiveOf(four, view.starter), false);
    }
    for (int j = 0; j < held; ++j) w.key = w.key * 16 + static_cast<uint32_t>(h.rank[j]);
    w.key = w.key * 32 + static_cast<uint32_t>(w.otherHand);
    return w;
  };
  std::vector<Weighed> weighed;
  if (kSideBySide && threads_ && threads_->threads() > 1 && holdings.size() >= 256) {
    // Each holding drawn and weighed side by side too, into its own place.
    constexpr size_t run = 128;
    weighed.resize(holdings.size());
    threads_->run(static_cast<int>((holdings.size() + run - 1) / run), [&](int k) {
      const size_t from = static_cast<size_t>(k) * run;
      for (size_t t = from; t < std::min(holdings.size(), from + run); ++t) {
        if (!exact) draw(t, holdings[t]);
        weighed[t] = weigh(holdings[t]);
      }
    });
  } else {
    if (!exact)
      for (size_t t = 0; t < holdings.size(); ++t) draw(t, holdings[t]);
    weighed.reserve(holdings.size());
    for (const Holding& h : holdings) weighed.push_back(weigh(h));
  }
  std::sort(weighed.begin(), weighed.end(),
            [](const Weighed& a, const Weighed& b) { return a.key < b.key; });

  // The different holdings with their weights, in the order of their keys.
  struct Group {
    const Holding* h;
    int otherHand;
    double weight;
  };
  std::vector<Group> groups;
  for (size_t k = 0; k < weighed.size();) {
    Group g{weighed[k].h, weighed[k].otherHand, 0};
    const uint32_t key = weighed[k].key;
    for (; k < weighed.size() && weighed[k].key == key; ++k) g.weight += weighed[k].weight;
    groups.push_back(g);
  }
  // The value of each card against each holding: a card of a rank already
  // searched for the holding takes that rank's value.
  std::vector<double> found(groups.size() * 4);
  auto searchGroups = [&](PlaySearch& s, size_t from, size_t to) {
    for (size_t g = from; g < to; ++g) {
      s.holding(groups[g].h->rank, groups[g].otherHand);
      double* v = &found[g * 4];
      int firstOf[14];
      unsigned tried = 0;
      for (int i = 0; i < view.handCount; ++i) {
        if (!playable(base, me, i)) continue;
        const int r = base.rank[me][i];
        if (tried & (1u << r)) {
          v[i] = v[firstOf[r]];
          continue;
        }
        tried |= 1u << r;
        firstOf[r] = i;
        v[i] = s.valueOfLaying(i);
      }
    }
  };
  // Side by side in runs of neighbouring holdings (which meet at the
  // starts of counts), shorter runs towards the end so that the threads
  // finish together; too few holdings are not worth waking the threads for.
  if (kSideBySide && threads_ && threads_->threads() > 1 && groups.size() >= 64) {
    const size_t width = static_cast<size_t>(threads_->threads());
    std::vector<size_t> runStart{0};
    for (size_t from = 0; from < groups.size();)
      runStart.push_back(from += std::max<size_t>(4, (groups.size() - from) / (2 * width)));
    runStart.back() = groups.size();
    threads_->run(static_cast<int>(runStart.size() - 1), [&](int k) {
      PlaySearch own = search;
      searchGroups(own, runStart[static_cast<size_t>(k)], runStart[static_cast<size_t>(k) + 1]);
      PlaySearch::handInPositions();
    });
  } else {
    searchGroups(search, 0, groups.size());
  }
  // Added up in the order of the holdings, whichever thread searched them.
  double total[4] = {0, 0, 0, 0}, weights = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    for (int i = 0; i < view.handCount; ++i)
      if (playable(base, me, i))
        total[i] += groups[g].weight * found[g * 4 + static_cast<size_t>(i)];
    weights += groups[g].weight;
  }
  for (int i = 0; i < view.handCount; ++i)
    if (view.count + view.hand[i].value() <= 31) values[i] = total[i] / weights;
}

int ExpertStrategy::play(const PlayView& view) {
  int first = -1, playableCount = 0;
  for (int i = 0; i < view.handCount; ++i)
    if (view.count + view.hand[i].value() <= 31) {
      if (first < 0) first = i;
      ++playableCount;
    }
  if (playableCount <= 1) return first;
  double values[4];
  playValues(view, values);
  return bestByValue(view, values);
}

int ExpertStrategy::bestByValue(const PlayView& view, const double values[4]) {
  int best = -1;
  for (int i = 0; i < view.handCount; ++i)
    if (view.count + view.hand[i].value() <= 31 && (best < 0 || values[i] > values[best] + 1e-9))
      best = i;
  return best;
}

bool ExpertStrategy::playsForWin(const PlayView& view) const {
  return options_.useWinTable && winTableShipped() &&
         std::max(view.ownScore, view.opponentScore) >= options_.endgameScore;
}

bool ExpertStrategy::discardsForWin(const DiscardView& view) const {
  return options_.useWinTable && winTableShipped() &&
         std::max(view.ownScore, view.opponentScore) >= options_.discardEndgameScore;
}

double ExpertStrategy::cribTerm(const Card& a, const Card& b, bool ownCrib) const {
  return options_.cribByOwner ? cribExpectationByOwner(a, b, ownCrib) : cribExpectation(a, b);
}

double ExpertStrategy::playTerm(const Card kept[4], bool ownCrib) const {
  return options_.playEstimateWeight * playEstimate(kept, ownCrib);
}

void ExpertStrategy::splitValues(const DiscardView& view, double values[15]) {
  const bool endgame = discardsForWin(view);
  uint64_t dealt = 0;
  for (const Card& c : view.cards) dealt |= 1ull << c.index();
  for (int row = 0; row < 15; ++row) {
    const Split& sp = splitTable[row];
    Card kept[4], thrown[2];
    for (int i = 0; i < 4; ++i) kept[i] = view.cards[sp.kept[i] - 1];
    for (int i = 0; i < 2; ++i) thrown[i] = view.cards[sp.discarded[i] - 1];
    const double crib = cribTerm(thrown[0], thrown[1], view.ownCrib);
    const double peg = playTerm(kept, view.ownCrib);
    if (!endgame) {
      int n = 0;
      const double hand = static_cast<double>(showSumOverStarters(kept, dealt, n)) / n;
      values[row] = hand + (view.ownCrib ? crib : -crib) + peg;
      continue;
    }
    values[row] =
        endgameSplitChance(kept, dealt, crib, view.ownCrib, view.ownScore, view.opponentScore);
  }
}

DiscardChoice ExpertStrategy::discard(const DiscardView& view) {
  double values[15];
  splitValues(view, values);
  int best = 0;
  for (int row = 1; row < 15; ++row)
    if (values[row] > values[best] + 1e-12) best = row;
  return DiscardChoice{splitTable[best].discarded[0] - 1, splitTable[best].discarded[1] - 1};
}

}  // namespace scoring
