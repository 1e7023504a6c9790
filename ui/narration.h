// The game in words, for a player who does not see the screen: every line
// of the message area and every other text a player reads to play, the
// player's hand, the scores, the starter, the current count, the hand being
// counted at the show and the commands the game takes at this moment. The
// screen services tell it what they print and when the game waits; the game
// tells it the cards. At each pause and each wait for input whatever
// changed since the last is handed, in order, to the one listener the game
// installs (which gives it to its host: the page's mirror, the desktop's
// speech). It only computes and never waits, so it lives outside the
// game's namespaces.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace narration {

enum class Kind {
  Message,   // one message of the message line
  Note,      // another text of the table ("You counted 6. That is right.")
  Hand,      // the player's cards, each a press
  Scores,    // "You 45, computer 62. Your crib."
  Starter,   // "Starter: 5 of clubs", or "" before the cut
  Count,     // "Count 21: 10 of hearts, 5 of clubs, 6 of spades", or ""
  Show,      // the hand being counted, or ""
  Commands,  // the commands the game takes now, each a press
};
// "message", "note", "hand", "scores", "starter", "count", "show", "commands".
const char* kindName(Kind kind);

// What a press does: its words, the key it stands for and the point of the
// 640x480 screen a click on it makes. Either does exactly the same.
struct Press {
  std::string name;
  std::string key;
  int x = 0, y = 0;
  bool operator==(const Press&) const = default;
};

struct Event {
  Kind kind = Kind::Message;
  std::string text;            // the words (Hand and Commands: none)
  std::vector<Press> presses;  // Hand and Commands
};

// One press a line: NAME TAB KEY TAB X TAB Y (the page's form).
std::string pressLines(const std::vector<Press>& presses);
// The event as one line of the headless driver's transcript:
//   narrate message "What card do you want to play?"
//   narrate hand 1@41,305 "Ace of spades"; 2@119,305 "10 of hearts"
std::string describe(const Event& event);

// ---- words -------------------------------------------------------------------

// "Ace of spades", "10 of hearts", "Queen of diamonds": rank 1 (ace) to 13
// (king), suit by the game's numbers (1 hearts, 2 diamonds, 3 clubs, 4
// spades). The one spelling of a card's name.
std::string cardName(int rank, int suit);
// "You 45, computer 62. Your crib." (crib -1 not known yet, 0 the player's,
// 1 the computer's).
std::string scoresSentence(int playerScore, int computerScore, int crib);
// "Count 21: 10 of hearts, 5 of clubs, 6 of spades"; "Count 0" for none.
std::string countSentence(int count, const std::vector<std::string>& cards);
// The names joined with ", ".
std::string listOf(const std::vector<std::string>& names);

// ---- the presses of the screen ---------------------------------------------

// The player's card in slot k (1 to 6), named; the command buttons by key
// ("G", "H", "Q", "S", "R", "C", "Y", "N", "P").
Press cardPress(int slot, std::string name);
Press commandPress(const char* key);
// A button of the Yes/No row (text row 25) from its label's column, width
// in characters: its own name, key and point.
Press rowButton(std::string name, std::string key, int column, int chars);

// ---- what the services and the game tell -------------------------------------

void setListener(std::function<void(const Event&)> listener);
// Forgets everything told: a new program run. The listener goes too.
void reset();

// The services printed text at a text position.
void printed(int row, int column, std::string_view text);
// Text printed while one lives is part of a picture (the labels of buttons,
// the numbers over the cards, the meld's box), not something to read.
class Quiet {
 public:
  Quiet();
  ~Quiet();
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};
// The game pauses: what changed is told, and no command is taken.
void paused();
// A wait for input is going on: what changed is told.
void waiting();
// A wait for input begins that takes these commands; they are told at
// once, and taken no more once it ends.
class Offer {
 public:
  explicit Offer(std::vector<Press> commands);
  ~Offer();
  Offer(const Offer&) = delete;
  Offer& operator=(const Offer&) = delete;
};

// The game's tables: told at the next pause or wait when they changed.
void setText(Kind kind, std::string text);
void setHand(std::vector<Press> cards);

}  // namespace narration
