#include "platform/sdl_backend.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/sdl_keys.h"
#include "platform/sdl_quit.h"
#include "platform/sdl_x11.h"

namespace platform {

namespace {

// The monotonic clock in milliseconds, as the pointer state keeps time.
double nowMilliseconds() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Presents at most this often in a run of animation steps.
constexpr auto kFrameInterval = std::chrono::microseconds(16667);
// idle() waits for an event with no timeout: every event (a key, the mouse,
// a close, the quit signal thread's SDL_QUIT) ends the wait, and a lost X
// connection ends the program from Xlib's handler, so a game at rest
// wakes up for nothing.
constexpr int kForever = -1;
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

// libwayland complains on stderr ("XDG_RUNTIME_DIR is invalid or not set")
// when SDL merely asks whether a Wayland display is there and there is no
// runtime directory to find one in. Then SDL is told to try the other
// drivers only; SDL_VIDEODRIVER in the environment still wins.
void skipUnreachableWayland() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && wayland[0] == '/') return;  // a socket path needs no directory
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && access(runtime, X_OK) == 0) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") continue;
    drivers += (drivers.empty() ? "" : ",") + name;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// What the terminal is told when no window can be had.
std::string noDisplayReason(const std::string& sdlError) {
  std::string reason = "no display could be opened";
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    reason += " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  }
  if (!sdlError.empty()) reason += "; SDL: " + sdlError;
  return reason;
}

// A GPU may be there when the kernel offers a render node this user can
// open. Without one OpenGL can only be Mesa's software rasterizer, which
// costs far more per frame than SDL's own software renderer.
bool renderNodeOpens() {
  DIR* dri = opendir("/dev/dri");
  if (dri == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(dri)) {
    if (std::string(entry->d_name).rfind("renderD", 0) != 0) continue;
    const int fd = open(("/dev/dri/" + std::string(entry->d_name)).c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      found = true;
      break;
    }
  }
  closedir(dri);
  return found;
}

// True when the renderer draws with OpenGL on a software rasterizer.
bool drawsWithSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return false;
  if (std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* name = getString(0x1F01);  // GL_RENDERER
  if (name == nullptr) return false;
  const std::string renderer_name = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (renderer_name.find(soft) != std::string::npos) return true;
  }
  return false;
}

// SDL's software renderer, drawing into the window's own framebuffer (on
// X11 shared memory) rather than through an OpenGL texture.
void useSoftwareOnly() {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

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
  const char* timing = std::getenv("CRIB_REPORT_TIMING");
  reportTiming_ = timing != nullptr && *timing != '\0' && std::string(timing) != "0";
  const char* waits = std::getenv("CRIB_REPORT_WAITS");
  reportWaits_ = waits != nullptr && *waits != '\0' && std::string(waits) != "0";
}

SdlBackend::~SdlBackend() {
  const bool soundLeftOpen = audio_.stop();
  closeWindow();
  if (sdlStarted_) {
    setQuitEventsOpen(false);
    // After another program destroyed the window, SDL's closing of the
    // display would have Xlib report the requests still under way on it;
    // the connection goes with the process instead.
    if (windowDestroyed(nullptr)) return;
    // A sound device is left to the end of the process (SdlAudio::stop).
    if (soundLeftOpen) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
      SDL_Quit();
    }
  }
}

// ---- screen -----------------------------------------------------------------

