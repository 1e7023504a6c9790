// cribbage-census: counts every four-card hand with every starter from the
// rest of the pack, once by the rules of a hand and once by those of the
// crib, with the game's own show count. Prints how many score each total
// from 0 to 29, the mean scores and the seconds the counting took.
//
//   cribbage-census [--enumerate]
//
// The count goes by rank classes (scoring/census.h); --enumerate counts
// every case card by card instead, to the same figures.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "scoring/census.h"

int main(int argc, char** argv) {
  bool enumerate = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--enumerate") == 0) {
      enumerate = true;
    } else {
      std::fprintf(stderr, "usage: cribbage-census [--enumerate]\n");
      return 2;
    }
  }
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const scoring::Census census =
      enumerate ? scoring::censusByEnumeration() : scoring::censusByRankClasses();
  const double seconds = std::chrono::duration<double>(clock::now() - start).count();

  for (int score = 0; score <= scoring::kCensusMaxScore; ++score)
    std::printf("hand %d %llu\n", score, static_cast<unsigned long long>(census.hand[score]));
  for (int score = 0; score <= scoring::kCensusMaxScore; ++score)
    std::printf("crib %d %llu\n", score, static_cast<unsigned long long>(census.crib[score]));
  const double counted = static_cast<double>(census.counted);
  std::printf("mean hand %.6f\n",
              census.counted ? static_cast<double>(census.handSum) / counted : 0.0);
  std::printf("mean crib %.6f\n",
              census.counted ? static_cast<double>(census.cribSum) / counted : 0.0);
  std::printf("seconds %.3f\n", seconds);
  if (census.outside) {
    std::fprintf(stderr, "%llu counts fell outside 0 to %d\n",
                 static_cast<unsigned long long>(census.outside), scoring::kCensusMaxScore);
    return 1;
  }
  return 0;
}
