#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/web/web_glue.h"

namespace platform {

namespace {

// Presents at most this often while the game draws without waiting.
constexpr double kFrameMilliseconds = 16.667;
// The pause of one animation step.
constexpr double kAnimationStepMilliseconds = 4.0;
// The keyboard buffer holds this many keys; further keys are dropped until
// the game reads some, as with the PC's keyboard buffer.
constexpr size_t kKeyBuffer = 15;
// A delay longer than this is taken as this long.
constexpr double kLongestDelaySeconds = 86400.0;
// Tones are timed in PC clock ticks; the timer could time an hour at most.
constexpr double kTicksPerSecond = 18.2;
constexpr double kLongestToneTicks = 65535.0;
// One sleep of a delay lasts at most this long.
constexpr double kLongestSleepMilliseconds = 1000.0;
// The longest name of a file chosen for a restore that is passed on, in bytes.
constexpr int kNameBytes = 256;

}  // namespace

void frameToRgba(const Frame& frame, uint8_t* out) {
  // Each colour as the four bytes of one word, stored in one step per pixel.
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb& c = frame.palette[static_cast<size_t>(i)];
    const uint8_t bytes[4] = {dacToByte(c.r), dacToByte(c.g), dacToByte(c.b), 255};
    std::memcpy(&colours[i], bytes, sizeof bytes);
  }
  for (uint8_t attribute : frame.pixels) {
    std::memcpy(out, &colours[attribute & 15], 4);
    out += 4;
  }
}

// The colours of the frame as the page takes them; every present writes all of
// it, so it starts unfilled (filling it costs a phone's first frame).
WebBackend::WebBackend() : rgba_(new uint8_t[static_cast<size_t>(kWidth) * kHeight * 4]) {
  // The in-memory file system starts with a umask that leaves new files
  // unreadable (0777); a save file should be an ordinary readable document,
  // as with the usual 022 of a Unix login.
  ::umask(022);
}

// ---- screen -----------------------------------------------------------------

bool WebBackend::openScreen() {
  if (!pageReady_) {
    pageReady_ = crib_web_start();
    if (!pageReady_) return false;
  }
  frame.pixels.fill(0);
  frame.palette = kDefaultPalette;
  frameDirty_ = true;
  present();
  // The black window is on the screen before the game draws the title, as
  // in a window of its own.
  if (!firstShown_) {
    firstShown_ = true;
    crib_web_first_shown();
  }
  return true;
}

void WebBackend::textMessage(const std::string& message) {
  // The page shows it when the game has ended; the console keeps it as well.
  message_ = message;
  std::fprintf(stderr, "%s\n", message.c_str());
}

void WebBackend::presentIfDue(bool force) {
  if (!pageReady_ || !frameDirty_) return;
  if (!force && emscripten_get_now() - lastPresent_ < kFrameMilliseconds) return;
  present();
}

void WebBackend::present() {
  if (!pageReady_) return;
  frameToRgba(frame, rgba_.get());
  crib_web_present(rgba_.get());
  frameDirty_ = false;
  lastPresent_ = emscripten_get_now();
}

void WebBackend::setTitle(const std::string& title) { crib_web_set_title(title.c_str()); }

void WebBackend::trace(const std::string& line) {
  if (line.rfind("text ", 0) == 0) crib_web_transcript(line.c_str());
}

void WebBackend::finish(int status) {
  if (ended_) return;
  ended_ = true;
  present();
  crib_web_ended(status, message_.c_str());
}

// ---- events ------------------------------------------------------------------

void WebBackend::pushKey(const std::string& key) {
  if (keys_.size() < kKeyBuffer) keys_.push_back(key);
}

void WebBackend::pumpEvents() {
  if (!pageReady_) return;
  int fields[3] = {0, 0, 0};
  double time = 0;
  for (;;) {
    const int kind = crib_web_next_event(fields, &time);
    if (kind == 0) break;
    if (kind == 1) {
      const int code = fields[0];
      if (code >= 256) {
        pushKey(std::string(1, '\0') + static_cast<char>(code - 256));
      } else if (code > 0) {
        pushKey(std::string(1, static_cast<char>(code)));
      }
    } else if (kind == 2) {
      pointer_.press(fields[0], fields[1], fields[2], time);
    }
  }
}

// ---- keyboard ----------------------------------------------------------------

std::string WebBackend::readKey() {
  pumpEvents();
  if (keys_.empty()) return "";
  std::string key = keys_.front();
  keys_.pop_front();
  return key;
}

