// The browser backend: the 640x480 frame on a page's canvas at the largest
// whole-number scale that fits, the page's keyboard and mouse, square-wave
// tones through Web Audio and the browser's clock. The game's sequential
// code runs unchanged: every wait yields to the browser (the build uses
// Asyncify), so the page stays responsive. A wait for input sleeps until the
// page reports input; a page being closed or reloaded ends the game at its
// next wait, wherever it is.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/pointer.h"

namespace platform {

// The frame as the canvas shows it: four bytes R, G, B, 255 per pixel, row
// by row (kWidth * kHeight * 4 bytes into out). A palette level 0-63 becomes
// level * 255 / 63; only the low four bits of an attribute count.
void frameToRgba(const Frame& frame, uint8_t* out);

class WebBackend : public Backend {
 public:
  WebBackend();

  bool openScreen() override;
  void textMessage(const std::string& message) override;
  void frameChanged() override { frameDirty_ = true; }
  std::string readKey() override;
  bool mousePresent() override { return true; }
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
  void trace(const std::string& line) override;
  void setTitle(const std::string& title) override;
  void ending(int status) override { finish(status); }
  // The saved position is offered as a download.
  void fileSaved(const std::string& path) override;

  // The page says the game has ended, with the last message if there was
  // one. Only the first call counts.
  void finish(int status);

 private:
  // Takes the input events the page has queued since the last call.
  void pumpEvents();
  void pushKey(const std::string& key);
  // Presents when the frame changed, no more often than the frame rate
  // unless the game is about to wait (force).
  void presentIfDue(bool force);
  void present();
  // Yields to the browser until the monotonic clock (milliseconds) reaches end.
  void sleepUntil(double end);
  // Ends the game (HostStop, status 0, as Esc does) when the page is going
  // away. Every wait checks it before and after yielding.
  void stopIfClosing();

  std::vector<uint8_t> rgba_;
  bool pageReady_ = false;
  bool frameDirty_ = false;
  double lastPresent_ = -1e9;

  std::deque<std::string> keys_;

  PointerState pointer_;  // ranges, presses and the quick-click latch
  // The page cannot move the pointer: a position the game asked for is
  // reported until the player next moves the mouse.
  bool placed_ = false;
  int placedX_ = 0, placedY_ = 0;
  int placedAtMove_ = 0;

  std::string message_;
  bool ended_ = false;
};

}  // namespace platform