bool SdlBackend::openScreen() {
  if (window_ == nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour
    if (!sdlStarted_) {
      skipUnreachableWayland();
      if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        noScreen_ = noDisplayReason(SDL_GetError());
        return false;
      }
      sdlStarted_ = true;
      // The sound device is the audio thread's business: its comings and
      // goings need not wake the game.
      SDL_EventState(SDL_AUDIODEVICEADDED, SDL_IGNORE);
      SDL_EventState(SDL_AUDIODEVICEREMOVED, SDL_IGNORE);
      setQuitEventsOpen(true);
      endWhenDisplayIsLost();
    }
    if (!showsPictures(SDL_GetCurrentVideoDriver())) {
      noScreen_ = noDisplayReason(std::string("only the invisible \"") +
                                  SDL_GetCurrentVideoDriver() + "\" video driver is available");
      return false;
    }
    // The largest whole multiple of 640x480 that fits the desktop, leaving
    // room for the window's frame.
    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
      scale = std::max(1, std::min(usable.w / kWidth, (usable.h - 64) / kHeight));
    }
    // Hidden until the minimum size is set, so that the window manager
    // has it from the start.
    window_ =
        SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWidth * scale, kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
      noScreen_ = "the window could not be opened; SDL: " + std::string(SDL_GetError());
      return false;
    }
    SDL_SetWindowMinimumSize(window_, kWidth, kHeight);
    if (!createRenderer()) {
      noScreen_ = "the window could not be drawn; SDL: " + std::string(SDL_GetError());
      closeWindow();
      return false;
    }
    rgb_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    SDL_ShowWindow(window_);
    watchWindow(window_);
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    if (verbose_)
      std::fprintf(stderr, "cribbage: drawing with SDL's %s renderer\n", rendererName().c_str());
  }
  frame.pixels.fill(0);
  frame.palette = kDefaultPalette;
  frameDirty_ = true;
  {
    Waiting whole(waiting_);  // a cleared screen is a whole frame
    present();
  }
  // The sound device opens on a thread of its own while the game goes on.
  audio_.start(verbose_);
  return true;
}

bool SdlBackend::createRenderer() {
  // The frame is 640x480 in 16 colours and changes a little at a time: SDL's
  // own software renderer draws it in a fraction of a millisecond, while
  // OpenGL on a software rasterizer takes tens of milliseconds and a lot of
  // memory. So OpenGL is used only on a real GPU, unless SDL_RENDER_DRIVER
  // in the environment says otherwise (the environment wins over this hint).
  const bool mayHaveGpu = renderNodeOpens();
  if (!mayHaveGpu) useSoftwareOnly();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr && mayHaveGpu && std::getenv("SDL_RENDER_DRIVER") == nullptr &&
      drawsWithSoftwareGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (renderer_ == nullptr) {
    useSoftwareOnly();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) return false;
  keepsItsSurface_ = rendererName() == "software";
  SDL_RenderSetLogicalSize(renderer_, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               kWidth, kHeight);
  if (texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

std::string SdlBackend::rendererName() const {
  SDL_RendererInfo info;
  if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr) {
    return "";
  }
  return info.name;
}

void SdlBackend::closeWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  settleDestroyedWindow();
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlBackend::errorMessage(const std::string& message) {
  std::fputs((message + "\n").c_str(), stderr);
  std::fflush(stderr);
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
  // Why there is no window, once, for whoever has to fix it.
  if (!noScreen_.empty()) {
    std::fprintf(stderr, "cribbage: %s\n", noScreen_.c_str());
    std::fflush(stderr);
    noScreen_.clear();
  }
}

void SdlBackend::frameChanged() { frameDirty_ = true; }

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
  const auto began = Clock::now();
  render();
  SDL_RenderPresent(renderer_);
  windowDirty_ = false;
  lastPresent_ = Clock::now();
  ++presents_;
  reportOnce(reportedFrame_, "first-frame");
  // A present outside a pause or a wait for input would show a frame the
  // game is still drawing.
  reportTiming(waiting_ ? "present" : "present-drawing");
  const double ms = std::chrono::duration<double, std::milli>(lastPresent_ - began).count();
  if (looking_ && ms > longestPresent_) {  // from the first frame on, as the stalls
    longestPresent_ = ms;
    if (reportTiming_) {
      std::fprintf(stderr, "present-time %.3f\n", ms);
      std::fflush(stderr);
    }
  }
  if (!looking_) {
    looking_ = true;
    lastLook_ = lastPresent_;
  }
}

