#include "platform/sdl_backend.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/sdl_keys.h"

namespace platform {

namespace {

// The default palette of the 16-colour graphics mode, levels 0 to 63.
constexpr Rgb kDefaultPalette[16] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

// The monotonic clock in milliseconds, as the pointer state keeps time.
double nowMilliseconds() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Presents at most this often while the game draws without waiting.
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// How long idle() sleeps when nothing happens: a key or click is noticed
// within a frame, and an idle game hardly uses the processor.
constexpr int kIdleMilliseconds = 10;
// The pause of one animation step.
constexpr auto kAnimationStep = std::chrono::milliseconds(4);
// The keyboard buffer holds this many keys; further keys are dropped until
// the game reads some, as with the PC's keyboard buffer.
constexpr size_t kKeyBuffer = 15;
// The window system is asked for new events at most this often.
constexpr auto kPumpInterval = std::chrono::milliseconds(1);
// A delay longer than this is taken as this long.
constexpr double kLongestDelay = 86400.0;

// Without a display SDL falls back on drivers that draw nowhere. They are
// used only when asked for by name (tests run on "dummy").
bool showsPictures(const char* driver) {
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

}  // namespace

uint8_t dacToByte(uint8_t level) { return static_cast<uint8_t>((level & 63) * 255 / 63); }

void frameToRgb888(const Frame& frame, uint32_t* out) {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = frame.palette[static_cast<size_t>(i)];
    colours[i] = (uint32_t{dacToByte(c.r)} << 16) | (uint32_t{dacToByte(c.g)} << 8) |
                 uint32_t{dacToByte(c.b)};
  }
  for (size_t i = 0; i < frame.pixels.size(); ++i) out[i] = colours[frame.pixels[i] & 15];
}

SdlBackend::SdlBackend() : started_(Clock::now()) {
  const char* report = std::getenv("CRIB_REPORT_FIRST_FRAME");
  reportFrames_ = report != nullptr && *report != '\0' && std::string(report) != "0";
}

SdlBackend::~SdlBackend() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  closeWindow();
  if (sdlStarted_) SDL_Quit();
}

// ---- screen -----------------------------------------------------------------

bool SdlBackend::openScreen() {
  if (window_ == nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
    if (!sdlStarted_) {
      if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
      sdlStarted_ = true;
    }
    if (!showsPictures(SDL_GetCurrentVideoDriver())) return false;
    // The largest whole multiple of 640x480 that fits the desktop, leaving
    // room for the window's frame.
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = std::max(1, std::min(usable.w / kWidth, (usable.h - 64) / kHeight));
    }
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ != nullptr) {
      SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
      SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   kWidth, kHeight);
    }
    if (texture_ == nullptr) {
      closeWindow();
      return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    rgb_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
  }
  frame.pixels.fill(0);
  std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), frame.palette.begin());
  frameDirty_ = true;
  present();
  if (audio_ == 0) openAudio();
  return true;
}

void SdlBackend::closeWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlBackend::textMessage(const std::string& message) {
  closeWindow();
  std::string line = message + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
  // Someone who redirected the output still reads the message on the terminal.
  if (!isatty(STDOUT_FILENO) && isatty(STDERR_FILENO)) {
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
  }
}

void SdlBackend::frameChanged() {
  frameDirty_ = true;
  if (renderer_ != nullptr && Clock::now() - lastPresent_ >= kFrameInterval) present();
}

void SdlBackend::presentIfDue(bool force) {
  if (renderer_ == nullptr || (!frameDirty_ && !windowDirty_)) return;
  if (!force && Clock::now() - lastPresent_ < kFrameInterval) return;
  present();
}

void SdlBackend::present() {
  if (renderer_ == nullptr) return;
  if (frameDirty_) {
    frameToRgb888(frame, rgb_.data());
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kWidth * static_cast<int>(sizeof(uint32_t)));
    frameDirty_ = false;
  }
  render();
  SDL_RenderPresent(renderer_);
  windowDirty_ = false;
  lastPresent_ = Clock::now();
  reportOnce(reportedFrame_, "first-frame");
}

void SdlBackend::render() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

bool SdlBackend::renderedPixels(std::vector<uint32_t>& out) {
  if (renderer_ == nullptr) return false;
  if (frameDirty_) {
    frameToRgb888(frame, rgb_.data());
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(), kWidth * static_cast<int>(sizeof(uint32_t)));
    frameDirty_ = false;
    windowDirty_ = true;  // uploaded but not yet shown
  }
  render();
  out.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  SDL_Rect area{0, 0, kWidth, kHeight};
  return SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB888, out.data(),
                              kWidth * static_cast<int>(sizeof(uint32_t))) == 0;
}

bool SdlBackend::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullscreen() {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  windowDirty_ = true;
}

