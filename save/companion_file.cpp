// The companion RIRO.RST: what the seven lines leave out (the rest of the
// pack, the crib, the order of the play, the machine), bound to them by a
// digest, written for a record and read back with suspicion.
#include "save/companion_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "state/opponent.h"

// The helpers of this file only compute, and are never on the stack during
// one of the game's waits: outside namespace game, whose functions the
// page's module instruments for those waits, they cost it less code.
namespace {

using namespace game;
using namespace save_format;

constexpr const char* kCompanionHeader = "RIRO.RST 1";

std::string hex64(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// One line: its name, then blank-separated decimal numbers, exactly count.
bool parseNumbers(std::string_view line, std::string_view label, int count, long long lo,
                  long long hi, long long* out) {
  if (line.substr(0, label.size()) != label) return false;
  size_t at = label.size();
  for (int i = 0; i < count; ++i) {
    if (at >= line.size() || line[at] != ' ') return false;
    ++at;
    bool negative = false;
    if (at < line.size() && line[at] == '-') {
      negative = true;
      ++at;
    }
    const size_t start = at;
    long long v = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 9) {
      v = v * 10 + (line[at] - '0');
      ++at;
    }
    if (at == start || (at < line.size() && line[at] != ' ')) return false;
    if (at - start > 1 && line[start] == '0') return false;  // one spelling per number
    if (negative) {
      if (v == 0) return false;
      v = -v;
    }
    if (v < lo || v > hi) return false;
    out[i] = v;
  }
  return at == line.size();
}

template <size_t N>
bool numbersInto(std::string_view line, std::string_view label, int count, long long lo,
                 long long hi, int (&out)[N], int first) {
  long long values[64];
  if (count > 64 || first + count > static_cast<int>(N)) return false;
  if (!parseNumbers(line, label, count, lo, hi, values)) return false;
  for (int i = 0; i < count; ++i) out[first + i] = static_cast<int>(values[i]);
  return true;
}

bool parseHex(std::string_view text, uint64_t& out, size_t digits) {
  if (text.size() != digits) return false;
  out = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return false;
    out = out * 16 + static_cast<uint64_t>(d);
  }
  return true;
}

// Whether the rest of the companion is what the game can hold at the saved
// prompt: the scratch values as the game leaves them there, and the pen as
// the game's drawings leave it: on whole pixels, unturned until the
// starbursts of a won game have turned it full circle and coloured their
// last burst.
bool reachableAtPrompt(const Companion& c, const Judged& j) {
  const Machine& m = c.machine;
  if (m.pen.remX != 128 || m.pen.remY != 128) return false;
  const bool afterStarbursts = m.burstColour != 0;
  if (m.pen.rotated != afterStarbursts || m.pen.angle != (afterStarbursts ? 360 : 0)) return false;
  if (m.pen.x < 0 || m.pen.x > 639 || m.pen.y < 0 || m.pen.y > 479) return false;
  // The most a show, a play or the jack pegs at once is 29.
  if (c.pegPoints > 29) return false;
  // The last card drawn.
  const CardSpot last = lastCardDrawn(j.point, j.gs.playedCount);
  if (c.cardX != last.x || c.cardY != last.y) return false;
  // The computer's playable cards of its last turn: ascending positions of
  // its hand, then zeros.
  bool zeros = false;
  for (int i = 1; i <= 4; ++i) {
    const int p = c.legal[i];
    if (p == 0)
      zeros = true;
    else if (zeros || p > 4 || (i > 1 && p <= c.legal[i - 1]))
      return false;
  }
  // The cards of the last count: none yet, or a hand or the crib with the
  // starter.
  const int first = c.count[1];
  if (first != 0 && first != 1 && first != 5 && first != 9) return false;
  for (int i = 2; i <= 4; ++i)
    if (c.count[i] != (first == 0 ? 0 : first + i - 1)) return false;
  if (c.count[5] != (first == 0 ? 0 : 13)) return false;
  return true;
}

}  // namespace

