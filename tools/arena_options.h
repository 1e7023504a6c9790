// The arena's options after the two strategies: the one list that its usage
// text and its manual page are made from.
#pragma once

#include <string_view>

namespace tools {

struct ArenaOption {
  std::string_view name;      // "--games"
  std::string_view argument;  // the value it takes
  std::string_view help;      // one line
};

inline constexpr ArenaOption kArenaOptions[] = {
    {"--games", "N", "play N games (default 10000)"},
    {"--seed", "S", "draw game i from seed S and i alone (default 1)"},
    {"--threads", "T", "play on T threads (default one per core)"},
    {"--hands", "FILE", "write one line per hand to FILE (scores, points, kept ranks)"},
    {"--records", "DIR", "write each game as a game record to DIR/games (classic and expert only)"},
};

}  // namespace tools
