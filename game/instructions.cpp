// The twelve instruction pages: the rules of the game, how to work the
// program, strategy, and a closing note.
#include <span>

#include "game/title.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

namespace {

constexpr int kPageText = ui::kCyan;   // the colour of the pages' lines
constexpr int kEmphasis = ui::kWhite;  // the colour of a line that must stand out

// The text points at a string literal, so nothing is owned or freed. An entry written with the
// text alone takes the default colour, and one with an empty text still uses up a row.
struct PageLine {
  const char* text;
  int colour = kPageText;
};

// Every line is at most 59 characters and no page has more than 22 lines,
// so the text ends by row 26, above the buttons of row 29.

constexpr PageLine kPage1[] = {
    {"Cribbage is a strategy game for two players."},
    {""},
    {"It grew out of an older English card game called Noddy"},
    {"and took its present form early in the seventeenth"},
    {"century.  It spread from the inns and country houses of"},
    {"England to the colonies, where it became a favourite"},
    {"pastime of sailors and settlers alike.  Today it is still"},
    {"one of the best loved games for two, played everywhere"},
    {"on a board of holes with pegs to keep the score."},
    {""},
    {"PLAYERS:  Two.  Adaptation can be made for three or four."},
    {""},
    {"CARDS:  A full pack of 52.  The cards rank from the King"},
    {"(high) down to the Ace (low).  The face cards, King, Queen"},
    {"and Jack, count 10 each, the Ace counts 1 and every other"},
    {"card counts its index value.  Tens and face cards are"},
    {"known as \"tenth cards\"."},
    {""},
    {"To decide who has the first crib, both players cut the"},
    {"pack; the lower card wins.  In some circles the"},
    {"Duce (2) is low and the Ace (1) considered high."},
    {"This game always counts the Ace low (1), even in the cut."},
};

// Keep this in step with playerDiscard, which takes the digits 1 to 6 and refuses a slot already
// emptied, and with discardsFrom, where the computer throws after the player's second card. The
// leading blanks of the emphasised line centre it in the 59 columns a line may fill.
constexpr PageLine kPage2[] = {
    {"THE DEAL:"},
    {""},
    {"The dealer gives six cards to each player, one at a time."},
    {"The deal alternates from hand to hand.  Each player keeps"},
    {"four cards and discards the other two, face down, to the"},
    {"crib, which belongs to the dealer."},
    {""},
    {"To choose a card to discard, move the pointer onto it and"},
    {"press the left mouse button.  Do this once for each of"},
    {"the two cards you wish to lay away."},
    {""},
    {"Keyboard users select the cards to discard by pressing"},
    {"the number, 1 through 6, shown under each card."},
    {""},
    {"Choose with care: once a card has been discarded it"},
    {"cannot be taken back.  After your two discards the"},
    {"computer lays away its own two cards."},
    {""},
    {"Your cards are numbered from left to right as dealt."},
    {"", kEmphasis},
    {"               A CARD LAID IS A CARD PLAYED                ", kEmphasis},
    {"", kEmphasis},
};

// The 2 points for a Jack are pegged by turnTheStarter, which tests the starter for rank 11 and
// credits the crib's owner, the dealer of these pages. All 22 lines allowed are in use, the empty
// last one included.
constexpr PageLine kPage3[] = {
    {"THE RIRO:"},
    {""},
    {"The four cards laid away form the RIRO, or crib.  It"},
    {"belongs to the dealer and is counted as an extra hand for"},
    {"the dealer after both hands have been counted.  The crib"},
    {"takes no part in the play."},
    {""},
    {"THE STARTER:"},
    {""},
    {"After the discards the pack is cut and its top card is"},
    {"turned face up.  This is the starter.  If the starter is"},
    {"a Jack, the dealer pegs (scores) 2 points."},
    {""},
    {"THE VIRAVOVI BOARD:"},
    {""},
    {"The board has two rows of 120 holes, one row for each"},
    {"player, and each player has two pegs.  The pegs start at"},
    {"the foot of the board, go up the left side, round the top,"},
    {"down the right side and back up the middle."},
    {"The last hole (the 121st) is the final"},
    {"game hole.  The first player to reach it wins the game."},
    {""},
};

// The limit is the test hintPlay makes: a card fits if its value plus the meld count is at most
// 31. At a count of 25 a six still fits, making 31, and a seven does not. The non-dealer's lead is
// what discardsFrom reports by returning true when the computer owns the crib.
constexpr PageLine kPage4[] = {
    {"Every score is pegged by moving the rear peg ahead of the"},
    {"front peg by the number of points made, so the two pegs"},
    {"leapfrog each other along the line.  The front peg shows"},
    {"the score; the gap between the pegs shows the last score."},
    {"On this board the pegging is done for you and for your"},
    {"computer.  The red line of holes is for you, the blue"},
    {"line of holes is used by your computer opponent."},
    {""},
    {"THE PLAY:"},
    {""},
    {"The non-dealer lays a card face up and announces its"},
    {"point value, as \"Ten\" if he leads a face card or ten."},
    {"The dealer then lays a card and announces the total of"},
    {"two cards, as \"Seventeen\" if he plays a seven.  Play goes"},
    {"on in turn, each player laying one card and announcing"},
    {"the new total, the meld count.  The program keeps the"},
    {"count for you and shows it as the Current Meld."},
    {""},
    {"The meld count may never go past thirty-one.  When a"},
    {"player has no card that keeps the count at thirty-one or"},
    {"less, he cannot lay a card."},
    {"He must then GO.  (Explained in more detail next)"},
};

// A forced GO is the case in which hintPlay finds no candidate among positions 5 to 8. From a
// count of 24 a seven makes 31 and pegs 2, while a six stops at 30, where a go pegs only 1.
constexpr PageLine kPage5[] = {
    {"When none of your cards can be laid without passing"},
    {"thirty-one, move the pointer onto the GO button and press"},
    {"the left mouse button."},
    {"Keyboard users press the letter G, to indicate a GO."},
    {"If you still hold a card that can be laid, you are told."},
    {""},
    {"After a GO the opponent goes on laying cards for as long"},
    {"as he can without passing thirty-one."},
    {"For making EXACTLY thirty-one the player pegs 2; for a"},
    {"go at less than thirty-one he pegs 1."},
    {""},
    {"The count then starts again from zero with a new meld,"},
    {"led by the player who did not lay the last card.  The"},
    {"player who lays the last card of the whole play pegs"},
    {"1 for LAST CARD, or 2 if it makes exactly thirty-one."},
    {""},
    {"SCORING IN PLAY:"},
    {""},
    {"Besides the GO, thirty-one and the last card, a player"},
    {"pegs for every card he lays that makes fifteen, a pair or"},
    {"a run with the cards laid just before it in the meld."},
    {"The program pegs all of these for you as cards are laid."},
};

// The code keeps rank and value apart as this page does: a Jack has cardRank 11, while the meld
// count is tested with cardValue. The amounts for equal ranks come from counting pairs: three
// cards hold 3 pairs for 6, four hold 6 for 12.
constexpr PageLine kPage6[] = {
    {"FIFTEEN.  For making the meld count fifteen, peg 2."},
    {""},
    {"PAIRS.  For laying a card of the same rank as the card"},
    {"just laid, peg 2.  A third card of that rank laid next"},
    {"makes three of a kind for 6, and a fourth makes four of"},
    {"a kind for 12.  Pairs go by rank: a King and a Queen are"},
    {"no pair, although both count 10."},
    {""},
    {"RUNS.  For laying a card that makes a sequence of three"},
    {"or more ranks with the cards laid just before it, peg the"},
    {"number of cards in the run.  The order need not be"},
    {"sequential: 4, 6, 5 laid in turn is a run of three for 3."},
    {"But 4, K, 6, 5 makes no run, since the King stands"},
    {"between the 4 and the other cards.  A run is also broken"},
    {"by a pair among its cards."},
    {""},
    {"SHOWING:"},
    {""},
    {"When the play is over the hands are taken back and"},
    {"counted, always in this order:"},
    {"Nondealer, Dealer's hand & Crib."},
    {"Each count is pegged as soon as it is made."},
};

// Each example scores only the kind of combination under discussion. The 6 points for 9, 8, 7, 7,
// 6 are its fifteens alone; two runs of four add 8 and the pair of sevens 2, for 16 in all.
constexpr PageLine kPage7[] = {
    {"SHOWING (COUNTING) continued...."},
    {""},
    {"The starter counts as a fifth card in each hand and in"},
    {"the crib.  Every different combination of cards scores,"},
    {"so one card may take part in several scores."},
    {""},
    {"FIFTEENS.  Each combination of cards that adds up to"},
    {"fifteen scores 2.  9, 8, 7, 7, 6 holds three fifteens:"},
    {"9 and 6, and 8 with each 7, for 6 points.  J, 5, 5, 5, 5"},
    {"holds eight: the Jack with each of the four fives, and"},
    {"each of the four ways of taking three fives, for 16."},
    {""},
    {"The highest score of all is 29: three fives and the Jack"},
    {"in hand, with the fourth five, of the Jack's suit, as the"},
    {"starter.  It holds eight fifteens (16), four of a kind"},
    {"(12) and his nobs (1).  It is the hand shown on the title"},
    {"screen."},
    {""},
    {"PAIRS.  Each pair scores 2.  Three of a kind holds three"},
    {"pairs and scores 6; four of a kind holds six pairs and"},
    {"scores 12."},
    {""},
};

// The run examples leave out the other scores too: 3, 3, 4, 4, 5 has 12 for runs, but also two
// pairs for 4 and two fifteens for 4, or 20 altogether. The crib's stricter flush is a reason for
// countHand to pass countingCrib to countShow.
constexpr PageLine kPage8[] = {
    {"SHOWING (COUNTING) continued...."},
    {""},
    {"RUNS.  Each run of three or more cards scores one point"},
    {"per card, and every combination is counted: 3, 4, 4, 5 is"},
    {"a double run, two runs of three for 6; 3, 3, 4, 4, 5 holds"},
    {"four runs of three for 12."},
    {""},
    {"FLUSH.  Four cards of one suit in hand score 4, or 5 if"},
    {"the starter is of that suit too.  The crib scores a flush"},
    {"only when all five cards, the starter included, are of"},
    {"one suit: 5 points.  There is no four-card flush in it."},
    {""},
    {"HIS NOBS.  The Jack of the starter's suit in a hand or in"},
    {"the crib scores 1 point (the program calls it his heels)."},
    {"A Jack turned up as the starter is \"HIS HEELS\": 2 points"},
    {"for the dealer, pegged at once."},
    {""},
    {"NINETEEN.  A hand that scores nothing is called a"},
    {"\"nineteen\", since no hand can ever score 19 points."},
    {""},
    {"The program will count the hands, as explained next."},
    {""},
};

// countHand adds each announcement's points to the running total and then waits for the player. A
// hand without points differs: its message stays for two seconds and needs no key. The counting
// order can decide a game: at 115 each, a nondealer with 6 points reaches 121 first, whatever the
// dealer holds.
constexpr PageLine kPage9[] = {
    {"The program counts each hand and the crib for you, one"},
    {"score at a time.  Each fifteen, pair, flush, Jack and run"},
    {"is shown on the message line with the running total."},
    {"Press the left mouse button or any key to go on to the"},
    {"next score.  At the end of the count the total is shown"},
    {"and pegged on the board."},
    {""},
    {"GAME.  The first player to reach 121 wins at once, even"},
    {"in the middle of the play or of the count.  As the"},
    {"nondealer counts first, he may win before the dealer"},
    {"counts.  A loser who has not passed the skunk line,"},
    {"that is a loser with fewer than 91 points, is \"SKUNKED\"."},
    {"The Skunk line is marked with the"},
    {"letter S on the cribbage board."},
    {""},
    {"After a game you may play another.  The first crib of"},
    {"each game goes to the lower card of a fresh cut."},
    {""},
};

// Advice only: the computer's throws come from evaluateDiscards, so rewording this changes no
// behaviour. The sixteen tenth cards are four ranks in four suits, and a ten brings a count of 5
// to 15 and one of 21 to 31.
constexpr PageLine kPage10[] = {
    {"STRATEGY OF VIRAVOVI:"},
    {""},
    {"Most of the skill lies in the discards.  Keep the four"},
    {"cards that score best together: fifteens, pairs, runs and"},
    {"flushes.  Cards close in rank, such as 6, 7 and 9, give"},
    {"the starter a chance to make a run, or a longer one."},
    {""},
    {"When the crib is yours, lay away cards that work well"},
    {"together: a pair, two cards that make fifteen, a five, or"},
    {"two cards next in rank.  They will score for you."},
    {""},
    {"When the crib is your opponent's, balk it: lay away cards"},
    {"that are far apart in rank and cannot make fifteen.  Never"},
    {"give your opponent a five, which makes fifteen with any"},
    {"of the sixteen tenth cards, or a pair."},
    {""},
    {"In the play, avoid leading a five, and try not to bring"},
    {"the count to 5 or 21, where a tenth card makes fifteen or"},
    {"thirty-one for your opponent.  A run can be kept going,"},
    {"but laying a card next in rank to your opponent's may"},
    {"give him the chance of a longer run."},
    {""},
};

// The hints described here are hintDiscard and hintPlay; with the coach on they can print a reason
// instead. hintPlay builds its candidates in a copy of the game, which helps keep the promise that
// a hint changes nothing. The file names are plain text and must be changed by hand if the files
// are ever renamed.
constexpr PageLine kPage11[] = {
    {"STRATEGY OF VIRAVOVI (continued):"},
    {""},
    {"If you are unsure what to do, press the Hint button or"},
    {"the H key whenever the game waits for your choice."},
    {"During the discards the computer suggests the two cards"},
    {"it would lay away in your place.  During the play it"},
    {"suggests the card it would lay.  A hint changes nothing:"},
    {"you still make the choice yourself."},
    {""},
    {"The Save button or the S key saves the game position."},
    {"The save game facility creates a file called RIRO.SAV."},
    {"The R key, or a click right of Save, brings it back."},
    {"It sits beside RIRO.RST, which holds the rest of the"},
    {"position; keep the two files together."},
    {""},
    {"The Quit button or the Q key ends the game."},
    {"The Quit option exits the game immediately, as will the Esc"},
    {"(Escape) key at any time keyboard/mouse input is expected."},
    {"Neither asks a question, and neither saves the game."},
    {""},
    {""},
};

// Must stay last in kPages: showInstructions gives the last page a lone Continue button, and this
// text tells the player to press it.
constexpr PageLine kPage12[] = {
    {"That is all you need to know to play.  Press Continue and"},
    {"the cards will be cut for the first crib."},
    {""},
    {"This game was written by The Cribbage Team.  We hope it"},
    {"gives you many pleasant hands."},
    {""},
    {"Good luck, and good pegging!"},
};
// The order here is the reading order. Each span carries the length of its own array, so pages may
// differ in length and need no end marker. A new page has to be entered here to be shown; the page
// count then follows by itself.
constexpr std::span<const PageLine> kPages[] = {
    kPage1, kPage2, kPage3, kPage4,  kPage5,  kPage6,
    kPage7, kPage8, kPage9, kPage10, kPage11, kPage12,
};

// The page's lines start at row 5 and take one row each, so 22 entries end at row 26. Clearing 29
// rows takes the button row with it, which is why the buttons have to be drawn after the page.
void drawPage(std::span<const PageLine> lines) {
  ui::clearTopRows(29);
  ui::setTextColour(ui::kWhite);
  ui::locateText(1, 1);
  ui::printText("VIRAVOVI");
  ui::locateText(3, 1);
  ui::printText("The classic two-hand card game.");
  ui::locateText(5, 1);
  for (const PageLine& line : lines) {
    // Set again for each line, so that an emphasised line does not colour those after it.
    ui::setTextColour(line.colour);
    ui::printText(line.text, ui::Ending::LineEnd);
  }
}

}  // namespace

int instructionPageCount() { return static_cast<int>(std::size(kPages)); }

// Pages are numbered from 1: page 1 is entry 0 and page 12 is entry 11. The caller must keep page
// between 1 and instructionPageCount().
void drawInstructionPage(int page) { drawPage(kPages[page - 1]); }

// On return gs.lastKey tells how the reader left: P for Play Game, C after the last page.
void showInstructions(GameState& gs) {
  // Continue goes on to the next page, Play Game leaves at once; there is no
  // way back. The last page has Continue only.
  for (int page = 1; page <= instructionPageCount(); ++page) {
    drawInstructionPage(page);
    if (page < instructionPageCount()) {
      // The choice comes back in gs.lastKey; only P ends the loop, and any other value goes on to
      // the next page.
      ui::pageButtons(gs.lastKey);
      if (gs.lastKey == "P") return;
    } else {
      ui::continueButton();
      // continueButton is not given lastKey, so C is set by hand; otherwise the choice made on
      // page 11 could still stand there.
      gs.lastKey = "C";
    }
  }
}

}  // namespace game
