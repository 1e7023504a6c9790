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
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/play_estimate.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/win_table.h"

namespace scoring {

namespace {

constexpr double lowest = -1e18;

// A small generator for drawing the other side's holdings; seeded from the
// situation so that a decision never depends on what came before it.
struct Rng {
  uint64_t s;
  uint64_t next() {
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};

uint64_t hashView(const PlayView& v) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t x) { h = (h ^ x) * 1099511628211ull; };
  for (int i = 0; i < 4; ++i) mix(static_cast<uint64_t>(v.kept[i].index()));
  mix(static_cast<uint64_t>(v.starter.index()));
  for (int k = 0; k < v.playedCount; ++k) mix(static_cast<uint64_t>(v.played[k].index() * 2 + v.playedByOwn[k]));
  mix(static_cast<uint64_t>(v.handCount));
  return h;
}

// The chance that the side `me` wins once the play is over without a
// winner: the show in its order, then the hands to come.
double winAfterPlay(const PlayState& s, int me, int dealer, int myHand, int otherHand) {
  const int pone = 1 - dealer;
  const int hand[2] = {me == dealer ? myHand : otherHand, me == dealer ? otherHand : myHand};  // dealer, pone
  const int p = s.score[pone] + hand[1];
  if (p >= gameHole) return me == pone ? 1.0 : 0.0;
  const int d = s.score[dealer] + hand[0];
  if (d >= gameHole) return me == dealer ? 1.0 : 0.0;
  const double dealerWins = afterDealerHand(p, d);
  return me == dealer ? dealerWins : 1 - dealerWins;
}

struct Search {
  int me = 0;
  int dealer = 0;
  bool winMode = false;
  int myHand = 0;     // my show, known
  int otherHand = 0;  // the other side's show in this holding
  double safety = 1.0;
  long nodes = 0;

  double leaf(const PlayState& s) const {
    if (!winMode) return s.pegged[me] - s.pegged[1 - me];
    // Among lines equally sure to win, the one that pegs more (so sooner).
    const double tiebreak = 1e-5 * (s.pegged[me] - s.pegged[1 - me]);
    if (s.winner >= 0) return (s.winner == me ? 1.0 : 0.0) + tiebreak;
    return winAfterPlay(s, me, dealer, myHand, otherHand) + tiebreak;
  }

  double value(PlayState s, double alpha, double beta) {
    ++nodes;
    const int side = settle(s);
    if (side < 0) return leaf(s);
    const bool mine = side == me;
    if (!mine && safety < 1.0) return mixedReply(s, side, alpha);
    // The replies, those that peg most first (they decide soonest).
    PlayState child[4];
    int points[4], n = 0;
    unsigned tried = 0;
    for (int i = 0; i < 4; ++i) {
      if (!playable(s, side, i)) continue;
      const unsigned bit = 1u << s.rank[side][i];
      if (tried & bit) continue;  // the same rank plays the same
      tried |= bit;
      child[n] = s;
      lay(child[n], i);
      points[n] = child[n].pegged[side] - s.pegged[side];
      for (int k = n; k > 0 && points[k] > points[k - 1]; --k) {
        std::swap(points[k], points[k - 1]);
        std::swap(child[k], child[k - 1]);
      }
      ++n;
    }
    double best = mine ? lowest : -lowest;
    for (int k = 0; k < n; ++k) {
      const double v = value(child[k], alpha, beta);
      if (mine) {
        if (v > best) best = v;
        if (best > alpha) alpha = best;
      } else {
        if (v < best) best = v;
        if (best < beta) beta = best;
      }
      if (alpha >= beta) break;
    }
    return best;
  }

  // The other side's turn under the mixed model: the value is safety times
  // the worst reply for me plus the rest times the value of its greediest
  // reply. The greedy reply is searched in full; the others only as far as
  // they can lower the worst below what the window still cares about.
  double mixedReply(const PlayState& s, int side, double alpha) {
    PlayState child[4];
    int n = 0, greedyAt = 0, greedyPoints = -1;
    unsigned tried = 0;
    for (int i = 0; i < 4; ++i) {
      if (!playable(s, side, i)) continue;
      const unsigned bit = 1u << s.rank[side][i];
      if (tried & bit) continue;
      tried |= bit;
      child[n] = s;
      lay(child[n], i);
      const int points = child[n].pegged[side] - s.pegged[side];
      if (points > greedyPoints) {  // ties: the lowest card, laid first
        greedyPoints = points;
        greedyAt = n;
      }
      ++n;
    }
    const double greedy = value(child[greedyAt], lowest, -lowest);
    double worst = greedy;
    // Below this the node's value is below alpha whatever else comes.
    const double floor = safety > 0 ? (alpha - (1 - safety) * greedy) / safety : lowest;
    for (int k = 0; k < n && worst > floor; ++k) {
      if (k == greedyAt) continue;
      const double v = value(child[k], floor, worst);
      if (v < worst) worst = v;
    }
    return safety * worst + (1 - safety) * greedy;
  }
};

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

}  // namespace

