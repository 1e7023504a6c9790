// libFuzzer target for the headless driver's script: the parser alone, and
// whole games played from scripts built out of the input bytes.
//
// The first byte chooses. When it is odd the rest is script text, parsed
// line by line: every line is either refused with a short, printable reason
// or gives events within their ranges. When it is even the rest is decoded
// into well-formed script lines (keys, clicks and presses all over the
// screen, releases, typed-ahead keys, clock changes), which the parser must
// accept, and the game is played from start-up with them until the script
// runs out or the game ends. A game that reaches its error trap, or scores
// outside the board, is a crash. Bit 1 of the first byte plays without a
// mouse. Saving is left out of the keys: it only writes the same file.
//
// A game that prints 5,000 transcript lines without once waiting for input
// (a whole game of play never prints more than a few hundred between waits)
// never waits; the run is cut off there, and counted as a crash when
// CRIB_FUZZ_TRAP_HANGS=1 is set. CRIB_FUZZ_SHOW=1 prints each game's script
// on standard error, to replay a finding with cribbage-headless.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "game/startup.h"
#include "platform/headless.h"
#include "platform/headless_script.h"
#include "platform/platform.h"
#include "state/game_state.h"
#include "ui/screen.h"

namespace {

constexpr long kLinesWithoutWait = 5000;

// Takes the transcript, keeping nothing but a count of the lines since the
// last wait; refuses to take more when that count runs too high, which
// stops the backend as a failed write does.
class WaitWatch : public std::streambuf {
 public:
  bool hung = false;

 protected:
  int_type overflow(int_type c) override {
    if (hung) return traits_type::eof();
    if (c == '\n') {
      sinceWait_ = line_ == "wait" ? 0 : sinceWait_ + 1;
      line_.clear();
      if (sinceWait_ > kLinesWithoutWait) {
        hung = true;
        return traits_type::eof();
      }
    } else if (line_.size() < 5) {
      line_ += traits_type::to_char_type(c);
    }
    return traits_type::not_eof(c);
  }

 private:
  std::string line_;
  long sinceWait_ = 0;
};

// Reads the input bytes in turn; zero once they are used up.
struct Bytes {
  const uint8_t* p;
  const uint8_t* end;
  bool more() const { return p < end; }
  unsigned next() { return p < end ? *p++ : 0; }
};

const char* const kKeys[] = {"1", "2", "3", "4",     "5",     "6",   "g", "G",  "c",  "h",
                             "y", "n", "x", "enter", "space", "esc", "q", "up", "f1", "#"};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
const char kTyped[] = "123456gchynx ";

std::string nextLine(Bytes& in) {
  const unsigned op = in.next() % 12;
  auto point = [&] {
    const unsigned x = in.next() * 640 / 256;
    const unsigned y = in.next() * 480 / 256;
    return std::to_string(x) + " " + std::to_string(y);
  };
  switch (op) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      return std::string("key ") + kKeys[in.next() % kKeyCount];
    case 5:
      return "click " + point();
    case 6:
      return "press " + point();
    case 7:
      return "release";
    case 8: {
      std::string text;
      for (unsigned n = in.next() % 8 + 1; n > 0; --n)
        text += kTyped[in.next() % (sizeof kTyped - 1)];
      return "keys " + text;
    }
    case 9:
      return std::string("typeahead ") + kKeys[in.next() % kKeyCount];
    case 10:
      return "advance " + std::to_string(in.next() / 8.0);
    default: {
      const long t = static_cast<long>((in.next() << 8 | in.next()) * 132L % 8640000);
      char buf[32];
      std::snprintf(buf, sizeof buf, "time %02ld:%02ld:%02ld.%02ld", t / 360000, t / 6000 % 60,
                    t / 100 % 60, t % 100);
      return buf;
    }
  }
}

void checkParserAlone(std::string_view text) {
  platform::Script script;
  int number = 0;
  while (!text.empty()) {
    const size_t cut = text.find('\n');
    const std::string_view line = text.substr(0, cut);
    text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    const size_t before = script.events.size();
    if (auto reason = platform::parseScriptLine(line, ++number, script)) {
      if (reason->size() > 200 || script.events.size() != before) __builtin_trap();
      for (char c : *reason)
        if (c < 0x20 || c > 0x7e) __builtin_trap();
    }
  }
  for (const platform::ScriptEvent& e : script.events) {
    if (e.x < 0 || e.x >= platform::kWidth || e.y < 0 || e.y >= platform::kHeight) __builtin_trap();
    if (e.hundredths < 0 || e.hundredths >= 8640000) __builtin_trap();
    if (!std::isfinite(e.seconds) || e.seconds < 0) __builtin_trap();
    if (e.kind == platform::ScriptEvent::Kind::Keys && e.text.empty()) __builtin_trap();
  }
}

void playGame(Bytes in, bool noMouse) {
  platform::Script script;
  int number = 0;
  if (noMouse && platform::parseScriptLine("nomouse", ++number, script)) __builtin_trap();
  static const bool show = std::getenv("CRIB_FUZZ_SHOW") && *std::getenv("CRIB_FUZZ_SHOW") == '1';
  if (show && noMouse) std::fprintf(stderr, "nomouse\n");
  while (in.more()) {
    const std::string line = nextLine(in);
    if (show) std::fprintf(stderr, "%s\n", line.c_str());
    if (platform::parseScriptLine(line, ++number, script))
      __builtin_trap();  // a line we wrote is good
  }

  WaitWatch watch;
  std::ostream transcript(&watch);
  auto backend = std::make_unique<platform::Headless>(&transcript);
  auto gs = std::make_unique<game::GameState>();
  backend->setScript(std::move(script));
  platform::setHost(backend.get());
  ui::resetServices();
  // startUp returns the backend's own stops too (0 for a used-up script);
  // only the error trap returns 1.
  const int status = game::startUp(*gs);
  platform::setHost(nullptr);
  static const bool trapHangs =
      std::getenv("CRIB_FUZZ_TRAP_HANGS") && *std::getenv("CRIB_FUZZ_TRAP_HANGS") == '1';
  if (watch.hung) {
    if (trapHangs) __builtin_trap();
    static bool told = false;
    if (!told) std::fprintf(stderr, "fuzz_headless_script: a game that never waits was cut off\n");
    told = true;
  }
  if (status == 1) __builtin_trap();  // the error trap
  if (gs->playerScore < 0 || gs->playerScore > 121 || gs->computerScore < 0 ||
      gs->computerScore > 121)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned mode = data[0];
  if (mode & 1)
    checkParserAlone(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  else
    playGame(Bytes{data + 1, data + size}, (mode & 2) != 0);
  return 0;
}
