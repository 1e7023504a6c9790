/*
 * Answers questions about opponents by scanning the rows of kOpponents, so names, headings and
 * cycling order all follow the table.
 */
#include "state/opponent.h"

#include <iterator>

namespace game {

const OpponentTraits& traitsOf(Opponent opponent) {
  for (const OpponentTraits& t : kOpponents)
    if (t.opponent == opponent) return t;
  // A value without a row gets the first row, so the reference always points into kOpponents, as
  // nextOpponent needs.
  return kOpponents[0];
}

std::optional<Opponent> opponentNamed(std::string_view name) {
  for (const OpponentTraits& t : kOpponents)
    if (name == t.name) return t.opponent;
  return std::nullopt;
}

std::string opponentNames(std::string_view separator, std::string_view last) {
  std::string out;
  const size_t n = std::size(kOpponents);
  for (size_t i = 0; i < n; ++i) {
    // Only the final name takes last: (", ", " or ") gives "classic, expert or beginner".
    if (i > 0) out += i + 1 == n ? last : separator;
    out += kOpponents[i].name;
  }
  return out;
}

std::vector<std::string_view> opponentNameList() {
  std::vector<std::string_view> names;
  for (const OpponentTraits& t : kOpponents) names.emplace_back(t.name);
  return names;
}

std::string statsTitleOf(const std::string& name) {
  const std::optional<Opponent> named = opponentNamed(name);
  return named ? traitsOf(*named).statsTitle : "Against the " + name;
}

Opponent nextOpponent(Opponent opponent) {
  // The row's address gives its index; from beginner, (2 + 1) % 3 wraps to classic.
  const size_t at = static_cast<size_t>(&traitsOf(opponent) - kOpponents);
  return kOpponents[(at + 1) % std::size(kOpponents)].opponent;
}

}  // namespace game
