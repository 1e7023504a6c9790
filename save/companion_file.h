// The companion RIRO.RST as read: what it adds to the seven lines, before it
// is laid over the record they make. Internal to save/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "save/fnv1a.h"
#include "save/position_judge.h"

namespace save_format {

struct Companion {
  uint64_t basis = game::kFnvOffsetBasis;  // the offset basis its digests were made with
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
  game::Opponent opponent = game::kDefaultOpponent;
  game::Machine machine;
};

// The digest that binds the companion to its seven lines and checks itself.
inline uint64_t digest(std::string_view text, uint64_t basis = game::kFnvOffsetBasis) {
  return game::fnv1a64(text, basis);
}

// The opponent a companion's line names, read from a companion that may be
// damaged or of another save: none when it has no such line or the name is
// no opponent's.
std::optional<game::Opponent> opponentNamedIn(std::string_view companion);

// Parses the companion; returns "" or the problem.
std::string parseCompanion(std::string_view text, const std::string& name, Companion& c);

// The companion's record laid over the seven lines' one into gs; "" or the
// reason they do not fit together.
std::string applyCompanion(const Companion& c, const Judged& j, const std::string& name,
                           game::GameState& gs);

}  // namespace save_format