namespace save_format {

std::optional<Opponent> opponentNamedIn(std::string_view companion) {
  constexpr std::string_view label = "\nopponent ";
  const size_t at = companion.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  const size_t from = at + label.size();
  const size_t end = companion.find('\n', from);
  if (end == std::string_view::npos) return std::nullopt;
  return opponentNamed(companion.substr(from, end - from));
}

// Parses the companion; returns "" or the problem.
std::string parseCompanion(std::string_view text, const std::string& name, Companion& c) {
  std::string garbled = name + " is garbled";  // not const: returned by move
  std::vector<std::string_view> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return name + " is cut short";
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // Two lines may come before the check: "games N" once more than 999
  // games were begun, and "opponent expert" in a game against the expert.
  constexpr size_t kClassicLines = 19;
  if (lines.size() < kClassicLines)
    return lines.empty() ? name + " is empty" : name + " is cut short";
  if (lines.size() > kClassicLines + 2) return name + " is too long";
  const size_t kLines = lines.size();
  // The last line checks all before it.
  const std::string_view check = lines[kLines - 1];
  uint64_t sum = 0;
  if (check.substr(0, 6) != "check " || !parseHex(check.substr(6), sum, 16)) return garbled;
  const std::string_view body = text.substr(0, text.size() - check.size() - 1);
  if (sum == digest(body))
    c.basis = kFnvOffsetBasis;
  else if (sum == digest(body, kOldFnvOffsetBasis))
    c.basis = kOldFnvOffsetBasis;
  else
    return name + " is damaged";
  if (lines[0] != kCompanionHeader) return garbled;
  if (lines[1].substr(0, 5) != "save " || !parseHex(lines[1].substr(5), c.saveDigest, 16))
    return garbled;
  long long v[8];
  if (!parseNumbers(lines[2], "point", 1, 1, 3, v)) return garbled;
  c.point = static_cast<int>(v[0]);
  if (!parseNumbers(lines[9], "meld", 1, 1, 9, v)) return garbled;
  c.meldStart = static_cast<int>(v[0]);
  bool ok = numbersInto(lines[3], "deck", 26, 1, 52, c.numbers, 27) &&
            numbersInto(lines[4], "suits", 39, 1, 4, c.suits, 14) &&
            numbersInto(lines[5], "ranks", 39, 1, 13, c.ranks, 14) &&
            numbersInto(lines[6], "values", 39, 1, 10, c.values, 14) &&
            numbersInto(lines[7], "crib", 4, 0, 52, c.crib, 1) &&
            numbersInto(lines[8], "played", 8, 0, 8, c.played, 1) &&
            numbersInto(lines[10], "legal", 4, 0, 8, c.legal, 1) &&
            numbersInto(lines[11], "count", 5, 0, 26, c.count, 1);
  if (!ok) return garbled;
  if (!parseNumbers(lines[12], "scratch", 3, 0, 639, v) || v[2] > 479) return garbled;
  c.pegPoints = static_cast<int>(v[0]);
  c.cardX = static_cast<int>(v[1]);
  c.cardY = static_cast<int>(v[2]);
  // The last key as hexadecimal bytes, "-" for none.
  const std::string_view key = lines[13];
  if (key.substr(0, 4) != "key ") return garbled;
  const std::string_view bytes = key.substr(4);
  if (bytes != "-") {
    if (bytes.empty() || bytes.size() % 2 != 0 || bytes.size() > 16) return garbled;
    for (size_t i = 0; i < bytes.size(); i += 2) {
      uint64_t b = 0;
      if (!parseHex(bytes.substr(i, 2), b, 2)) return garbled;
      c.lastKey.push_back(static_cast<char>(b));
    }
  }
  if (!parseNumbers(lines[14], "random", 1, 0, 0xFFFFFF, v)) return garbled;
  c.machine.random = static_cast<uint32_t>(v[0]);
  if (!parseNumbers(lines[15], "pen", 7, -99999999, 99999999, v) || v[2] < 0 || v[2] > 255 ||
      v[3] < 0 || v[3] > 255 || v[4] < 0 || v[4] > 15 || v[5] < 0 || v[5] > 1 || v[6] < 0 ||
      v[6] > 360) {
    return garbled;
  }
  c.machine.pen = SavedPen{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                           static_cast<int>(v[3]), static_cast<int>(v[4]), v[5] == 1,
                           static_cast<int>(v[6])};
  if (!parseNumbers(lines[16], "burst", 1, 0, 15, v)) return garbled;
  c.machine.burstColour = static_cast<int>(v[0]);
  if (!parseNumbers(lines[17], "clock", 1, 0, 8639999, v)) return garbled;
  c.machine.clock = static_cast<long>(v[0]);
  size_t extra = 18;
  if (extra < kLines - 1 && lines[extra].substr(0, 6) == "games ") {
    if (!parseNumbers(lines[extra], "games", 1, 1000, 32767, v)) return garbled;
    c.games = static_cast<int>(v[0]);
    ++extra;
  }
  if (extra < kLines - 1) {
    // The default opponent has no line, so that a save writes back the same.
    constexpr std::string_view label = "opponent ";
    if (lines[extra].substr(0, label.size()) != label) return garbled;
    const std::optional<Opponent> named = opponentNamed(lines[extra].substr(label.size()));
    if (!named || *named == kDefaultOpponent) return garbled;
    c.opponent = *named;
    ++extra;
  }
  if (extra != kLines - 1) return garbled;
  return "";
}

// The companion's record laid over the seven lines' one; "" or the reason
// they do not fit together.
std::string applyCompanion(const Companion& c, const Judged& j, const std::string& name,
                           GameState& gs) {
  std::string misfit = name + " does not fit the save";  // not const: returned by move
  if (c.point != static_cast<int>(j.point)) return misfit;
  gs = j.gs;
  for (int p = 27; p <= 52; ++p) gs.cardNumber[p] = static_cast<i16>(c.numbers[p]);
  for (int p = 14; p <= 52; ++p) {
    if (c.values[p] != valueOf(c.ranks[p])) return misfit;
    gs.cardSuit[p] = static_cast<i16>(c.suits[p]);
    gs.cardRank[p] = static_cast<i16>(c.ranks[p]);
    gs.cardValue[p] = static_cast<i16>(c.values[p]);
  }
  // The whole pack, each card once: positions 1 to 13 (or 1 to 26 at the
  // discards) by their numbers, the cards behind the copy of the play by
  // their suits and ranks, the rest by their numbers.
  std::array<bool, 53> seen{};
  auto take = [&](int card) {
    if (card < 1 || card > 52 || seen[card]) return false;
    seen[card] = true;
    return true;
  };
  const bool play = j.point == SavePoint::PlayTurn;
  for (int p = 1; p <= 26; ++p) {
    int card;
    if (p <= 13)
      card = play ? gs.cardNumber[13 + p] : cardOf(gs.cardSuit[p], gs.cardRank[p]);
    else if (play)
      card = cardOf(gs.cardSuit[p], gs.cardRank[p]);
    else {
      card = gs.cardNumber[p];
      if (card != cardOf(gs.cardSuit[p], gs.cardRank[p])) return misfit;
    }
    if (!take(card)) return misfit;
  }
  for (int p = 27; p <= 52; ++p) {
    if (gs.cardNumber[p] != cardOf(gs.cardSuit[p], gs.cardRank[p]) || !take(gs.cardNumber[p]))
      return misfit;
  }

  for (int i = 1; i <= 4; ++i) gs.cribCards[i] = static_cast<i16>(c.crib[i]);
  if (j.point == SavePoint::SecondDiscard && c.crib[3] != j.thrown) return misfit;
  if (play) {
    std::array<int, 4> crib{c.crib[1], c.crib[2], c.crib[3], c.crib[4]};
    std::array<int, 4> pile{gs.cardNumber[9], gs.cardNumber[10], gs.cardNumber[11],
                            gs.cardNumber[12]};
    std::sort(crib.begin(), crib.end());
    std::sort(pile.begin(), pile.end());
    if (crib != pile) return misfit;
  }

  const int n = gs.playedCount;
  std::array<bool, 9> laid{};
  for (int i = 1; i <= 8; ++i) gs.playedCards[i] = static_cast<i16>(c.played[i]);
  for (int i = 1; i <= n; ++i) {
    const int p = c.played[i];
    if (p < 1 || laid[p] || gs.cardNumber[p] != emptySlot) return misfit;
    laid[p] = true;
  }
  gs.meldStart = static_cast<i16>(c.meldStart);
  if (!play && c.meldStart != 1) return misfit;
  if (play) {
    if (c.meldStart > n + 1) return misfit;
    if (n > 0 && c.played[n] != gs.cardIndex) return misfit;
    int count = 0;
    for (int i = c.meldStart; i <= n; ++i) count += gs.cardValue[c.played[i]];
    if (count != gs.meldCount) return misfit;
  }
  for (int i = 1; i <= 4; ++i) gs.legalPlays[i] = static_cast<i16>(c.legal[i]);
  for (int i = 1; i <= 5; ++i) gs.countPositions[i] = static_cast<i16>(c.count[i]);
  gs.pegPoints = static_cast<i16>(c.pegPoints);
  gs.cardX = static_cast<i16>(c.cardX);
  gs.cardY = static_cast<i16>(c.cardY);
  gs.lastKey = c.lastKey;
  gs.opponent = c.opponent;
  if (c.games != 0) {
    // The seven lines hold at most 999; the true count is here.
    if (j.gs.gamesStarted != kMostGamesInSave) return misfit;
    gs.gamesStarted = static_cast<i16>(c.games);
  }
  if (!reachableAtPrompt(c, j)) return name + ": not a position of the game";
  return "";
}

}  // namespace save_format

