/* census-reference: the census of cribbage-census written the plain way, in
 * C and built with -O2, as the yardstick for its time. Every four of the 52
 * cards with every starter left, each scored twice (as a hand and as a
 * crib) from scratch: fifteens over the 31 subsets, pairs over the 10 pairs,
 * runs from the count of each rank (length times the ways), the flush,
 * his nobs. Prints what cribbage-census prints. */
#define _POSIX_C_SOURCE 199309L
#include <stdint.h>
#include <stdio.h>
#include <time.h>

static int score(const int *rank, const int *suit, int crib) {
  int points = 0;
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0;
    for (int i = 0; i < 5; ++i)
      if (mask & (1 << i)) sum += rank[i] < 10 ? rank[i] : 10;
    if (sum == 15) points += 2;
  }
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (rank[i] == rank[j]) points += 2;
  int count[15] = {0};
  for (int i = 0; i < 5; ++i) ++count[rank[i]];
  for (int start = 1; start <= 11; ++start) {
    if (!count[start] || count[start - 1]) continue;
    int length = 0, ways = 1;
    for (int r = start; r <= 13 && count[r]; ++r) ++length, ways *= count[r];
    if (length >= 3) points += length * ways;
  }
  if (suit[0] == suit[1] && suit[1] == suit[2] && suit[2] == suit[3]) {
    if (suit[4] == suit[0]) points += 5;
    else if (!crib) points += 4;
  }
  for (int i = 0; i < 4; ++i)
    if (rank[i] == 11 && suit[i] == suit[4]) points += 1;
  return points;
}

int main(void) {
  struct timespec t0, t1;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  uint64_t hand[30] = {0}, crib[30] = {0}, handSum = 0, cribSum = 0, counted = 0;
  int rank[5], suit[5];
  for (int a = 0; a < 49; ++a)
    for (int b = a + 1; b < 50; ++b)
      for (int c = b + 1; c < 51; ++c)
        for (int d = c + 1; d < 52; ++d) {
          const int four[4] = {a, b, c, d};
          for (int i = 0; i < 4; ++i) {
            rank[i] = four[i] % 13 + 1;
            suit[i] = four[i] / 13;
          }
          for (int s = 0; s < 52; ++s) {
            if (s == a || s == b || s == c || s == d) continue;
            rank[4] = s % 13 + 1;
            suit[4] = s / 13;
            const int h = score(rank, suit, 0), k = score(rank, suit, 1);
            ++hand[h];
            ++crib[k];
            handSum += (uint64_t)h;
            cribSum += (uint64_t)k;
            ++counted;
          }
        }
  clock_gettime(CLOCK_MONOTONIC, &t1);
  for (int i = 0; i < 30; ++i) printf("hand %d %llu\n", i, (unsigned long long)hand[i]);
  for (int i = 0; i < 30; ++i) printf("crib %d %llu\n", i, (unsigned long long)crib[i]);
  printf("mean hand %.6f\n", (double)handSum / (double)counted);
  printf("mean crib %.6f\n", (double)cribSum / (double)counted);
  printf("seconds %.3f\n", (double)(t1.tv_sec - t0.tv_sec) + (double)(t1.tv_nsec - t0.tv_nsec) / 1e9);
  return 0;
}
