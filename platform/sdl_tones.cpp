#include "platform/sdl_tones.h"

#include <cmath>

namespace platform {

ToneQueue::ToneQueue(int sampleRate, int16_t amplitude)
    : rate_(sampleRate > 0 ? sampleRate : 1), amplitude_(amplitude) {}

void ToneQueue::push(int hz, double ticks) {
  if (!(ticks > 0.0)) return;  // nothing to sound; also refuses NaN
  // The longest tone the PC timer could time is 65535 ticks, an hour.
  if (ticks > 65535.0) ticks = 65535.0;
  double wanted = carry_ + ticks * rate_ / kTicksPerSecond;
  // The tiny allowance keeps sums like ten times 0.4 samples from falling
  // just short of 4 through rounding.
  auto count = static_cast<long long>(std::floor(wanted + 1e-9));
  carry_ = wanted - static_cast<double>(count);
  if (count == 0) return;
  const bool audible = hz > 0 && 2LL * hz <= rate_;
  tones_.push_back({audible ? hz : 0, count});
}

void ToneQueue::fill(int16_t* out, size_t count) {
  size_t i = 0;
  while (i < count && !tones_.empty()) {
    const Tone& t = tones_.front();
    for (; i < count && done_ < t.samples; ++i, ++done_) {
      if (t.hz == 0) {
        out[i] = 0;
      } else {
        // Half periods counted in whole samples: 2 * hz of them a second.
        long long half = (done_ * 2LL * t.hz) / rate_;
        out[i] = half % 2 == 0 ? amplitude_ : static_cast<int16_t>(-amplitude_);
      }
    }
    if (done_ >= t.samples) {
      tones_.pop_front();
      done_ = 0;
    }
  }
  for (; i < count; ++i) out[i] = 0;
}

}  // namespace platform
