// The review's figures to the last bit, against those stored for a few
// fixed games: a faster search of the rest of the play, or any change to
// the expert, must leave every figure of these reviews as it was. The
// games are played by the expert itself, so a decision of the expert that
// changes changes the game too.
//
// CRIB_UPDATE_GOLDEN=1 writes the figures found as the new expectation
// (only when the expert is meant to decide differently).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "review/report.h"
#include "review/review.h"
#include "review/search_threads.h"
#include "review/self_play.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

namespace {

const char* const kExpected = CRIB_SOURCE_DIR "/tests/review/expert_figures.txt";

// A digest of a text, to keep the stored figures short: FNV-1a, 64 bits.
uint64_t digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string hex(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// Every figure of a hand's review, exactly.
std::string handFigures(const review::HandReview& h) {
  std::ostringstream out;
  out << hex(h.winBefore) << ' ' << hex(h.winAfter) << '\n';
  if (h.hasDiscard) {
    const review::DiscardReview& d = h.discard;
    out << "discard " << d.chosen << ' ' << hex(d.givenUp) << ' ' << hex(d.pointsGivenUp) << '\n';
    for (const review::DiscardOption& o : d.options)
      out << o.rank << ' ' << o.chosen << ' ' << hex(o.hand) << ' ' << hex(o.crib) << ' '
          << hex(o.play) << ' ' << hex(o.total) << ' ' << hex(o.win) << '\n';
  }
  for (const review::PlayDecision& p : h.plays) {
    out << "play " << p.cardNumber << ' ' << p.chosen << ' ' << hex(p.givenUp) << '\n';
    for (const review::PlayOption& o : p.options)
      out << static_cast<int>(o.card.rank) << static_cast<int>(o.card.suit) << ' ' << hex(o.value)
          << '\n';
  }
  return out.str();
}

struct FixedGame {
  const char* name;
  bool classicSitsAsYou;  // else the expert sits in the player's seat
  uint64_t index;         // the game of the seed 2026
  bool youDealFirst;
  review::Side reviewed;
};

// The classic computer reviewed against the expert (the bench's games), the
// expert reviewed as the player and as the computer; each reaches the end
// of the game, where the figures are chances to win.
const FixedGame kGames[] = {
    {"classic-you-0", true, 0, true, review::Side::You},
    {"classic-you-1", true, 1, false, review::Side::You},
    {"expert-you-2", false, 2, true, review::Side::You},
    {"expert-computer-3", true, 3, false, review::Side::Computer},
};

// "NAME hand N DIGEST" and "NAME json DIGEST" for each game, the searches
// on the review's own threads unless told which.
std::map<std::string, std::string> figuresOf(const FixedGame& g, bool ownThreads = true,
                                             scoring::SideBySide* threads = nullptr) {
  scoring::ClassicStrategy classic;
  scoring::ExpertStrategy expert;
  scoring::Strategy& you = g.classicSitsAsYou ? static_cast<scoring::Strategy&>(classic) : expert;
  scoring::Strategy& computer =
      g.classicSitsAsYou ? static_cast<scoring::Strategy&>(expert) : classic;
  const review::GameInput input =
      review::playRecordedGame(you, computer, scoring::gameSeed(2026, g.index), g.youDealFirst);
  const review::GameReview r = ownThreads ? review::reviewGame(input, g.reviewed)
                                          : review::reviewGame(input, g.reviewed, threads);
  std::map<std::string, std::string> out;
  char buf[40];
  for (const review::HandReview& h : r.hands) {
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(digest(handFigures(h))));
    out[std::string(g.name) + " hand " + std::to_string(h.number)] = buf;
  }
  std::snprintf(buf, sizeof buf, "%016llx",
                static_cast<unsigned long long>(digest(review::jsonReport(r))));
  out[std::string(g.name) + " json"] = buf;
  return out;
}

TEST(ReviewFiguresStored, EveryFigureOfFixedGamesIsAsStored) {
  std::map<std::string, std::string> found;
  for (const FixedGame& g : kGames) found.merge(figuresOf(g));

  if (const char* update = std::getenv("CRIB_UPDATE_GOLDEN");
      update && std::string(update) == "1") {
    const std::string temporary = std::string(kExpected) + ".new";
    {
      std::ofstream out(temporary);
      out << "# The review's figures of fixed games (tests/review/figures_test.cpp).\n";
      for (const auto& [what, value] : found) out << what << ' ' << value << '\n';
      ASSERT_TRUE(out.flush()) << temporary;
    }
    ASSERT_EQ(std::rename(temporary.c_str(), kExpected), 0) << kExpected;
    GTEST_SKIP() << "wrote " << kExpected;
  }

  std::map<std::string, std::string> expected;
  std::ifstream in(kExpected);
  ASSERT_TRUE(in) << kExpected;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.rfind(' ');
    expected[line.substr(0, space)] = line.substr(space + 1);
  }
  ASSERT_FALSE(expected.empty());
  for (const auto& [what, value] : expected) {
    const auto it = found.find(what);
    if (it == found.end())
      ADD_FAILURE() << what << ": not reviewed any more";
    else
      EXPECT_EQ(it->second, value)
          << what << ": the figures differ (CRIB_UPDATE_GOLDEN=1 to accept)";
  }
  for (const auto& [what, value] : found)
    EXPECT_TRUE(expected.count(what)) << what << ": reviewed, but no figures stored";
}

// The holdings of a decision searched on any number of threads give the
// figures of one thread to the last bit: each thread searches with tables
// of its own, and the values are added up in the order of the holdings.
TEST(ReviewFiguresStored, TheSameOnAnyNumberOfThreads) {
  const int counts[] = {2, 3, 8};
  for (const FixedGame& g : kGames) {
    const std::map<std::string, std::string> alone = figuresOf(g, false, nullptr);
    for (int n : counts) {
      review::SearchThreads threads(n);
      EXPECT_EQ(figuresOf(g, false, &threads), alone) << g.name << " on " << n << " threads";
    }
  }
}

}  // namespace