void SdlBackend::render() {
  // SDL's software renderer draws into the window's own surface, which keeps
  // the black borders around the picture from one present to the next: they
  // are cleared only when the window was exposed or changed size. Other
  // renderers draw into buffers that start anew.
  if (windowDirty_ || !keepsItsSurface_) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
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
  if (window_ == nullptr) return false;
  return coveringScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::toggleFullscreen() {
  if (window_ == nullptr) return;
  windowDirty_ = true;
  if (coveringScreen_) {
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    coveringScreen_ = false;
    return;
  }
  if (fullscreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  if (windowManagerRunning(window_)) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  // No window manager would act on the request, and SDL would believe the
  // window covers the screen when it does not: the window covers it itself.
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, screen.x, screen.y);
  SDL_SetWindowSize(window_, screen.w, screen.h);
  coveringScreen_ = true;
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

void SdlBackend::reportTiming(const char* label) {
  if (!reportTiming_) return;
  double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  std::fprintf(stderr, "%s %.6f\n", label, seconds);
  std::fflush(stderr);
}

void SdlBackend::reportWait(const char* label, double seconds) {
  if (!reportWaits_) return;
  if (seconds >= 0.0) {
    std::fprintf(stderr, "%s %.3f\n", label, seconds);
  } else {
    std::fprintf(stderr, "%s\n", label);
  }
  std::fflush(stderr);
}

void SdlBackend::aboutToLook() {
  if (!looking_) return;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - lastLook_).count();
  if (ms <= longestStall_) return;
  longestStall_ = ms;
  if (reportTiming_) {
    std::fprintf(stderr, "stall %.3f\n", ms);
    std::fflush(stderr);
  }
}

void SdlBackend::lookedAtEvents() {
  if (looking_) lastLook_ = Clock::now();
}

// ---- events ------------------------------------------------------------------

void SdlBackend::pumpEvents() {
  if (!sdlStarted_) {
    stopIfTold();
    return;
  }
  aboutToLook();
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
  lookedAtEvents();
  stopIfTold();
}

void SdlBackend::stopIfTold() {
  // A window destroyed by another program ends the game as a close does.
  if (windowDestroyed(nullptr)) closed_ = true;
  if (closed_ || quitSignalled()) throw HostStop{0};
}

void SdlBackend::pushKey(const std::string& key) {
  if (keys_.size() < kKeyBuffer) keys_.push_back(key);
}

void SdlBackend::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_SYSWMEVENT:
      if (windowDestroyed(&event)) closed_ = true;
      break;
    case SDL_QUIT:
      // The close button, or a quit signal: the game ends as with Esc, but
      // no prompt can throw this away as a key typed ahead.
      closed_ = true;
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
    stopIfTold();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms < 0 ? 50 : std::min(ms, 50)));
    stopIfTold();
    return;
  }
  if (renderer_ != nullptr && (frameDirty_ || windowDirty_)) {
    // Wake up in time for the present that is owed.
    auto due = std::chrono::duration_cast<std::chrono::milliseconds>(lastPresent_ + kFrameInterval -
                                                                     Clock::now())
                   .count();
    ms = static_cast<int>(std::clamp<long long>(due, 0, ms < 0 ? 1000 : ms));
  }
  SDL_Event event;
  aboutToLook();
  const bool got = SDL_WaitEventTimeout(&event, ms) != 0;
  lookedAtEvents();
  lastPump_ = Clock::now();  // waiting asked the window system
  if (got) handleEvent(event);
  pumpEvents();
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
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                            &wx, &wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlBackend::setPointerRange(bool horizontal, int least, int greatest) {
  pointer_.setRange(horizontal, least, greatest);
}

// ---- tones -------------------------------------------------------------------

void SdlBackend::tone(int hz, double ticks) { audio_.tone(hz, ticks); }

// ---- clock -------------------------------------------------------------------

long SdlBackend::timeOfDayHundredths() { return wallClockHundredths(); }

void SdlBackend::delay(double seconds) {
  // The wait is timed from the call: presenting is part of it.
  const auto start = Clock::now();
  Waiting waiting(waiting_);
  if (frameDirty_) reportTiming("pause");
  presentIfDue(true);
  reportWait("wait-delay", std::max(seconds, 0.0));
  if (!(seconds > 0.0)) {
    pumpEvents();
    return;
  }
  seconds = std::min(seconds, kLongestDelay);
  waitUntil(start +
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

void SdlBackend::idle() {
  Waiting waiting(waiting_);
  const bool drawn = frameDirty_;
  presentIfDue(true);
  reportOnce(reportedWait_, "first-input-wait");
  if (drawn) reportWait("wait-input", -1.0);
  // No window: no event will come, so look again soon.
  waitForEvents(renderer_ == nullptr ? 50 : kForever);
}

void SdlBackend::animationStep() {
  const auto start = Clock::now();
  Waiting waiting(waiting_);
  if (frameDirty_) reportTiming("pause");
  presentIfDue(false);
  waitUntil(start + kAnimationStep);
}

}  // namespace platform
