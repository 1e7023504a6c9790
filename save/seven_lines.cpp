// The seven lines of RIRO.SAV: written from a game's record exactly as the
// game has always written them, and read back as numbers, every byte
// checked.
#include "save/seven_lines.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "save/save_format.h"

// The helpers of this file only compute, and are never on the stack during
// one of the game's waits: outside namespace game, whose functions the
// page's module instruments for those waits, they cost it less code.
namespace {

using namespace game;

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

}  // namespace

namespace save_format {

// ---- reading the seven lines ----------------------------------------------------------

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

}  // namespace save_format

namespace game {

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

}  // namespace game
