// Who sits across the table. Each opponent is one row of the table below,
// and everything that tells the opponents apart reads it: the command line
// (--opponent NAME), the browser page's choice (the name, across the
// backend's opponentChoice), the save companion's line ("opponent NAME"),
// the window's name, and the strategy that decides for the computer
// (game::strategyOf, by the same name in scoring::makeStrategy).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class Opponent : uint8_t { Classic, Expert };

struct OpponentTraits {
  Opponent opponent;
  // Lower case, one word: the option's value, the page's value, the
  // companion's word and the strategy's name.
  const char* name;
  // The window's name, before the scores.
  const char* windowName;
  // Decided by the game's own choice rules (scoring/discard_choice.h,
  // scoring/play_choice.h) on the cards as the game holds them, rather than
  // by its strategy through a view; the classic strategy is those rules.
  bool gameRules;
};

// One row per opponent, the default (the game's own computer) first.
inline constexpr OpponentTraits kOpponents[] = {
    {Opponent::Classic, "classic", "Cribbage", true},
    {Opponent::Expert, "expert", "Cribbage (expert)", false},
};

// The game's own computer: a new game's, and the one a save names by
// leaving the opponent out.
inline constexpr Opponent kDefaultOpponent = kOpponents[0].opponent;

const OpponentTraits& traitsOf(Opponent opponent);
inline const char* nameOf(Opponent opponent) { return traitsOf(opponent).name; }
// The opponent of that name, or none.
std::optional<Opponent> opponentNamed(std::string_view name);
// Every name in the table's order, separator between them and last before
// the last one: ("|", "|") gives "classic|expert", (", ", " or ") gives
// "classic or expert".
std::string opponentNames(std::string_view separator, std::string_view last);

}  // namespace game
