// The save format: the seven lines of RIRO.SAV and the companion RIRO.RST,
// written from a game's record and read back with suspicion.
#include "save/save_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "save/fnv1a.h"
#include "state/opponent.h"
#include "state/table_layout.h"

// The helpers of this file only compute, and are never on the stack during
// one of the game's waits: outside namespace game, whose functions the
// page's module instruments for those waits, they cost it less code.
namespace {

using namespace game;

constexpr size_t kSaveSize = 2 * 25 + 5 * 53;  // two lines of six, five of thirteen
constexpr const char* kCompanionHeader = "RIRO.RST 1";

int cardOf(int suit, int rank) { return 13 * (suit - 1) + rank; }
int valueOf(int rank) { return rank < 10 ? rank : 10; }

uint64_t digest(std::string_view text, uint64_t basis = kFnvOffsetBasis) {
  return fnv1a64(text, basis);
}

std::string hex64(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// ---- writing the seven lines -------------------------------------------------------

// Three characters, right-aligned: 5 is "  5", 99 " 99", 121 "121".
void appendField(std::string& out, int value) {
  char field[8];
  std::snprintf(field, sizeof field, "%3d", value);
  out += field;
}

template <size_t N>
void appendLine(std::string& out, const int (&values)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) out += ',';
    appendField(out, values[i]);
  }
  out += "\r\n";
}

void appendDeckLine(std::string& out, const std::array<i16, 53>& table, int first) {
  int values[13];
  for (int i = 0; i < 13; ++i) values[i] = table[first + i];
  appendLine(out, values);
}

// ---- reading the seven lines ----------------------------------------------------------

struct SevenLines {
  int line1[6];
  int line2[6];
  int numbers[27];  // 1..26
  int suits[14];    // 1..13
  int ranks[14];
  int values[14];
};

