// The discards to the crib, the table made ready for the play, the starter
// with his heels and the computer's remark, and who leads.
#include <algorithm>
#include <string>

#include "board/board.h"
#include "game/choices.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/narration.h"
#include "game/table.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace game {

namespace {

void ruleLine(const int (*segments)[2], int count) {
  for (int i = 0; i < count; ++i)
    ui::drawLine(segments[i][0], 376, segments[i][1], 376, ui::kGreen);
}

void cardDigits(int count) {
  // The digits stand ten columns apart, at columns 5, 15, 25 and so on, where the rules drawn by
  // ruleLine leave their gaps.
  for (int k = 1; k <= count; ++k) {
    ui::locateText(24, 10 * k - 5);
    ui::printText(std::to_string(k));
  }
}

// "... to my crib? " or "... to your crib? " with the owner's word coloured.
void askDiscard(GameState& gs, const char* question) {
  message(question);
  if (gs.computerCrib == 1) {
    ui::setTextColour(ui::kCyan);
    ui::printText("my");
  } else {
    ui::setTextColour(ui::kRed);
    ui::printText("your");
  }
  ui::setTextColour(ui::kGreen);
  ui::printText(" crib? ");
}

bool isCardDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '1' && key[0] <= '6';
}

// The player throws one card; the back lands on the crib pile at pileX.
void playerDiscard(GameState& gs, const char* question, int cribEntry, int pileX) {
  int k = 0;
  // Each pass asks again and hands over the position before polling, so a game interrupted here
  // can resume at this question. A key other than 1 to 6, or the number of an emptied slot, only
  // repeats the pass.
  for (;;) {
    askDiscard(gs, question);
    keepResumePosition(gs);
    gs.lastKey = ui::pollCommand();
    if (!isCardDigit(gs.lastKey)) continue;
    k = gs.lastKey[0] - '0';
    // The player's six cards sit in entries 7 to 12, so key 3 looks at entry 9.
    if (gs.cardNumber[6 + k] != emptySlot) break;  // not the card just thrown
  }
  ui::printText(gs.lastKey);
  wipeAt(gs, slotX(k), kPlayerRowY);
  // The card is copied to the crib before its slot is emptied; the other way round it would be
  // lost.
  gs.cribCards[cribEntry] = gs.cardNumber[6 + k];
  gs.cardNumber[6 + k] = emptySlot;
  narration::tellHand(gs);
  backAt(gs, pileX, kMiddleRowY);
}

void computerDiscard(GameState& gs, const char* words, int cribEntry, int pileX) {
  // On entry cribCards[cribEntry] holds the slot of the chosen card, not a card. With 4 there, the
  // card in cardNumber[4] replaces the 4 in the crib, so this can run only once per entry after
  // evaluateDiscards.
  const int p = gs.cribCards[cribEntry];
  ui::setTextColour(ui::kGreen);
  ui::clearMessageLine();
  ui::printText(words);
  ui::printText(gs.computerCrib == 1 ? " to my crib..." : " to your crib...");
  wipeAt(gs, slotX(p), kComputerRowY);
  gs.cribCards[cribEntry] = gs.cardNumber[p];
  gs.cardNumber[p] = emptySlot;
  backAt(gs, pileX, kMiddleRowY);
}

void tableForThePlay(GameState& gs) {
  blankRow(24);
  ui::setTextColour(ui::kGreen);
  drawPlayRule();
  ui::clearMessageLine();
  drawGoButton();
  // All six places are wiped in both rows because the cards left are redrawn in places 1 to 4,
  // wherever the gaps were.
  for (int k = 1; k <= 6; ++k) wipeAt(gs, slotX(k), kComputerRowY);
  for (int k = 1; k <= 6; ++k) wipeAt(gs, slotX(k), kPlayerRowY);
  blankColumns(469, 348);  // the crib pile
  compactHands(gs);
  saveHands(gs);
  for (int k = 1; k <= 4; ++k) backAt(gs, slotX(k), kComputerRowY);
  // After compactHands the player's cards are read from entries 5 to 8, no longer from 7 to 12.
  for (int k = 1; k <= 4; ++k) faceAt(gs, slotX(k), kPlayerRowY, 4 + k);
  narration::tellHand(gs);
  backAt(gs, kPackX, kMiddleRowY);  // the pack
  const int cribY = gs.computerCrib == 1 ? kComputerRowY : kPlayerRowY;
  for (int x : kCribPileX) backAt(gs, x, cribY);
}

