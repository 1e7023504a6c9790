// The drawing-command interpreter over a headless screen: pen movement,
// lines, fills, rotation, the lexical rules and the refused forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

// GoogleTest builds a new fixture for each test, so the session member is in place before the test
// body runs. Cases looped inside one test share that session, along with its pixels, pen, colour
// and angle.
struct DrawCommands : ::testing::Test {
  tools::HeadlessSession session;

  // Sets the position directly, without drawing. A remainder counts 256ths of a pixel, so 128 is
  // one half. Colour and angle are left as they are, so a test that depends on them has to set
  // them by command.
  static void putPen(int x, int y) {
    ui::Pen& p = ui::pen();
    p.x = x;
    p.y = y;
    p.remX = 128;
    p.remY = 128;
  }
  // Scans all 640 by 480 pixels, so a stray pixel anywhere changes the count, not just one near
  // the expected line.
  static int countPixels(int attribute) {
    int n = 0;
    for (int y = 0; y < platform::kHeight; ++y)
      for (int x = 0; x < platform::kWidth; ++x) n += ui::pixel(x, y) == attribute;
    return n;
  }
};

TEST_F(DrawCommands, ButtonOutlineEndsAtItsLastCorner) {
  putPen(26, 444);
  ui::drawCommands("C2 D1 L2 D1 L1 D1 L1 D15 R1 D1 R1 D1 R2 D1 R80");
  EXPECT_EQ(ui::pen().x, 106);
  EXPECT_EQ(ui::pen().y, 465);
  EXPECT_EQ(ui::pen().colour, 2);
  // 109 steps along a path that never crosses itself, both ends included.
  EXPECT_EQ(countPixels(2), 110);
  const std::pair<int, int> corners[] = {{26, 444}, {24, 445}, {22, 447},
                                         {22, 462}, {26, 465}, {106, 465}};
  for (auto [x, y] : corners) EXPECT_EQ(ui::pixel(x, y), 2) << x << "," << y;
}

