// The game in words, for a player who does not see the screen: every line
// of the message area and every other text a player reads to play, the
// player's hand, the scores, the starter, the current count, the hand being
// counted at the show and the commands the game takes at this moment. The
// screen services tell it what they print and when the game waits; the game
// tells it the cards. At each pause and each wait for input whatever
// changed since the last is handed, in order, to the one listener the game
// installs (which gives it to its host: the page's mirror, the desktop's
// speech). It only computes and never waits, so it lives outside the
// game's namespaces; the calls from the game and its services are single
// calls that are never inlined there, so that the page's module, which
// instruments those namespaces for its waits, carries nothing of this
// twice.
#pragma once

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

// What is told. The presses of a Hand or Commands event are its text, one
// a line: NAME TAB KEY TAB X TAB Y (the form the page takes).
struct Event {
  Kind kind = Kind::Message;
  std::string text;
};
std::vector<Press> pressesOf(const Event& event);
// The event as one line of the headless driver's transcript:
//   narrate message "What card do you want to play?"
//   narrate hand 1@41,305 "Ace of spades"; 2@119,305 "10 of hearts"
std::string describe(const Event& event);

// ---- words -------------------------------------------------------------------

// "Ace of spades", "10 of hearts", "Queen of diamonds": rank 1 (ace) to 13
// (king), suit by the game's numbers (1 hearts, 2 diamonds, 3 clubs, 4
// spades). The one spelling of a card's name.
std::string cardName(int rank, int suit);
// The same name in a buffer of its own (the longest is 17 characters).
struct CardWords {
  char text[24];
};
CardWords cardWords(int rank, int suit);
// "You 45, computer 62. Your crib." (crib -1 not known yet, 0 the player's,
// 1 the computer's).
std::string scoresSentence(int playerScore, int computerScore, int crib);

// ---- the presses of the screen ---------------------------------------------

// The line of a press (see Event): the player's card in slot k (1 to 6),
// named; a command button by its key ("G", "H", "Q", "S", "R", "C", "Y",
// "N", "P"); a button of the Yes/No row (text row 25) from its label's
// column and width in characters.
struct PressLine {
  char text[48];
};
PressLine cardPress(int slot, const char* name);
std::string commandPress(char key);
std::string rowButton(const std::string& name, char key, int column, int chars);

// ---- what the services and the game tell -------------------------------------

using Listener = void (*)(const Event&);
void setListener(Listener listener);

// What the screen services and their waits did, through one door: the
// calls below are inlined to it. (The page's module instruments the
// game's and the services' code for its waits, and its optimiser copies a
// function called from one place only into its caller: a door with many
// callers keeps the narration out of that code.)
enum class Did {
  Reset,   // a new program run: everything told is forgotten, the listener too
  Print,   // text printed at row a, column b
  Pause,   // the game pauses
  Wait,    // a wait for input is going on
  Offer,   // a wait begins that takes the commands of the keys in text
  Button,  // and this button of the Yes/No row: key a, column b, c characters wide
  Ends,    // the wait ends: no command is taken
  Go,      // the next wait's commands begin with GO (the play's question)
  Scores,  // the scores a and b, the crib c (scoresSentence)
};
[[gnu::noinline]] void screenDid(Did what, int a, int b, int c, std::string_view text);

inline void reset() { screenDid(Did::Reset, 0, 0, 0, {}); }
// The services printed text at a text position.
inline void printed(int row, int column, std::string_view text) {
  screenDid(Did::Print, row, column, 0, text);
}
// The game pauses: what changed is told, and no command is taken.
inline void paused() { screenDid(Did::Pause, 0, 0, 0, {}); }
// A wait for input is going on: what changed is told.
inline void waiting() { screenDid(Did::Wait, 0, 0, 0, {}); }
// A wait for input begins that takes the commands of these keys
// (commandPress); they are told at once (unless tellNow is false: more
// follow with offerButton, then waiting()). Once the wait ends
// (offerEnds, or the next pause) none is taken.
inline void offer(const char* keys, bool tellNow = true) {
  screenDid(Did::Offer, tellNow, 0, 0, keys);
}
inline void offerEnds() { screenDid(Did::Ends, 0, 0, 0, {}); }
// The wait about to begin takes GO as well (the play's question).
inline void goTaken() { screenDid(Did::Go, 0, 0, 0, {}); }
// One more command of the wait begun: a button of the Yes/No row (its
// letter, the rest of its label).
inline void offerButton(const char* letter, const char* rest, int column, int chars) {
  screenDid(Did::Button, letter[0], column, chars, rest);
}
// The scores shown (scoresSentence).
inline void tableShown(int playerScore, int computerScore, int crib) {
  screenDid(Did::Scores, playerScore, computerScore, crib, {});
}

// The game's tables: told at the next pause or wait when they changed.
[[gnu::noinline]] void setText(Kind kind, std::string text);
// The player's cards, the lines of their presses.
[[gnu::noinline]] void setHand(std::string cards);

}  // namespace narration
