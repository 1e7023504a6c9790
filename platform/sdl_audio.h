// The sound device of the windowed backend, kept off the main thread.
//
// Opening SDL's audio, closing a device and quitting the audio subsystem
// each wait for SDL's own threads (the device thread, the hot-plug thread),
// for up to a tenth of a second. All of it happens on a thread of its own:
// the game only hands tones over and never waits for the device.
//
// The device is opened once, at start-up, and never closed while the game
// runs: once the tones have been quiet a while it is paused, and the next
// tone resumes it. Without a sound device the audio subsystem is shut down
// again (on the same thread), so that nothing of it stays awake.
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
  // Stops the thread; true when a device was opened. That device is paused
  // and left to the end of the process, with the audio subsystem: closing
  // them would keep the game from ending at once.
  bool stop();
  // Queues a tone (platform::ToneQueue::push). Never waits for the device:
  // tones given before the device is open are sounded once it is.
  void tone(int hz, double ticks);

  // For tests and tools. settled() waits until the first opening has been
  // tried; opened() says whether it found a device; playing() whether the
  // device is running now (false while paused).
  void settled();
  bool opened();
  bool playing();

 private:
  void run(bool verbose);
  bool openDevice();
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
