// The headless clock ends each delay where the game's waiting rule ends it:
// end = time of day + seconds in single precision, and the wait lasts until
// a reading of the clock, in hundredths, is at least end.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

constexpr long kDay = 8640000;

long hms(int h, int m, int s, int f) { return ((h * 60L + m) * 60 + s) * 100 + f; }

long delayFrom(tools::HeadlessSession& s, long start, float seconds) {
  s.backend.setTime(start);
  ui::delaySeconds(seconds);
  return s.backend.timeOfDayHundredths();
}

TEST(HeadlessClock, EachDelayEndsAtTheFirstHundredthTheRuleAccepts) {
  struct Case {
    long start;
    float seconds;
    long end;
  };
  const Case cases[] = {
      {hms(1, 0, 0, 0), 0.07f, hms(1, 0, 0, 7)},
      // The single-precision sum lies just above the reading of .24: one
      // hundredth more than the nominal length.
      {hms(13, 36, 20, 17), 0.07f, hms(13, 36, 20, 25)},
      {hms(13, 36, 20, 17), 1, hms(13, 36, 21, 17)},
      {hms(13, 36, 20, 17), 0.25f, hms(13, 36, 20, 42)},
      // Too short to change the sum: the first reading already ends it.
      {hms(13, 36, 20, 17), 0.001f, hms(13, 36, 20, 17)},
      {hms(10, 0, 0, 0), 0, hms(10, 0, 0, 0)},
      {hms(10, 0, 0, 0), -1, hms(10, 0, 0, 0)},
      // Over midnight the wait lasts as long as if the day went on.
      {hms(23, 59, 59, 90), 0.5f, hms(0, 0, 0, 40)},
      {hms(23, 59, 59, 99), 0.01f, 0},
      {hms(23, 59, 59, 50), 2.5f, hms(0, 0, 2, 0)},
  };
  tools::HeadlessSession s;
  for (const Case& c : cases)
    EXPECT_EQ(delayFrom(s, c.start, c.seconds), c.end) << c.start << " + " << c.seconds;
}

// The rule read literally, one hundredth at a time, with the hundredths
// counted on past midnight.
long byTheRule(long start, float seconds) {
  auto reading = [](long h) { return static_cast<float>(static_cast<double>(h) / 100.0); };
  const float end = reading(start) + seconds;
  long h = start;
  while (reading(h) < end) ++h;
  return h % kDay;
}

TEST(HeadlessClock, AgreesWithTheRuleAcrossTheDay) {
  tools::HeadlessSession s;
  const float lengths[] = {0.05f, 0.07f, 0.25f, 1, 1.5f, 2, 2.5f, 3};
  auto check = [&](long start) {
    for (float seconds : lengths)
      ASSERT_EQ(delayFrom(s, start, seconds), byTheRule(start, seconds))
          << start << " + " << seconds;
  };
  for (long start = 0; start < kDay; start += 4999) check(start);
  for (long start = kDay - 400; start < kDay; ++start) check(start);
}

TEST(HeadlessClock, TheTranscriptShowsTheNominalLength) {
  tools::HeadlessSession s;
  delayFrom(s, hms(13, 36, 20, 17), 0.07f);
  EXPECT_EQ(s.backend.lines().back(), "delay 0.07");
}

}  // namespace
