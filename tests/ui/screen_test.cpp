/*
 * Checks the screen, clock, sound and mouse calls of ui against exact values, with no window or
 * device. Tests that touch shared state first open a HeadlessSession, and table-driven ones open a
 * fresh one per case, so the random state, cursor and pixels of one case cannot leak into the
 * next. Results are read back from pixels, from the cursor or pen, or from the last line the
 * backend logged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

TEST(Random, FirstValuesWithoutSeeding) {
  tools::HeadlessSession s;
  // Numerators over 2^24; a float holds 24 significant bits, so the quotients are exact and can be
  // compared with EXPECT_EQ.
  const uint32_t expected[] = {11837123, 8949370, 9722709};
  for (uint32_t e : expected) EXPECT_EQ(ui::randomFraction(), static_cast<float>(e) / 16777216.0f);
}

TEST(Random, SeedingKeepsTheLowByte) {
  struct Case {
    double seed;
    uint32_t state;
    uint32_t next;
  };
  // As a double, 43200.5 has the upper half 0x40E51810, and 0x40E5 xor 0x1810 is 0x58F5, the
  // expected state above a zero low byte.
  const Case cases[] = {{0.0, 0x000000, 12820163}, {43200.5, 0x58F500, 13418435}};
  for (const Case& c : cases) {
    tools::HeadlessSession s;
    ui::seedRandom(c.seed);
    EXPECT_EQ(ui::randomState(), c.state) << c.seed;
    EXPECT_EQ(ui::randomFraction(), static_cast<float>(c.next) / 16777216.0f) << c.seed;
  }
  // The low 8 bits left by earlier draws survive a reseed with the same time.
  tools::HeadlessSession s;
  ui::randomFraction();
  // The first unseeded draw, 11837123, ends in the byte 0xC3, so the state expected after the
  // reseed is 0x58F5C3.
  const uint32_t low = ui::randomState() & 255;
  ui::seedRandom(43200.5);
  EXPECT_EQ(ui::randomState(), 0x58F500u + low);
}

TEST(Clock, TimeOfDayToHundredths) {
  tools::HeadlessSession s;
  // The backend counts hundredths since midnight: 4953025 here, which a float holds exactly as
  // 49530.25 seconds.
  s.backend.setTime(((13 * 60 + 45) * 60 + 30) * 100 + 25);
  EXPECT_EQ(ui::timeOfDay(), 49530.25f);
}

TEST(Clock, DelayAcrossMidnightEnds) {
  tools::HeadlessSession s;
  s.backend.setTime(8639990);  // 23:59:59.90
  // The end lies at 86400.4 seconds, a time the clock never shows because it wraps to 0, so the
  // delay has to allow for the wrap.
  ui::delaySeconds(0.5f);
  EXPECT_NEAR(ui::timeOfDay(), 0.40f, 0.011f);
  EXPECT_EQ(s.backend.lines().back(), "delay 0.5");
}

TEST(Printing, NumberFormat) {
  // The leading blank stands in for a plus sign, so a number takes a column for its sign and one
  // trailing blank.
  const std::pair<int, const char*> cases[] = {
      {7, " 7 "}, {-3, "-3 "}, {0, " 0 "}, {-12, "-12 "}, {121, " 121 "}};
  for (const auto& [value, text] : cases) EXPECT_EQ(ui::formatNumber(value), text);
}

TEST(Printing, ItemThatDoesNotFitStartsOnTheNextRow) {
  struct Case {
    int column;
    int row;
    int startColumn;
  };
  const Case cases[] = {{60, 6, 1}, {51, 5, 51}, {1, 5, 1}};
  // With 80 columns, 30 characters from column 51 end exactly at 80 and stay; from 60 they would
  // reach 89, so the whole item moves down unsplit.
  for (const Case& c : cases) {
    tools::HeadlessSession s;
    ui::locateText(5, c.column);
    ui::printText(std::string(30, 'x'));
    EXPECT_EQ(s.backend.lines().back(), "text " + std::to_string(c.row) + " " +
                                            std::to_string(c.startColumn) + " 15 \"" +
                                            std::string(30, 'x') + "\"");
  }
}

TEST(Printing, ZoneEndingMovesToTheNextZone) {
  struct Case {
    int column;
    int row;
    int after;
  };
  // " 2 " printed from these columns, then the zone move.
  const Case cases[] = {{12, 27, 29}, {1, 27, 15}, {40, 27, 57}, {55, 28, 1}};
  // Zones start at columns 1, 15, 29, 43 and 57. From 12 the number ends with the cursor on 15,
  // already a zone start, yet it moves on to 29. From 55 it passes 57, and the next row is used
  // instead of column 71, where fewer than 14 columns remain.
  for (const Case& c : cases) {
    tools::HeadlessSession s;
    ui::locateText(27, c.column);
    ui::printNumber(2, ui::Ending::Zone);
    EXPECT_EQ(ui::cursorRow(), c.row) << c.column;
    EXPECT_EQ(ui::cursorColumn(), c.after) << c.column;
  }
}

TEST(Printing, GlyphCellsAreFilledWithTextColourAndBlack) {
  tools::HeadlessSession s;
  // Colour 9 lies under both 8 x 16 cells, so any background the text failed to paint would show
  // up.
  ui::fillBox(0, 0, 15, 15, 9);
  ui::setTextColour(4);
  ui::locateText(1, 1);
  ui::printText("A ");
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int p = ui::pixel(x, y);
      EXPECT_TRUE(p == 0 || (p == 4 && x < 8)) << x << "," << y;
      lit += p == 4;
    }
  EXPECT_GT(lit, 20);  // the letter is really drawn
}

TEST(Printing, ClearTopRowsBlanksColumnsOneTo59) {
  for (int count : {0, 3}) {
    tools::HeadlessSession s;
    ui::fillBox(0, 0, 639, 479, 5);
    // Three rows of 59 columns cover x 0 to 471 and y 0 to 47. A count of 0 must leave both the
    // pixels and the cursor alone.
    ui::clearTopRows(count);
    EXPECT_EQ(ui::pixel(0, 0), count ? 0 : 5);
    EXPECT_EQ(ui::pixel(471, 47), count ? 0 : 5);  // column 59, row 3
    EXPECT_EQ(ui::pixel(472, 0), 5);               // column 60 untouched
    EXPECT_EQ(ui::pixel(0, 48), 5);                // row 4 untouched
    EXPECT_EQ(ui::cursorRow(), count ? count : 1);
    EXPECT_EQ(ui::cursorColumn(), count ? 60 : 1);
  }
}

TEST(Printing, ClearMessageLineLeavesTheCursorAtItsStart) {
  tools::HeadlessSession s;
  ui::clearMessageLine();
  ui::printText("Hello");
  EXPECT_EQ(s.backend.lines().back(), "text 27 1 15 \"Hello\"");
}

TEST(Drawing, LinesAreClippedAndTheCursorFollows) {
  tools::HeadlessSession s;
  // Pixels stop at x 639, but the pen keeps the unclipped end point.
  ui::drawLine(630, 10, 650, 10, 3);
  EXPECT_EQ(ui::pixel(639, 10), 3);
  EXPECT_EQ(ui::pen().x, 650);
  EXPECT_EQ(ui::pen().remX, 128);
}

TEST(Drawing, FloodFillStopsAtTheBorderOnly) {
  tools::HeadlessSession s;
  ui::fillBox(10, 10, 20, 20, 6);
  ui::drawBox(10, 10, 20, 20, 1);
  ui::setPixel(15, 15, 4);  // a stray colour inside is painted over too
  // The inside already has the fill colour 6, so a fill that stopped at its own colour would never
  // reach the stray pixel.
  ui::floodFill(12, 12, 6, 1);
  for (int y = 11; y <= 19; ++y)
    for (int x = 11; x <= 19; ++x) EXPECT_EQ(ui::pixel(x, y), 6);
  EXPECT_EQ(ui::pixel(10, 15), 1);
  EXPECT_EQ(ui::pixel(21, 15), 0);
  ui::floodFill(10, 10, 2, 1);  // on the border: nothing happens
  EXPECT_EQ(ui::pixel(10, 10), 1);
}

TEST(Drawing, HalfArcsWithTheirRadii) {
  tools::HeadlessSession s;
  // A minus sign asks for the radius at that end and the angle is its absolute value; zero can't
  // carry the sign, hence -0.0001. Angles run anticlockwise, so 0 to 3.14 passes over the top at y
  // 80.
  ui::drawArc(100, 100, 20, 2, -0.0001, -3.14);  // upper half with both radii
  EXPECT_EQ(ui::pixel(100, 80), 2);
  EXPECT_EQ(ui::pixel(100, 120), 0);
  for (int x = 80; x <= 120; ++x) EXPECT_EQ(ui::pixel(x, 100), 2) << x;
  ui::drawArc(300, 100, 20, 3, -3.14, -0.0001);  // lower half
  EXPECT_EQ(ui::pixel(300, 120), 3);
  EXPECT_EQ(ui::pixel(300, 80), 0);
  // 7.0 is more than a full turn of about 6.28.
  EXPECT_THROW(ui::drawArc(10, 10, 5, 1, 0, 7.0), ui::GameError);
}

TEST(Drawing, PutImageDecodesThePlanes) {
  tools::HeadlessSession s;
  // 3 x 1: attributes 5, 10, 15 -> plane bits per pixel, one byte per plane row.
  const uint8_t planes[4] = {0b10100000, 0b01100000, 0b10100000, 0b01100000};
  // Plane 0 holds bit 0 of 5, 10 and 15, which is 1, 0, 1 from the top bit down. The header words
  // are width and height, then the plane bytes follow, low byte first.
  uint16_t words[2 + 2] = {3, 1, static_cast<uint16_t>(planes[0] | planes[1] << 8),
                           static_cast<uint16_t>(planes[2] | planes[3] << 8)};
  ui::putImage(637, 479, words, 4);
  EXPECT_EQ(ui::pixel(637, 479), 5);
  EXPECT_EQ(ui::pixel(638, 479), 10);
  EXPECT_EQ(ui::pixel(639, 479), 15);
  // One column further right, the three pixels would end at x 640, off the screen.
  EXPECT_THROW(ui::putImage(638, 479, words, 4), ui::GameError);
}

TEST(Sound, TonesBelow37HertzAreRefused) {
  tools::HeadlessSession s;
  ui::playTone(37, 0.4f);
  EXPECT_EQ(s.backend.lines().back(), "tone 37 0.4");
  EXPECT_THROW(ui::playTone(36, 1), ui::GameError);
}

TEST(Mouse, NoDriverLeavesTheValuesUnchanged) {
  tools::HeadlessSession s;
  s.backend.setMouse(false);
  // Function 0 answers -1 when a driver is present, so an unchanged 0 is how a caller learns there
  // is none.
  for (int function : {0, 3, 5}) {
    int f = function, b = 7, x = 8, y = 9;
    ui::mouseCall(f, b, x, y);
    EXPECT_EQ(f, function);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 9);
  }
}

TEST(Mouse, RangesLimitTheReportedPosition) {
  tools::HeadlessSession s;
  int f = 0, b = 0, x = 0, y = 0;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(f, -1);
  // Functions 7 and 8 take the lowest and highest x or y in the last two arguments; the later move
  // to 600, 470 is held to 479, 465.
  f = 7, x = 0, y = 479;
  ui::mouseCall(f, b, x, y);
  f = 8, x = 0, y = 465;
  ui::mouseCall(f, b, x, y);
  f = 4, x = 600, y = 470;
  ui::mouseCall(f, b, x, y);
  f = 3;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(x, 479);
  EXPECT_EQ(y, 465);
}

}  // namespace
