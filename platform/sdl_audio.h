// The sound device of the windowed backend, kept off the main thread.
//
// Opening SDL's audio takes a few milliseconds; closing a device and
// quitting the audio subsystem wait for SDL's own threads (the device
// thread, ALSA's hot-plug thread) for up to a tenth of a second. All of it
// happens on a thread of its own: the game only hands tones over and never
// waits for the device.
//
// The device is opened at start-up, to know whether there is one, and
// closed with the audio subsystem once the tones have been quiet a while:
// in SDL 2 an open device keeps its thread running even when paused, and
// the subsystem its hot-plug thread, so at rest nothing of the sound stays
// awake. The next tone opens them again, on the audio thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sdl_tones.h"

namespace platform {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { stop(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts opening the device on the audio thread (once; later calls do
  // nothing). verbose: say on stderr when there is no sound.
  void start(bool verbose);
  // Stops the thread. A device still open is closed, with the audio
  // subsystem, unless the process is ending (exit() has begun): then it is
  // paused and left to the end of the process, as closing would keep the
  // game from ending at once; true in that case.
  bool stop();
  // Queues a tone (platform::ToneQueue::push). Never waits for the device:
  // tones given before the device is open are sounded once it is.
  void tone(int hz, double ticks);

  // For tests and tools. settled() waits until the first opening has been
  // tried; opened() says whether it found a device; playing() whether a
  // device is open now (false at rest).
  void settled();
  bool opened();
  bool playing();

 private:
  void run(bool verbose);
  bool openDevice();
  void closeDevice();
  static void callback(void* user, unsigned char* stream, int length);

  std::mutex mutex_;  // everything below but tones_
  std::condition_variable wake_;
  std::thread thread_;
  bool started_ = false;
  bool stop_ = false;
  bool settled_ = false;
  bool opened_ = false;
  bool playing_ = false;
  std::vector<std::pair<int, double>> given_;  // tones not yet queued for the device
  unsigned device_ = 0;

  std::mutex toneMutex_;  // the queue, shared with SDL's device thread
  ToneQueue tones_{44100};
};

}  // namespace platform
