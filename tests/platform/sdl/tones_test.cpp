// Square waves in the order asked for, each for its length in 1/18.2 s ticks.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl_tones.h"

namespace {

constexpr int kRate = 18200;  // 1000 samples a tick
constexpr int16_t kHigh = 100;

std::vector<int16_t> drain(platform::ToneQueue& q, size_t count) {
  std::vector<int16_t> out(count, 12345);
  q.fill(out.data(), out.size());
  return out;
}

// Lengths of the runs of equal samples, with the run's sample value.
std::vector<std::pair<int16_t, int>> runs(const std::vector<int16_t>& s) {
  std::vector<std::pair<int16_t, int>> r;
  for (int16_t v : s) {
    if (r.empty() || r.back().first != v) r.push_back({v, 0});
    ++r.back().second;
  }
  return r;
}

TEST(ToneQueue, SquareWaveOfTheFrequencyAskedFor) {
  platform::ToneQueue q(kRate, kHigh);
  q.push(910, 0.1);  // 910 Hz: 20 samples a period, 100 samples long
  auto s = drain(q, 100);
  auto r = runs(s);
  ASSERT_EQ(r.size(), 10u);
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].first, i % 2 == 0 ? kHigh : -kHigh) << i;
    EXPECT_EQ(r[i].second, 10) << i;
  }
  EXPECT_TRUE(q.empty());
}

TEST(ToneQueue, TonesFollowEachOtherThenSilence) {
  platform::ToneQueue q(kRate, kHigh);
  q.push(9100, 0.01);   // 10 samples, 2 a period
  q.push(0, 0.005);     // a rest of 5
  q.push(4550, 0.008);  // 8 samples, 4 a period
  auto s = drain(q, 30);
  std::vector<int16_t> expected = {kHigh, -kHigh, kHigh,  -kHigh, kHigh, -kHigh, kHigh,  -kHigh,
                                   kHigh, -kHigh,                                                 //
                                   0,     0,      0,      0,      0,                              //
                                   kHigh, kHigh,  -kHigh, -kHigh, kHigh, kHigh,  -kHigh, -kHigh,  //
                                   0,     0,      0,      0,      0,     0,      0};
  EXPECT_EQ(s, expected);
}

TEST(ToneQueue, LengthsKeepTimeAcrossFractionsAndCalls) {
  struct Case {
    int rate;
    double ticks;
    int tones;
    long long samples;  // all the tones together
  } cases[] = {
      {kRate, 1.0, 1, 1000},
      {kRate, 0.0004, 10, 4},     // each far below one sample, yet they add up
      {44100, 1.0, 182, 441000},  // 182 ticks are ten seconds
      {44100, 0.25, 4, 2423},     // a quarter tick four times is one tick
      {kRate, 0.0, 5, 0},
      {kRate, -3.0, 1, 0},
  };
  for (const Case& c : cases) {
    platform::ToneQueue q(c.rate, kHigh);
    for (int i = 0; i < c.tones; ++i) q.push(1000, c.ticks);
    // A 1000 Hz wave is never 0, so the tones end at the last non-zero sample.
    auto s = drain(q, static_cast<size_t>(c.samples) + 4096);
    long long sounded = 0;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != 0) sounded = static_cast<long long>(i) + 1;
    EXPECT_EQ(sounded, c.samples) << c.rate << " Hz rate, " << c.tones << " x " << c.ticks;
    EXPECT_TRUE(q.empty());
  }
}

TEST(ToneQueue, FrequenciesTheDeviceCannotSoundAreSilent) {
  platform::ToneQueue q(44100, kHigh);
  q.push(32767, 1.0);  // above half the sample rate
  q.push(37, 1.0);     // the low click is heard
  std::vector<int16_t> s(2 * 2423 + 10);
  q.fill(s.data(), s.size());
  for (size_t i = 0; i < 2423; ++i) ASSERT_EQ(s[i], 0) << i;
  EXPECT_EQ(s[2423], kHigh);  // the second tone starts on time, high
  EXPECT_EQ(s[2423 + 595], kHigh);
  EXPECT_EQ(s[2423 + 596], -kHigh);  // 37 Hz: half a period is 596 samples
}

}  // namespace