bool parseExpertOptions(const std::string& text, ExpertOptions& o) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    at = end + 1;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = item.substr(0, eq);
    const double v = std::atof(item.c_str() + eq + 1);
    if (key == "samples") o.samples = static_cast<int>(v);
    else if (key == "exact") o.exactHoldings = static_cast<int>(v);
    else if (key == "endgame") o.endgameScore = static_cast<int>(v);
    else if (key == "wintable") o.useWinTable = v != 0;
    else if (key == "estimate") o.usePlayEstimate = v != 0;
    else if (key == "safety") o.opponentSafety = v;
    else if (key == "infer") o.inference = v != 0;
    else return false;
  }
  return true;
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

  Search search;
  search.me = me;
  search.dealer = dealer;
  search.winMode = options_.useWinTable && winTableShipped() &&
                   std::max(view.ownScore, view.opponentScore) >= options_.endgameScore;
  search.safety = options_.opponentSafety;
  search.myHand = showTotal(fiveOf(view.kept, view.starter), false);
  Card otherLaid[4];
  int laid = 0;
  for (int k = 0; k < view.playedCount; ++k)
    if (!view.playedByOwn[k]) otherLaid[laid++] = view.played[k];

  std::vector<Holding> holdings;
  const bool exact = !search.winMode && holdingCount(held) <= options_.exactHoldings;
  if (exact) {
    enumerateHoldings(perRank, held, holdings);
  } else {
    // Draw the holdings: held cards of the unseen pool, without replacement.
    Rng rng{hashView(view)};
    holdings.resize(static_cast<size_t>(options_.samples));
    for (Holding& h : holdings) {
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
    }
  }

  // Weigh each holding, then search each different one once: holdings that
  // agree in ranks (and, in the endgame, in what their show counts) play
  // the same.
  struct Weighed {
    uint32_t key;
    double weight;
    int otherHand;
    const Holding* h;
  };
  std::vector<Weighed> weighed;
  weighed.reserve(holdings.size());
  for (const Holding& h : holdings) {
    Weighed w{0, h.weight, 0, &h};
    Card four[4];
    for (int j = 0; j < laid; ++j) four[j] = otherLaid[j];
    if (options_.inference) {
      for (int j = 0; j < held; ++j)
        four[laid + j] = exact ? Card{h.rank[j], static_cast<int8_t>(1 + (j + laid) % 4)} : Card::fromIndex(h.card[j]);
      w.weight *= keptLikelihood(fourPoints(four));
    }
    if (search.winMode) {
      for (int j = 0; j < held; ++j) four[laid + j] = Card::fromIndex(h.card[j]);
      w.otherHand = showTotal(fiveOf(four, view.starter), false);
    }
    for (int j = 0; j < held; ++j) w.key = w.key * 16 + static_cast<uint32_t>(h.rank[j]);
    w.key = w.key * 32 + static_cast<uint32_t>(w.otherHand);
    weighed.push_back(w);
  }
  std::sort(weighed.begin(), weighed.end(), [](const Weighed& a, const Weighed& b) { return a.key < b.key; });

  double total[4] = {0, 0, 0, 0}, weights = 0;
  for (size_t k = 0; k < weighed.size();) {
    const Holding& h = *weighed[k].h;
    double weight = 0;
    const uint32_t key = weighed[k].key;
    search.otherHand = weighed[k].otherHand;
    for (; k < weighed.size() && weighed[k].key == key; ++k) weight += weighed[k].weight;
    PlayState s = base;
    for (int j = 0; j < held; ++j) s.rank[other][j] = h.rank[j];
    unsigned tried = 0;
    double byRank[14];
    for (int i = 0; i < view.handCount; ++i) {
      if (!playable(s, me, i)) continue;
      const int r = s.rank[me][i];
      if (!(tried & (1u << r))) {
        tried |= 1u << r;
        PlayState c = s;
        lay(c, i);
        byRank[r] = search.value(c, lowest, -lowest);
      }
      total[i] += weight * byRank[r];
    }
    weights += weight;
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
  int best = first;
  for (int i = 0; i < view.handCount; ++i)
    if (values[i] > values[best] + 1e-9) best = i;
  return best;
}

void ExpertStrategy::splitValues(const DiscardView& view, double values[15]) {
  const bool endgame = options_.useWinTable && winTableShipped() &&
                       std::max(view.ownScore, view.opponentScore) >= options_.endgameScore - 20;
  uint64_t dealt = 0;
  for (const Card& c : view.cards) dealt |= 1ull << c.index();
  for (int row = 0; row < 15; ++row) {
    const Split& sp = splitTable[row];
    Card kept[4], thrown[2];
    for (int i = 0; i < 4; ++i) kept[i] = view.cards[sp.kept[i] - 1];
    for (int i = 0; i < 2; ++i) thrown[i] = view.cards[sp.discarded[i] - 1];
    const double crib = cribExpectation(thrown[0], thrown[1]);
    const double peg = options_.usePlayEstimate ? playEstimate(kept, view.ownCrib) : 0.0;
    if (!endgame) {
      int n = 0;
      const double hand = static_cast<double>(showSumOverStarters(kept, dealt, n)) / n;
      values[row] = hand + (view.ownCrib ? crib : -crib) + peg;
      continue;
    }
    values[row] = endgameSplitChance(kept, dealt, crib, view.ownCrib, view.ownScore, view.opponentScore);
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
