// The one record of everything the game remembers, and the card helpers.
// Tables are indexed from 1 as the game counts them; index 0 is never used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/opponent.h"

namespace game {

using i16 = int16_t;

constexpr i16 emptySlot = 99;  // a hand slot whose card was discarded or played

// Whether the hand is at its discards or in the play: it selects the hint.
enum class Phase : uint8_t { Deal, Meld };

struct GameState {
  // Deck tables, positions 1 to 52.
  std::array<i16, 53> cardNumber{};
  std::array<i16, 53> cardSuit{};   // 1 hearts, 2 diamonds, 3 clubs, 4 spades
  std::array<i16, 53> cardRank{};   // 1 ace to 13 king
  std::array<i16, 53> cardValue{};  // counting value 1 to 10

  std::array<i16, 5> cribCards{};                // 1..4
  std::array<i16, 9> playedCards{};              // 1..8, deck positions in order laid
  std::array<i16, 5> legalPlays{};               // 1..4, scratch
  std::array<i16, 6> countPositions{};           // 1..5, cards to count, 5th the starter
  std::array<std::string, 11> starterRemarks{};  // 1..10

  i16 computerCrib = 0;
  i16 playerScore = 0;
  i16 computerScore = 0;
  i16 playerRearPeg = 0;
  i16 computerRearPeg = 0;
  i16 pegPoints = 0;
  i16 meldCount = 0;
  i16 playedCount = 0;
  i16 meldStart = 0;
  i16 computerSaidGo = 0;
  i16 playerSaidGo = 0;
  i16 computerTurn = 0;
  i16 cardX = 0;
  i16 cardY = 0;
  i16 cardIndex = 0;
  std::string lastKey;
  Phase gamePhase = Phase::Deal;
  Opponent opponent = kDefaultOpponent;
  i16 gamesStarted = 0;
};

// Suit, rank and counting value of a card number, stored at a deck position.
void decodeCard(GameState& gs, int position, int number);
// Exchange sort of positions first..last by ascending rank, all four tables
// moving together; passes is the fixed number of passes.
void sortHandByRank(GameState& gs, int first, int last, int passes);
// Rebuilds positions 1 to 13 after both sides have discarded.
void compactHands(GameState& gs);
// Copies the card numbers of positions 1-13 to 14-26, and back.
void saveHands(GameState& gs);
void restoreHands(GameState& gs);
// The starter remarks, 1 to 10.
void fillStarterRemarks(GameState& gs);

}  // namespace game
