// The record of one game: the text format every game is kept in (one event a
// line, docs/records.md), the writer that builds it and the reader that
// takes it back with suspicion. No screen, no game state: cards are plain
// ranks and suits, sides plain words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scoring/strategies/strategy.h"

namespace records {

// The first line of every record, with its layout version: 1, or 2 for a
// record that holds the player's own counts (claim and muggins lines), or 3
// for one with a move taken back (take-back lines, and claims or not).
constexpr std::string_view kVersionLine = "cribbage-record 1";
constexpr std::string_view kVersionLine2 = "cribbage-record 2";
constexpr std::string_view kVersionLine3 = "cribbage-record 3";
// A record is refused beyond this size, and a line beyond this length.
constexpr size_t kMaxRecordBytes = 1 << 20;
constexpr size_t kMaxLineBytes = 200;

enum class Side : uint8_t { You, Computer };
// "you" or "computer".
std::string_view sideWord(Side side);
inline Side other(Side side) { return side == Side::You ? Side::Computer : Side::You; }

// A card, as everywhere in the program: rank 1 (ace) to 13 (king), suit 1
// to 4 (hearts, diamonds, clubs, spades), the game's card number less one
// its index().
using Card = scoring::Card;
// "TD", "5H": the rank letter of A23456789TJQK, then the suit letter.
std::string cardText(Card card);
std::optional<Card> parseCard(std::string_view text);
// The counting value: the rank up to 9, else 10.
inline int cardValue(Card card) { return card.rank < 10 ? card.rank : 10; }

// One event of the play, in the order it happened.
struct PlayEvent {
  enum class Kind : uint8_t { Lay, Go, Last };
  Kind kind = Kind::Lay;
  Side who = Side::You;
  Card card{};     // Lay only
  int count = 0;   // Lay only: the running count after the card, 1 to 31
  int points = 0;  // what the event pegged (a lay: pairs, runs, fifteens and 31's two)
  bool operator==(const PlayEvent&) const = default;
};

// The player's own count of a hand or crib (the setting "Count your own
// hand"): what was claimed, and whether the computer took what it fell short
// of. The player pegs the claim, never more than the cards make.
struct Claim {
  int points = 0;
  bool muggins = false;
  int taken = 0;  // what the computer pegged for it ("muggins" line), 0 for none
  bool operator==(const Claim&) const = default;
};

// One hand as far as it went. A hand cut short (the game won in its middle,
// or ended by the player) has the parts it reached; has* say which.
struct Hand {
  int number = 0;           // 1, 2, ... within the game
  Side dealer = Side::You;  // the crib's owner
  // A side's cards not in the record are left at rank 0 (a record cut short
  // between its two deal or two crib lines).
  bool hasDeal = false;                             // both deals read
  std::array<Card, 6> dealtYou{}, dealtComputer{};  // in the order dealt
  bool hasThrows = false;                           // both throws read
  std::array<Card, 2> cribYou{}, cribComputer{};    // the two each side threw
  std::optional<Card> starter;
  int heels = 0;  // 2 when the starter is a jack: pegged by the dealer
  std::vector<PlayEvent> play;
  std::optional<int> showYou, showComputer, showCrib;  // the three counts
  // The player's claims for their hand and (as dealer) their crib.
  std::optional<Claim> claimYou, claimCrib;
  // What the player's counts missed: the cards' points less the claims
  // below them.
  int pointsMissed() const;
  // The player's moves taken back in the hand, in order: 0 for a discard,
  // K for the K-th card of the play. The events above are those that stood.
  std::vector<int> takeBacks;
  // "score" after the hand (or where the game stopped in it).
  std::optional<int> scoreYou, scoreComputer;

  // The four cards a side kept: its six dealt less the two thrown (needs
  // hasDeal and hasThrows), in the order dealt.
  std::array<Card, 4> kept(Side side) const;
  // The crib's four cards: your two thrown, then the computer's.
  std::array<Card, 4> crib() const;
  // Points from the play for a side: every lay, GO and last card, and the heels.
  int playPoints(Side side) const;
  // The hand was played to its end: all three counts and the score after.
  bool complete() const { return showYou && showComputer && showCrib && scoreYou && scoreComputer; }
  bool operator==(const Hand&) const = default;
};

struct Record {
  std::string started;   // ISO 8601 local time, as written
  std::string opponent;  // the opponent's name, one of those the reader was given
  std::vector<Hand> hands;
  // The "end" line: only a finished game has it.
  bool finished = false;
  Side winner = Side::You;
  int finalYou = 0, finalComputer = 0;
  bool skunk = false;
  // The player took a move back somewhere in the game.
  bool tookBack() const;
  bool operator==(const Record&) const = default;
};

// Builds a record's text, line by line, in the order of the game. Each call
// appends one line (ending in "\n") to text(); nothing is checked here, the
// game hands over what happened.
class Writer {
 public:
  Writer();  // the version line
  // Goes on from a record's text so far (a resumed game).
  explicit Writer(std::string text);
  void game(std::string_view started, std::string_view opponent);
  void hand(int number, Side dealer);
  void dealt(Side side, const std::array<Card, 6>& cards);
  void crib(Side side, Card first, Card second);
  void starter(Card card);
  void heels(Side dealer, int points);
  void lay(Side side, Card card, int count, int points);
  void go(Side side, int points);
  void last(Side side, int points);
  // which: "you", "computer" or "crib".
  void show(std::string_view which, int points);
  // which: "you" or "crib" (the player's). The record becomes version 2.
  void claim(std::string_view which, int points, bool muggins);
  void muggins(int points);
  // The player's move taken back in hand N: card 0 a discard, K the K-th
  // card of the play. The record becomes version 3.
  void takeBack(int hand, int card);
  void score(int you, int computer);
  void end(Side winner, int you, int computer, bool skunk);

  const std::string& text() const { return text_; }
  // The hands begun so far.
  int hands() const { return hands_; }
  // Whether the hand in play has its score line (true before the first).
  bool handScored() const { return hands_ == 0 || scored_; }

 private:
  void line(const std::string& l, bool score = false);
  std::string text_;
  int hands_ = 0;
  bool scored_ = false;  // the last line is a score line
};

// The text of a record as the writer writes it, lines in their usual order
// (for a record read back: what the reader took from it).
std::string recordText(const Record& record);

// What reading a record found: the record, or the first problem in plain
// words with its line number (0 for the file as a whole).
struct ReadResult {
  bool ok = false;
  Record record;
  int line = 0;
  std::string problem;
};
// Reads a record's text: words are separated by exactly one blank. Refused: a missing or other
// version line, an oversized text or line, an unknown or malformed line, a line out of its place (a
// lay before the starter, a show before the play...), a card twice in a hand, a card laid or thrown
// that the side does not hold, a count that does not follow from the cards, scores that go down or
// pass 121, an end line that does not agree with the last score, anything after the end; and a game
// that cannot have happened: points of a card laid or of a count of the show other than the cards
// make, the heels missing, a card laid out of turn, a GO while a card fits or for the wrong side,
// the same dealer twice running, a score that is not the sum of the points before it (only the last
// line of a game stopped while pegging may fall short, by the last event's points), anything scored
// after a side reached 121, a score of 121 without the end line.
//
// The opponent a game line names must be one of opponents: by default the
// strategies' names (every opponent of the game is a strategy by its name,
// and the arena records games between any two).
ReadResult readRecord(std::string_view text,
                      std::span<const std::string_view> opponents = scoring::kStrategyNames);

}  // namespace records
