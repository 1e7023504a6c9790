// The card back, the card cells and the hole tables.
#include "board/initialz.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

using board::CardImage;

// Offsets inside the card therefore run from 0 to 76 across and 0 to 114 down.
constexpr int kW = 77, kH = 115;

// Reads one pixel of the back straight from the block-image words: per row
// four plane rows of ten bytes, leftmost pixel in the high bit, bytes
// packed two to a little-endian word after the width and height words.
int backPixel(int x, int y) {
  int attr = 0;
  for (int p = 0; p < 4; ++p) {
    // The header takes 4 bytes and each pixel row 40. For x = 10, y = 1, plane 2 this gives 4 + 6
    // * 10 + 1 = 65, the high byte of word 32, where the mask 0x80 >> 2 picks the pixel.
    size_t byte = 4 + (static_cast<size_t>(y) * 4 + p) * 10 + x / 8;
    uint16_t word = CardImage[byte / 2];
    uint8_t bits = (byte % 2 == 0) ? (word & 0xFF) : (word >> 8);
    if (bits & (0x80 >> (x % 8))) attr |= 1 << p;
  }
  return attr;
}

class CardBack : public ::testing::Test {
 protected:
  // CardImage is shared by all the tests, and one of them overwrites it, so it is rebuilt before
  // each.
  void SetUp() override { board::buildCardBack(); }
};

TEST_F(CardBack, HeaderAndPlaneRowPadding) {
  EXPECT_EQ(CardImage[0], 77);
  EXPECT_EQ(CardImage[1], 115);
  for (int y = 0; y < kH; ++y)
    for (int p = 0; p < 4; ++p) {
      // 77 pixels fill nine bytes and five bits of the tenth, so the low three bits of that last
      // byte hold no pixel and must stay clear.
      size_t last = 4 + (static_cast<size_t>(y) * 4 + p) * 10 + 9;  // odd: high byte
      EXPECT_EQ((CardImage[last / 2] >> 8) & 0x07, 0) << "row " << y << " plane " << p;
    }
}

TEST_F(CardBack, BuildingAgainGivesTheSameWords) {
  auto first = CardImage;
  // Filling with ones first exposes any word that the second build fails to write or merely
  // combines with what was there.
  CardImage.fill(0xFFFF);
  board::buildCardBack();
  EXPECT_EQ(CardImage, first);
}

TEST_F(CardBack, PixelFacts) {
  struct Fact {
    int x, y, attr;
    const char* what;
  };
  // The field starts at 10,10, so pattern positions are offsets from there modulo 12: for 66,102
  // the offsets 56 and 92 both leave 8.
  const Fact facts[] = {
      {10, 10, 7, "field starts grey"},
      {66, 102, 7, "field ends on pattern row 8 column 8"},
      {10, 102, 6, "bottom-left of field brown"},
      {66, 10, 6, "top-right of field brown"},
      {21, 15, 7, "pattern row 5 has its grey in column 11"},
      {15, 21, 7, "pattern row 11 has its grey in column 5"},
      {22, 22, 7, "pattern repeats every 12 pixels"},
      {0, 0, 0, "black edge top-left"},
      {76, 1, 0, "black edge along the top"},
      {1, 114, 0, "black edge down the left"},
      {2, 2, 6, "edge is only two pixels"},
      {76, 114, 6, "no edge at the bottom right"},
      {76, 50, 6, "no edge on the right"},
  };
  for (const Fact& f : facts) EXPECT_EQ(backPixel(f.x, f.y), f.attr) << f.what;
}

TEST_F(CardBack, EdgeMarginsAndFrame) {
  struct Rect {
    int x1, y1, x2, y2, attr;
    bool filled;
    const char* what;
  };
  // Both corners are inclusive. Unfilled entries check only their one-pixel outline, so nested
  // frames can be listed without contradicting each other.
  const Rect rects[] = {
      {0, 0, 76, 1, 0, true, "two black rows at the top"},
      {0, 0, 1, 114, 0, true, "two black columns at the left"},
      {2, 2, 76, 5, 6, true, "top margin, 4 rows"},
      {2, 2, 5, 114, 6, true, "left margin, 4 columns"},
      {71, 2, 76, 114, 6, true, "right margin, 6 columns"},
      {2, 107, 76, 114, 6, true, "bottom margin, 8 rows"},
      {6, 6, 70, 106, 0, false, "outer black frame"},
      {7, 7, 69, 105, 7, false, "grey band, outer line"},
      {8, 8, 68, 104, 7, false, "grey band, inner line"},
      {9, 9, 67, 103, 0, false, "inner black frame"},
  };
  for (const Rect& r : rects)
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) {
        bool onEdge = x == r.x1 || x == r.x2 || y == r.y1 || y == r.y2;
        if (r.filled || onEdge) {
          ASSERT_EQ(backPixel(x, y), r.attr) << r.what << " at " << x << "," << y;
        }
      }
}

