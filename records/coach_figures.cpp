#include "records/coach_figures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>

#include "records/store.h"

namespace records {

namespace {

// FNV-1a, 64 bits: enough to tell one game from another among a player's
// games, and cheap beside reading the record.
class Hash {
 public:
  void byte(uint8_t b) { h_ = (h_ ^ b) * 0x100000001b3ULL; }
  void number(int n) {
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(static_cast<unsigned>(n) >> (8 * i)));
  }
  void text(std::string_view s) {
    number(static_cast<int>(s.size()));
    for (const char c : s) byte(static_cast<uint8_t>(c));
  }
  void card(Card c) { byte(static_cast<uint8_t>(c.rank * 4 + c.suit)); }
  void optional(const std::optional<int>& n) { number(n ? *n + 1 : 0); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

// A number as the file writes it: digits, a point and the decimals given.
bool readNumber(std::string_view word, double& out) {
  if (word.empty() || word.size() > 16) return false;
  const size_t point = word.find('.');
  if (point == 0 || point == std::string_view::npos || point + 1 == word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (i != point && (word[i] < '0' || word[i] > '9')) return false;
  if (point > 1 && word[0] == '0') return false;
  // Digits alone, so read by hand: the browser's library reads no double
  // from characters, and strtod would follow the locale.
  double whole = 0, part = 0, scale = 1;
  for (size_t i = 0; i < point; ++i) whole = whole * 10 + (word[i] - '0');
  for (size_t i = point + 1; i < word.size(); ++i) {
    part = part * 10 + (word[i] - '0');
    scale *= 10;
  }
  out = whole + part / scale;
  return true;
}

bool readCount(std::string_view word, int& out) {
  if (word.empty() || word.size() > 3 || (word.size() > 1 && word[0] == '0')) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size();
}

bool readPrint(std::string_view word, uint64_t& out) {
  if (word.size() != 16) return false;
  for (const char c : word)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, 16);
  return ec == std::errc() && end == word.data() + word.size();
}

// A figure as the file writes it: digits, a point and the decimals given.
// Written by hand, as it is read: printf's floating point would carry a
// formatter of long doubles into the browser's module. A figure below 0 is
// the rounding of the review's sums, written 0 (a sign would not read).
void appendFixed(std::string& out, double v, int decimals) {
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::round(std::clamp(v, 0.0, 1e9) * scale);
  std::string digits = std::to_string(static_cast<unsigned long long>(scaled));
  const size_t d = static_cast<size_t>(decimals);
  if (digits.size() <= d) digits.insert(0, d + 1 - digits.size(), '0');
  out.append(digits, 0, digits.size() - d);
  out += '.';
  out.append(digits, digits.size() - d, d);
}

void appendPrint(std::string& out, uint64_t print) {
  char hex[16];
  for (int i = 15; i >= 0; --i, print >>= 4) hex[i] = "0123456789abcdef"[print & 15];
  out.append(hex, sizeof hex);
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at <= line.size()) {
    const size_t blank = std::min(line.find(' ', at), line.size());
    out.push_back(line.substr(at, blank - at));
    at = blank + 1;
  }
  return out;
}

// One line: "PRINT HANDS POINTS CHANCE" or "PRINT none".
std::string readLine(std::string_view line, uint64_t& print, bool& hasFigure, CoachFigure& f) {
  const std::vector<std::string_view> w = words(line);
  if (w.empty() || !readPrint(w[0], print)) return "not a game's fingerprint";
  if (w.size() == 2 && w[1] == "none") {
    hasFigure = false;
    return "";
  }
  if (w.size() != 4) return "not a figure";
  hasFigure = true;
  // A game of 121 points has at most 60 or so hands; the chance is a share.
  if (!readCount(w[1], f.hands) || f.hands > 200) return "not a number of hands";
  if (!readNumber(w[2], f.points) || f.points > 10000) return "not the points given up";
  if (!readNumber(w[3], f.chance) || f.chance > 60) return "not the chance given up";
  return "";
}

}  // namespace

CoachFigure asKept(const CoachFigure& f) {
  CoachFigure out = f;
  std::string text;
  appendFixed(text, f.points, 4);
  readNumber(text, out.points);
  text.clear();
  appendFixed(text, f.chance, 6);
  readNumber(text, out.chance);
  return out;
}

uint64_t fingerprint(const Record& g) {
  Hash h;
  h.text(g.started);
  h.text(g.opponent);
  h.number(g.finished);
  h.number(static_cast<int>(g.winner));
  h.number(g.finalYou);
  h.number(g.finalComputer);
  h.number(g.skunk);
  h.number(static_cast<int>(g.hands.size()));
  for (const Hand& hand : g.hands) {
    h.number(hand.number);
    h.number(static_cast<int>(hand.dealer));
    h.number(hand.hasDeal);
    for (const Card c : hand.dealtYou) h.card(c);
    for (const Card c : hand.dealtComputer) h.card(c);
    h.number(hand.hasThrows);
    for (const Card c : hand.cribYou) h.card(c);
    for (const Card c : hand.cribComputer) h.card(c);
    h.number(hand.starter.has_value());
    if (hand.starter) h.card(*hand.starter);
    h.number(hand.heels);
    h.number(static_cast<int>(hand.play.size()));
    for (const PlayEvent& e : hand.play) {
      h.byte(static_cast<uint8_t>(e.kind));
      h.byte(static_cast<uint8_t>(e.who));
      h.card(e.card);
      h.number(e.count);
      h.number(e.points);
    }
    h.optional(hand.showYou);
    h.optional(hand.showComputer);
    h.optional(hand.showCrib);
    h.optional(hand.claimYou ? std::optional<int>(hand.claimYou->points) : std::nullopt);
    h.optional(hand.claimCrib ? std::optional<int>(hand.claimCrib->points) : std::nullopt);
    h.optional(hand.scoreYou);
    h.optional(hand.scoreComputer);
  }
  return h.value();
}

std::string CoachFigures::read(std::string_view text) {
  begin(0);
  feed(text);
  return finish();
}

void CoachFigures::begin(size_t bytes) {
  kept_.clear();
  added_.clear();
  rewrite_ = false;
  partial_.clear();
  first_.clear();
  line_ = 0;
  versionBad_ = false;
  // About 37 bytes a line: room for them all at once, not twice over.
  kept_.reserve(bytes / 32);
}

void CoachFigures::feed(std::string_view part) {
  for (size_t end = part.find('\n'); end != std::string_view::npos; end = part.find('\n')) {
    if (partial_.empty()) {
      takeLine(part.substr(0, end));
    } else {
      partial_.append(part.substr(0, std::min(end, kMaxLineBytes)));
      takeLine(partial_);
      partial_.clear();
    }
    part.remove_prefix(end + 1);
  }
  // A line longer than any figure's is no figure: enough of it is kept to
  // say so.
  partial_.append(part.substr(
      0, std::min(part.size(), kMaxLineBytes + 1 - std::min(partial_.size(), kMaxLineBytes + 1))));
}

void CoachFigures::takeLine(std::string_view line) {
  ++line_;
  if (line_ == 1) {
    versionBad_ = line != kFiguresVersionLine;
    return;
  }
  if (versionBad_) return;
  Kept k;
  CoachFigure f;
  const std::string problem = line.size() > kMaxLineBytes ? std::string("not a game's fingerprint")
                                                          : readLine(line, k.print, k.hasFigure, f);
  k.set(f);
  if (problem.empty())
    kept_.push_back(k);
  else if (first_.empty())
    first_ = "line " + std::to_string(line_) + ": " + problem;
}

std::string CoachFigures::finish() {
  // A last line without its end was cut short: it is no figure.
  if (!partial_.empty()) {
    if (line_ == 0) versionBad_ = true;
    if (!versionBad_ && first_.empty())
      first_ = "line " + std::to_string(line_ + 1) + ": cut short";
    partial_.clear();
  }
  if (versionBad_) {
    kept_.clear();
    rewrite_ = true;
    return "line 1: not " + std::string(kFiguresVersionLine);
  }
  std::string first = first_;
  std::stable_sort(kept_.begin(), kept_.end(),
                   [](const Kept& a, const Kept& b) { return a.print < b.print; });
  // A fingerprint twice is a file no program wrote: its first figure is the
  // one found, the others are never used and so not written again.
  if (first.empty() &&
      std::adjacent_find(kept_.begin(), kept_.end(), [](const Kept& a, const Kept& b) {
        return a.print == b.print;
      }) != kept_.end())
    first = "a game's figure given twice";
  // A file with lines left out is written again as it should be.
  rewrite_ = !first.empty();
  return first;
}

std::optional<CoachFigure> CoachFigures::find(uint64_t print, bool& found) {
  const auto it = std::lower_bound(kept_.begin(), kept_.end(), print,
                                   [](const Kept& k, uint64_t p) { return k.print < p; });
  if (it != kept_.end() && it->print == print) {
    found = true;
    it->used = true;
    return it->figure();
  }
  for (const Kept& k : added_)
    if (k.print == print) {
      found = true;
      return k.figure();
    }
  found = false;
  return std::nullopt;
}

void CoachFigures::put(uint64_t print, std::optional<CoachFigure> figure) {
  Kept k;
  k.print = print;
  k.used = true;
  k.hasFigure = figure.has_value();
  if (figure) k.set(*figure);
  added_.push_back(k);
}

bool CoachFigures::changed() const {
  return rewrite_ || !added_.empty() ||
         std::any_of(kept_.begin(), kept_.end(), [](const Kept& k) { return !k.used; });
}

std::string CoachFigures::text(bool unused) const {
  std::vector<Kept> all;
  all.reserve(kept_.size() + added_.size());
  for (const Kept& k : kept_)
    if (k.used || unused) all.push_back(k);
  all.insert(all.end(), added_.begin(), added_.end());
  std::sort(all.begin(), all.end(), [](const Kept& a, const Kept& b) { return a.print < b.print; });
  std::string out(kFiguresVersionLine);
  out += '\n';
  out.reserve(out.size() + all.size() * 40);
  for (const Kept& k : all) {
    appendPrint(out, k.print);
    if (k.hasFigure) {
      out += ' ';
      out += std::to_string(k.hands);
      out += ' ';
      appendFixed(out, k.points, 4);
      out += ' ';
      appendFixed(out, k.chance, 6);
      out += '\n';
    } else {
      out += " none\n";
    }
  }
  return out;
}

std::optional<CoachFigure> figureOf(
    CoachFigures& kept, const Record& game,
    const std::function<std::optional<CoachFigure>(const Record&)>& compute) {
  if (!game.finished) return std::nullopt;
  const uint64_t print = fingerprint(game);
  bool found = false;
  std::optional<CoachFigure> figure = kept.find(print, found);
  if (found) return figure;
  figure = compute ? compute(game) : std::nullopt;
  // The figure as the file gives it back: the statistics are the same
  // whether it was made now or read, at this run and the next.
  if (figure) figure = asKept(*figure);
  kept.put(print, figure);
  return figure;
}

FiguresFile::FiguresFile(std::string dataDir)
    : dataDir_(std::move(dataDir)), path_(dataDir_ + "/" + std::string(kFiguresFileName)) {}

std::string FiguresFile::load(std::string& text) {
  text.clear();
  struct stat st;
  if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) return "";
  return readSmallFile(path_, kMaxFiguresBytes, text);
}

