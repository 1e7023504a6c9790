#include "platform/headless.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "platform/png_file.h"

namespace platform {

namespace {

std::string format(const char* fmt, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}

constexpr long long kDayMicros = 24LL * 3600 * 1000000;

}  // namespace

Headless::Headless(std::ostream* out) : out_(out) {}

void Headless::emit(const std::string& line) {
  if (!out_) {
    lines_.push_back(line);
    return;
  }
  errno = 0;
  *out_ << line << '\n';
  if (!*out_) {
    const int err = errno;
    fail(0, std::string("cannot write the transcript") +
                (err ? std::string(": ") + std::strerror(err) : ""));
  }
}

void Headless::fail(int line, const std::string& reason) {
  failure_ = Failure{line, reason};
  throw HostStop{2};
}

void Headless::addScript(std::string_view text) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    addScriptLine(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void Headless::addScriptLine(std::string_view line) {
  Script one;
  if (auto reason = parseScriptLine(line, ++linesAdded_, one))
    throw ScriptError(linesAdded_, *reason);
  // "nomouse" takes effect before anything else runs.
  if (one.noMouse) hasMouse_ = false;
  for (auto& ev : one.events) script_.push_back(std::move(ev));
}

void Headless::setScript(Script script) {
  if (script.noMouse) hasMouse_ = false;
  script_ = std::move(script.events);
  keysTaken_ = 0;
}

void Headless::pressKey(const std::string& key) { keys_.push_back(key); }

bool Headless::openScreen() { return true; }

void Headless::textMessage(const std::string& message) { emit(message); }

std::string Headless::readKey() {
  if (keys_.empty()) return "";
  std::string k = keys_.front();
  keys_.pop_front();
  return k;
}

MouseReading Headless::mouseState() {
  MouseReading m{buttonDown_ ? 1 : 0, mouseX_, mouseY_};
  // A click lets go as soon as the game has seen the button down.
  if (buttonDown_ && releaseAfterRead_) {
    buttonDown_ = false;
    releaseAfterRead_ = false;
  }
  return m;
}

int Headless::mousePresses(int& x, int& y) {
  const int n = presses_;
  presses_ = 0;
  x = pressX_;
  y = pressY_;
  if (n > 0 && releaseAfterRead_) {
    buttonDown_ = false;
    releaseAfterRead_ = false;
  }
  return n;
}

void Headless::showPointer(bool visible) { pointerShown_ = visible ? 1 : 0; }

void Headless::movePointer(int x, int y) {
  pointerX_ = mouseX_ = x;
  pointerY_ = mouseY_ = y;
}

void Headless::tone(int hz, double ticks) {
  emit("tone " + std::to_string(hz) + format(" %g", ticks));
}

void Headless::setTime(long hundredths) {
  micros_ = ((hundredths * 10000LL) % kDayMicros + kDayMicros) % kDayMicros;
}

long Headless::timeOfDayHundredths() { return static_cast<long>(micros_ / 10000); }

// Only the time of day is kept, so a long advance (whole days) cannot run
// the count out of range.
void Headless::advance(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  micros_ = (micros_ + std::llround(std::fmod(seconds, 86400.0) * 1e6)) % kDayMicros;
}

// The game's waiting rule: end = time of day + seconds, both single
// precision; the wait ends at the first reading of the clock, which counts
// in hundredths, that is at least end. The virtual clock jumps to that
// hundredth. Near midnight the end may lie beyond the last reading of the
// day; the hundredths are then counted on past midnight as if the day went
// on, so the wait still lasts as long as the rule would have it and the
// clock comes out past midnight by what is left of the wait.
void Headless::delay(double seconds) {
  emit(format("delay %g", seconds));
  if (!(seconds > 0)) return;
  seconds = std::min(seconds, 86400.0);  // the game waits seconds, never days
  const long long start = micros_ / 10000;
  auto reading = [](long long hundredths) {
    return static_cast<float>(static_cast<double>(hundredths) / 100.0);
  };
  const float end = reading(start) + static_cast<float>(seconds);
  // Readings rise with the hundredths, so search from just below the
  // nominal end.
  long long h = std::max(
      start, start + static_cast<long long>((static_cast<double>(end) - reading(start)) * 100) - 2);
  while (h > start && reading(h - 1) >= end) --h;
  while (reading(h) < end) ++h;
  if (h > start) micros_ = h * 10000 % kDayMicros;
}

void Headless::idle() {
  emit("wait");
  if (!runScriptUntilInput()) {
    emit("end script");
    throw HostStop{0};
  }
}

void Headless::trace(const std::string& line) { emit(line); }

void Headless::setTitle(const std::string& title) { title_ = title; }

void Headless::ending(int status) { emit("end " + std::to_string(status)); }

// Runs script events up to and including the next one that delivers input.
bool Headless::runScriptUntilInput() {
  std::vector<std::string> typedAhead;
  // Keys typed ahead land right behind the next key or click.
  auto flushTypedAhead = [&] {
    for (const auto& t : typedAhead) keys_.push_back(t);
    typedAhead.clear();
  };
  auto deliverKey = [&](const std::string& k) {
    keys_.push_back(k);
    flushTypedAhead();
  };
  using Kind = ScriptEvent::Kind;
  while (!script_.empty()) {
    ScriptEvent& ev = script_.front();
    if (ev.kind == Kind::Keys) {
      // One character per wait; the event stays until its last is taken.
      deliverKey(std::string(1, ev.text[keysTaken_]));
      if (++keysTaken_ == ev.text.size()) {
        keysTaken_ = 0;
        script_.pop_front();
      }
      return true;
    }
    const ScriptEvent e = std::move(ev);
    script_.pop_front();
    switch (e.kind) {
      case Kind::Time:
        setTime(e.hundredths);
        break;
      case Kind::Advance:
        advance(e.seconds);
        break;
      case Kind::Snap:
        if (!writePng(frame, e.text))
          fail(e.line, "cannot write the picture '" + excerpt(e.text) + "'");
        break;
      case Kind::TypeAhead:
        typedAhead.push_back(e.text);
        break;
      case Kind::Key:
        deliverKey(e.text);
        return true;
      case Kind::Click:
      case Kind::Press:
        mouseX_ = e.x;
        mouseY_ = e.y;
        buttonDown_ = true;
        releaseAfterRead_ = e.kind == Kind::Click;
        ++presses_;
        pressX_ = e.x;
        pressY_ = e.y;
        flushTypedAhead();
        return true;
      case Kind::Release:
        buttonDown_ = false;
        releaseAfterRead_ = false;
        return true;
      case Kind::Keys:
        break;  // taken above
    }
  }
  const bool delivered = !typedAhead.empty();
  flushTypedAhead();
  return delivered;
}

bool writePng(const Frame& frame, const std::string& path) {
  return writePngFile(path, kWidth, kHeight, PngPixels::Palette16, frame.pixels.data(),
                      &frame.palette);
}

}  // namespace platform
