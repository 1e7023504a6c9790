// The judge of a saved position: whether the seven lines hold a position the
// game can reach at the prompt they name, and what they alone determine of
// it. Internal to save/.
#pragma once

#include <string>
#include <vector>

#include "save/save_format.h"
#include "save/seven_lines.h"

namespace save_format {

struct Judged {
  game::GameState gs;
  game::SavePoint point = game::SavePoint::FirstDiscard;
  std::vector<int> played;  // the emptied hand positions of the play, ascending
  int thrown = 0;           // the card of the player's first discard at the second prompt
  std::string problem;
};

// The record the seven lines make, or the problem (naming the file name).
Judged judgeSevenLines(const SevenLines& s, const std::string& name);

// Where the last card was drawn at a prompt: the player's sixth at the
// first discard, the crib pile at the second; in the play the starter
// until a card is laid, then the last card laid (or turned face down).
struct CardSpot {
  int x, y;
};
CardSpot lastCardDrawn(game::SavePoint point, int playedCount);

// The seven lines alone: whole at the discards; in the play only when the
// cards of the current count and their order follow from the count.
enum class Alone { Restored, Ambiguous, Impossible };
Alone completeFromSevenLines(Judged& j);

}  // namespace save_format
