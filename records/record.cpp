// A record's cards and hands as data: the card's two letters, and what a
// hand holds and pegged.
#include "records/record.h"

#include <algorithm>

namespace records {

namespace {

// A letter's place plus one is the card's rank, for writing and reading alike, so a change of
// order here alters both.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr std::string_view kSuits = "HDCS";  // by suit, 1 to 4

}  // namespace

std::string_view sideWord(Side s) { return s == Side::You ? "you" : "computer"; }

std::string cardText(Card card) {
  std::string t;
  // A card left blank at rank 0 falls outside the letters and comes out as '?' instead of indexing
  // before them.
  t += (card.rank >= 1 && card.rank <= 13) ? kRanks[card.rank - 1] : '?';
  t += (card.suit >= 1 && card.suit <= 4) ? kSuits[card.suit - 1] : '?';
  return t;
}

namespace {
// A letter's place in letters plus one, 0 for none, for every byte.
std::array<uint8_t, 256> placesOf(std::string_view letters) {
  std::array<uint8_t, 256> places{};
  for (size_t i = 0; i < letters.size(); ++i)
    places[static_cast<unsigned char>(letters[i])] = static_cast<uint8_t>(i + 1);
  return places;
}
const std::array<uint8_t, 256> kRankOf = placesOf(kRanks), kSuitOf = placesOf(kSuits);
}  // namespace

std::optional<Card> parseCard(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  // The cast keeps a byte above 127 from becoming a negative index. "TD" gives rank 10 and suit 2;
  // a small letter finds 0 and is refused below.
  const int r = kRankOf[static_cast<unsigned char>(text[0])];
  const int s = kSuitOf[static_cast<unsigned char>(text[1])];
  if (r == 0 || s == 0) return std::nullopt;
  return Card{static_cast<int8_t>(r), static_cast<int8_t>(s)};
}

std::array<Card, 4> Hand::kept(Side s) const {
  const auto& dealt = s == Side::You ? dealtYou : dealtComputer;
  const auto& thrown = s == Side::You ? cribYou : cribComputer;
  std::array<Card, 4> out{};
  int n = 0;
  // With the throws still blank no card dealt matches them, so all six would pass: the bound on n
  // stops at the first four.
  for (const Card& c : dealt)
    if (c != thrown[0] && c != thrown[1] && n < 4) out[n++] = c;
  return out;
}

std::array<Card, 4> Hand::crib() const {
  return {cribYou[0], cribYou[1], cribComputer[0], cribComputer[1]};
}

int Hand::playPoints(Side s) const {
  int total = dealer == s ? heels : 0;
  for (const PlayEvent& e : play)
    if (e.who == s) total += e.points;
  return total;
}

bool Record::tookBack() const {
  return std::any_of(hands.begin(), hands.end(),
                     [](const Hand& h) { return !h.takeBacks.empty(); });
}

int Hand::pointsMissed() const {
  int missed = 0;
  // Each count is floored at 0 by itself, so a claim too high cannot hide one too low: 8 claimed
  // as 6 and a crib of 4 claimed as 5 miss 2, not 1.
  if (claimYou && showYou) missed += std::max(0, *showYou - claimYou->points);
  if (claimCrib && showCrib) missed += std::max(0, *showCrib - claimCrib->points);
  return missed;
}

}  // namespace records
