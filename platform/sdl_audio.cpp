#include "platform/sdl_audio.h"

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

namespace platform {

namespace {

// Tones quiet this long let the device be closed.
constexpr auto kAudioRest = std::chrono::milliseconds(500);
// While the device plays, the audio thread looks this often whether the
// tones have ended.
constexpr auto kPlayingLook = std::chrono::milliseconds(100);

extern "C" void quietAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                               int /*err*/, const char* /*fmt*/, ...) {}

// ALSA reports a missing sound card on stderr ("cannot find card '0'").
// SDL loads the library when audio starts; loaded here first, the same
// library keeps a handler that says nothing. The library stays loaded.
void quietAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&quietAlsaError);
    return true;
  }();
  (void)done;
}

// Set by exit(), before the destructors of the objects that started sound.
std::atomic<bool> processEnding{false};
void noteProcessEnding() { processEnding = true; }

}  // namespace

bool SdlAudio::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  playing_ = false;
  if (device_ == 0) return false;
  if (!processEnding) {
    // Another window may want the device later in this process.
    closeDevice();
    return false;
  }
  SDL_PauseAudioDevice(device_, 1);
  return true;
}

void SdlAudio::start(bool verbose) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (started_) return;
  started_ = true;
  // Registered after the constructor of an object that lives to the end (a
  // static backend) has run, so it runs before that object's destructor.
  static const bool noted = std::atexit(&noteProcessEnding) == 0;
  (void)noted;
  thread_ = std::thread(&SdlAudio::run, this, verbose);
}

void SdlAudio::tone(int hz, double ticks) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stop_ || (settled_ && !opened_)) return;  // no device: the game plays silently
    given_.emplace_back(hz, ticks);
  }
  wake_.notify_one();
}

void SdlAudio::settled() {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return settled_ || !started_; });
}

bool SdlAudio::opened() {
  settled();
  std::lock_guard<std::mutex> lock(mutex_);
  return opened_;
}

bool SdlAudio::playing() {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

bool SdlAudio::openDevice() {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // A device opens paused; the first tone starts it.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    // Nothing of the audio subsystem may stay awake for nothing.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetError("%s", why.c_str());
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(toneMutex_);
    tones_ = ToneQueue(have.freq);
  }
  device_ = device;
  return true;
}

void SdlAudio::closeDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

void SdlAudio::run(bool verbose) {
  const bool opened = openDevice();
  if (!opened && verbose) {
    std::fprintf(stderr, "cribbage: no sound (%s); the game plays silently\n", SDL_GetError());
  }
  std::unique_lock<std::mutex> lock(mutex_);
  settled_ = true;
  opened_ = opened;
  if (!opened) given_.clear();
  wake_.notify_all();
  if (!opened) return;

  using Clock = std::chrono::steady_clock;
  auto quietSince = Clock::now();
  bool quiet = true;
  while (!stop_) {
    if (!given_.empty()) {
      std::vector<std::pair<int, double>> taken;
      taken.swap(given_);
      lock.unlock();
      if (device_ == 0) openDevice();  // a few milliseconds: the tones start that much later
      if (device_ != 0) {
        {
          std::lock_guard<std::mutex> tones(toneMutex_);
          for (const auto& [hz, ticks] : taken) tones_.push(hz, ticks);
        }
        SDL_PauseAudioDevice(device_, 0);
      }
      lock.lock();
      playing_ = device_ != 0;
      quiet = false;
      continue;
    }
    if (device_ == 0) {
      // At rest: asleep until a tone or the end.
      wake_.wait(lock, [this] { return stop_ || !given_.empty(); });
      continue;
    }
    bool empty = false;
    {
      std::lock_guard<std::mutex> tones(toneMutex_);
      empty = tones_.empty();
    }
    const auto now = Clock::now();
    if (!empty) {
      quiet = false;
    } else if (!quiet) {
      quiet = true;
      quietSince = now;
    } else if (now - quietSince >= kAudioRest) {
      // An open device keeps SDL's device thread running, paused or not,
      // and the audio subsystem its hot-plug thread: both go until the
      // next tone. Closing them waits for those threads, here only.
      playing_ = false;
      lock.unlock();
      closeDevice();
      lock.lock();
      continue;
    }
    wake_.wait_for(lock, kPlayingLook, [this] { return stop_ || !given_.empty(); });
  }
}

void SdlAudio::callback(void* user, unsigned char* stream, int length) {
  auto* self = static_cast<SdlAudio*>(user);
  std::lock_guard<std::mutex> lock(self->toneMutex_);
  self->tones_.fill(reinterpret_cast<int16_t*>(stream),
                    static_cast<size_t>(length) / sizeof(int16_t));
}

}  // namespace platform
