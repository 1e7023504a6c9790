// The play: turns alternate, each card laid is scored, GO, thirty-one and
// the last card are pegged here, and a finished meld is turned face down.
#include <string>

#include "board/board.h"
#include "game/announce.h"
#include "game/choices.h"
#include "game/companion.h"
#include "game/hand.h"
#include "game/narration.h"
#include "game/table.h"
#include "ui/colours.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace game {

namespace {

enum class Step { PlayerTurn, ComputerTurn, Reset, End };

void peg(GameState& gs, board::Side side, int points) {
  gs.pegPoints = static_cast<i16>(points);
  board::advancePegs(gs, side);
}

// Clears the message line and prints text in the given colour, then sets
// the message line's green again.
void say(const char* text, int colour) {
  ui::setTextColour(ui::kGreen);
  ui::clearMessageLine();
  ui::setTextColour(colour);
  ui::printText(text);
  ui::setTextColour(ui::kGreen);
}

// A point of the play announced: the words, the two-second pause, the peg.
void sayAndPeg(GameState& gs, const char* text, int colour, board::Side side, int points) {
  say(text, colour);
  ui::delaySeconds(2);
  peg(gs, side, points);
}

// The words and the two-second pause of a turn that scores nothing.
void sayAndWait(const char* text, int colour) {
  say(text, colour);
  ui::delaySeconds(2);
}

bool playable(const GameState& gs, int pos) {
  return gs.cardNumber[pos] != emptySlot && gs.meldCount + gs.cardValue[pos] <= 31;
}

bool playerHandEmpty(const GameState& gs) {
  for (int q = 5; q <= 8; ++q)
    if (gs.cardNumber[q] != emptySlot) return false;
  return true;
}

bool computerLaidLast(const GameState& gs) {
  const int last = gs.playedCount > 0 ? gs.playedCards[gs.playedCount] : 0;
  return gs.meldCount > 0 && last >= 1 && last <= 4;
}

// Puts the card at deck position pos into the play and scores it.
void layCard(GameState& gs, int pos, int fromX, int fromY) {
  wipeAt(gs, fromX, fromY);
  gs.playedCards[gs.playedCount] = static_cast<i16>(pos);
  gs.cardNumber[pos] = emptySlot;
  narration::tellHand(gs);
  gs.meldCount = static_cast<i16>(gs.meldCount + gs.cardValue[pos]);
  recordLay(gs, pos);
  showCurrentMeld(gs);
  faceAt(gs, playedX(gs.playedCount), kMiddleRowY, pos);
  scorePegging(gs);
}

Step playerTurn(GameState& gs) {
  for (;;) {
    gs.computerTurn = 0;
    if (gs.playedCount == 8) {
      recordLast(gs, true);
      sayAndPeg(gs, "I peg 1 for last card.", ui::kGreen, board::Side::Computer, 1);
      return Step::End;
    }
    if (playerHandEmpty(gs)) {
      if (gs.computerSaidGo != 1) return Step::ComputerTurn;  // the turn passes silently
      recordGo(gs, false);
      sayAndPeg(gs, "You peg 1 for the GO.", ui::kGreen, board::Side::Player, 1);
      return Step::Reset;
    }
    say("What card do you want to play? ", ui::kGreen);
    keepResumePosition(gs);
    narration::goTaken();
    gs.lastKey = ui::pollCommand();
    const std::string& key = gs.lastKey;
    if (key == "G") {
      bool canLay = false;
      for (int q = 5; q <= 8 && !canLay; ++q) canLay = playable(gs, q);
      if (canLay) {
        say("You have a valid play!", ui::kGreen);
        ui::playTone(1000, 1);
        ui::delaySeconds(2);
        continue;
      }
      if (gs.computerSaidGo == 1) {
        recordGo(gs, false);
        sayAndPeg(gs, "You peg 1 for the GO.", ui::kGreen, board::Side::Player, 1);
        return Step::Reset;
      }
      sayAndWait("GO ...(from player)", ui::kRed);
      gs.playerSaidGo = 1;
      return Step::ComputerTurn;
    }
    if (key.size() != 1 || key[0] < '1' || key[0] > '4') continue;
    const int k = key[0] - '0';
    const int q = 4 + k;
    if (!playable(gs, q)) continue;
    ui::printText(key);
    gs.playedCount += 1;
    layCard(gs, q, slotX(k), kPlayerRowY);
    if (gs.meldCount == 31) {
      sayAndPeg(gs, "Thirty-One for two points", ui::kGreen, board::Side::Player, 2);
      gs.computerSaidGo = 1;  // the computer leads the next meld
      return Step::Reset;
    }
    if (gs.playedCount == 1) blankRow(26);  // "Since it is my crib, you lead off.."
    return Step::ComputerTurn;
  }
}

Step computerTurn(GameState& gs) {
  gs.computerTurn = 1;
  if (gs.playedCount == 8) {
    recordLast(gs, false);
    sayAndPeg(gs, "You peg 1 for the last card.", ui::kGreen, board::Side::Player, 1);
    return Step::End;
  }
  int n = 0;
  for (int p = 1; p <= 4; ++p)
    if (playable(gs, p)) gs.legalPlays[++n] = static_cast<i16>(p);
  for (int i = n + 1; i <= 4; ++i) gs.legalPlays[i] = 0;
  if (n == 0) {
    // The GO point goes to the side that laid the last card of the count:
    // after the player's GO, or when the player's hand is empty and the
    // computer laid its last card itself.
    if (gs.playerSaidGo == 1 || (playerHandEmpty(gs) && computerLaidLast(gs))) {
      recordGo(gs, true);
      sayAndPeg(gs, "I peg 1 for the GO.", ui::kCyan, board::Side::Computer, 1);
      return Step::Reset;
    }
    sayAndWait("GO ...(from computer)", ui::kCyan);
    gs.computerSaidGo = 1;
    return Step::PlayerTurn;
  }
  const int p = n == 1 ? gs.legalPlays[1] : chooseComputerPlay(gs);
  gs.playedCount += 1;
  say("I will play card", ui::kCyan);
  ui::setTextColour(ui::kCyan);
  ui::printNumber(p);
  ui::setTextColour(ui::kGreen);
  ui::delaySeconds(2);
  layCard(gs, p, slotX(p), kComputerRowY);
  if (gs.meldCount == 31) {
    sayAndPeg(gs, "Thirty-One for two points.", ui::kGreen, board::Side::Computer, 2);
    gs.playerSaidGo = 1;  // the player leads the next meld
    return Step::Reset;
  }
  return Step::PlayerTurn;
}

Step resetMeld(GameState& gs) {
  // A thirty-one or GO point on the last card takes the place of last card.
  if (gs.playedCount == 8) return Step::End;
  gs.meldCount = 0;
  showCurrentMeld(gs);
  say("Start of a new meld.", ui::kGreen);
  ui::delaySeconds(1);
  for (int i = gs.meldStart; i <= gs.playedCount; ++i) {
    backAt(gs, playedX(i), kMiddleRowY);
    ui::delaySeconds(0.25f);
  }
  gs.meldStart = static_cast<i16>(gs.playedCount + 1);
  const bool computerLeads = gs.computerSaidGo == 1;
  gs.computerSaidGo = gs.playerSaidGo = 0;
  return computerLeads ? Step::ComputerTurn : Step::PlayerTurn;
}

}  // namespace

void playTheCards(GameState& gs, bool playerLeads) {
  Step step = playerLeads ? Step::PlayerTurn : Step::ComputerTurn;
  while (step != Step::End) {
    switch (step) {
      case Step::PlayerTurn:
        step = playerTurn(gs);
        break;
      case Step::ComputerTurn:
        step = computerTurn(gs);
        break;
      case Step::Reset:
        step = resetMeld(gs);
        break;
      case Step::End:
        break;
    }
  }
  showCurrentMeld(gs);
}

}  // namespace game
