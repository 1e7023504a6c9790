// Where the cards lie on the card table: the top-left corners, in pixels, of
// the places the discards, the play and a restored table put them.
#pragma once

namespace game {

// The rows of cards: the computer's hand at the top, the player's at the
// bottom, and between them the row of the cards laid, the crib pile of the
// discards and the pack.
inline constexpr int kComputerRowY = 3;
inline constexpr int kPlayerRowY = 248;
inline constexpr int kMiddleRowY = 125;

// The card x of hand slot k (1 to 6): 3, 81, 159, 237, 315, 393.
constexpr int slotX(int k) { return 78 * k - 75; }
// The pack beside the crib during the play, on the middle row.
inline constexpr int kPackX = 393;
// The crib pile, left to right: on the middle row during the discards (the
// computer's two cards at 348 and 363, the player's first at 393, second at
// 378), in the crib owner's row during the play.
inline constexpr int kCribPileX[4] = {348, 363, 378, 393};
// The starter, turned up on the pack.
inline constexpr int kStarterX = 390;
inline constexpr int kStarterY = 122;
// The i-th card laid in the play (1 to 8), on the middle row.
constexpr int playedX(int i) { return 12 * i - 9; }

}  // namespace game
