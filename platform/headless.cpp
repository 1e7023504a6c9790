#include "platform/headless.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <stdexcept>


namespace platform {

namespace {

std::string format(const char* fmt, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, value);
  return buf;
}

// A script's key name as the keyboard delivers it.
std::string keyNamed(const std::string& name) {
  if (name.size() == 1) return name;
  if (name == "esc") return "\x1b";
  if (name == "enter") return "\r";
  if (name == "space") return " ";
  if (name == "up") return std::string(1, '\0') + char(72);
  if (name == "down") return std::string(1, '\0') + char(80);
  if (name == "left") return std::string(1, '\0') + char(75);
  if (name == "right") return std::string(1, '\0') + char(77);
  if (name.size() >= 2 && name[0] == 'f') {
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 10) return std::string(1, '\0') + char(58 + n);
  }
  throw std::runtime_error("unknown key name: " + name);
}

}  // namespace

Headless::Headless(std::ostream* out) : out_(out) {}

void Headless::emit(const std::string& line) {
  lines_.push_back(line);
  if (out_) *out_ << line << '\n';
}

void Headless::addScript(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) addScriptLine(line);
}

void Headless::addScriptLine(const std::string& raw) {
  std::string line = raw;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return;
  line = line.substr(first);
  // "nomouse" takes effect before anything else runs.
  if (line == "nomouse") {
    hasMouse_ = false;
    return;
  }
  // "keys TEXT" is one key event per character, each delivered at its own wait.
  if (line.rfind("keys ", 0) == 0) {
    for (char c : line.substr(5)) script_.push_back(std::string("char ") + c);
    return;
  }
  script_.push_back(line);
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

void Headless::tone(int hz, double ticks) { emit("tone " + std::to_string(hz) + format(" %g", ticks)); }

long Headless::timeOfDayHundredths() {
  const long long day = 24LL * 3600 * 1000000;
  return static_cast<long>(((micros_ % day) + day) % day / 10000);
}

void Headless::advance(double seconds) { micros_ += std::llround(seconds * 1e6); }

void Headless::delay(double seconds) {
  emit(format("delay %g", seconds));
  if (seconds > 0) advance(seconds);
}

void Headless::idle() {
  emit("wait");
  bool more = false;
  try {
    more = runScriptUntilInput();
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "cribbage-headless: %s\n", e.what());
    throw HostStop{2};
  }
  if (!more) {
    emit("end script");
    throw HostStop{0};
  }
}

void Headless::trace(const std::string& line) { emit(line); }

void Headless::setTitle(const std::string& title) { title_ = title; }

void Headless::ending(int status) { emit("end " + std::to_string(status)); }

// Runs script lines up to and including the next one that delivers input.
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
  while (!script_.empty()) {
    const std::string line = script_.front();
    script_.pop_front();
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd == "time") {
      int h = 0, m = 0, s = 0, f = 0;
      std::string t;
      in >> t;
      if (std::sscanf(t.c_str(), "%d:%d:%d.%d", &h, &m, &s, &f) < 3)
        throw std::runtime_error("bad time: " + line);
      setTime(((h * 60L + m) * 60 + s) * 100 + f);
    } else if (cmd == "advance") {
      double s = 0;
      in >> s;
      advance(s);
    } else if (cmd == "snap") {
      std::string file;
      in >> file;
      if (!writePng(frame, file)) throw std::runtime_error("cannot write " + file);
    } else if (cmd == "typeahead") {
      std::string k;
      in >> k;
      typedAhead.push_back(keyNamed(k));
    } else if (cmd == "key") {
      std::string k;
      in >> k;
      deliverKey(keyNamed(k));
      return true;
    } else if (cmd == "char") {
      // One character of a "keys" line, the character itself after the blank.
      deliverKey(line.substr(5, 1));
      return true;
    } else if (cmd == "click" || cmd == "press") {
      int x = 0, y = 0;
      in >> x >> y;
      mouseX_ = x;
      mouseY_ = y;
      buttonDown_ = true;
      releaseAfterRead_ = cmd == "click";
      ++presses_;
      pressX_ = x;
      pressY_ = y;
      flushTypedAhead();
      return true;
    } else if (cmd == "release") {
      buttonDown_ = false;
      releaseAfterRead_ = false;
      return true;
    } else {
      throw std::runtime_error("unknown script command: " + line);
    }
  }
  const bool delivered = !typedAhead.empty();
  flushTypedAhead();
  return delivered;
}

bool writePng(const Frame& frame, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    colours[i].red = static_cast<png_byte>(frame.palette[i].r * 255 / 63);
    colours[i].green = static_cast<png_byte>(frame.palette[i].g * 255 / 63);
    colours[i].blue = static_cast<png_byte>(frame.palette[i].b * 255 / 63);
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y)
    png_write_row(png, const_cast<png_bytep>(frame.pixels.data() + static_cast<size_t>(y) * kWidth));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace platform
