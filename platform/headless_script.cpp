/*
 * Turns one line of a headless script at a time into a queued ScriptEvent or the no-mouse flag, or
 * into a sentence saying why the line is refused. parseScriptLine strips the line, splits it into
 * words and picks a branch by the first word. The small converters before it each take a whole
 * word and return nothing unless all of it is valid. Bad words pass through excerpt on their way
 * into a message, so control bytes show as escapes. Nothing is kept between calls except what is
 * appended to the caller's Script.
 */
#include "platform/headless_script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// Bytes from 0x80 up fail whether char is signed (they are negative) or unsigned (they exceed
// 0x7e).
bool isPrintable(char c) { return c >= 0x20 && c <= 0x7e; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first few words of a line, split at blanks and tabs: no command takes
// more than two arguments, and a third is enough to refuse the line.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size() && out.size() < 4) {
    while (i < s.size() && isBlank(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    // Blanks at the end of the line leave start equal to i, and no empty word is stored.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::string quoted(std::string_view text) { return "'" + excerpt(text) + "'"; }

// A script's key name as the keyboard delivers it; nothing when unknown.
std::optional<std::string> keyNamed(std::string_view name) {
  // Tested before the names, so a lone "f" is the letter and not a broken function key. A blank
  // can't arrive as a word, hence the name "space".
  if (name.size() == 1 && isPrintable(name[0])) return std::string(name);
  if (name == "esc") return "\x1b";
  if (name == "enter") return "\r";
  if (name == "backspace") return "\b";
  if (name == "space") return " ";
  // The zero byte is built by count because the literal "\0" would convert to an empty string.
  auto scan = [](int code) { return std::string(1, '\0') + char(code); };
  if (name == "up") return scan(72);
  if (name == "down") return scan(80);
  if (name == "left") return scan(75);
  if (name == "right") return scan(77);
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // from_chars would take a minus sign, so the first character must be a digit, and not 0, which
    // refuses "f01". The end check refuses "f1x". f1 gives 59 and f10 gives 68.
    if (ec == std::errc() && end == name.data() + name.size() && isDigit(name[1]) &&
        name[1] != '0' && n >= 1 && n <= 10)
      return scan(58 + n);
  }
  return std::nullopt;
}

// A whole word of 1 to maxDigits decimal digits.
std::optional<int> digits(std::string_view word, size_t maxDigits) {
  // The length limit also keeps n from overflowing, as callers ask for three digits at most.
  if (word.empty() || word.size() > maxDigits) return std::nullopt;
  int n = 0;
  for (char c : word) {
    if (!isDigit(c)) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<long> timeOfDay(std::string_view t) {
  const size_t c1 = t.find(':');
  // When there is no first colon, npos is passed on as it is: npos + 1 would wrap to 0 and search
  // from the start.
  const size_t c2 = c1 == std::string_view::npos ? c1 : t.find(':', c1 + 1);
  if (c2 == std::string_view::npos) return std::nullopt;
  std::string_view secs = t.substr(c2 + 1);
  int f = 0;
  if (const size_t dot = secs.find('.'); dot != std::string_view::npos) {
    const std::string_view frac = secs.substr(dot + 1);
    if (frac.size() != 2) return std::nullopt;
    const auto ff = digits(frac, 2);
    if (!ff) return std::nullopt;
    f = *ff;
    secs = secs.substr(0, dot);
  }
  // One digit is enough for each part, so "9:5:0" is accepted. A third colon would land in secs
  // and be refused there.
  const auto h = digits(t.substr(0, c1), 2);
  const auto m = digits(t.substr(c1 + 1, c2 - c1 - 1), 2);
  const auto s = digits(secs, 2);
  if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
  // 23:59:59.99 gives 1439 minutes, 86399 seconds, then 8639999, the last hundredth of the day.
  return ((*h * 60L + *m) * 60 + *s) * 100 + f;
}

std::optional<double> seconds(std::string_view word) {
  double v = 0;
  const auto [end, ec] =
      std::from_chars(word.data(), word.data() + word.size(), v, std::chars_format::general);
  // from_chars accepts "inf" and "nan", which isfinite turns away. signbit refuses "-0" as well,
  // which a test for v < 0 would let through.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v) || std::signbit(v))
    return std::nullopt;
  return v;
}

std::optional<int> coordinate(std::string_view word, int limit) {
  // Three digits cover both screen limits. Leading zeros count towards them: "007" is 7, "0007" is
  // refused.
  const auto n = digits(word, 3);
  if (!n || *n >= limit) return std::nullopt;
  return n;
}

}  // namespace

std::string excerpt(std::string_view text, size_t longest) {
  std::string out;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    char buf[8] = {c, 0};
    // The cast to unsigned char prevents sign extension, which would print a high byte as more
    // than two hex digits.
    if (!isPrintable(c)) std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
    // Tested before appending, so an escape is never cut in half. The "..." comes on top of
    // longest.
    if (out.size() + std::strlen(buf) > longest) break;
    out += buf;
  }
  if (i < text.size()) out += "...";
  return out;
}

std::optional<std::string> parseScriptLine(std::string_view line, int lineNumber, Script& script) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  line.remove_prefix(first);
  if (line.empty() || line[0] == '#') return std::nullopt;

  // The line is not empty and starts with a non-blank here, so w[0] exists.
  const std::vector<std::string_view> w = words(line);
  const std::string_view cmd = w[0];
  ScriptEvent ev;
  ev.line = lineNumber;
  // How many words the command takes after its name.
  size_t arguments = 0;

  if (cmd == "keys") {
    // Everything after the one blank behind the name, blanks included.
    const std::string_view text =
        line.size() > cmd.size() ? line.substr(cmd.size() + 1) : std::string_view();
    // Text of blanks alone is accepted; only "keys" with nothing after its one separator is
    // refused.
    if (text.empty()) return "keys needs the characters to type after it";
    // The column counts from 1 in the line as given: with two leading blanks, "keys a" and then a
    // tab reports column 2 + 4 + 2 + 1 = 9.
    for (size_t i = 0; i < text.size(); ++i)
      if (!isPrintable(text[i]))
        return "keys text has a character that cannot be typed (" + excerpt(text.substr(i, 1)) +
               ") at column " + std::to_string(first + cmd.size() + 2 + i);
    ev.kind = ScriptEvent::Kind::Keys;
    ev.text = std::string(text);
    script.events.push_back(std::move(ev));
    // Returns before the check for extra words, since blanks belong to the text here.
    return std::nullopt;
  }
  if (cmd == "time") {
    if (w.size() < 2) return "time needs a time of day, HH:MM:SS.ff";
    const auto t = timeOfDay(w[1]);
    if (!t)
      return "bad time of day " + quoted(w[1]) +
             " (HH:MM:SS or HH:MM:SS.ff, hours 0-23, minutes and seconds 0-59)";
    ev.kind = ScriptEvent::Kind::Time;
    ev.hundredths = *t;
    arguments = 1;
  } else if (cmd == "advance") {
    if (w.size() < 2) return "advance needs a number of seconds";
    const auto s = seconds(w[1]);
    if (!s)
      return "bad number of seconds " + quoted(w[1]) + " for advance (a finite number, 0 or more)";
    ev.kind = ScriptEvent::Kind::Advance;
    ev.seconds = *s;
    arguments = 1;
  } else if (cmd == "nomouse") {
    // Checks for extra words itself because it returns before the common check below, and it
    // queues no event.
    if (w.size() > 1) return "unexpected " + quoted(w[1]) + " after nomouse";
    script.noMouse = true;
    return std::nullopt;
  } else if (cmd == "key" || cmd == "typeahead") {
    if (w.size() < 2) return std::string(cmd) + " needs a key name";
    const auto k = keyNamed(w[1]);
    if (!k)
      return "unknown key name " + quoted(w[1]) +
             " (a printable character, esc, enter, backspace, space, up, down, left, right, "
             "f1 .. f10)";
    ev.kind = cmd == "key" ? ScriptEvent::Kind::Key : ScriptEvent::Kind::TypeAhead;
    ev.text = *k;
    arguments = 1;
  } else if (cmd == "click" || cmd == "press") {
    if (w.size() < 3) return std::string(cmd) + " needs two numbers, X and Y";
    const auto x = coordinate(w[1], kWidth);
    const auto y = coordinate(w[2], kHeight);
    // X is reported first when both are bad. The limits in these two messages are written out, so
    // they must be changed along with kWidth and kHeight.
    if (!x)
      return "bad X " + quoted(w[1]) + " for " + std::string(cmd) +
             " (a whole number from 0 to 639)";
    if (!y)
      return "bad Y " + quoted(w[2]) + " for " + std::string(cmd) +
             " (a whole number from 0 to 479)";
    ev.kind = cmd == "click" ? ScriptEvent::Kind::Click : ScriptEvent::Kind::Press;
    ev.x = *x;
    ev.y = *y;
    arguments = 2;
  } else if (cmd == "release") {
    ev.kind = ScriptEvent::Kind::Release;
  } else if (cmd == "snap") {
    if (w.size() < 2) return "snap needs a file name";
    ev.kind = ScriptEvent::Kind::Snap;
    ev.text = std::string(w[1]);
    arguments = 1;
  } else {
    return "unknown command " + quoted(cmd);
  }
  // For "click 1 2 3" there are four words against 2 + 1 allowed, and w[3] is named in the
  // message. The event is appended only after this, which leaves script untouched on failure.
  if (w.size() > arguments + 1)
    return "unexpected " + quoted(w[arguments + 1]) + " after " + std::string(cmd);
  script.events.push_back(std::move(ev));
  return std::nullopt;
}

}  // namespace platform
