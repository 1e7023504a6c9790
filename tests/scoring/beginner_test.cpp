// The beginner makes a new player's slips, never an absurd one: a hand far
// better than any other split is kept whatever the draw, a point on the
// table is taken, and its whole games are legal and repeat from the seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/strategies/beginner.h"
#include "scoring/strategies/match.h"
#include "tests/support/cards.h"

namespace {

using scoring::Card;
using testcards::strategyCard;
using testcards::strategyCards;

// Every draw of the beginner's slips that the tests try.
constexpr int kSeeds = 64;

TEST(BeginnerDiscards, KeepsAHandFarAboveTheRest) {
  struct Case {
    const char* six;
    const char* kept;
  };
  // Each four is worth on average at least 5 points more than any other
  // split of its six (three fives and a jack: 16.6 against 11.4).
  const Case cases[] = {
      {"5H 5D 5C JS 2H 9C", "5H 5D 5C JS"}, {"5H 5D 5C 5S JH KC", "5H 5D 5C 5S"},
      {"3H 3D 3C 3S KH QC", "3H 3D 3C 3S"}, {"2C 4H 5D 6C 6S KH", "4H 5D 6C 6S"},
      {"2C 7D TH JH QH KH", "TH JH QH KH"}, {"AH 6H 7D 8C 8S QC", "6H 7D 8C 8S"},
  };
  for (const Case& c : cases) {
    const auto six = strategyCards(c.six), wanted = strategyCards(c.kept);
    for (bool ownCrib : {false, true})
      for (int seed = 0; seed < kSeeds; ++seed) {
        scoring::BeginnerOptions options;
        options.seed = static_cast<uint64_t>(seed);
        scoring::BeginnerStrategy beginner(options);
        scoring::DiscardView view;
        for (int i = 0; i < 6; ++i) view.cards[i] = six[i];
        view.ownCrib = ownCrib;
        const scoring::DiscardChoice d = beginner.discard(view);
        std::vector<Card> kept;
        for (int i = 0; i < 6; ++i)
          if (i != d.first && i != d.second) kept.push_back(six[i]);
        ASSERT_EQ(kept, wanted) << c.six << (ownCrib ? " in its own crib" : "") << ", seed "
                                << seed;
      }
  }
}

// The view of a side to lay a card: its cards left, the meld laid so far
// (the other side's cards and its own alternating, the other side's first)
// and nothing earlier in the hand.
scoring::PlayView laying(const std::string& hand, const std::string& meld) {
  scoring::PlayView v;
  const auto h = strategyCards(hand), m = strategyCards(meld);
  int kept = 0;
  for (const Card& c : h) v.hand[v.handCount++] = v.kept[kept++] = c;
  for (size_t k = 0; k < m.size(); ++k) {
    v.played[v.playedCount] = m[k];
    v.playedByOwn[v.playedCount++] = k % 2 == 1;
    if (k % 2 == 1) v.kept[kept++] = m[k];
    v.count += m[k].value();
  }
  v.discards[0] = strategyCard("AS");
  v.discards[1] = strategyCard("2S");
  v.starter = strategyCard("QS");
  return v;
}

TEST(BeginnerPlay, TakesThePointsInPlainSight) {
  struct Case {
    const char* what;
    const char* hand;
    const char* meld;
    const char* lays;
  };
  const Case cases[] = {
      {"fifteen", "2C 5C 8H 9D", "KH", "5C"},
      {"thirty-one", "2C 4H TD", "JH 8D 3C", "TD"},
      {"a pair", "2S 7C QD", "7H", "7C"},
      {"three of a kind before a fifteen", "3C 6S KD", "6H 6D", "6S"},
      {"a run before a fifteen", "4C KD", "2H 3D", "4C"},
      {"thirty-one and a pair, not a lone card", "AC 3S", "TH 9C 6D 3H", "3S"},
  };
  for (const Case& c : cases) {
    const scoring::PlayView view = laying(c.hand, c.meld);
    for (int seed = 0; seed < kSeeds; ++seed) {
      scoring::BeginnerOptions options;
      options.seed = static_cast<uint64_t>(seed);
      scoring::BeginnerStrategy beginner(options);
      const int i = beginner.play(view);
      ASSERT_TRUE(i >= 0 && i < view.handCount) << c.what;
      ASSERT_EQ(view.hand[i], strategyCard(c.lays)) << c.what << ", seed " << seed;
    }
  }
}

// Passes every decision on and counts those the game would refuse: a
// discard that is not two of the six, a card not held or over 31.
class Umpire : public scoring::Strategy {
 public:
  explicit Umpire(scoring::Strategy& inner) : inner_(inner) {}
  const char* name() const override { return inner_.name(); }
  scoring::DiscardChoice discard(const scoring::DiscardView& view) override {
    const scoring::DiscardChoice d = inner_.discard(view);
    if (d.first < 0 || d.first >= d.second || d.second > 5) ++faults;
    ++decisions;
    return d;
  }
  int play(const scoring::PlayView& view) override {
    int i = inner_.play(view);
    if (i < 0 || i >= view.handCount || view.count + view.hand[i].value() > 31) {
      ++faults;
      // The first card that can go, so that the game goes on to be counted.
      for (i = 0; view.count + view.hand[i].value() > 31;) ++i;
    }
    ++decisions;
    return i;
  }
  int decisions = 0, faults = 0;

 private:
  scoring::Strategy& inner_;
};

TEST(BeginnerGames, AreWholeLegalAndRepeatable) {
  for (const char* other : {"classic", "yardstick", "beginner"}) {
    SCOPED_TRACE(other);
    auto beginner = scoring::makeStrategy("beginner"), opponent = scoring::makeStrategy(other);
    ASSERT_TRUE(beginner && opponent);
    Umpire umpire(*beginner);
    for (int g = 0; g < 60; ++g) {
      const uint64_t seed = scoring::gameSeed(5, static_cast<uint64_t>(g));
      const scoring::Seat seat = g & 2 ? scoring::Seat::Player : scoring::Seat::Computer;
      const scoring::GameResult r = scoring::playGame(umpire, *opponent, seed, seat, g % 2 == 0);
      EXPECT_EQ(r.score[r.winner], 121) << g;
      EXPECT_LT(r.score[1 - r.winner], 121) << g;
      // The same deals, the same slips.
      auto fresh = scoring::makeStrategy("beginner");
      const scoring::GameResult again =
          scoring::playGame(*fresh, *opponent, seed, seat, g % 2 == 0);
      EXPECT_EQ(again.score[0], r.score[0]) << g;
      EXPECT_EQ(again.score[1], r.score[1]) << g;
      EXPECT_EQ(again.hands, r.hands) << g;
    }
    EXPECT_GT(umpire.decisions, 60 * 30);
    EXPECT_EQ(umpire.faults, 0);
  }
}

}  // namespace