namespace game {

std::string companionPath(const std::string& savePath) {
  const size_t slash = savePath.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = savePath.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? savePath.substr(0, dot) : savePath) + ".RST";
}

std::string companionText(const GameState& gs, const Machine& m, const std::string& saveText) {
  std::string out = std::string(kCompanionHeader) + "\n";
  out += "save " + hex64(digest(saveText)) + "\n";
  out += "point " + std::to_string(static_cast<int>(savePointOf(gs))) + "\n";
  auto line = [&out](const char* label, auto first, auto last, auto get) {
    out += label;
    for (int i = first; i <= last; ++i) out += " " + std::to_string(get(i));
    out += "\n";
  };
  line("deck", 27, 52, [&](int p) { return int(gs.cardNumber[p]); });
  line("suits", 14, 52, [&](int p) { return int(gs.cardSuit[p]); });
  line("ranks", 14, 52, [&](int p) { return int(gs.cardRank[p]); });
  line("values", 14, 52, [&](int p) { return int(gs.cardValue[p]); });
  line("crib", 1, 4, [&](int i) { return int(gs.cribCards[i]); });
  line("played", 1, 8, [&](int i) { return int(gs.playedCards[i]); });
  out += "meld " + std::to_string(gs.meldStart) + "\n";
  line("legal", 1, 4, [&](int i) { return int(gs.legalPlays[i]); });
  line("count", 1, 5, [&](int i) { return int(gs.countPositions[i]); });
  out += "scratch " + std::to_string(gs.pegPoints) + " " + std::to_string(gs.cardX) + " " +
         std::to_string(gs.cardY) + "\n";
  out += "key ";
  if (gs.lastKey.empty()) out += "-";
  for (unsigned char ch : gs.lastKey.substr(0, 8)) {
    char b[4];
    std::snprintf(b, sizeof b, "%02x", ch);
    out += b;
  }
  out += "\n";
  out += "random " + std::to_string(m.random & 0xFFFFFFu) + "\n";
  out += "pen " + std::to_string(m.pen.x) + " " + std::to_string(m.pen.y) + " " +
         std::to_string(m.pen.remX) + " " + std::to_string(m.pen.remY) + " " +
         std::to_string(m.pen.colour) + " " + std::to_string(m.pen.rotated ? 1 : 0) + " " +
         std::to_string(m.pen.angle) + "\n";
  out += "burst " + std::to_string(m.burstColour) + "\n";
  out += "clock " + std::to_string(m.clock) + "\n";
  if (gs.gamesStarted > kMostGamesInSave) out += "games " + std::to_string(gs.gamesStarted) + "\n";
  if (gs.opponent != kDefaultOpponent) out += std::string("opponent ") + nameOf(gs.opponent) + "\n";
  out += "check " + hex64(digest(out)) + "\n";
  return out;
}

}  // namespace game
