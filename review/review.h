// The coach's review of one game, decision by decision: every discard of
// the player against the fifteen ways to throw two, every card the player
// laid with a choice against the other cards it could have laid, valued as
// the expert values them, and the chance to win before each hand.
//
// The input is a plain description of a game, hand by hand, as a record
// of the game gives it line by line: who dealt, the six cards each side was
// dealt, the two each threw, the starter, every card laid in order and the
// scores before the hand. The player ("you") sits in the player's seat of
// the play, the computer in the computer's; the side reviewed is the player
// unless told otherwise.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "scoring/strategies/expert.h"
#include "scoring/strategies/strategy.h"

namespace review {

using scoring::Card;

// Indexes of the per-side arrays below.
enum class Side : int { You = 0, Computer = 1 };
inline int at(Side s) { return static_cast<int>(s); }

// One card laid in the play. count: the count with the card included, as
// the record writes it (31 included), or -1 when not given.
struct Lay {
  Side by = Side::You;
  Card card{};
  int count = -1;
};

// The player's own count of their hand or crib (the setting "Count your own
// hand"): what was claimed, what the cards made, and what the computer took
// by muggins.
struct OwnCount {
  bool crib = false;
  int claimed = 0, counted = 0, taken = 0;
};

struct HandInput {
  int number = 0;
  Side dealer = Side::Computer;
  // The six cards each side was dealt, in the order it held them, and the
  // two it threw to the crib.
  Card dealt[2][6]{};
  Card thrown[2][2]{};
  bool hasDealt[2] = {false, false};
  bool hasThrown[2] = {false, false};
  Card starter{};
  bool hasStarter = false;
  std::vector<Lay> lays;        // every card laid, in order
  int scoreBefore[2] = {0, 0};  // you, computer, as the hand began
  // The hand was played to the end of its show, the crib counted (not so
  // the hand in which the game was won, unless the crib won it).
  bool playedOut = false;
  std::vector<OwnCount> ownCounts;  // in the order counted
};

struct GameInput {
  std::string opponent;  // "classic", "expert", or empty when not known
  std::vector<HandInput> hands;
  // The scores at the end (or where the record stops) and whether the game
  // was played to the end.
  int finalScore[2] = {0, 0};
  bool finished = false;
};

// A game the review cannot follow: a card twice, a card laid that the side
// does not hold or cannot lay, a lay out of turn, a count that disagrees.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a decision is ranked by: points (for minus against), or near the end
// of the game the chance to win, as the expert weighs it there.
enum class Measure { Points, WinChance };

// Whether a decision worth value is as good as the best one, worth best:
// behind it by less than the review shows (half a hundredth of a point,
// half a tenth of a point of the chance to win). Such a decision shares the
// best one's rank and gives up nothing; the discards and the cards laid
// are judged alike.
bool asGoodAs(double best, double value, Measure m);

struct DiscardOption {
  Card keep[4]{};
  Card thrown[2]{};
  double hand = 0;   // the kept four's mean show over the 46 starters
  double crib = 0;   // the crib table's value of the two thrown: + own crib, - the other's
  double play = 0;   // the expert's estimate of the kept four in the play
  double total = 0;  // hand + crib + play
  double win = 0;    // the chance to win (Measure::WinChance only)
  double value = 0;  // what the ranking uses: total, or win
  int rank = 0;      // 1 + the ways better by more than asGoodAs allows
  bool chosen = false;
};

struct DiscardReview {
  scoring::DiscardView view;  // the position as the player saw it
  Card six[6]{};
  bool ownCrib = false;
  Measure measure = Measure::Points;
  std::vector<DiscardOption> options;  // all fifteen, best first (the expert's choice first)
  int chosen = 0;                      // index into options (-1: none)
  double givenUp = 0;                  // value of the best less the chosen's, in the measure
  double pointsGivenUp = 0;            // total of the best less the chosen's
};

struct PlayOption {
  Card card{};
  double value = 0;  // points for less points against in the rest of the play, or the chance to win
  bool chosen = false;
};

struct PlayDecision {
  int cardNumber = 0;      // 1 to 8: the place of the card in the play
  int count = 0;           // the count before the card
  std::vector<Card> meld;  // the cards of the current count before it
  Measure measure = Measure::Points;
  std::vector<PlayOption> options;  // every card the player could lay, best first
  int chosen = 0;                   // index into options (-1: none)
  double givenUp = 0;
  scoring::PlayView view;  // the position as the player saw it
};

struct HandReview {
  int number = 0;
  Side dealer = Side::Computer;
  int scoreBefore[2] = {0, 0};
  int scoreAfter[2] = {0, 0};
  // The reviewed side's chance to win as the hand began and after it (1 or
  // 0 once the game is won or lost).
  double winBefore = 0.5;
  double winAfter = 0.5;
  bool hasDiscard = false;
  DiscardReview discard;
  std::vector<PlayDecision> plays;
  bool playComplete = false;  // every card of the play is in the input
  // Points given up (decisions ranked by points) and chance to win given
  // up (decisions ranked by it), this hand.
  double discardGivenUp = 0;
  double playGivenUp = 0;
  double winGivenUp = 0;
  std::vector<OwnCount> ownCounts;  // the player's own counts, as in the input
};

// One of the decisions that cost most.
struct CostlyDecision {
  int hand = 0;
  bool discard = true;
  int play = -1;  // index into HandReview::plays when not a discard
  Measure measure = Measure::Points;
  double givenUp = 0;
};

struct GameReview {
  Side side = Side::You;  // whose decisions; the chances to win are that side's
  std::string opponent;
  int finalScore[2] = {0, 0};
  bool finished = false;
  std::vector<HandReview> hands;
  // The hands played to the end of their show, as the statistics count
  // hands: the hand in which the game was won counts only when the crib's
  // count won it.
  int handsPlayedOut = 0;
  double discardGivenUp = 0;
  double playGivenUp = 0;
  double winGivenUp = 0;
  // Those in points first, most first, then those in chance to win; at
  // most five of each, only decisions that gave something up.
  std::vector<CostlyDecision> costliest;
};

// The decisions of the side who (the player unless told otherwise: a game
// the arena played can be reviewed for either side). Throws InputError when
// the game does not hold together.
// The holdings of each of its decisions are searched on the review's
// threads (SearchThreads::shared(); the caller's thread alone in the page).
GameReview reviewGame(const GameInput& game, Side who = Side::You);
// The same on these threads (nullptr: the caller's alone). The figures are
// the same to the last bit on any number of threads.
GameReview reviewGame(const GameInput& game, Side who, scoring::SideBySide* threads);

// One decision as the side to decide sees it, for the hint at the table:
// the fifteen ways to throw two with the cards thrown (indexes into
// view.cards; -1 when not chosen yet, and then chosen is -1), or every card
// of view.hand that can be laid with the card laid (an index into
// view.hand, or -1). The expert's values are those of the expert given.
DiscardReview rankDiscards(const scoring::DiscardView& view, int first, int second,
                           scoring::ExpertStrategy& expert);
PlayDecision rankPlays(const scoring::PlayView& view, int chosen, scoring::ExpertStrategy& expert);

// "How that hand went", in short: the best three ways to discard and the
// player's (when not among them), and the card laid that cost most (none
// when every card was the best).
struct HandSummary {
  std::vector<const DiscardOption*> bestDiscards;
  const DiscardOption* yourDiscard = nullptr;
  const PlayDecision* costliestPlay = nullptr;
};
HandSummary summarizeHand(const HandReview& hand);

// Cards as the records write them: rank A23456789TJQK then suit CDHS.
std::string cardText(Card c);
// false when the text is not a card.
bool parseCard(const std::string& text, Card& out);

const char* sideName(Side s);  // "you", "computer"

}  // namespace review