std::string FiguresStore::loadInto(CoachFigures& kept) {
  std::string text;
  std::string problem = load(text);
  if (!problem.empty()) {
    kept.read("");
    return problem;
  }
  return kept.read(text);
}

std::string FiguresFile::loadInto(CoachFigures& kept) {
  kept.begin(0);
  struct stat st;
  if (::lstat(path_.c_str(), &st) != 0 && errno == ENOENT) return kept.finish();
  // Read a block at a time: the figures, not the file's text, are kept.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "cannot read " + path_ + ": " + errorWords(errno);
  std::string problem;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    problem = path_ + " is not an ordinary file";
  else if (static_cast<size_t>(st.st_size) > kMaxFiguresBytes)
    problem = path_ + " is too large";
  if (problem.empty()) {
    kept.begin(static_cast<size_t>(st.st_size));
    char block[1 << 16];
    size_t total = 0;
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = "cannot read " + path_ + ": " + errorWords(errno);
        break;
      }
      if (n == 0) break;
      total += static_cast<size_t>(n);
      if (total > kMaxFiguresBytes) {
        problem = path_ + " is too large";
        break;
      }
      kept.feed(std::string_view(block, static_cast<size_t>(n)));
    }
  }
  ::close(fd);
  if (!problem.empty()) {
    kept.read("");
    return problem;
  }
  return kept.finish();
}

std::string FiguresFile::keep(const std::string& text) { return writeWhole(path_, text); }

}  // namespace records
