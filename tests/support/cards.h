// Cards written as text for the tests: "5H", "TD", "JS", "AC".
#pragma once

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scoring/strategies/strategy.h"

namespace testcards {

struct Card {
  int rank, suit, value;
};

inline Card card(const std::string& text) {
  static const char* ranks = "A23456789TJQK";
  static const char* suits = "HDCS";
  const char* r = text.size() == 2 ? std::strchr(ranks, text[0]) : nullptr;
  const char* s = text.size() == 2 ? std::strchr(suits, text[1]) : nullptr;
  if (!r || !s || !*r || !*s) throw std::invalid_argument("bad card " + text);
  const int rank = static_cast<int>(r - ranks) + 1;
  return Card{rank, static_cast<int>(s - suits) + 1, rank < 10 ? rank : 10};
}

inline std::vector<Card> cards(const std::string& text) {
  std::istringstream in(text);
  std::vector<Card> out;
  for (std::string word; in >> word;) out.push_back(card(word));
  return out;
}

// The same cards as the strategies hold them.
inline scoring::Card strategyCard(const std::string& text) {
  const Card c = card(text);
  return scoring::Card{static_cast<int8_t>(c.rank), static_cast<int8_t>(c.suit)};
}

inline std::vector<scoring::Card> strategyCards(const std::string& text) {
  std::vector<scoring::Card> out;
  for (const Card& c : cards(text))
    out.push_back(scoring::Card{static_cast<int8_t>(c.rank), static_cast<int8_t>(c.suit)});
  return out;
}

// The card number of a card: 13 per suit, hearts, diamonds, clubs, spades.
inline int number(const Card& c) { return 13 * (c.suit - 1) + c.rank; }

}  // namespace testcards