TEST_F(CardBack, FieldIsAGreyLatticeOnBrown) {
  int grey = 0;
  for (int y = 10; y <= 102; ++y)
    for (int x = 10; x <= 66; ++x) {
      int a = backPixel(x, y);
      ASSERT_TRUE(a == 6 || a == 7) << x << "," << y;
      grey += a == 7;
      // Pixels in the last 12 columns have no partner inside the field; comparing them would run
      // into the frame.
      if (x + 12 <= 66) {
        ASSERT_EQ(a, backPixel(x + 12, y)) << x << "," << y;
      }
      if (y + 12 <= 102) {
        ASSERT_EQ(a, backPixel(x, y + 12)) << x << "," << y;
      }
    }
  // About a quarter of the field is grey: brown stays the ground colour.
  EXPECT_GT(grey, 0);
  // The field is 57 by 93 pixels, 5301 in all, so fewer than 1767 may be grey.
  EXPECT_LT(grey, 57 * 93 / 3);
}

// The screen with every pixel in attribute 9, so that untouched pixels show.
void paintScreen(int attr) { ui::fillBox(0, 0, 639, 479, attr); }

// The bounds are inclusive, making the cell 77 by 115 pixels like the back itself.
bool inCell(int x, int y, int cx, int cy) {
  return x >= cx && x <= cx + 76 && y >= cy && y <= cy + 114;
}

TEST_F(CardBack, PutCardBackHidesAFaceAndTouchesNothingElse) {
  tools::HeadlessSession s;
  paintScreen(9);
  game::GameState gs;
  gs.cardX = 100;
  gs.cardY = 50;
  // A face: white inside, black top and left lines one pixel in.
  ui::fillBox(101, 51, 175, 163, 15);
  ui::drawLine(101, 51, 175, 51, 0);
  ui::drawLine(101, 51, 101, 163, 0);
  ui::drawLine(120, 80, 150, 120, 4);
  board::putCardBack(gs);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // The back uses only 0, 6 and 7, so a 9 inside the cell means a pixel was missed, and
      // anything but 9 outside means the drawing spilled over.
      int want = inCell(x, y, 100, 50) ? backPixel(x - 100, y - 50) : 9;
      ASSERT_EQ(ui::pixel(x, y), want) << x << "," << y;
    }
}

TEST_F(CardBack, WipeCardBlanksExactlyTheCell) {
  struct Corner {
    int x, y;
  };
  // The last corner puts the cell's bottom row at 365 + 114 = 479, the lowest row of the screen.
  const Corner corners[] = {{0, 0}, {240, 180}, {403, 365}};
  for (const Corner& c : corners) {
    tools::HeadlessSession s;
    paintScreen(9);
    game::GameState gs;
    gs.cardX = static_cast<game::i16>(c.x);
    gs.cardY = static_cast<game::i16>(c.y);
    board::putCardBack(gs);
    board::wipeCard(gs);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(ui::pixel(x, y), inCell(x, y, c.x, c.y) ? 0 : 9) << x << "," << y;
    // Neither the painting, the back nor the wipe may leave a line in the transcript.
    EXPECT_TRUE(s.backend.lines().empty());
  }
}

// Records, at every animation step of a wipe, which columns of the cell are
// already blank.
struct WipeWatcher : platform::Headless {
  int cellX = 0, cellY = 0;
  std::vector<std::vector<bool>> blankColumns;
  void animationStep() override {
    std::vector<bool> blank(kW);
    for (int c = 0; c < kW; ++c) {
      blank[c] = true;
      // A column counts as blank only when all 115 of its pixels are 0. Every column from 2 on has
      // brown in the top margin, so it cannot pass before it is wiped.
      for (int y = cellY; y < cellY + kH; ++y) blank[c] = blank[c] && ui::pixel(cellX + c, y) == 0;
    }
    blankColumns.push_back(blank);
  }
};

