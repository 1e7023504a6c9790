/*
 * Keeps the pointer to the backend in use, which setHost stores without owning and host
 * dereferences, so setHost must come first. It also turns the system clock into a local time of
 * day.
 */
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace platform {

namespace {
Backend* current = nullptr;
}

Backend& host() { return *current; }

long wallClockHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  long millis = static_cast<long>(sinceEpoch.count() % 1000);
  // The remainder is negative before 1970: -250 becomes 750.
  if (millis < 0) millis += 1000;
  const long hundredths =
      ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L + millis / 10;
  return std::min(hundredths, 8639999L);  // a leap second stays within the day
}
void setHost(Backend* backend) { current = backend; }

}  // namespace platform
