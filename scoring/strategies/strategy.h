// The opponents the computer can be, behind one interface: what a side sees
// when it discards and when it lays a card, and the choice it makes. A view
// holds only what that side knows: its own cards, its own discards, the
// starter, the cards laid so far, the count, the GO state and the scores.
// The other side's hidden cards are never part of it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace scoring {

// A card: rank 1 (ace) to 13 (king), suit 1 to 4 (hearts, diamonds, clubs,
// spades), as in the game's card numbers.
struct Card {
  int8_t rank = 0;
  int8_t suit = 0;
  int value() const { return rank < 10 ? rank : 10; }
  // 0 to 51, one per card.
  int index() const { return 13 * (suit - 1) + rank - 1; }
  static Card fromIndex(int i) {
    return Card{static_cast<int8_t>(i % 13 + 1), static_cast<int8_t>(i / 13 + 1)};
  }
  bool operator==(const Card&) const = default;
};

// The two seats of the game's play. They differ in one rule: the computer
// with no card left says GO on its turn, while the player's empty turn
// passes in silence (a GO the computer says afterwards is the point of the
// side that laid the last card of the count).
enum class Seat : uint8_t { Computer = 0, Player = 1 };

// What a side knows when it lays away two of its six cards.
struct DiscardView {
  Card cards[6];  // in the order the side holds them
  bool ownCrib = false;
  int ownScore = 0;
  int opponentScore = 0;
};

// The two cards thrown: indexes 0 to 5 into DiscardView::cards, first < second.
struct DiscardChoice {
  int first = 0;
  int second = 1;
};

// What a side knows when it is to lay a card. The whole hand so far is
// given, so a strategy needs to remember nothing between calls.
struct PlayView {
  Card hand[4];  // own cards not yet laid, in the order held
  int handCount = 0;
  Card kept[4];      // own four cards as the play began
  Card discards[2];  // own two cards in the crib
  Card starter;
  Card played[8];  // every card laid this hand, in order
  bool playedByOwn[8] = {};
  int playedCount = 0;
  int meldStart = 0;  // index into played of the first card of the current meld
  int count = 0;      // the running count of the current meld
  bool ownSaidGo = false;
  bool opponentSaidGo = false;
  bool ownCrib = false;
  Seat seat = Seat::Computer;
  int ownScore = 0;
  int opponentScore = 0;
};

class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual const char* name() const = 0;
  virtual DiscardChoice discard(const DiscardView& view) = 0;
  // Called with at least one card of view.hand playable (count plus its value
  // at most 31); returns the index into view.hand of the card to lay.
  virtual int play(const PlayView& view) = 0;
};

// "classic" (the game's own computer), "yardstick" (expected-value discards
// and a one-ply defensive play), "expert" or "beginner" (a gentle opponent);
// nullptr for any other name.
// A strategy keeps no state between calls beyond caches; one per thread.
std::unique_ptr<Strategy> makeStrategy(const std::string& name);
// The names makeStrategy takes (beside the variants' "NAME:OPTIONS"). Every
// opponent of the game is one of them, by the same name.
inline constexpr std::string_view kStrategyNames[] = {"classic", "yardstick", "expert", "beginner"};

// The options of a variant, "KEY=VALUE,KEY=VALUE" after its name: take is
// given each key with its value's text and says whether it knows the key.
// False for an item without "=" or one that take refuses.
bool forEachOption(const std::string& text,
                   const std::function<bool(const std::string& key, const char* value)>& take);

}  // namespace scoring