void SdlBackend::setTitle(const std::string& title) {
  title_ = title;
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::reportOnce(bool& done, const char* label) {
  if (!reportFrames_ || done) return;
  done = true;
  double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  std::fprintf(stderr, "%s %.3f\n", label, seconds);
  std::fflush(stderr);
}

// ---- events ------------------------------------------------------------------

void SdlBackend::pumpEvents() {
  if (!sdlStarted_) return;
  // The game reads the mouse and the keyboard several times a pass; asking
  // the window system once a millisecond is as good and costs far less.
  const auto now = Clock::now();
  if (now - lastPump_ >= kPumpInterval) {
    SDL_PumpEvents();
    lastPump_ = now;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handleEvent(event);
  }
}

void SdlBackend::pushKey(const std::string& key) {
  if (keys_.size() < kKeyBuffer) keys_.push_back(key);
}

void SdlBackend::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Closing the window is the player's Esc, buffer full or not.
      keys_.push_back("\x1b");
      break;
    case SDL_KEYDOWN:
      if (isFullscreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
        if (!event.key.repeat) toggleFullscreen();
      } else {
        std::string key = keyFromKeydown(event.key.keysym.sym, event.key.keysym.mod);
        if (!key.empty()) pushKey(key);
      }
      break;
    case SDL_TEXTINPUT:
      for (char c : keyFromText(event.text.text)) pushKey(std::string(1, c));
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The renderer has already brought the position to the 640x480 screen.
      pointer_.press(event.button.button == SDL_BUTTON_LEFT    ? 1
                     : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                               : 0,
                     event.button.x, event.button.y, nowMilliseconds());
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          windowDirty_ = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void SdlBackend::waitForEvents(int ms) {
  if (!sdlStarted_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  if (renderer_ != nullptr && (frameDirty_ || windowDirty_)) {
    // Wake up in time for the present that is owed.
    auto due = std::chrono::duration_cast<std::chrono::milliseconds>(
                   lastPresent_ + kFrameInterval - Clock::now())
                   .count();
    ms = static_cast<int>(std::clamp<long long>(due, 0, ms));
  }
  SDL_Event event;
  const bool got = SDL_WaitEventTimeout(&event, ms) != 0;
  lastPump_ = Clock::now();  // waiting asked the window system
  if (got) {
    handleEvent(event);
    pumpEvents();
  }
  presentIfDue(false);
}

void SdlBackend::waitUntil(Clock::time_point end) {
  for (;;) {
    auto left = end - Clock::now();
    if (left <= Clock::duration::zero()) break;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (ms == 0) {
      std::this_thread::sleep_for(left);  // the last fraction of a millisecond
      pumpEvents();
    } else {
      waitForEvents(static_cast<int>(std::min<long long>(ms, 1000)));
    }
  }
}

// ---- keyboard ----------------------------------------------------------------

std::string SdlBackend::readKey() {
  pumpEvents();
  presentIfDue(false);
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

// ---- mouse -------------------------------------------------------------------

bool SdlBackend::mousePresent() { return true; }

MouseReading SdlBackend::mouseState() {
  pumpEvents();
  MouseReading reading;
  if (renderer_ == nullptr) return reading;
  int wx = 0, wy = 0;
  Uint32 buttons = SDL_GetMouseState(&wx, &wy);
  if (buttons & SDL_BUTTON_LMASK) reading.buttons |= 1;
  if (buttons & SDL_BUTTON_RMASK) reading.buttons |= 2;
  float lx = 0, ly = 0;
  SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
  reading.x = static_cast<int>(std::floor(lx));
  reading.y = static_cast<int>(std::floor(ly));
  return pointer_.read(reading, nowMilliseconds());
}

int SdlBackend::mousePresses(int& x, int& y) {
  pumpEvents();
  return pointer_.takePresses(x, y);
}

void SdlBackend::showPointer(bool visible) {
  pointerVisible_ = visible;
  if (sdlStarted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::movePointer(int x, int y) {
  pointer_.clamp(x, y);
  if (renderer_ == nullptr) return;
  // Only a window the player is using may take the pointer.
  if (SDL_GetMouseFocus() != window_ && SDL_GetKeyboardFocus() != window_) return;
  int wx = 0, wy = 0;
  // The middle of the logical pixel, so the pointer reads back as (x, y).
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x) + 0.5f,
                            static_cast<float>(y) + 0.5f, &wx, &wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlBackend::setPointerRange(bool horizontal, int least, int greatest) {
  pointer_.setRange(horizontal, least, greatest);
}

// ---- tones -------------------------------------------------------------------

void SdlBackend::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // the game runs silently
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlBackend::audioCallback;
  want.userdata = &tones_;
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  tones_ = ToneQueue(have.freq);
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::audioCallback(void* user, Uint8* stream, int length) {
  static_cast<ToneQueue*>(user)->fill(reinterpret_cast<int16_t*>(stream),
                                      static_cast<size_t>(length) / sizeof(int16_t));
}

void SdlBackend::tone(int hz, double ticks) {
  if (audio_ == 0) return;
  SDL_LockAudioDevice(audio_);
  tones_.push(hz, ticks);
  SDL_UnlockAudioDevice(audio_);
}

// ---- clock -------------------------------------------------------------------

long SdlBackend::timeOfDayHundredths() {
  return wallClockHundredths();
}

void SdlBackend::delay(double seconds) {
  // The wait is timed from the call: presenting is part of it.
  const auto start = Clock::now();
  presentIfDue(true);
  if (!(seconds > 0.0)) {
    pumpEvents();
    return;
  }
  seconds = std::min(seconds, kLongestDelay);
  waitUntil(start + std::chrono::duration_cast<Clock::duration>(
                        std::chrono::duration<double>(seconds)));
}

void SdlBackend::idle() {
  presentIfDue(true);
  reportOnce(reportedWait_, "first-input-wait");
  waitForEvents(kIdleMilliseconds);
}

void SdlBackend::animationStep() {
  const auto start = Clock::now();
  presentIfDue(false);
  waitUntil(start + kAnimationStep);
}

}  // namespace platform
