#include "scoring/score_core.h"

#include <utility>

namespace scoring {

namespace {

struct CombinationInfo {
  int8_t points;
  const char* text;
};

// Indexed by Combination.
constexpr CombinationInfo showTable[] = {
    {2, "Fifteen for"},
    {5, "Five of the same suit for"},
    {4, "Four of the same suit for"},
    {12, "Four of a kind for"},
    {6, "Three of a kind for"},
    {2, "A pair for"},
    {1, "One for his heels makes"},
    {5, "A run of 5 for"},
    {4, "A run of 4 for"},
    {3, "A run of 3 for"},
};

// Indexed by PegCombination.
constexpr CombinationInfo pegTable[] = {
    {2, "Fifteen for two"},     {12, "Four of a kind for 12"}, {6, "Three of a kind for 6"},
    {2, "A Pair for two"},      {7, "A run of seven for 7"},   {6, "A run of six for 6"},
    {5, "A run of five for 5"}, {4, "A run of four for 4"},    {3, "A run of three for 3"},
};

// What five cards make, as counts per combination. Every fifteen is
// announced with the same words and points, and so is every pair and every
// run of one length, so the order in which the groups of cards are tried
// cannot be seen: counting them is enough to announce them in order.
struct ShowTally {
  int fifteens;
  int flushPoints;  // 0, 4 or 5
  int equalPairs;   // pairs of equal rank among the five: 0 to 4, or 6
  int nobs;
  int runLength;  // 0, 3, 4 or 5
  int runs;       // how many runs of that length
};

inline ShowTally tally(const FiveCards& c, bool crib) {
  ShowTally t{};
  const int* v = c.value;
  const int* r = c.rank;
  const int* u = c.suit;

  // Fifteens: the sums of the 16 groups of the first four cards; a group
  // of all five cards makes fifteen when its part among the four sums to
  // fifteen less the starter's value. Single cards never reach fifteen.
  int sum[16] = {0, v[0], v[1], v[0] + v[1]};
  for (int j = 0; j < 4; ++j) sum[4 + j] = sum[j] + v[2];
  for (int j = 0; j < 8; ++j) sum[8 + j] = sum[j] + v[3];
  const int rest = 15 - v[4];
  for (int j = 0; j < 16; ++j) t.fifteens += (sum[j] == 15) + (sum[j] == rest);

  // Flush: five of a suit anywhere, four only in a hand.
  if (u[0] == u[1] && u[0] == u[2] && u[0] == u[3]) {
    if (u[0] == u[4])
      t.flushPoints = 5;
    else if (!crib)
      t.flushPoints = 4;
  }

  // Pairs of equal rank. Six is four of a kind, three is three of a kind,
  // four is three of a kind and a pair outside it.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 5; ++j) t.equalPairs += r[i] == r[j];

  // His nobs: a jack in hand of the starter's suit.
  for (int i = 0; i < 4; ++i) t.nobs += r[i] == 11 && u[i] == u[4];

  // Runs. Five cards hold at most one run of three or more ranks; the
  // longest one counts, once for every way of choosing its cards.
  unsigned present = 0;
  for (int i = 0; i < 5; ++i) present |= 1u << r[i];
  const unsigned three = present & (present >> 1) & (present >> 2);
  if (three) {
    const unsigned four = three & (present >> 3);
    const unsigned five = four & (present >> 4);
    t.runLength = five ? 5 : four ? 4 : 3;
    const int low = __builtin_ctz(five ? five : four ? four : three);
    int inRun = 0;  // cards whose rank lies in the run
    for (int i = 0; i < 5; ++i) inRun += r[i] >= low && r[i] < low + t.runLength;
    // The extra cards of the run are duplicates of its ranks: one makes a
    // double run, two a triple run (three of a kind) or a double double run.
    const int extra = inRun - t.runLength;
    t.runs = extra == 0 ? 1 : extra == 1 ? 2 : t.equalPairs == 3 ? 3 : 4;
  }
  return t;
}

// True when the k ranks, in any order, are k consecutive ranks.
bool isRun(const int* ranks, int k) {
  int s[7];
  for (int i = 0; i < k; ++i) s[i] = ranks[i];
  for (int i = 1; i < k; ++i)  // insertion sort, ascending
    for (int j = i; j > 0 && s[j] < s[j - 1]; --j) std::swap(s[j], s[j - 1]);
  for (int i = 1; i < k; ++i)
    if (s[i] != s[i - 1] + 1) return false;
  return true;
}

void addPeg(PegScores& out, PegCombination kind) {
  const CombinationInfo& info = pegTable[static_cast<int>(kind)];
  out.items[out.count++] = PegScore{kind, info.points, info.text};
}

}  // namespace

int combinationPoints(Combination kind) { return showTable[static_cast<int>(kind)].points; }
const char* combinationText(Combination kind) { return showTable[static_cast<int>(kind)].text; }

void countShow(const FiveCards& cards, bool crib, Announcements& out) {
  out.count = 0;
  out.total = 0;
  auto add = [&out](Combination kind, int times) {
    const CombinationInfo& info = showTable[static_cast<int>(kind)];
    for (int i = 0; i < times; ++i) {
      out.items[out.count++] = Announcement{kind, info.points, info.text};
      out.total += info.points;
    }
  };
  const ShowTally t = tally(cards, crib);
  add(Combination::Fifteen, t.fifteens);
  if (t.flushPoints == 5) add(Combination::FiveFlush, 1);
  if (t.flushPoints == 4) add(Combination::FourFlush, 1);
  if (t.equalPairs == 6) {
    add(Combination::FourOfAKind, 1);
  } else if (t.equalPairs == 3 || t.equalPairs == 4) {
    add(Combination::ThreeOfAKind, 1);
    add(Combination::Pair, t.equalPairs - 3);
  } else {
    add(Combination::Pair, t.equalPairs);
  }
  add(Combination::HisNobs, t.nobs);
  if (t.runLength == 5) add(Combination::RunOfFive, t.runs);
  if (t.runLength == 4) add(Combination::RunOfFour, t.runs);
  if (t.runLength == 3) add(Combination::RunOfThree, t.runs);
}

int showTotal(const FiveCards& cards, bool crib) {
  const ShowTally t = tally(cards, crib);
  // Four of a kind (12), three of a kind (6) and pairs (2 each) all come to
  // two points for every pair of equal rank.
  return 2 * t.fifteens + t.flushPoints + 2 * t.equalPairs + t.nobs + t.runLength * t.runs;
}

void scoreLastCard(const int* meldRanks, int meldLength, int meldCount, PegScores& out) {
  out.count = 0;
  if (meldLength < 2) return;  // the first card of a meld
  if (meldCount == 15) addPeg(out, PegCombination::Fifteen);

  const int n = meldLength - 1;  // the card just laid
  const int last = meldRanks[n];
  if (meldLength >= 4 && meldRanks[n - 1] == last && meldRanks[n - 2] == last &&
      meldRanks[n - 3] == last) {
    addPeg(out, PegCombination::FourOfAKind);
    return;
  }
  if (meldLength >= 3 && meldRanks[n - 1] == last && meldRanks[n - 2] == last) {
    addPeg(out, PegCombination::ThreeOfAKind);
    return;
  }
  if (meldRanks[n - 1] == last) {
    addPeg(out, PegCombination::Pair);
    return;
  }
  // Runs of the last k cards in any order, longest first.
  for (int k = 7; k >= 3; --k) {
    if (meldLength < k) continue;
    if (isRun(meldRanks + meldLength - k, k)) {
      addPeg(out,
             static_cast<PegCombination>(static_cast<int>(PegCombination::RunOfSeven) + 7 - k));
      return;
    }
  }
}

}  // namespace scoring