// "  5", " 99", "121": blanks, then digits, three characters in all.
bool parseField(std::string_view text, int& value) {
  size_t i = 0;
  while (i < 3 && text[i] == ' ') ++i;
  if (i == 3) return false;
  if (i < 2 && text[i] == '0') return false;  // one spelling per number: no leading zeros
  value = 0;
  for (; i < 3; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

std::string parseSevenLines(std::string_view text, const std::string& name, SevenLines& out) {
  if (text.empty()) return name + " is empty";
  const int counts[7] = {6, 6, 13, 13, 13, 13, 13};
  int* targets[7] = {out.line1,     out.line2,     out.numbers + 1, out.numbers + 14,
                     out.suits + 1, out.ranks + 1, out.values + 1};
  size_t at = 0;
  for (int line = 0; line < 7; ++line) {
    const size_t length = 4 * static_cast<size_t>(counts[line]) - 1;
    if (text.size() < at + length + 2) {
      // Short of this line's end: cut short, unless what there is is wrong.
      const std::string_view rest = text.substr(at);
      for (size_t k = 0; k < rest.size() && k < length + 2; ++k) {
        const char c = rest[k];
        const bool ok = k >= length
                            ? (k == length ? c == '\r' : c == '\n')
                            : (k % 4 == 3 ? c == ',' : (c == ' ' || (c >= '0' && c <= '9')));
        if (!ok) return name + " is garbled (line " + std::to_string(line + 1) + ")";
      }
      return name + " is cut short";
    }
    for (int v = 0; v < counts[line]; ++v) {
      const size_t p = at + 4 * static_cast<size_t>(v);
      if (!parseField(text.substr(p, 3), targets[line][v]) ||
          (v + 1 < counts[line] && text[p + 3] != ',')) {
        return name + " is garbled (line " + std::to_string(line + 1) + ")";
      }
    }
    if (text[at + length] != '\r' || text[at + length + 1] != '\n') {
      return name + " is garbled (line " + std::to_string(line + 1) + ")";
    }
    at += length + 2;
  }
  if (text.size() != kSaveSize) return name + " is too long";
  return "";
}

// ---- what the seven lines determine --------------------------------------------------

struct Judged {
  GameState gs;
  SavePoint point = SavePoint::FirstDiscard;
  std::vector<int> played;  // the emptied hand positions of the play, ascending
  int thrown = 0;           // the card of the player's first discard at the second prompt
  std::string problem;
};

bool realCard(int n) { return n >= 1 && n <= 52; }

// Whether the GO flags at the player's turn fit the cards each side holds
// and the last card laid (deck position gs.cardIndex). A side says GO only
// when no card it holds fits the count; the player is asked again after a
// GO only once the computer has laid a card, and the computer's GO stands
// only while the player lays, or at a new count when its hand is empty.
bool goFlagsFit(const GameState& gs) {
  auto fits = [&](int first) {
    for (int p = first; p < first + 4; ++p)
      if (gs.cardNumber[p] != emptySlot && gs.meldCount + gs.cardValue[p] <= 31) return true;
    return false;
  };
  auto holds = [&](int first) {
    for (int p = first; p < first + 4; ++p)
      if (gs.cardNumber[p] != emptySlot) return true;
    return false;
  };
  const bool computerLaidLast = gs.cardIndex >= 1 && gs.cardIndex <= 4;
  if (gs.playerSaidGo == 1) return gs.meldCount > 0 && !fits(5) && computerLaidLast;
  if (gs.computerSaidGo == 1) {
    if (fits(1)) return false;
    return gs.meldCount > 0 ? !computerLaidLast : !holds(1);
  }
  // No GO: a count under way was last added to by the computer.
  return gs.meldCount == 0 || computerLaidLast;
}

Judged judgeSevenLines(const SevenLines& s, const std::string& name) {
  Judged j;
  GameState& gs = j.gs;
  const std::string impossible = name + ": not a position of the game";
  auto fail = [&](const std::string& why) {
    j.problem = why;
    return j;
  };

  gs.cardIndex = static_cast<i16>(s.line1[0]);
  gs.computerCrib = static_cast<i16>(s.line1[1]);
  gs.meldCount = static_cast<i16>(s.line1[2]);
  gs.playedCount = static_cast<i16>(s.line1[3]);
  gs.computerSaidGo = static_cast<i16>(s.line1[4]);
  gs.playerSaidGo = static_cast<i16>(s.line1[5]);
  gs.playerScore = static_cast<i16>(s.line2[0]);
  gs.computerScore = static_cast<i16>(s.line2[1]);
  gs.playerRearPeg = static_cast<i16>(s.line2[2]);
  gs.computerRearPeg = static_cast<i16>(s.line2[3]);
  gs.computerTurn = static_cast<i16>(s.line2[4]);
  gs.gamesStarted = static_cast<i16>(s.line2[5]);
  for (int p = 1; p <= 26; ++p) gs.cardNumber[p] = static_cast<i16>(s.numbers[p]);
  for (int p = 1; p <= 13; ++p) {
    gs.cardSuit[p] = static_cast<i16>(s.suits[p]);
    gs.cardRank[p] = static_cast<i16>(s.ranks[p]);
    gs.cardValue[p] = static_cast<i16>(s.values[p]);
  }

  if (gs.playerScore > 121 || gs.computerScore > 121) return fail(name + ": a score above 121");
  if (gs.playerScore == 121 || gs.computerScore == 121)
    return fail(name + ": the game in it is over");
  if (gs.meldCount > 31) return fail(name + ": a count above 31");
  if (gs.computerCrib > 1 || gs.computerSaidGo > 1 || gs.playerSaidGo > 1 || gs.computerTurn > 1 ||
      gs.playedCount > 8 || gs.gamesStarted < 1) {
    return fail(name + ": a value out of range");
  }
  for (int p = 1; p <= 13; ++p) {
    if (s.suits[p] < 1 || s.suits[p] > 4 || s.ranks[p] < 1 || s.ranks[p] > 13 ||
        s.values[p] != valueOf(s.ranks[p])) {
      return fail(name + ": a value out of range");
    }
  }
  for (int p = 1; p <= 26; ++p) {
    if (!realCard(s.numbers[p]) && s.numbers[p] != emptySlot)
      return fail(name + ": a value out of range");
  }
  // Each side's pegs: both in the start holes before the first score, then
  // the rear one in 122 or behind the front one.
  const int scores[2] = {gs.playerScore, gs.computerScore};
  const int rears[2] = {gs.playerRearPeg, gs.computerRearPeg};
  for (int side = 0; side < 2; ++side) {
    const int score = scores[side], rear = rears[side];
    const bool ok = score == 0 ? rear == 123 : (rear == 122 || (rear >= 1 && rear < score));
    if (!ok) return fail(rear > 123 ? name + ": a value out of range" : impossible);
  }
  if (gs.computerSaidGo == 1 && gs.playerSaidGo == 1) return fail(impossible);

  std::array<bool, 53> seen{};
  auto take = [&](int card) {
    if (seen[card]) return false;
    seen[card] = true;
    return true;
  };

  if (gs.cardIndex == 12) {
    // The discards: the computer's six sorted by rank, the player's six as
    // dealt, at most one of them thrown already.
    if (gs.playedCount != 0 || gs.meldCount != 0 || gs.computerSaidGo != 0 || gs.playerSaidGo != 0)
      return fail(impossible);
    int thrownSlot = 0;
    for (int p = 1; p <= 26; ++p) {
      int card = s.numbers[p];
      if (card == emptySlot) {
        if (p < 7 || p > 12 || thrownSlot != 0) return fail(impossible);
        thrownSlot = p;
        card = cardOf(s.suits[p], s.ranks[p]);
      } else if (p <= 13 && card != cardOf(s.suits[p], s.ranks[p])) {
        return fail(name + ": the cards do not match their suits");
      }
      if (!take(card)) return fail(name + " holds a card twice");
    }
    for (int p = 1; p < 6; ++p)
      if (s.ranks[p] > s.ranks[p + 1]) return fail(impossible);
    gs.gamePhase = Phase::Deal;
    gs.meldStart = 1;
    j.point = thrownSlot == 0 ? SavePoint::FirstDiscard : SavePoint::SecondDiscard;
    if (thrownSlot != 0) j.thrown = cardOf(s.suits[thrownSlot], s.ranks[thrownSlot]);
    return j;
  }

  // The play, at the player's turn: 1 to 4 the computer's hand, 5 to 8 the
  // player's, 9 to 12 the crib, 13 the starter, 14 to 26 their copy.
  if (gs.cardIndex < 1 || gs.cardIndex > 13) return fail(name + ": a value out of range");
  if (gs.computerTurn != 0) return fail(impossible);
  for (int p = 1; p <= 13; ++p) {
    const int saved = s.numbers[13 + p];
    if (!realCard(saved)) return fail(impossible);
    if (s.numbers[p] == emptySlot) {
      if (p > 8) return fail(impossible);
      j.played.push_back(p);
    } else if (s.numbers[p] != saved) {
      return fail(impossible);
    }
    if (saved != cardOf(s.suits[p], s.ranks[p]))
      return fail(name + ": the cards do not match their suits");
    if (!take(saved)) return fail(name + " holds a card twice");
  }
  // Every hand and the crib sorted by rank, equal ranks by card.
  for (int first : {1, 5, 9}) {
    for (int p = first; p < first + 3; ++p) {
      const int a = s.ranks[p], b = s.ranks[p + 1];
      if (a > b || (a == b && s.numbers[13 + p] > s.numbers[14 + p])) return fail(impossible);
    }
  }
  const int n = static_cast<int>(j.played.size());
  if (n != gs.playedCount) return fail(impossible);
  bool playerHolds = false;
  for (int p = 5; p <= 8; ++p) playerHolds = playerHolds || s.numbers[p] != emptySlot;
  if (!playerHolds) return fail(impossible);
  if (n == 0) {
    // Nothing laid yet: the player leads, so the crib is the computer's.
    if (gs.cardIndex != 13 || gs.computerCrib != 1 || gs.meldCount != 0 || gs.computerSaidGo != 0 ||
        gs.playerSaidGo != 0) {
      return fail(impossible);
    }
  } else if (std::find(j.played.begin(), j.played.end(), gs.cardIndex) == j.played.end()) {
    return fail(impossible);  // the last card drawn is the last card laid
  }
  int total = 0;
  for (int p : j.played) total += s.values[p];
  if (gs.meldCount > total) return fail(impossible);
  if (!goFlagsFit(gs)) return fail(impossible);
  gs.gamePhase = Phase::Meld;
  j.point = SavePoint::PlayTurn;
  return j;
}

// Where the last card was drawn at a prompt: the player's sixth at the
// first discard, the crib pile at the second; in the play the starter
// until a card is laid, then the last card laid (or turned face down).
struct CardSpot {
  int x, y;
};
CardSpot lastCardDrawn(SavePoint point, int playedCount) {
  if (point == SavePoint::FirstDiscard) return {slotX(6), kPlayerRowY};
  if (point == SavePoint::SecondDiscard) return {kCribPileX[3], kMiddleRowY};
  if (playedCount == 0) return {kStarterX, kStarterY};
  return {playedX(playedCount), kMiddleRowY};
}

// The rest of the record, filled in consistently where the seven lines say
// nothing that matters for the rest of the game.
void fillUnknown(GameState& gs, int firstUnknownPosition) {
  std::array<bool, 53> used{};
  for (int p = 1; p <= 26; ++p) {
    const int n = gs.cardNumber[p];
    if (realCard(n))
      used[n] = true;
    else if (p <= 13)
      used[cardOf(gs.cardSuit[p], gs.cardRank[p])] = true;
  }
  int next = 1;
  for (int p = firstUnknownPosition; p <= 52; ++p) {
    while (next <= 52 && used[next]) ++next;
    const int card = next <= 52 ? next++ : 1;
    const int suit = (card - 1) / 13 + 1, rank = card - 13 * (suit - 1);
    if (p >= 27) gs.cardNumber[p] = static_cast<i16>(card);
    gs.cardSuit[p] = static_cast<i16>(suit);
    gs.cardRank[p] = static_cast<i16>(rank);
    gs.cardValue[p] = static_cast<i16>(valueOf(rank));
  }
}

// The seven lines alone: whole at the discards; in the play only when the
// cards of the current count and their order follow from the count.
enum class Alone { Restored, Ambiguous, Impossible };

Alone completeFromSevenLines(Judged& j) {
  GameState& gs = j.gs;
  const CardSpot last = lastCardDrawn(j.point, gs.playedCount);
  gs.cardX = static_cast<i16>(last.x);
  gs.cardY = static_cast<i16>(last.y);
  if (j.point != SavePoint::PlayTurn) {
    // At the discards positions 14 to 26 are the pack's, decoded.
    for (int p = 14; p <= 26; ++p) {
      const int card = gs.cardNumber[p];
      gs.cardSuit[p] = static_cast<i16>((card - 1) / 13 + 1);
      gs.cardRank[p] = static_cast<i16>(card - 13 * (gs.cardSuit[p] - 1));
      gs.cardValue[p] = static_cast<i16>(valueOf(gs.cardRank[p]));
    }
    fillUnknown(gs, 27);
    if (j.point == SavePoint::SecondDiscard) gs.cribCards[3] = static_cast<i16>(j.thrown);
    return Alone::Restored;
  }
  std::vector<int> current;  // the current count's cards in the order laid
  if (!j.played.empty() && gs.meldCount > 0) {
    const int last = gs.cardIndex;
    const int target = gs.meldCount - gs.cardValue[last];
    if (target < 0) return Alone::Impossible;
    if (target > 0) {
      // Which of the other cards laid make up the rest of the count: known
      // only when exactly one card can.
      std::vector<int> others;
      for (int p : j.played)
        if (p != last) others.push_back(p);
      int matches = 0, single = 0, size = 0;
      for (unsigned mask = 1; mask < (1u << others.size()); ++mask) {
        int sum = 0, count = 0, one = 0;
        for (size_t k = 0; k < others.size(); ++k) {
          if (mask & (1u << k)) {
            sum += gs.cardValue[others[k]];
            ++count;
            one = others[k];
          }
        }
        if (sum == target) {
          ++matches;
          single = one;
          size = count;
        }
      }
      if (matches == 0) return Alone::Impossible;
      if (matches > 1 || size > 1) return Alone::Ambiguous;
      current.push_back(single);
    }
    current.push_back(last);
  }
  // The cards of finished counts lie face down and count for nothing more:
  // their order does not matter.
  int k = 0;
  for (int p : j.played) {
    if (std::find(current.begin(), current.end(), p) == current.end())
      gs.playedCards[++k] = static_cast<i16>(p);
  }
  gs.meldStart = static_cast<i16>(k + 1);
  for (int p : current) gs.playedCards[++k] = static_cast<i16>(p);
  for (int i = 1; i <= 4; ++i) gs.cribCards[i] = gs.cardNumber[8 + i];
  fillUnknown(gs, 14);
  return Alone::Restored;
}

// ---- the companion -------------------------------------------------------------------------

struct Companion {
  uint64_t basis = kFnvOffsetBasis;  // the offset basis its digests were made with
  uint64_t saveDigest = 0;
  int point = 0;
  int numbers[53] = {};  // 27..52
  int suits[53] = {};    // 14..52
  int ranks[53] = {};
  int values[53] = {};
  int crib[5] = {};
  int played[9] = {};
  int meldStart = 0;
  int legal[5] = {};
  int count[6] = {};
  int pegPoints = 0, cardX = 0, cardY = 0;
  std::string lastKey;
  int games = 0;  // the true count of games begun, when above 999
  Opponent opponent = kDefaultOpponent;
  Machine machine;
};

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

}  // namespace

namespace game {

SavePoint savePointOf(const GameState& gs) {
  if (gs.gamePhase == Phase::Meld) return SavePoint::PlayTurn;
  for (int p = 7; p <= 12; ++p)
    if (gs.cardNumber[p] == emptySlot) return SavePoint::SecondDiscard;
  return SavePoint::FirstDiscard;
}

std::string saveFileText(const GameState& gs) {
  std::string out;
  const int line1[] = {gs.cardIndex,   gs.computerCrib,   gs.meldCount,
                       gs.playedCount, gs.computerSaidGo, gs.playerSaidGo};
  const int line2[] = {gs.playerScore,   gs.computerScore,
                       gs.playerRearPeg, gs.computerRearPeg,
                       gs.computerTurn,  std::min<int>(gs.gamesStarted, kMostGamesInSave)};
  appendLine(out, line1);
  appendLine(out, line2);
  appendDeckLine(out, gs.cardNumber, 1);
  appendDeckLine(out, gs.cardNumber, 14);
  appendDeckLine(out, gs.cardSuit, 1);
  appendDeckLine(out, gs.cardRank, 1);
  appendDeckLine(out, gs.cardValue, 1);
  return out;
}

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

Loaded readSavedGame(std::string_view saveText, const std::string* companion,
                     const std::string& saveName, const std::string& companionName) {
  Loaded result;
  SevenLines lines{};
  if (std::string problem = parseSevenLines(saveText, saveName, lines); !problem.empty()) {
    result.problem = problem;
    return result;
  }
  Judged judged = judgeSevenLines(lines, saveName);
  if (!judged.problem.empty()) {
    result.problem = judged.problem;
    return result;
  }

  // The companion, when it is there and belongs to these seven lines.
  std::string companionProblem;
  if (companion == nullptr) {
    companionProblem = companionName + ": no such file";
  } else {
    Companion c;
    companionProblem = parseCompanion(*companion, companionName, c);
    if (companionProblem.empty() && c.saveDigest != digest(saveText, c.basis)) {
      companionProblem = companionName + " belongs to another save";
    }
    if (companionProblem.empty()) {
      GameState gs;
      companionProblem = applyCompanion(c, judged, companionName, gs);
      if (companionProblem.empty()) {
        result.ok = true;
        result.game.gs = gs;
        result.game.point = judged.point;
        result.game.exact = true;
        result.game.machine = c.machine;
        return result;
      }
    }
  }

  // The seven lines alone, when they leave no doubt.
  switch (completeFromSevenLines(judged)) {
    case Alone::Restored:
      result.ok = true;
      result.game.gs = judged.gs;
      result.game.point = judged.point;
      result.game.exact = false;
      result.game.saveName = saveName;
      if (companion != nullptr) {
        result.game.aloneBecause = companionProblem;
        result.game.companionNamedExpert =
            companion->find("\nopponent expert\n") != std::string::npos;
      }
      return result;
    case Alone::Ambiguous:
      result.problem = companionProblem;  // the order of the count is not in the seven lines
      return result;
    case Alone::Impossible:
      break;
  }
  result.problem = saveName + ": not a position of the game";
  return result;
}
std::string restoredAloneText(const SavedGame& saved, Opponent opponent) {
  if (saved.exact || saved.aloneBecause.empty()) return "";
  std::string text = "Restored from " + saved.saveName + " alone: " + saved.aloneBecause +
                     "; later shuffles differ";
  if (saved.companionNamedExpert && opponent == Opponent::Classic)
    text += "; the classic computer plays it now";
  return text;
}

}  // namespace game
