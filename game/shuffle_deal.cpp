// The shuffle with its animation, the cut for first crib, and the deal.
#include <algorithm>
#include <string>
#include <utility>

#include "game/companion.h"
#include "game/hand.h"
#include "game/narration.h"
#include "game/table.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

void shuffleDeck(GameState& gs) {
  gs.gamePhase = Phase::Deal;
  for (int i = 1; i <= 52; ++i) gs.cardNumber[i] = static_cast<i16>(i);
  ui::seedRandom(ui::timeOfDay());  // every shuffle reseeds from the clock
  // Every position is exchanged with one drawn from the whole pack.
  for (int i = 1; i <= 52; ++i) {
    const int j = std::min(static_cast<int>(ui::randomFraction() * 52.0f), 51) + 1;
    std::swap(gs.cardNumber[i], gs.cardNumber[j]);
  }
  for (int i = 1; i <= 52; ++i) decodeCard(gs, i, gs.cardNumber[i]);
}

void showShuffling(GameState& gs) {
  message("     Shuffling Cards...");
  for (int x = 3; x <= 233; x += 10) {
    gs.cardIndex += 1;
    faceAt(gs, x, 125, gs.cardIndex);
  }
  for (int x = 233; x >= 3; x -= 10) backAt(gs, x, 125);
  wipeAt(gs, 310, 125);
  for (int j = 320; j >= 90; j -= 10) {
    blankColumns(j, j - 10);
    ui::delaySeconds(0.07f);
  }
}

void cutForFirstCrib(GameState& gs) {
  for (;;) {
    shuffleDeck(gs);
    showShuffling(gs);
    ui::delaySeconds(1);
    ui::clearMessageLine();
    ui::setTextColour(ui::kGreen);
    ui::locateText(19, 5);
    ui::printText("Lowest card drawn determines who gets the first RIRO.");
    ui::delaySeconds(1);
    ui::locateText(21, 5);
    ui::printText("Now cutting for first crib....");
    ui::delaySeconds(1);
    ui::setTextColour(ui::kRed);
    ui::locateText(17, 23);
    ui::printText("Yours");
    faceAt(gs, 159, 125, 14);
    ui::delaySeconds(1);
    ui::setTextColour(ui::kCyan);
    ui::locateText(17, 44);
    ui::printText("Mine");
    faceAt(gs, 315, 125, 13);
    ui::delaySeconds(1);
    ui::setTextColour(ui::kGreen);
    if (gs.cardRank[14] != gs.cardRank[13]) break;
    // A tie: a fresh shuffle and a new cut.
    blankRow(21);
    ui::setTextColour(ui::kLightGrey);
    ui::locateText(21, 5);
    ui::printText("Tie in cut!!        ");
    ui::delaySeconds(3);
    blankRow(21);
    ui::locateText(17, 23);
    ui::printText("     ");
    wipeAt(gs, 159, 125);
    ui::locateText(17, 44);
    ui::printText("    ");
    wipeAt(gs, 315, 125);
  }
  blankRow(21);
  ui::locateText(21, 5);
  // The lower card wins the first crib; the ace is the lowest card there is.
  if (gs.cardRank[14] > gs.cardRank[13]) {
    ui::setTextColour(ui::kCyan);
    ui::printText("I have first RIRO.");
    gs.computerCrib = 1;
    ui::showCrib(1);
  } else {
    ui::setTextColour(ui::kRed);
    ui::printText("You have first RIRO.");
    gs.computerCrib = 0;
    ui::showCrib(0);
  }
  ui::continueButton();
  gs.lastKey = "C";
  wipeAt(gs, 159, 125);
  wipeAt(gs, 315, 125);
  for (int row = 17; row <= 29; ++row) blankRow(row);
}

void dealHands(GameState& gs) {
  ui::setTextColour(ui::kGreen);
  ui::clearTopRows(27);
  gs.playedCount = gs.meldCount = 0;
  gs.meldStart = 1;
  gs.computerSaidGo = gs.playerSaidGo = 0;
  sortHandByRank(gs, 1, 6, 6);  // the computer's six; the player's stay as dealt
  // The computer receives the first card, whoever owns the crib.
  for (int k = 1; k <= 6; ++k) {
    backAt(gs, slotX(k), 3);
    ui::delaySeconds(0.25f);
    backAt(gs, slotX(k), 248);
    ui::delaySeconds(0.25f);
  }
  ui::delaySeconds(1);
  for (int k = 1; k <= 6; ++k) {
    wipeAt(gs, slotX(k), 248);
    faceAt(gs, slotX(k), 248, 6 + k);
  }
  narration::tellTable(gs, false);
  recordDeal(gs);
}

}  // namespace game
