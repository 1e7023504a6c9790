// Time per call of the computer's choices and of the show count.
#include <benchmark/benchmark.h>

#include <array>

#include "game/choices.h"
#include "scoring/score_core.h"
#include "state/game_state.h"

namespace {

// A few dealt hands: the computer's six at 1 to 6, sorted by rank as dealt.
constexpr std::array<std::array<int, 6>, 4> deals = {{
    {1, 15, 30, 44, 5, 22},  // A, 2, 4, 5, 5, 9 of mixed suits
    {3, 17, 31, 45, 11, 25},
    {6, 19, 33, 47, 12, 26},
    {2, 16, 29, 42, 8, 13},
}};

game::GameState dealt(int which) {
  game::GameState gs;
  for (int i = 0; i < 6; ++i) game::decodeCard(gs, i + 1, deals[which][i]);
  game::sortHandByRank(gs, 1, 6, 6);
  gs.computerCrib = static_cast<game::i16>(which % 2);
  return gs;
}

void BM_EvaluateDiscards(benchmark::State& state) {
  std::array<game::GameState, 4> hands = {dealt(0), dealt(1), dealt(2), dealt(3)};
  int k = 0;
  for (auto _ : state) {
    game::GameState& gs = hands[k++ & 3];
    game::evaluateDiscards(gs);
    benchmark::DoNotOptimize(gs.cribCards);
  }
}
BENCHMARK(BM_EvaluateDiscards);

// The computer to play into a meld of three cards with four candidates.
void BM_ChooseComputerPlay(benchmark::State& state) {
  game::GameState gs;
  const int computer[4] = {2, 16, 33, 47};  // 2, 3, 7, 8
  const int player[4] = {4, 18, 32, 11};    // 4, 5, 6, jack
  for (int i = 0; i < 4; ++i) {
    game::decodeCard(gs, 1 + i, computer[i]);
    game::decodeCard(gs, 5 + i, player[i]);
  }
  gs.meldStart = 1;
  for (int p : {5, 6, 7}) {  // 4, 5, 6 laid: count 15
    gs.playedCards[++gs.playedCount] = static_cast<game::i16>(p);
    gs.meldCount = static_cast<game::i16>(gs.meldCount + gs.cardValue[p]);
  }
  gs.legalPlays = {0, 1, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(game::chooseComputerPlay(gs));
  }
}
BENCHMARK(BM_ChooseComputerPlay);

scoring::FiveCards five(const std::array<int, 5>& numbers) {
  scoring::FiveCards c{};
  for (int i = 0; i < 5; ++i) {
    const int suit = (numbers[i] - 1) / 13 + 1;
    c.rank[i] = numbers[i] - 13 * (suit - 1);
    c.suit[i] = suit;
    c.value[i] = c.rank[i] < 10 ? c.rank[i] : 10;
  }
  return c;
}

const std::array<scoring::FiveCards, 4> shows = {
    five({5, 18, 31, 50, 44}),  // 5 5 5 J and the 5 of spades: 29
    five({3, 17, 30, 44, 5}),   // 3 4 4 5 5
    five({2, 4, 6, 8, 12}),     // a five-card flush
    five({2, 17, 32, 47, 12}),  // nothing much
};

void BM_CountShow(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    scoring::Announcements list;
    scoring::countShow(shows[k++ & 3], false, list);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(BM_CountShow);

void BM_ShowTotal(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    const bool crib = (k & 4) != 0;
    benchmark::DoNotOptimize(scoring::showTotal(shows[k++ & 3], crib));
  }
}
BENCHMARK(BM_ShowTotal);

}  // namespace

BENCHMARK_MAIN();
