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
#include "platform/sdl_tones.h"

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
  // the window is in full-screen mode, and whether tones can be heard.
  bool renderedPixels(std::vector<uint32_t>& out);
  bool fullscreen() const;
  bool hasAudio() const { return audio_ != 0; }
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
  // Opens the audio device; false when there is none. ALSA and the other
  // sound libraries report a missing card on stderr, which is kept quiet.
  bool openAudio();
  // A device left open plays silence and wakes up many times a second, so
  // it is closed once the tones have been quiet a while, and opened again
  // by the next tone.
  void restAudioIfQuiet();
  // Ends the game when the window was closed or a quit signal arrived.
  void stopIfTold();
  static void audioCallback(void* user, Uint8* stream, int length);
  void pumpEvents();
  void handleEvent(const SDL_Event& event);
  void pushKey(const std::string& key);
  void toggleFullscreen();
  // Presents when the frame changed since the last present, no more often
  // than the frame rate unless waiting begins (force).
  void presentIfDue(bool force);
  void present();
  void render();
  // Waits up to ms for an event and handles it and every other waiting one.
  void waitForEvents(int ms);
  // Handles events, presents and sleeps until the monotonic clock reaches end.
  void waitUntil(Clock::time_point end);
  void reportOnce(bool& done, const char* label);

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> rgb_;
  bool frameDirty_ = false;   // the game drew since the last upload
  bool windowDirty_ = false;  // the window needs drawing again (exposed, resized)
  bool coveringScreen_ = false;  // full screen without a window manager
  SDL_Rect windowed_{};           // where the window was before that
  Clock::time_point lastPresent_{};
  Clock::time_point lastPump_{};

  std::deque<std::string> keys_;
  bool closed_ = false;  // the window's close button, or SDL_QUIT from the signal thread

  PointerState pointer_;  // ranges, presses and the quick-click latch
  bool pointerVisible_ = true;

  SDL_AudioDeviceID audio_ = 0;
  bool audioTried_ = false;   // the device was opened once, or found missing
  bool audioWorks_ = false;
  bool audioQuiet_ = false;   // the queue was found empty at quietSince_
  Clock::time_point quietSince_{};
  ToneQueue tones_{44100};  // read by the audio callback under the device lock

  std::string title_ = "Cribbage";

  Clock::time_point started_;
  bool verbose_ = false;
  std::string noScreen_;  // why openScreen failed, for the terminal
  bool reportFrames_ = false;
  bool reportedFrame_ = false;
  bool reportedWait_ = false;
};

}  // namespace platform
