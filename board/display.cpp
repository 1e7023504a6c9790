// DISPLAY: draws one playing card face up in its 77x115 cell, all of it with
// drawing-command strings, filled rectangles and (for the ace of spades)
// circles. Every glyph is drawn from an anchor, a point at a whole-number
// offset from the card's top-left corner.
#include "board/display.h"

#include <string>
#include <string_view>

#include "board/card_glyphs.h"
#include "board/court_pictures.h"
#include "ui/screen.h"

namespace board {
namespace {

constexpr int kCardGrey = 7;
constexpr int kBlack = 0;

enum Suit { kNoSuit = 0, kHeart = 1, kDiamond = 2, kClub = 3, kSpade = 4 };

// The suit survives from one card to the next: a suit number outside 1 to 4
// leaves the previous card's suit in force. buildCardBack forgets it.
int currentSuit = kNoSuit;

void setSuitName(int suit) {
  if (suit >= kHeart && suit <= kSpade) currentSuit = suit;
}

bool redSuit() { return currentSuit == kHeart || currentSuit == kDiamond; }

// The glyph set of the current suit; none before any suit was set.
const SuitGlyphs* currentSuitGlyphs() {
  switch (currentSuit) {
    case kHeart:
      return &heartGlyphs;
    case kDiamond:
      return &diamondGlyphs;
    case kClub:
      return &clubGlyphs;
    case kSpade:
      return &spadeGlyphs;
    default:
      return nullptr;
  }
}

// Where the card's glyphs are measured from.
struct Corner {
  int x, y;
};

// A blank absolute move of the pen to the card corner plus (dx, dy).
void moveTo(Corner c, int dx, int dy) {
  ui::drawCommands("BM" + std::to_string(c.x + dx) + "," + std::to_string(c.y + dy));
}

void drawStrings(Glyph strings) {
  for (std::string_view s : strings) ui::drawCommands(s);
}

void drawRankGlyph(Corner c, int rank, bool inverted, int dx, int dy) {
  ui::drawCommands(redSuit() ? "C4" : "C0");
  moveTo(c, dx, dy);
  const RankGlyph& glyph = rankGlyphs[rank];
  drawStrings(inverted ? glyph.inverted : glyph.upright);
}

// A suit glyph: its colour command, the move to the anchor, the rest.
void drawSuitGlyph(Corner c, Glyph glyph, int dx, int dy) {
  if (glyph.empty()) return;
  ui::drawCommands(glyph.front());
  moveTo(c, dx, dy);
  drawStrings(glyph.subspan(1));
}

enum class Size { Large, Small };

void drawSuit(Corner c, Size size, bool inverted, int dx, int dy) {
  const SuitGlyphs* set = currentSuitGlyphs();
  if (set == nullptr) return;
  Glyph glyph = size == Size::Large ? (inverted ? set->largeInverted : set->large)
                                    : (inverted ? set->smallInverted : set->small);
  drawSuitGlyph(c, glyph, dx, dy);
}

// ---- ranks 1 to 10 ---------------------------------------------------------

struct Pip {
  int dx, dy;
  bool inverted;
};

constexpr bool U = false;
constexpr bool I = true;

struct PipLayout {
  int count;
  Pip pips[10];
};

// The large pips of each rank, in drawing order.
constexpr PipLayout kPipLayouts[11] = {
    {0, {}},
    {1, {{29, 49, U}}},
    {2, {{29, 10, U}, {29, 82, I}}},
    {3, {{29, 10, U}, {29, 46, U}, {29, 82, I}}},
    {4, {{15, 10, U}, {43, 10, U}, {15, 82, I}, {43, 82, I}}},
    {5, {{15, 10, U}, {43, 10, U}, {29, 46, I}, {15, 82, I}, {43, 82, I}}},
    {6, {{15, 5, U}, {43, 5, U}, {15, 46, U}, {43, 46, U}, {15, 87, I}, {43, 87, I}}},
    {7, {{15, 5, U}, {43, 5, U}, {15, 46, I}, {43, 46, I}, {29, 67, I}, {15, 87, I}, {43, 87, I}}},
    {8,
     {{15, 5, U},
      {43, 5, U},
      {29, 26, U},
      {15, 46, U},
      {43, 46, U},
      {29, 67, I},
      {15, 87, I},
      {43, 87, I}}},
    {9,
     {{15, 5, U},
      {43, 5, U},
      {15, 29, U},
      {43, 29, U},
      {29, 46, I},
      {15, 63, I},
      {43, 63, I},
      {15, 87, I},
      {43, 87, I}}},
    {10,
     {{15, 5, U},
      {43, 5, U},
      {29, 20, U},
      {15, 34, U},
      {43, 34, U},
      {15, 58, I},
      {43, 58, I},
      {29, 73, I},
      {15, 87, I},
      {43, 87, I}}},
};

// The monogram inside the medallion, drawn from its centre: "C" and "R".
constexpr std::string_view kMonogram[] = {
    "C0 BM-2,-3 U1 L2 G1 D6 F1 R2 U1",
    "BM+2,+1 U8 R2 F1 D2 G1 L2 BR2 F1 D3",
};

// The maker's mark under the spade, one string per letter: capitals four
// pixels high, each drawn from its top-left pixel, then a line of dashes.
struct MarkLetter {
  int dx;
  std::string_view strokes;
};
constexpr int kMarkTop = 84;
constexpr MarkLetter kMakersMark[] = {
    {21, "BR2 L2 D3 R2"},             // C
    {25, "BD3 U3 R1 F1 G1 F1"},       // R
    {29, "R2 BL1 D3 BL1 R2"},         // I
    {33, "R1 F1 L2 D2 R1 E1"},        // B
    {41, "R2 BL1 D3"},                // T
    {45, "BR2 L2 D3 R2 BM-1,-2 L1"},  // E
    {49, "BD3 U2 E1 F1 D2 BU1 L2"},   // A
    {53, "BD3 U3 F2 E2 D3"},          // M, five wide
};
constexpr std::string_view kMarkDashes =
    "R2 BR2 R2 BR2 R2 BR2 R2 BR2 R2 BR2 R2 BR2 R2 BR2 R2 BR2 R2";

void drawAceOfSpades(Corner c) {
  drawSuitGlyph(c, aceSpadeGlyph, 40, 15);

  // The medallion: a grey disc with a double black ring, the monogram inside.
  const int cx = c.x + 40, cy = c.y + 54;
  ui::drawArc(cx, cy, 10, kCardGrey);
  moveTo(c, 40, 54);
  ui::drawCommands("P7,7");
  ui::drawArc(cx, cy, 9, kBlack);
  ui::drawArc(cx, cy, 8, kBlack);
  moveTo(c, 40, 54);
  drawStrings(kMonogram);

  ui::drawCommands("C0");
  for (const MarkLetter& letter : kMakersMark) {
    moveTo(c, letter.dx, kMarkTop);
    ui::drawCommands(letter.strokes);
  }
  moveTo(c, 21, 90);
  ui::drawCommands(kMarkDashes);
}

void drawPipCard(Corner c, int rank) {
  const bool tall = rank >= 9;
  drawRankGlyph(c, rank, false, tall ? 5 : 4, tall ? -1 : 4);
  drawSuit(c, Size::Small, false, 6, 18);
  if (rank == 1 && currentSuit == kSpade) {
    drawAceOfSpades(c);
  } else {
    const PipLayout& layout = kPipLayouts[rank];
    for (int i = 0; i < layout.count; ++i) {
      const Pip& pip = layout.pips[i];
      drawSuit(c, Size::Large, pip.inverted, pip.dx, pip.dy);
    }
  }
  drawSuit(c, Size::Small, true, 68, 84);
  drawRankGlyph(c, rank, true, 60, 99);
}

// ---- jack, queen, king -----------------------------------------------------

struct CourtLayout {
  const CourtPicture* picture;
  Pip upright, inverted;  // the two large pips in the corners the figure leaves
};

void drawCourtCard(Corner c, int rank) {
  static const CourtLayout kCourts[3] = {
      {&jackPicture, {39, 17, U}, {17, 74, I}},
      {&queenPicture, {37, 17, U}, {20, 74, I}},
      {&kingPicture, {17, 18, U}, {41, 74, I}},
  };
  const CourtLayout& court = kCourts[rank - 11];

  drawRankGlyph(c, rank, false, 5, -1);
  drawSuit(c, Size::Small, false, 6, 18);
  drawSuit(c, Size::Small, true, 68, 84);
  drawRankGlyph(c, rank, true, 60, 99);

  ui::drawBox(c.x + 15, c.y + 15, c.x + 61, c.y + 97, kBlack);
  moveTo(c, 16, 16);
  drawStrings(*court.picture);

  drawSuit(c, Size::Large, false, court.upright.dx, court.upright.dy);
  drawSuit(c, Size::Large, true, court.inverted.dx, court.inverted.dy);
}

}  // namespace

void drawCardFace(const game::GameState& gs) {
  const Corner c{gs.cardX, gs.cardY};

  // The grey card with a one-pixel black line along its top and left edges.
  ui::fillBox(c.x + 1, c.y + 1, c.x + 75, c.y + 113, kBlack);
  ui::fillBox(c.x + 2, c.y + 2, c.x + 75, c.y + 113, kCardGrey);

  // A deck position outside the tables shows as a blank card.
  if (gs.cardIndex < 0 || gs.cardIndex >= static_cast<int>(gs.cardSuit.size())) return;
  setSuitName(gs.cardSuit[gs.cardIndex]);
  const int rank = gs.cardRank[gs.cardIndex];
  if (rank >= 1 && rank <= 10) {
    drawPipCard(c, rank);
  } else if (rank >= 11 && rank <= 13) {
    drawCourtCard(c, rank);
  }
}

void forgetSuit() { currentSuit = kNoSuit; }

}  // namespace board
