// The windowed backend: the 640x480 frame in a resizable SDL window, scaled
// by whole multiples with its aspect kept, the keyboard and mouse of the
// window, square-wave tones on the audio device and the wall clock.
//
// Closing the window, or a quit signal (platform/sdl_quit.h), is not a key:
// every wait and every read of the keyboard or mouse ends the game with
// HostStop{0} once it has happened.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/sdl_audio.h"

namespace platform {

// The frame as the window shows it: one 0x00RRGGBB word per pixel, row by
// row (kWidth * kHeight words into out). Only the low four bits of an
// attribute count, as with the four VGA planes.
void frameToRgb888(const Frame& frame, uint32_t* out);

class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool openScreen() override;
  void textMessage(const std::string& message) override;
  void errorMessage(const std::string& message) override;
  void frameChanged() override;
  std::string readKey() override;
  bool mousePresent() override;
  MouseReading mouseState() override;
  int mousePresses(int& x, int& y) override;
  void showPointer(bool visible) override;
  void movePointer(int x, int y) override;
  void setPointerRange(bool horizontal, int least, int greatest) override;
  void tone(int hz, double ticks) override;
  long timeOfDayHundredths() override;
  void delay(double seconds) override;
  void idle() override;
  void animationStep() override;
  void setTitle(const std::string& title) override;

  // For tests and tools: the window's renderer output of the current frame
  // at the logical 640x480 size (false when there is no window), whether
  // the window is in full-screen mode, and whether tones can be heard (once
  // the sound device has been tried: this waits for that), how many times
  // the window was presented.
  bool renderedPixels(std::vector<uint32_t>& out);
  bool fullscreen() const;
  bool hasAudio() { return audio_.opened(); }
  SdlAudio& audio() { return audio_; }
  long presents() const { return presents_; }
  SDL_Window* window() const { return window_; }
  // The name of the SDL renderer drawing the window ("" without one).
  std::string rendererName() const;

  // Verbose: say once on stderr when there is no sound, and how the window
  // is drawn. A normal start prints nothing.
  void setVerbose(bool verbose) { verbose_ = verbose; }

 private:
  using Clock = std::chrono::steady_clock;

  void closeWindow();
  bool createRenderer();
  // Ends the game when the window was closed or a quit signal arrived.
  void stopIfTold();
  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  void pushKey(const std::string& key);
  void toggleFullscreen();
  // Presents when the frame changed since the last present, no more often
  // than the frame rate unless a pause or a wait for input begins (force).
  // Only waits present: whatever the game draws between two waits is shown
  // whole, never half drawn.
  void presentIfDue(bool force);
  void present();
  void render();
  // Waits up to ms (kForever: for as long as it takes) for an event and
  // handles it and every other waiting one.
  void waitForEvents(int ms);
  // Handles events, presents and sleeps until the monotonic clock reaches end.
  void waitUntil(Clock::time_point end);
  void reportOnce(bool& done, const char* label);
  // With CRIB_REPORT_TIMING set: one line on stderr per present ("present
  // SECONDS" in a pause or a wait for input, "present-drawing SECONDS"
  // otherwise), one per pause that follows new drawing ("pause SECONDS"),
  // each new longest present ("present-time MILLISECONDS") and each new
  // longest stretch of the main thread between two looks at the window's
  // events outside a wait, from the first frame on ("stall MILLISECONDS").
  void reportTiming(const char* label);
  // With CRIB_REPORT_WAITS set, for tests that drive the real window: one
  // line on stderr per pause ("wait-delay SECONDS", the length asked for)
  // and per wait for input with something new on the screen, once it is
  // shown ("wait-input").
  void reportWait(const char* label, double seconds);
  void lookedAtEvents();
  void aboutToLook();

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> rgb_;
  bool frameDirty_ = false;       // the game drew since the last upload
  bool windowDirty_ = false;      // the window needs drawing again (exposed, resized)
  bool coveringScreen_ = false;   // full screen without a window manager
  bool keepsItsSurface_ = false;  // SDL's software renderer: what it drew stays
  SDL_Rect windowed_{};           // where the window was before that
  Clock::time_point lastPresent_{};
  Clock::time_point lastPump_{};

  std::deque<std::string> keys_;
  bool closed_ = false;  // the window's close button, or SDL_QUIT from the signal thread

  PointerState pointer_;  // ranges, presses and the quick-click latch
  bool pointerVisible_ = true;

  SdlAudio audio_;

  std::string title_ = "Cribbage";

  Clock::time_point started_;
  bool verbose_ = false;
  std::string noScreen_;  // why openScreen failed, for the terminal
  bool reportFrames_ = false;
  bool reportedFrame_ = false;
  bool reportedWait_ = false;
  bool reportTiming_ = false;
  bool reportWaits_ = false;
  bool waiting_ = false;  // in a pause or a wait for input
  struct Waiting {
    explicit Waiting(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Waiting() { flag_ = was_; }
    bool& flag_;
    bool was_;
  };
  double longestPresent_ = 0;  // milliseconds
  long presents_ = 0;
  bool looking_ = false;  // the first frame was shown: stalls count
  Clock::time_point lastLook_{};
  double longestStall_ = 0;  // milliseconds
};

}  // namespace platform
