// The seven lines of RIRO.SAV as numbers: what parsing them gives before
// any judging of the position they hold, and the card helpers the readers of
// a save share. Internal to save/; the rest of the game uses save_format.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace save_format {

inline constexpr size_t kSaveSize = 2 * 25 + 5 * 53;  // two lines of six, five of thirteen

// A card's number from its suit and rank (1 to 52), and the count a rank
// adds in the play.
inline int cardOf(int suit, int rank) { return 13 * (suit - 1) + rank; }
inline int valueOf(int rank) { return rank < 10 ? rank : 10; }
inline bool realCard(int n) { return n >= 1 && n <= 52; }

struct SevenLines {
  int line1[6];
  int line2[6];
  int numbers[27];  // 1..26
  int suits[14];    // 1..13
  int ranks[14];
  int values[14];
};

// Reads the seven lines' numbers; "" or the problem, naming the file name.
std::string parseSevenLines(std::string_view text, const std::string& name, SevenLines& out);

}  // namespace save_format