void turnTheStarter(GameState& gs) {
  message("OK, now cutting for the crib card...");
  ui::delaySeconds(1.5f);
  faceAt(gs, kStarterX, kStarterY, 13);
  narration::tellStarter(gs, true);
  recordStarter(gs);
  if (gs.cardRank[13] == 11) {
    // His heels: the crib's owner pegs 2; this may end the game.
    const bool computer = gs.computerCrib == 1;
    message(computer ? "I peg 2 points for the Jack." : "You peg 2 points for the Jack.");
    ui::delaySeconds(2);
    // Recorded before the pegs move, since advancePegs may not come back here if the 2 points end
    // the game.
    recordHeels(gs);
    gs.pegPoints = 2;
    board::advancePegs(gs, computer ? board::Side::Computer : board::Side::Player);
    return;
  }
  ui::seedRandom(ui::timeOfDay());
  // A fraction of 0.37 gives 3, then remark 4; the cap at 9 keeps r within 1 to 10.
  int r = std::min(static_cast<int>(ui::randomFraction() * 10.0f), 9) + 1;
  // Remark 2 is forced while the computer has under 10 points, and it replaces remark 1 while the
  // player has. At 15 to 8 in the computer's favour a drawn 1 becomes 2, but a 7 stays.
  if (gs.computerScore < 10 || (r == 1 && gs.playerScore < 10)) r = 2;
  message(gs.starterRemarks[r].c_str());
  ui::delaySeconds(2.5f);
}

}  // namespace

void layOutDiscards() {
  cardDigits(6);
  static const int dealRule[][2] = {{0, 28},    {43, 106},  {124, 187}, {205, 268},
                                    {282, 347}, {363, 427}, {444, 470}};
  ruleLine(dealRule, 7);
  ui::drawCommandButtons(ui::kGreen, ui::kLightGrey);
}

void drawPlayRule() {
  // The wide gap from 321 to 364 leaves room for the GO that drawGoButton puts there.
  static const int playRule[][2] = {{0, 28},    {43, 106},  {124, 187},
                                    {205, 268}, {282, 321}, {364, 470}};
  ruleLine(playRule, 6);
  cardDigits(4);
}

void drawGoButton() {
  ui::roundedButton(330, 364, ui::kRed, 26);
  ui::setTextColour(ui::kRed);
  ui::locateText(24, 43);
  ui::printText("GO");
  ui::setTextColour(ui::kGreen);
}

bool discardsAndStarter(GameState& gs) {
  layOutDiscards();
  return discardsFrom(gs, true);
}

// With firstDiscard false only the second card is asked for: cribCards[3] must hold the first
// already and the table must be laid out. Returns true when the player leads.
bool discardsFrom(GameState& gs, bool firstDiscard) {
  if (firstDiscard)
    playerDiscard(gs, "What card do you wish to discard first to ", 3, kCribPileX[3]);
  playerDiscard(gs, "What other card do you wish to discard to ", 4, kCribPileX[2]);

  ui::clearMessageLine();
  ui::delaySeconds(1);
  evaluateDiscards(gs);
  computerDiscard(gs, "OK, I will discard this one", 1, kCribPileX[1]);
  ui::delaySeconds(2);
  computerDiscard(gs, "and this one", 2, kCribPileX[0]);
  // By now all four crib entries hold cards, and the hands are not yet compacted.
  recordThrows(gs);

  gs.gamePhase = Phase::Meld;
  ui::delaySeconds(2);
  tableForThePlay(gs);
  turnTheStarter(gs);

  if (gs.computerCrib == 1) {
    ui::locateText(26, 1);
    ui::printText("Since it is my crib, you lead off..");
    return true;
  }
  return false;
}

}  // namespace game
