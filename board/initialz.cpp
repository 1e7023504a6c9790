// INITIALZ: builds the card-back picture and the two hole tables once at
// start-up, and places and removes whole card cells.
#include "board/initialz.h"

#include "board/display.h"
#include "ui/screen.h"

namespace board {

HoleTable playerHoles{};
HoleTable computerHoles{};
std::array<uint16_t, kCardImageWords> CardImage{};

namespace {

constexpr int kBackWidth = 77;
constexpr int kBackHeight = 115;
constexpr int kPlaneRowBytes = (kBackWidth + 7) / 8;  // 10

using BackPicture = std::array<std::array<uint8_t, kBackWidth>, kBackHeight>;

// The lattice of small grey crosses on brown, repeated over the field.
constexpr char kLattice[12][13] = {
    "766676766676",  //
    "676766676766",  //
    "667666667666",  //
    "676766676766",  //
    "766676766676",  //
    "666666666667",  //
    "766676766676",  //
    "676766676766",  //
    "667666667666",  //
    "676766676766",  //
    "766676766676",  //
    "666667666666",  //
};

void outline(BackPicture& pic, int x1, int y1, int x2, int y2, uint8_t attr) {
  for (int x = x1; x <= x2; ++x) pic[y1][x] = pic[y2][x] = attr;
  for (int y = y1; y <= y2; ++y) pic[y][x1] = pic[y][x2] = attr;
}

// The back as attributes, each step drawn over the previous one.
BackPicture paintBack() {
  BackPicture pic;
  for (auto& row : pic) row.fill(6);
  for (int x = 0; x < kBackWidth; ++x) pic[0][x] = pic[1][x] = 0;
  for (int y = 0; y < kBackHeight; ++y) pic[y][0] = pic[y][1] = 0;
  outline(pic, 6, 6, 70, 106, 0);
  outline(pic, 7, 7, 69, 105, 7);
  outline(pic, 8, 8, 68, 104, 7);
  outline(pic, 9, 9, 67, 103, 0);
  for (int y = 10; y <= 102; ++y)
    for (int x = 10; x <= 66; ++x)
      pic[y][x] = static_cast<uint8_t>(kLattice[(y - 10) % 12][(x - 10) % 12] - '0');
  return pic;
}

// Packs the picture into the block-image layout: width, height, then per row
// the four plane rows (plane 0 first), leftmost pixel in the high bit, the
// bytes taken two at a time as little-endian words.
void packBack(const BackPicture& pic) {
  CardImage.fill(0);
  CardImage[0] = kBackWidth;
  CardImage[1] = kBackHeight;
  size_t byteIndex = 0;  // counted from word 2
  for (int y = 0; y < kBackHeight; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < kPlaneRowBytes; ++b, ++byteIndex) {
        uint8_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          int x = b * 8 + i;
          if (x < kBackWidth && (pic[y][x] >> plane) & 1) bits |= static_cast<uint8_t>(0x80 >> i);
        }
        uint16_t& word = CardImage[2 + byteIndex / 2];
        word |= (byteIndex % 2 == 0) ? bits : static_cast<uint16_t>(bits << 8);
      }
    }
  }
}

void setHole(HoleTable& table, int hole, int x, int y) {
  table[hole][1] = static_cast<int16_t>(x);
  table[hole][2] = static_cast<int16_t>(y);
}

// Straight runs climb (or fall) 6 pixels a hole with a further 6 between
// groups of five.
int runOffset(int k) { return 6 * k + 6 * (k / 5); }

struct Point {
  int x, y;
};

constexpr Point kPlayerUpperBend[10] = {{503, 99}, {509, 82}, {519, 69}, {533, 60}, {550, 55},
                                        {568, 55}, {586, 60}, {598, 69}, {608, 82}, {614, 99}};
constexpr Point kComputerUpperBend[10] = {{519, 100}, {524, 88}, {532, 79}, {541, 73}, {552, 69},
                                          {564, 69},  {575, 73}, {585, 79}, {592, 88}, {598, 100}};
constexpr Point kPlayerLowerBend[5] = {{612, 375}, {601, 388}, {583, 394}, {564, 388}, {553, 375}};
constexpr Point kComputerLowerBend[5] = {
    {598, 367}, {593, 374}, {583, 377}, {573, 374}, {567, 367}};

// One side's track: outer up column, upper bend, outer down column, lower
// bend, inner up column, then the game hole and the two start holes.
void fillTrack(HoleTable& table, int outerUpX, int outerDownX, int innerX, const Point* upper,
               const Point* lower, int startX) {
  table = HoleTable{};
  for (int n = 1; n <= 35; ++n) setHole(table, n, outerUpX, 356 - runOffset(n - 1));
  for (int i = 0; i < 10; ++i) setHole(table, 36 + i, upper[i].x, upper[i].y);
  for (int n = 46; n <= 80; ++n) setHole(table, n, outerDownX, 116 + runOffset(n - 46));
  for (int i = 0; i < 5; ++i) setHole(table, 81 + i, lower[i].x, lower[i].y);
  for (int n = 86; n <= 120; ++n) setHole(table, n, innerX, 356 - runOffset(n - 86));
  setHole(table, 121, 559, 99);
  setHole(table, 122, startX, 373);
  setHole(table, 123, startX, 379);
}

}  // namespace

void buildCardBack() {
  forgetSuit();
  packBack(paintBack());
  fillTrack(playerHoles, 502, 615, 549, kPlayerUpperBend, kPlayerLowerBend, 502);
  fillTrack(computerHoles, 519, 598, 566, kComputerUpperBend, kComputerLowerBend, 519);
}

void putCardBack(const game::GameState& gs) {
  ui::putImage(gs.cardX, gs.cardY, CardImage.data(), CardImage.size());
}

void wipeCard(const game::GameState& gs) {
  const int x = gs.cardX, y = gs.cardY;
  for (int c = x + 76; c >= x; --c) {
    ui::drawLine(c, y, c, y + 114, 0);
    if ((x + 76 - c) % 8 == 7) ui::animationPause();
  }
}

}  // namespace board
