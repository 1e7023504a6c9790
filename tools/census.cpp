// cribbage-census: counts every four-card hand with every starter from the
// rest of the pack, once by the rules of a hand and once by those of the
// crib, with the game's own show count. Prints how many score each total
// from 0 to 29, the mean scores and the seconds the counting took.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "scoring/score_core.h"

int main() {
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();

  int rank[53], suit[53], value[53];
  for (int n = 1; n <= 52; ++n) {
    suit[n] = (n - 1) / 13 + 1;
    rank[n] = n - 13 * (suit[n] - 1);
    value[n] = rank[n] < 10 ? rank[n] : 10;
  }

  constexpr int maxScore = 29;
  uint64_t hand[maxScore + 1] = {}, crib[maxScore + 1] = {};
  uint64_t handSum = 0, cribSum = 0, counted = 0;
  int out = 0;  // a total outside 0 to 29 would be a fault of the count

  scoring::FiveCards cards;
  for (int a = 1; a <= 49; ++a)
    for (int b = a + 1; b <= 50; ++b)
      for (int c = b + 1; c <= 51; ++c)
        for (int d = c + 1; d <= 52; ++d) {
          const int four[4] = {a, b, c, d};
          for (int i = 0; i < 4; ++i) {
            cards.rank[i] = rank[four[i]];
            cards.suit[i] = suit[four[i]];
            cards.value[i] = value[four[i]];
          }
          for (int s = 1; s <= 52; ++s) {
            if (s == a || s == b || s == c || s == d) continue;
            cards.rank[4] = rank[s];
            cards.suit[4] = suit[s];
            cards.value[4] = value[s];
            const int h = scoring::showTotal(cards, false);
            const int k = scoring::showTotal(cards, true);
            if (h < 0 || h > maxScore || k < 0 || k > maxScore) {
              ++out;
              continue;
            }
            ++hand[h];
            ++crib[k];
            handSum += static_cast<uint64_t>(h);
            cribSum += static_cast<uint64_t>(k);
            ++counted;
          }
        }

  const double seconds = std::chrono::duration<double>(clock::now() - start).count();
  for (int score = 0; score <= maxScore; ++score)
    std::printf("hand %d %llu\n", score, static_cast<unsigned long long>(hand[score]));
  for (int score = 0; score <= maxScore; ++score)
    std::printf("crib %d %llu\n", score, static_cast<unsigned long long>(crib[score]));
  std::printf("mean hand %.6f\n", counted ? static_cast<double>(handSum) / counted : 0.0);
  std::printf("mean crib %.6f\n", counted ? static_cast<double>(cribSum) / counted : 0.0);
  std::printf("seconds %.3f\n", seconds);
  if (out) {
    std::fprintf(stderr, "%d counts fell outside 0 to %d\n", out, maxScore);
    return 1;
  }
  return 0;
}
