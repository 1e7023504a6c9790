// The tone generator of the windowed backend: a queue of tones sounded one
// after another as square waves, rendered on demand into 16-bit mono
// samples by the audio device's callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

constexpr double kTicksPerSecond = 18.2;

class ToneQueue {
 public:
  explicit ToneQueue(int sampleRate, int16_t amplitude = 6000);

  // Queues a tone of hz for ticks (1/18.2 s, fractions allowed) after the
  // ones already queued. Frequency 0, and a frequency above half the sample
  // rate that the device cannot sound, give silence of the same length.
  // The fraction of a sample left over is carried into the next tone, so a
  // run of short tones keeps time.
  void push(int hz, double ticks);

  // The next count samples: the queued tones, each starting high at the
  // beginning of a period, then silence once the queue is used up.
  void fill(int16_t* out, size_t count);

  bool empty() const { return tones_.empty(); }
  int sampleRate() const { return rate_; }

 private:
  struct Tone {
    int hz;
    long long samples;
  };
  int rate_;
  int16_t amplitude_;
  std::deque<Tone> tones_;
  long long done_ = 0;  // samples of the first tone already sounded
  double carry_ = 0.0;  // fraction of a sample owed by the tones queued
};

}  // namespace platform