TEST_F(CardBack, WipeRunsFromTheRightEdgeToTheLeft) {
  tools::HeadlessSession s;
  WipeWatcher watcher;
  // The watcher takes the session backend's place as host so that its animationStep samples the
  // screen during the wipe.
  platform::setHost(&watcher);
  ui::setScreenMode(true);
  game::GameState gs;
  gs.cardX = watcher.cellX = 200;
  gs.cardY = watcher.cellY = 100;
  board::putCardBack(gs);
  board::wipeCard(gs);
  // The watcher is destroyed before the session, and a failed ASSERT leaves the test early, so the
  // host is put back before anything is checked.
  platform::setHost(&s.backend);

  ASSERT_GE(watcher.blankColumns.size(), 3u) << "the wipe is shown in several steps";
  size_t previous = 0;
  for (const auto& blank : watcher.blankColumns) {
    // Blank columns form a block at the right that grows at every step.
    size_t count = 0;
    while (count < blank.size() && blank[blank.size() - 1 - count]) ++count;
    // Columns 0 and 1 are the back's own black edge.
    for (size_t c = 2; c + count < blank.size(); ++c) EXPECT_FALSE(blank[c]) << "column " << c;
    // Starting from 0, this demands a blank column at the first step already. Once column 2 is
    // blank, the black edge joins the block and the count jumps to 77, so no further step may
    // follow.
    EXPECT_GT(count, previous);
    previous = count;
  }
}

TEST(HoleTables, Positions) {
  board::buildCardBack();
  struct Hole {
    int n, px, py, cx, cy;
  };
  const Hole holes[] = {
      {1, 502, 356, 519, 356},  {5, 502, 332, 519, 332},   {6, 502, 320, 519, 320},
      {35, 502, 116, 519, 116}, {36, 503, 99, 519, 100},   {40, 550, 55, 552, 69},
      {41, 568, 55, 564, 69},   {45, 614, 99, 598, 100},   {46, 615, 116, 598, 116},
      {50, 615, 140, 598, 140}, {51, 615, 152, 598, 152},  {80, 615, 356, 598, 356},
      {81, 612, 375, 598, 367}, {82, 601, 388, 593, 374},  {83, 583, 394, 583, 377},
      {84, 564, 388, 573, 374}, {85, 553, 375, 567, 367},  {86, 549, 356, 566, 356},
      {90, 549, 332, 566, 332}, {91, 549, 320, 566, 320},  {120, 549, 116, 566, 116},
      {121, 559, 99, 559, 99},  {122, 502, 373, 519, 373}, {123, 502, 379, 519, 379},
  };
  for (const Hole& h : holes) {
    // Index 1 of a hole holds x and index 2 holds y.
    EXPECT_EQ(board::playerHoles[h.n][1], h.px) << "player hole " << h.n;
    EXPECT_EQ(board::playerHoles[h.n][2], h.py) << "player hole " << h.n;
    EXPECT_EQ(board::computerHoles[h.n][1], h.cx) << "computer hole " << h.n;
    EXPECT_EQ(board::computerHoles[h.n][2], h.cy) << "computer hole " << h.n;
  }
  // Straight runs: 6 pixels a hole, 12 across a group boundary.
  struct Run {
    int first, last, direction;
  };
  // The holes between these runs lie on the bends, where the spacing is irregular; only the
  // position list above covers them.
  const Run runs[] = {{1, 35, -1}, {46, 80, 1}, {86, 120, -1}};
  for (const auto* table : {&board::playerHoles, &board::computerHoles})
    for (const Run& r : runs)
      for (int n = r.first; n < r.last; ++n) {
        int k = n - r.first;
        // From hole 5 to hole 6, k is 4 and the step 12, as in 332 to 320. Over holes 1 to 35, 28
        // steps of 6 and 6 of 12 make the 240 pixels from 356 to 116.
        int step = (k % 5 == 4) ? 12 : 6;
        EXPECT_EQ((*table)[n + 1][2] - (*table)[n][2], r.direction * step) << "hole " << n;
        EXPECT_EQ((*table)[n + 1][1], (*table)[n][1]) << "hole " << n;
      }
}

}  // namespace
