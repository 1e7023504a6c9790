// The browser backend: the 640x480 frame on a page's canvas (which the page
// scales to fill its room, crisp), the page's keyboard, mouse and touch,
// square-wave tones through Web Audio and the browser's clock. The game's sequential
// code runs unchanged: every wait yields to the browser (the build uses
// Asyncify), so the page stays responsive. A wait for input sleeps until the
// page reports input; a page being closed or reloaded ends the game at its
// next wait, wherever it is.
//
// The page's Restore control hands the backend the files the player chose;
// the program checks them (setRestoreHandler) at the game's next wait and,
// when they restore, the backend ends the game there so that the program
// can start it again in the saved position (restartRequested).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/pointer.h"

namespace platform {

// The frame as the canvas shows it: four bytes R, G, B, 255 per pixel, row
// by row (kWidth * kHeight * 4 bytes into out). A palette level 0-63 becomes
// level * 255 / 63; only the low four bits of an attribute count.
void frameToRgba(const Frame& frame, uint8_t* out);

// The files the player chose with the page's Restore control, by the names
// they had there.
struct RestoreRequest {
  std::string save, saveName;
  std::optional<std::string> companion;  // none when only the save was chosen
  std::string companionName;
  // The page's Resume: the record the position goes on in (the resume
  // folder's third file, as the game handed it over with the position).
  std::optional<std::string> record;
};
// What the program made of a request: restore true when it has put the
// files in place for the game to start again from them; notice is what the
// page shows beside the canvas either way.
struct RestoreAnswer {
  bool restore = false;
  std::string notice;
};
using RestoreHandler = RestoreAnswer (*)(const RestoreRequest& request);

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

  // The page says the game has ended, with the last message if there was
  // one. Only the first call counts.
  void finish(int status);

  // Without a handler the page's restore requests are refused.
  void setRestoreHandler(RestoreHandler handler) { restoreHandler_ = handler; }
  // True once after the game was ended (platform::HostStop, status 0) for
  // an accepted restore: the program starts it again from the saved files.
  bool restartRequested();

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
  // away, or when the player chose files that restore. Every wait checks it
  // before and after yielding.
  void stopIfClosing();
  // Answers the page's restore request, if it made one; ends the game when
  // the request is accepted.
  void takeRestoreRequest();

  std::unique_ptr<uint8_t[]> rgba_;
  bool pageReady_ = false;
  bool firstShown_ = false;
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

  RestoreHandler restoreHandler_ = nullptr;
  bool restart_ = false;
};

}  // namespace platform
