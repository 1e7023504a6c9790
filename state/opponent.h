// Who sits across the table. Each opponent is one row of the table below,
// and everything that tells the opponents apart reads it: the command line
// (--opponent NAME), the browser page's choice (the name, across the
// host's opponentChoice), the save companion's line ("opponent NAME"), the
// record's game line and the settings' opponent, the Options page, the
// window's name, the statistics' headings, and the strategy that decides
// for the computer (game::strategyOf, by the same name in
// scoring::makeStrategy).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class Opponent : uint8_t { Classic, Expert, Beginner };

struct OpponentTraits {
  Opponent opponent;
  // Lower case, one word: the option's value, the page's value, the
  // companion's word and the strategy's name.
  const char* name;
  // The window's name, before the scores.
  const char* windowName;
  // Who it is in words: on the Options page ("the expert"), and in the
  // help of --opponent right after its name (", which plays to win").
  const char* description;
  const char* help;
  // The heading of its statistics.
  const char* statsTitle;
  // Decided by the game's own choice rules (scoring/discard_choice.h,
  // scoring/play_choice.h) on the cards as the game holds them, rather than
  // by its strategy through a view; the classic strategy is those rules.
  bool gameRules;
};

// One row per opponent, the default (the game's own computer) first.
inline constexpr OpponentTraits kOpponents[] = {
    {Opponent::Classic, "classic", "Cribbage", "the game's own computer",
     " (the default), the game's own computer", "Against the classic computer", true},
    {Opponent::Expert, "expert", "Cribbage (expert)", "the expert", ", which plays to win",
     "Against the expert", false},
    {Opponent::Beginner, "beginner", "Cribbage (beginner)", "the beginner",
     ", which plays as someone new to the game, mistakes and all", "Against the beginner", false},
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
// The names in the table's order, for the readers of the kept files, which
// take the names they are given.
std::vector<std::string_view> opponentNameList();
// The heading of the statistics against the opponent of that name ("Against
// the expert"); "Against the NAME" for a name not in the table.
std::string statsTitleOf(const std::string& name);
// The opponent after this one in the table, the first after the last.
Opponent nextOpponent(Opponent opponent);

}  // namespace game