// ---- mouse -------------------------------------------------------------------

MouseReading WebBackend::mouseState() {
  pumpEvents();
  MouseReading reading;
  if (!pageReady_) return reading;
  int fields[3] = {0, 0, 0};
  reading.buttons = crib_web_pointer(fields) & 3;
  reading.x = fields[0];
  reading.y = fields[1];
  if (placed_ && fields[2] == placedAtMove_) {
    reading.x = placedX_;
    reading.y = placedY_;
  } else {
    placed_ = false;
  }
  return pointer_.read(reading, emscripten_get_now());
}

int WebBackend::mousePresses(int& x, int& y) {
  pumpEvents();
  return pointer_.takePresses(x, y);
}

void WebBackend::showPointer(bool visible) {
  if (pageReady_) crib_web_show_pointer(visible);
}

void WebBackend::movePointer(int x, int y) {
  pointer_.clamp(x, y);
  int fields[3] = {0, 0, 0};
  if (pageReady_) crib_web_pointer(fields);
  placed_ = true;
  placedX_ = x;
  placedY_ = y;
  placedAtMove_ = fields[2];
}

void WebBackend::setPointerRange(bool horizontal, int least, int greatest) {
  pointer_.setRange(horizontal, least, greatest);
}

// ---- tones -------------------------------------------------------------------

void WebBackend::tone(int hz, double ticks) {
  if (!pageReady_ || !(ticks > 0.0)) return;  // nothing to sound; also refuses NaN
  crib_web_tone(hz, std::min(ticks, kLongestToneTicks) / kTicksPerSecond);
}

// ---- clock -------------------------------------------------------------------

long WebBackend::timeOfDayHundredths() { return wallClockHundredths(); }

void WebBackend::stopIfClosing() {
  if (!pageReady_ || ended_) return;
  if (crib_web_closing()) throw HostStop{0};
  takeRestoreRequest();
}

void WebBackend::sleepUntil(double end) {
  for (;;) {
    stopIfClosing();
    const double left = end - emscripten_get_now();
    if (left <= 0) break;
    crib_web_sleep(static_cast<int>(std::ceil(std::min(left, kLongestSleepMilliseconds))));
  }
}

void WebBackend::delay(double seconds) {
  // The wait is timed from the call: presenting is part of it.
  const double start = emscripten_get_now();
  presentIfDue(true);
  if (!(seconds > 0.0)) return;
  seconds = std::min(seconds, kLongestDelaySeconds);
  sleepUntil(start + seconds * 1000.0);
}

void WebBackend::idle() {
  presentIfDue(true);
  stopIfClosing();
  // Nothing the game waits for here happens without input from the page.
  crib_web_wait_for_input();
  stopIfClosing();
}

void WebBackend::animationStep() {
  const double start = emscripten_get_now();
  presentIfDue(false);
  sleepUntil(start + kAnimationStepMilliseconds);
}

// ---- the page's Restore control -----------------------------------------------

void WebBackend::takeRestoreRequest() {
  int sizes[3] = {0, -1, -1};
  if (!crib_web_restore_asked(sizes)) return;
  RestoreRequest request;
  char name[kNameBytes];
  request.save.resize(static_cast<size_t>(std::max(sizes[0], 0)));
  crib_web_restore_file(0, reinterpret_cast<uint8_t*>(request.save.data()), name, kNameBytes);
  request.saveName = name;
  if (sizes[1] >= 0) {
    request.companion.emplace(static_cast<size_t>(sizes[1]), '\0');
    crib_web_restore_file(1, reinterpret_cast<uint8_t*>(request.companion->data()), name,
                          kNameBytes);
    request.companionName = name;
  }
  if (sizes[2] >= 0) {
    request.record.emplace(static_cast<size_t>(sizes[2]), '\0');
    crib_web_restore_file(2, reinterpret_cast<uint8_t*>(request.record->data()), name, kNameBytes);
  }
  const RestoreAnswer answer = restoreHandler_
                                   ? restoreHandler_(request)
                                   : RestoreAnswer{false, "Not restored: this page cannot restore"};
  crib_web_restore_answer(answer.restore, answer.notice.c_str());
  if (!answer.restore) return;
  // Input meant for the game being left behind is not for the restored one.
  keys_.clear();
  int x = 0, y = 0;
  pointer_.takePresses(x, y);
  restart_ = true;
  throw HostStop{0};
}

bool WebBackend::restartRequested() {
  const bool restart = restart_;
  restart_ = false;
  return restart;
}

}  // namespace platform
