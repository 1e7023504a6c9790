// Cards written as text for the strategy tests: "5H", "TD", "JS", "AC".
#pragma once

#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "scoring/strategies/strategy.h"

namespace testcards {

inline scoring::Card card(const std::string& text) {
  static const char* ranks = "A23456789TJQK";
  static const char* suits = "HDCS";
  const char* r = text.size() == 2 ? std::strchr(ranks, text[0]) : nullptr;
  const char* s = text.size() == 2 ? std::strchr(suits, text[1]) : nullptr;
  if (!r || !s || !*r || !*s) throw std::invalid_argument("bad card " + text);
  return scoring::Card{static_cast<int8_t>(r - ranks + 1), static_cast<int8_t>(s - suits + 1)};
}

inline std::vector<scoring::Card> cards(const std::string& text) {
  std::istringstream in(text);
  std::vector<scoring::Card> out;
  for (std::string word; in >> word;) out.push_back(card(word));
  return out;
}

// The view of a side about to answer the other side's lead: its four kept
// cards (all still in hand), its discards, the starter and the card led.
inline scoring::PlayView answeringLead(const std::string& hand, const std::string& discards,
                                       const std::string& starter, const std::string& led, bool ownCrib,
                                       int ownScore, int opponentScore) {
  scoring::PlayView v;
  const auto h = cards(hand), d = cards(discards);
  for (size_t i = 0; i < h.size(); ++i) v.hand[i] = v.kept[i] = h[i];
  v.handCount = static_cast<int>(h.size());
  v.discards[0] = d.at(0);
  v.discards[1] = d.at(1);
  v.starter = card(starter);
  v.played[0] = card(led);
  v.playedByOwn[0] = false;
  v.playedCount = 1;
  v.count = v.played[0].value();
  v.ownCrib = ownCrib;
  v.ownScore = ownScore;
  v.opponentScore = opponentScore;
  return v;
}

}  // namespace testcards