TEST_F(DrawCommands, YesNoOutlineIsClosedAndReturnsToItsStart) {
  putPen(36, 380);
  // The blank move goes from (36,380) to (41,380), where the outline starts. G1 L1 G3 leads to
  // (36,384), the left edge; D16 F3 R1 F1 to (41,404), the bottom; R52 E1 R1 E3 to (98,400), the
  // right edge; the rest mirrors this back to (41,380).
  ui::drawCommands("BM +5,+0 C2 G1 L1 G3 D16 F3 R1 F1 R52 E1 R1 E3 U16 H3 L1 H1 L52");
  EXPECT_EQ(ui::pen().x, 41);
  EXPECT_EQ(ui::pen().y, 380);
  // (36,380) is cut off by the slanted corner, so only the opening move could have marked it.
  EXPECT_EQ(ui::pixel(36, 380), 0);  // the blank move drew nothing
  int minX = 999, maxX = -1, minY = 999, maxY = -1;
  for (int y = 0; y < platform::kHeight; ++y) {
    for (int x = 0; x < platform::kWidth; ++x) {
      if (ui::pixel(x, y) != 2) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  EXPECT_EQ(minX, 36);
  EXPECT_EQ(maxX, 98);
  EXPECT_EQ(minY, 380);
  EXPECT_EQ(maxY, 404);
  // Closed: a fill from inside stays inside.
  ui::drawCommands("BM 67,392 P4,2");
  // The corners are joined only diagonally, so a fill that also spread diagonally would leak out
  // through them. The last check is the pixel just above the top edge at y 380.
  EXPECT_EQ(ui::pixel(67, 392), 4);
  EXPECT_EQ(ui::pixel(0, 0), 0);
  EXPECT_EQ(ui::pixel(67, 379), 0);
}

TEST_F(DrawCommands, BlankStepIntoABoxThenFill) {
  ui::fillBox(95, 95, 110, 110, 7);
  putPen(100, 100);
  // The outline covers x and y 100 to 103 and the pen returns to (100,100), a border pixel. BF1
  // then steps diagonally to (101,101), inside the 2 by 2 interior, before the fill starts.
  ui::drawCommands("C0 R3 D3 L3 U3");  // 4 by 4 outline in 0 on a field of 7
  ui::drawCommands("BF1 P0,0");
  EXPECT_EQ(ui::pen().x, 101);
  EXPECT_EQ(ui::pen().y, 101);
  EXPECT_EQ(ui::pen().remX, 128);
  EXPECT_EQ(ui::pen().remY, 128);
  for (int y = 101; y <= 102; ++y)
    for (int x = 101; x <= 102; ++x) EXPECT_EQ(ui::pixel(x, y), 0) << x << "," << y;
  EXPECT_EQ(ui::pixel(99, 100), 7);
  EXPECT_EQ(ui::pixel(104, 101), 7);
  EXPECT_EQ(ui::pixel(101, 99), 7);
}

TEST_F(DrawCommands, PaintLeavesPenAndColourAndSkipsAnOffScreenPen) {
  ui::drawCommands("C3");
  putPen(10, 10);
  // No pixel has the border colour 9, so nothing stops the fill before the screen edges.
  ui::drawCommands("P5,9");
  EXPECT_EQ(ui::pixel(639, 479), 5);  // the whole empty screen
  EXPECT_EQ(ui::pen().x, 10);
  EXPECT_EQ(ui::pen().y, 10);
  EXPECT_EQ(ui::pen().colour, 3);

  // One position just past each edge: left, right, top and bottom.
  const std::pair<int, int> offScreen[] = {{-1, 10}, {640, 10}, {10, -1}, {10, 480}};
  for (auto [x, y] : offScreen) {
    putPen(x, y);
    ui::drawCommands("P6,9");
    // The screen holds 5 and still no 9, so a fill that started anywhere on it would turn this
    // corner to 6.
    EXPECT_EQ(ui::pixel(0, 0), 5) << x << "," << y;
    EXPECT_EQ(ui::pen().x, x);
  }
}

TEST_F(DrawCommands, RunsOfAPictureRowOverlapByOnePixel) {
  ui::fillBox(0, 0, 100, 20, 5);
  putPen(10, 10);
  // A line includes both its ends. C7 R1 draws x 10 and 11; C0 R1 starts on 11, overwrites it, and
  // ends on 12. A run of n pixels in the final picture therefore needs care at the shared pixel.
  ui::drawCommands("C7 R1 C0 R1");
  EXPECT_EQ(ui::pixel(10, 10), 7);
  EXPECT_EQ(ui::pixel(11, 10), 0);
  EXPECT_EQ(ui::pixel(12, 10), 0);
  EXPECT_EQ(ui::pixel(13, 10), 5);

  putPen(60, 5);
  ui::drawCommands("C7 BM -44,+1");
  EXPECT_EQ(ui::pen().x, 16);
  EXPECT_EQ(ui::pen().y, 6);
  EXPECT_EQ(ui::pen().remX, 128);
  EXPECT_EQ(countPixels(7), 1);  // only the run above
}

// Pen position after a string from (100, 100), unrotated.
struct MoveCase {
  const char* commands;
  int x, y;
};

TEST_F(DrawCommands, MovementsAndLexicalForms) {
  // A missing count means one step, and spaces may split a number. In M the sign before x alone
  // decides: "M+8,0" is relative in both axes, while "M10,-20" goes to y -20 itself. N returns the
  // pen to where the line began, and survives the C4 before its movement.
  const MoveCase cases[] = {
      {"U", 100, 99},
      {"u", 100, 99},
      {"UR", 101, 99},
      {"E", 101, 99},
      {"F2", 102, 102},
      {"G3", 97, 103},
      {"H4", 96, 96},
      {"r10", 110, 100},
      {"R1 0", 110, 100},
      {"R 1 0 ;D 2", 110, 102},
      {"R+10", 110, 100},
      {"R-5", 95, 100},
      {"R10;", 110, 100},
      {"R0010 D1", 110, 101},
      {"D 12345", 100, 12445},
      {"D12345  ", 100, 12445},
      {"M+8,0", 108, 100},
      {"M +2, -3", 102, 97},
      {"m - 44 , + 1", 56, 101},
      {"M 10,20", 10, 20},
      {"M10,-20", 10, -20},
      {"NR5 D1", 100, 101},
      {"BNR5", 100, 100},
      {"C3 N C4 R5", 100, 100},
      {"  ", 100, 100},
      {"", 100, 100},
      {"BM -1,-1 M+1000,+2000", 1099, 2099},  // a sign before x: relative
  };
  for (const MoveCase& c : cases) {
    putPen(100, 100);
    EXPECT_NO_THROW(ui::drawCommands(c.commands)) << '"' << c.commands << '"';
    EXPECT_EQ(ui::pen().x, c.x) << '"' << c.commands << '"';
    EXPECT_EQ(ui::pen().y, c.y) << '"' << c.commands << '"';
  }
}

TEST_F(DrawCommands, AbsoluteMoveResetsTheRemaindersRelativeKeepsThem) {
  putPen(100, 100);
  ui::pen().remX = 3;
  ui::pen().remY = 250;
  // At angle 0 a relative move adds whole pixels, so the uneven remainders 3 and 250 come through
  // unchanged and can be told from a reset to 128.
  ui::drawCommands("BM+5,+5");
  EXPECT_EQ(ui::pen().remX, 3);
  EXPECT_EQ(ui::pen().remY, 250);
  ui::drawCommands("NM 50,50");  // the pen does not move: nothing changes
  EXPECT_EQ(ui::pen().remX, 3);
  ui::drawCommands("BM 50,50");
  EXPECT_EQ(ui::pen().remX, 128);
  EXPECT_EQ(ui::pen().remY, 128);
}

// Which pixels a string draws from (100, 100) in colour 3.
struct DrawCase {
  const char* commands;
  int drawn;  // pixels of colour 3 afterwards
  int x, y;   // one of them
};

TEST_F(DrawCommands, FlagsAndLines) {
  // Both ends count, so R5 draws 6 pixels. "NR5 D5" draws 6 and 6 that share the starting pixel,
  // hence 11. With N and B together the line is blank and the pen stays.
  const DrawCase cases[] = {
      {"R5", 6, 105, 100},         {"BR5 R5", 6, 110, 100},
      {"NR5 D5", 11, 100, 105},    {"BC3R5 R5", 6, 110, 100},  // B waits for a movement
      {"M 110,100", 11, 110, 100}, {"BM 0,0 BM 100,100 F2", 3, 102, 102},
      {"N B R5", 0, 0, 0},
  };
  for (const DrawCase& c : cases) {
    // The cases share one screen, so the previous case's pixels must go before counting.
    ui::fillBox(0, 0, 639, 479, 0);
    putPen(100, 100);
    ui::drawCommands("C3");
    ui::drawCommands(c.commands);
    EXPECT_EQ(countPixels(3), c.drawn) << '"' << c.commands << '"';
    if (c.drawn > 0) {
      EXPECT_EQ(ui::pixel(c.x, c.y), 3) << '"' << c.commands << '"';
    }
  }
}

TEST_F(DrawCommands, FlagsDoNotCarryIntoTheNextString) {
  putPen(100, 100);
  // Neither flag meets a movement in its own string. Had B carried over, (100,100) would stay
  // blank; had N carried over, the pen would end at 100 instead of 105.
  ui::drawCommands("C3 B");
  ui::drawCommands("N");
  ui::drawCommands("R5");
  EXPECT_EQ(ui::pixel(100, 100), 3);
  EXPECT_EQ(ui::pixel(105, 100), 3);
  EXPECT_EQ(ui::pen().x, 105);
}

TEST_F(DrawCommands, LinesAreClippedAndThePenMayLeaveTheScreen) {
  putPen(630, 100);
  // The pen ends at 650, but only x 630 to 639 is on the screen, which gives 10 pixels.
  ui::drawCommands("C3 R20");
  EXPECT_EQ(ui::pen().x, 650);
  EXPECT_EQ(countPixels(3), 10);
  EXPECT_EQ(ui::pixel(639, 100), 3);
  ui::drawCommands("C4 L20");  // back from off the screen
  EXPECT_EQ(ui::pixel(630, 100), 4);
  EXPECT_EQ(ui::pixel(639, 100), 4);
  EXPECT_EQ(ui::pen().x, 630);

  // The line runs from y -10 to 10, and the visible part, y 0 to 10, is 11 pixels.
  ui::drawCommands("BM 100,-10 C5 D20");
  EXPECT_EQ(ui::pen().y, 10);
  EXPECT_EQ(countPixels(5), 11);
  EXPECT_EQ(ui::pixel(100, 0), 5);
  ui::drawCommands("BM -500,-500 C6 R200");  // wholly off the screen
  EXPECT_EQ(countPixels(6), 0);
}

// Rotated rays from (200, 100): where each line ends (the pen stays put).
struct RayCase {
  const char* angle;
  const char* ray;
  int endX, endY;
};

TEST_F(DrawCommands, RotationTurnsLaterMovementsCounterClockwise) {
  // Angles are in degrees, and U is turned like any relative movement: at 90 it points left, at
  // -90 or 270 right. Each case sets its own angle because the one before it is still in force.
  const RayCase cases[] = {
      {"TA90", "NU50", 150, 100},        {"TA0", "NU50", 200, 50},    {"TA-90", "NU50", 250, 100},
      {"TA270", "NU50", 250, 100},       {"TA180", "NR10", 190, 100}, {"TA360", "NU50", 200, 50},
      {"T A 9 0", "NM+0,-50", 150, 100}, {"ta-360", "NR7", 207, 100},
  };
  for (const RayCase& c : cases) {
    ui::fillBox(0, 0, 639, 479, 0);
    putPen(200, 100);
    ui::drawCommands(c.angle);  // the angle holds for later strings
    ui::drawCommands("C4");
    ui::drawCommands(c.ray);
    EXPECT_EQ(ui::pixel(c.endX, c.endY), 4) << c.angle;
    EXPECT_EQ(ui::pixel(200, 100), 4) << c.angle;
    // These are quarter turns, so one of the two distances is zero: for "TA90" the count is 1 + 50
    // + 0 = 51. A ray that strayed off its row or column would show here.
    EXPECT_EQ(countPixels(4), 1 + std::abs(c.endX - 200) + std::abs(c.endY - 100)) << c.angle;
    EXPECT_EQ(ui::pen().x, 200) << c.angle;
    EXPECT_EQ(ui::pen().y, 100) << c.angle;
  }
}

TEST_F(DrawCommands, RotationCarriesSubPixelsBetweenSteps) {
  // At 45 degrees R1 is (+181/256, -181/256): from remainders of one half the
  // first step carries on x and borrows on y, the second only carries on y.
  putPen(100, 100);
  ui::drawCommands("TA45 BR1");
  EXPECT_EQ(ui::pen().x, 101);
  EXPECT_EQ(ui::pen().y, 99);
  // On x, 128 + 181 = 309, one pixel and 53 left over. On y, 128 - 181 = -53, which takes one
  // pixel and leaves 203.
  EXPECT_EQ(ui::pen().remX, 53);
  EXPECT_EQ(ui::pen().remY, 203);
  ui::drawCommands("BR1");
  EXPECT_EQ(ui::pen().x, 101);
  EXPECT_EQ(ui::pen().y, 99);
  // 53 + 181 = 234 and 203 - 181 = 22 both stay within 0 to 255, so the pen itself does not move.
  EXPECT_EQ(ui::pen().remX, 234);
  EXPECT_EQ(ui::pen().remY, 22);
  ui::drawCommands("BM 10,10 R1");  // absolute moves are never turned
  // The absolute move sets both remainders back to 128, and R1 is still turned by 45 degrees, so
  // it repeats the first step from (10,10).
  EXPECT_EQ(ui::pen().x, 11);
  EXPECT_EQ(ui::pen().y, 9);
}

TEST_F(DrawCommands, ColourAndPenOutliveTheString) {
  putPen(50, 50);
  ui::drawCommands("C12");
  ui::drawCommands("R2");
  ui::drawCommands("D2");
  EXPECT_EQ(ui::pixel(51, 50), 12);
  EXPECT_EQ(ui::pixel(52, 51), 12);
  EXPECT_EQ(ui::pen().x, 52);
  EXPECT_EQ(ui::pen().y, 52);
}

TEST_F(DrawCommands, RefusedFormsGoToTheErrorTrap) {
  // Several entries differ little from accepted ones: "R10;" is fine but "R;" lacks its number,
  // and "D12345  " may end in spaces but "R12345 ;" may not go on to a semicolon.
  const char* refused[] = {
      "A",
      "Q5",
      "X",
      "S4",
      "#",
      "\xe9",
      "R\t5",  // commands outside the table
      "M10",
      "M+10 5",
      "M+10,",
      "M",
      "M,5",  // missing comma or number in M
      "P0",
      "P0;0",
      "P0,",
      "P",
      "P16,0",
      "P0,-1",  // fill without two colours
      "C",
      "C16",
      "C-1",
      "C;",
      "CR",  // colour
      "TA",
      "TA361",
      "TA-361",
      "T90",
      "T",
      "TAX",  // angle
      "R32768",
      "R-32769",
      "U99999",  // 16-bit overflow
      "R12345D",
      "R12345 ;",
      "R123456",  // a fifth digit before more text
      "R;",
      "U,5",
      "R+",
      "R-;",
      "R+-5",  // no number where one is needed
      "C=",
      "BM=",
      "R=",
      "TA=",                   // variable references
      "R32767 R32767 R32767",  // the pen beyond 16 bits
  };
  for (const char* s : refused) {
    // A string can move the pen before it is refused, so each one starts from the same place.
    putPen(100, 100);
    // Catching by hand lets the error number be checked and the loop go on to the next string. An
    // exception of another type is not caught here and fails the test.
    try {
      ui::drawCommands(s);
      ADD_FAILURE() << '"' << s << "\" was accepted";
    } catch (const ui::GameError& e) {
      EXPECT_EQ(e.number, 5) << '"' << s << '"';
    }
  }
}

TEST_F(DrawCommands, WhatCameBeforeARefusalIsDrawn) {
  putPen(100, 100);
  // Commands run as they are read, so the refusal of Z undoes nothing: the colour, the line and
  // the pen position all remain.
  EXPECT_THROW(ui::drawCommands("C3 R5 Z"), ui::GameError);
  EXPECT_EQ(ui::pixel(105, 100), 3);
  EXPECT_EQ(ui::pen().x, 105);
  EXPECT_EQ(ui::pen().colour, 3);
}

TEST_F(DrawCommands, EdgeValuesAreAccepted) {
  // The last string starts from y 0 so that 32767 is exactly the largest 16-bit position; from 100
  // it would go past it. "R00001" may have five digits because nothing follows them.
  for (const char* s : {"C0", "C15", "C+15", "TA-360", "TA360", "TA+0", "P15,15", "R-32768",
                        "R00001", "BM0,0 D 3 2 7 6 7"}) {
    putPen(100, 100);
    EXPECT_NO_THROW(ui::drawCommands(s)) << s;
  }
}

}  // namespace
