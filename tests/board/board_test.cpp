// The board drawing, the pegs and the peg advance, checked on the headless
// frame and transcript.
#include "board/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "board/initialz.h"
#include "platform/headless.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace {

using board::computerHoles;
using board::playerHoles;
using board::Side;

constexpr int kRed = 4, kCyan = 3, kGrey = 7, kBlack = 0, kMagenta = 5;

// Records, at every tone, which scoring holes of each side hold a peg.
struct StepWatcher : platform::Headless {
  // One entry per tone in the order sounded, each listing the occupied holes in ascending order.
  std::vector<std::vector<int>> pegsAtTone;
  // A test that moves the computer's pegs must point this at computerHoles first, or the watcher
  // looks at the wrong track.
  const board::HoleTable* table = &playerHoles;
  void tone(int hz, double ticks) override {
    Headless::tone(hz, ticks);
    std::vector<int> holes;
    // The pixel one column into a hole's top row is black when the hole is empty and grey under a
    // peg's body. The scan ends at 120, so pegs in the start holes 122 and 123 and in the game
    // hole are not recorded.
    for (int n = 1; n <= 120; ++n)
      if (ui::pixel((*table)[n][1] + 1, (*table)[n][2]) == kGrey) holes.push_back(n);
    pegsAtTone.push_back(holes);
  }
};

// Gives each test a newly drawn board on a recording host, and a game state with both scores at
// zero. The helpers take a side, so that one test body can check both tracks.
class Board : public ::testing::Test {
 protected:
  // The host has to be in place before anything is drawn. Tests that loop over cases call this
  // again to get a clean board; it puts the rear pegs back to 123 but leaves the scores in gs
  // alone, so those cases set their own.
  void SetUp() override {
    platform::setHost(&host);
    ui::resetServices();
    ui::setScreenMode(true);
    ui::setPalette(12, 65536 * 1 + 256 * 1 + 1);
    board::buildCardBack();
    board::drawBoard();
    gs.playerRearPeg = gs.computerRearPeg = 123;
  }
  // The host is a member and dies with the fixture, so the platform must not keep a pointer to it.
  void TearDown() override { platform::setHost(nullptr); }

  static const board::HoleTable& table(Side side) {
    return side == Side::Player ? playerHoles : computerHoles;
  }
  static int trackColour(Side side) { return side == Side::Player ? kRed : kCyan; }
  static void drawPeg(Side side, int hole) {
    side == Side::Player ? board::drawPlayerPeg(hole) : board::drawComputerPeg(hole);
  }
  static void erasePeg(Side side, int hole) {
    side == Side::Player ? board::erasePlayerPeg(hole) : board::eraseComputerPeg(hole);
  }

  // A peg of the side stands in the hole: its outline and grey body.
  static bool pegIn(Side side, int hole) {
    int x = table(side)[hole][1], y = table(side)[hole][2];
    int outline = side == Side::Player ? 12 : 1;
    // The body is grey for both sides, so only the outline tells whose peg it is. The body pixel
    // lies inside the hole and the outline pixel in the track one row above it.
    return ui::pixel(x + 1, y + 1) == kGrey && ui::pixel(x, y - 1) == outline;
  }
  // The hole is empty: its 4x4 square is black.
  static bool emptyHole(Side side, int hole) {
    int x = table(side)[hole][1], y = table(side)[hole][2];
    for (int dy = 0; dy < 4; ++dy)
      for (int dx = 0; dx < 4; ++dx)
        if (ui::pixel(x + dx, y + dy) != kBlack) return false;
    return true;
  }

  // rfind with position 0 can match only at the very start of a line, so a head that occurs
  // further along does not count.
  std::vector<std::string> linesStartingWith(const std::string& head) const {
    std::vector<std::string> out;
    for (const auto& l : host.lines())
      if (l.rfind(head, 0) == 0) out.push_back(l);
    return out;
  }

  // Returned by value: a snapshot that later drawing does not change, which lets a test compare
  // the screen before and after.
  platform::Frame frame() const { return host.frame; }

  StepWatcher host;
  game::GameState gs;
};

const Side kSides[] = {Side::Player, Side::Computer};

TEST_F(Board, HolesAreBlackSquaresInTheirTrack) {
  for (Side side : kSides) {
    // Hole 121 is checked here but left out of the loop below, because the black bars of the game
    // hole surround it instead of track colour.
    for (int n = 1; n <= 121; ++n) EXPECT_TRUE(emptyHole(side, n)) << "hole " << n;
    // Around every scoring hole, the frame a peg covers is track colour.
    for (int n = 1; n <= 120; ++n) {
      int x = table(side)[n][1], y = table(side)[n][2];
      // The rectangle is 7 wide and 6 high, one row more than the peg picture in PegShapes. Less
      // the 16 pixels of the hole, 26 pixels of track are checked for each hole.
      for (int py = y - 1; py <= y + 4; ++py)
        for (int px = x - 1; px <= x + 5; ++px) {
          bool inHole = px >= x && px <= x + 3 && py >= y && py <= y + 3;
          if (!inHole) {
            ASSERT_EQ(ui::pixel(px, py), trackColour(side))
                << "hole " << n << " at " << px << "," << py;
          }
        }
    }
  }
  // The three decoration holes under each pair of start holes.
  for (int y : {385, 391, 397})
    for (int x : {502, 519})
      for (int d = 0; d < 16; ++d)
        EXPECT_EQ(ui::pixel(x + d % 4, y + d / 4), kBlack) << x << "," << y;
}

TEST_F(Board, RegionColours) {
  struct Probe {
    int x, y, attr;
    const char* what;
  };
  // One pixel stands for a whole region, so a fill that leaks out or stops short shows as a wrong
  // colour. Neighbouring probes fix an edge exactly: x 481 is still background and 482 is already
  // border.
  const Probe probes[] = {
      {481, 200, kGrey, "background outside the border"},
      {482, 200, kBlack, "border"},
      {637, 400, kBlack, "border"},
      {560, 1, kBlack, "border"},
      {560, 477, kBlack, "border"},
      {488, 200, kGrey, "background inside the border"},
      {510, 200, kRed, "outer left column"},
      {526, 200, kCyan, "second column"},
      {536, 200, kGrey, "left channel"},
      {558, 200, kRed, "inner player column"},
      {574, 200, kCyan, "inner computer column"},
      {584, 200, kGrey, "right channel"},
      {594, 200, kCyan, "computer's outer right column"},
      {610, 200, kRed, "player's outer right column"},
      {543, 59, kRed, "outer ring of the upper bend"},
      {548, 72, kCyan, "middle ring of the upper bend"},
      {545, 105, kGrey, "inner half-disc of the upper bend"},
      {536, 108, kGrey, "channel opens into the half-disc"},
      {593, 393, kRed, "outer ring of the lower bend"},
      {589, 378, kCyan, "middle ring of the lower bend"},
      {584, 366, kGrey, "small half-disc of the lower bend"},
      {536, 366, kGrey, "below the left channel"},
      {510, 400, kRed, "player's start box"},
      {526, 400, kCyan, "computer's start box"},
      {512, 380, kBlack, "wall between the start boxes"},
      {504, 366, kGrey, "gap above the start boxes"},
      {504, 410, kGrey, "below the start boxes"},
      {560, 60, kBlack, "divider through the outer ring"},
      {560, 75, kBlack, "divider through the middle ring"},
      {561, 70, kCyan, "middle ring right of the divider"},
      {561, 55, kRed, "outer ring right of the divider"},
      {560, 82, kGrey, "the divider stops at the half-disc"},
      {560, 45, kGrey, "above the upper bend"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(ui::pixel(p.x, p.y), p.attr) << p.what << " at " << p.x << "," << p.y;
}

// Separators lie 36 pixels apart, eight of them from y 111 to 363. The channel is probed only at
// the six inner ones, 147 to 327.
TEST_F(Board, GroupSeparatorsAndTrackEnds) {
  for (int y = 111; y <= 363; y += 36)
    for (int x : {497, 505, 520, 527, 545, 560, 575, 593, 600, 623})
      EXPECT_EQ(ui::pixel(x, y), kBlack) << x << "," << y;
  // The channel is never closed by a separator.
  for (int y = 147; y <= 327; y += 36)
    for (int x : {531, 589}) EXPECT_EQ(ui::pixel(x, y), kGrey) << x << "," << y;
}

TEST_F(Board, GameHoleCross) {
  for (int y = 96; y <= 105; ++y)
    for (int x = 556; x <= 565; ++x) {
      // The comparison works both ways: pixels in the two bars, each four thick, must be black,
      // and the four 3 by 3 corners left over in the 10 by 10 square must not be.
      bool bar = (y >= 99 && y <= 102) || (x >= 559 && x <= 562);
      EXPECT_EQ(ui::pixel(x, y) == kBlack, bar) << x << "," << y;
    }
}

TEST_F(Board, SkunkLineAndMarks) {
  for (int x = 541; x <= 579; ++x) {
    EXPECT_EQ(ui::pixel(x, 327), kBlack) << x;
    EXPECT_EQ(ui::pixel(x, 328), kBlack) << x;
  }
  // The row under the line has its own colours again, which shows that the line is just two pixels
  // thick.
  EXPECT_EQ(ui::pixel(541, 329), kGrey);
  EXPECT_EQ(ui::pixel(558, 329), kRed);
  // Each S is an outline 6 wide and 11 high, open inside.
  for (int left : {535, 580}) {
    // Offsets from the top-left corner of the letter, thirteen samples along its outline. For the
    // left S, {5, 9} is the pixel at 540, 332.
    const int s[][2] = {{5, 0}, {5, 2}, {4, 0}, {1, 0},  {0, 1},  {0, 4}, {1, 5},
                        {4, 5}, {5, 6}, {5, 9}, {4, 10}, {1, 10}, {0, 8}};
    for (const auto& p : s)
      EXPECT_EQ(ui::pixel(left + p[0], 323 + p[1]), kMagenta) << left + p[0] << "," << 323 + p[1];
    EXPECT_EQ(ui::pixel(left + 2, 326), kGrey) << "the S is not filled";
  }
}

// The lettering band split into 4-connected regions of non-black pixels:
// the background around the letters stays grey, each letter's body is one
// red region, and its counters (the holes of R, B and A, and a five-pixel
// pocket inside the G's spur) stay grey.
TEST_F(Board, LetteringIsOutlinedAndFilledRed) {
  constexpr int x0 = 483, x1 = 636, y0 = 440, y1 = 476;
  const int w = x1 - x0 + 1;
  // The region number of each pixel, row by row, with -1 for one not reached. Black pixels are
  // never entered and keep -1, which makes them the walls between regions.
  std::vector<int> region(static_cast<size_t>(w) * (y1 - y0 + 1), -1);
  auto idx = [&](int x, int y) { return static_cast<size_t>(y - y0) * w + (x - x0); };
  // The left column of each of the eight letters, and below it the number of grey pockets expected
  // in each.
  const int letterX[] = {495, 511, 527, 542, 559, 575, 591, 607};
  const int counters[] = {0, 1, 0, 2, 2, 1, 1, 0};
  int red[8] = {}, grey[8] = {};
  int regions = 0;
  for (int sy = y0; sy <= y1; ++sy)
    for (int sx = x0; sx <= x1; ++sx) {
      if (region[idx(sx, sy)] >= 0 || ui::pixel(sx, sy) == kBlack) continue;
      // The scan goes row by row from the top-left corner, so region 0 is the first one met, which
      // must be the background around the letters.
      const int id = regions++;
      const int colour = ui::pixel(sx, sy);
      // The seed is the first pixel found in the region's top row, not necessarily its leftmost
      // one, so the left edge is gathered during the fill.
      int left = sx;
      std::deque<std::pair<int, int>> todo{{sx, sy}};
      // A pixel is marked when it is queued, not when it is taken out, so that no pixel enters the
      // queue twice.
      region[idx(sx, sy)] = id;
      while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop_front();
        // The fill crosses any pixel that is not black, whatever its colour. A gap in a letter's
        // outline would therefore join red to grey, and this check would fail.
        ASSERT_EQ(ui::pixel(x, y), colour)
            << "region " << id << " mixes colours at " << x << "," << y;
        left = std::min(left, x);
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
          int nx = x + s[0], ny = y + s[1];
          // The bounds are tested before idx is used, since a neighbour outside the band has no
          // entry in region.
          if (nx < x0 || nx > x1 || ny < y0 || ny > y1 || region[idx(nx, ny)] >= 0) continue;
          if (ui::pixel(nx, ny) == kBlack) continue;
          region[idx(nx, ny)] = id;
          todo.push_back({nx, ny});
        }
      }
      if (id == 0) {
        EXPECT_EQ(colour, kGrey) << "background";
        continue;
      }
      // A region belongs to the last letter whose left column, less two pixels of slack, is not
      // right of the region's left edge. With left = 541, letter 3 qualifies (542 - 2 = 540) and
      // letter 4 does not (559 - 2 = 557), so it counts for letter 3.
      int letter = 0;
      while (letter < 7 && letterX[letter + 1] - 2 <= left) ++letter;
      ASSERT_TRUE(colour == kRed || colour == kGrey) << "region at " << sx << "," << sy;
      (colour == kRed ? red : grey)[letter]++;
    }
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(red[i], 1) << "letter " << i << " has one red body";
    EXPECT_EQ(grey[i], counters[i]) << "letter " << i << " counters";
    int redPixels = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = letterX[i]; x < letterX[i] + 14; ++x) redPixels += ui::pixel(x, y) == kRed;
    // One red region could still be a mere speck; the pixel count over the letter's 14 columns
    // makes sure that its body is really filled.
    EXPECT_GT(redPixels, 60) << "letter " << i;
  }
  // The two B's are the same picture.
  for (int y = y0; y <= y1; ++y)
    for (int dx = -1; dx <= 13; ++dx) EXPECT_EQ(ui::pixel(542 + dx, y), ui::pixel(559 + dx, y));
}

TEST_F(Board, PegShapes) {
  struct Peg {
    Side side;
    int hole, outline, body;
  };
  const Peg pegs[] = {{Side::Player, 122, 12, kGrey},  {Side::Player, 123, 12, kGrey},
                      {Side::Computer, 122, 1, kGrey}, {Side::Computer, 123, 1, kGrey},
                      {Side::Player, 40, 12, kGrey},   {Side::Computer, 83, 1, kGrey}};
  for (const Peg& p : pegs) {
    // drawBoard has already set pegs in the start holes 122 and 123, so only the scoring holes
    // need one drawn.
    if (p.hole < 122) drawPeg(p.side, p.hole);
    int x = table(p.side)[p.hole][1], y = table(p.side)[p.hole][2];
    // Rows y-1 to y+3 over columns x-1 to x+5: o outline, b body, . untouched.
    const char* rows[] = {".ooooo.", "oobbboo", "obbbbbo", "oobbboo", ".ooooo."};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 7; ++c) {
        // Column 0 and row 0 of the picture lie one pixel left of and above the hole's corner.
        // Column 2 of row 1 is thus x + 1, y, the pixel that StepWatcher samples.
        int a = ui::pixel(x - 1 + c, y - 1 + r);
        if (rows[r][c] == 'o') {
          EXPECT_EQ(a, p.outline) << "hole " << p.hole << " " << c << "," << r;
        }
        if (rows[r][c] == 'b') {
          EXPECT_EQ(a, p.body) << "hole " << p.hole << " " << c << "," << r;
        }
        if (rows[r][c] == '.') {
          EXPECT_EQ(a, trackColour(p.side)) << "hole " << p.hole << " " << c << "," << r;
        }
      }
  }
}

// Drawing and erasing a peg leaves every pixel of the screen as it was, in
// every hole a peg is ever lifted from.
TEST_F(Board, ErasingAPegRestoresTheBoard) {
  for (Side side : kSides) {
    // The start pegs are lifted first so that the reference frame shows a bare board; otherwise
    // drawing a peg in 122 or 123 would change nothing.
    erasePeg(side, 122);
    erasePeg(side, 123);
  }
  for (Side side : kSides)
    for (int n : {122, 123}) EXPECT_TRUE(emptyHole(side, n));
  // Track colour must have come back where the start pegs stood, or the reference frame itself
  // would be wrong.
  EXPECT_EQ(ui::pixel(510, 372), kRed);
  EXPECT_EQ(ui::pixel(518, 378), kCyan);
  const platform::Frame empty = frame();
  for (Side side : kSides)
    for (int n = 1; n <= 123; ++n) {
      if (n == 121) continue;  // the winning peg is never lifted
      drawPeg(side, n);
      // Without this check, a draw that did nothing would let the comparison after the erase pass.
      ASSERT_NE(frame().pixels, empty.pixels);
      erasePeg(side, n);
      ASSERT_EQ(frame().pixels, empty.pixels)
          << (side == Side::Player ? "player" : "computer") << " hole " << n;
    }
}

TEST_F(Board, FirstTwoAdvancesLeapfrogFromTheStartHoles) {
  for (Side side : kSides) {
    // References into gs, so that the same steps check whichever side is being moved.
    game::i16& rear = side == Side::Player ? gs.playerRearPeg : gs.computerRearPeg;
    game::i16& score = side == Side::Player ? gs.playerScore : gs.computerScore;

    // At score 0 the front peg stands in 122 and the rear one in 123. The rear peg jumps ahead to
    // hole 3, and the peg in 122, now behind, becomes the rear one.
    gs.pegPoints = 3;
    board::advancePegs(gs, side);
    EXPECT_EQ(score, 3);
    EXPECT_EQ(rear, 122);
    EXPECT_TRUE(emptyHole(side, 123));
    EXPECT_TRUE(pegIn(side, 122));
    EXPECT_TRUE(pegIn(side, 3));
    // The moving peg passed through holes 1 and 2 and must leave nothing behind in them.
    EXPECT_TRUE(emptyHole(side, 1));
    EXPECT_TRUE(emptyHole(side, 2));

    // Now the peg in 122 leaves the start box for 3 + 2 = 5, and the one in 3 becomes the rear
    // peg.
    gs.pegPoints = 2;
    board::advancePegs(gs, side);
    EXPECT_EQ(score, 5);
    EXPECT_EQ(rear, 3);
    EXPECT_TRUE(emptyHole(side, 122));
    EXPECT_TRUE(pegIn(side, 3));
    EXPECT_TRUE(emptyHole(side, 4));
    EXPECT_TRUE(pegIn(side, 5));

    // From here on both pegs stand in scoring holes: the one in 3 goes to 5 + 4 = 9, and the old
    // score 5 becomes the rear hole.
    gs.pegPoints = 4;
    board::advancePegs(gs, side);
    EXPECT_EQ(score, 9);
    EXPECT_EQ(rear, 5);
    EXPECT_TRUE(emptyHole(side, 3));
    EXPECT_TRUE(pegIn(side, 5));
    EXPECT_TRUE(pegIn(side, 9));
  }
  EXPECT_EQ(host.title(), "Cribbage - You 9, Computer 9");
}

TEST_F(Board, ZeroPointsChangesNothing) {
  const platform::Frame before = frame();
  gs.pegPoints = 0;
  board::advancePegs(gs, Side::Player);
  EXPECT_EQ(frame().pixels, before.pixels);
  // An empty transcript means that no tone and no pause was made either.
  EXPECT_TRUE(host.lines().empty());
  EXPECT_EQ(gs.playerRearPeg, 123);
  EXPECT_EQ(gs.playerScore, 0);
}

// Puts a side's pegs at rear and front as earlier advances would have.
void placePegs(game::GameState& gs, Side side, int rear, int front) {
  (side == Side::Player ? gs.playerRearPeg : gs.computerRearPeg) = static_cast<game::i16>(rear);
  (side == Side::Player ? gs.playerScore : gs.computerScore) = static_cast<game::i16>(front);
  // Expects a newly drawn board, whose pegs still stand in the start holes; they are lifted so
  // that the side is left with exactly two pegs.
  if (side == Side::Player) {
    board::erasePlayerPeg(122), board::erasePlayerPeg(123);
    board::drawPlayerPeg(rear), board::drawPlayerPeg(front);
  } else {
    board::eraseComputerPeg(122), board::eraseComputerPeg(123);
    board::drawComputerPeg(rear), board::drawComputerPeg(front);
  }
}

TEST_F(Board, StepsToneAndPausePerHole) {
  struct Case {
    Side side;
    int rear, score, points;
    std::vector<int> steps;  // holes the moving peg visits
    const char* tone;
    const char* delay;
    int finalScore;
  };
  // The pace depends on the points: up to 5 use the long tone and pause, and 6 or more the short
  // ones, so the cases with 5 and 6 points fix the switch. Steps run from score + 1 to the final
  // score, and are left empty for a single point.
  const Case cases[] = {
      {Side::Player,
       5,
       10,
       12,
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
       "tone 37 0.4",
       "delay 0.05",
       22},
      {Side::Computer,
       5,
       10,
       12,
       {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22},
       "tone 37 0.4",
       "delay 0.05",
       22},
      {Side::Player, 5, 10, 6, {11, 12, 13, 14, 15, 16}, "tone 37 0.4", "delay 0.05", 16},
      {Side::Player, 5, 10, 5, {11, 12, 13, 14, 15}, "tone 37 1", "delay 0.25", 15},
      {Side::Player, 5, 10, 2, {11, 12}, "tone 37 1", "delay 0.25", 12},
      {Side::Computer, 5, 10, 1, {}, "tone 37 1", "delay 0.25", 11},
      // Round the upper bend, the lower bend and into the inner column.
      {Side::Player, 30, 33, 5, {34, 35, 36, 37, 38}, "tone 37 1", "delay 0.25", 38},
      {Side::Computer,
       70,
       78,
       10,
       {79, 80, 81, 82, 83, 84, 85, 86, 87, 88},
       "tone 37 0.4",
       "delay 0.05",
       88},
      {Side::Player,
       70,
       78,
       10,
       {79, 80, 81, 82, 83, 84, 85, 86, 87, 88},
       "tone 37 0.4",
       "delay 0.05",
       88},
  };
  for (const Case& c : cases) {
    // Draws the board afresh, so that pegs left by the case before do not show up in this one.
    SetUp();
    placePegs(gs, c.side, c.rear, c.score);
    host.table = &table(c.side);
    // The same host serves all the cases, so its transcript and recorded pegs must be emptied
    // after the set-up and before the advance under test.
    host.clearLines();
    host.pegsAtTone.clear();
    gs.pegPoints = static_cast<game::i16>(c.points);
    board::advancePegs(gs, c.side);

    std::string name = std::to_string(c.score) + "+" + std::to_string(c.points);
    std::vector<std::string> expected;
    // A single point has no steps listed but still gives one tone and one pause, hence the minimum
    // of 1.
    for (size_t i = 0; i < std::max<size_t>(c.steps.size(), 1); ++i) {
      expected.push_back(c.tone);
      expected.push_back(c.delay);
    }
    EXPECT_EQ(host.lines(), expected) << name;

    // At each tone the old front peg stands still and the moving peg is in
    // the next hole of the track; for one point nothing moves.
    ASSERT_EQ(host.pegsAtTone.size(), expected.size() / 2) << name;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      // The rear hole is absent from the expected pair, as the rear peg has already been lifted by
      // the first tone. Sorting matches the ascending order in which the watcher lists holes.
      std::vector<int> want = {c.score, c.steps[i]};
      std::sort(want.begin(), want.end());
      EXPECT_EQ(host.pegsAtTone[i], want) << name << " step " << i;
    }
    // For a single point from 10, the rear peg is already lifted and hole 11 not yet filled at the
    // only tone, so hole 10 alone is seen.
    if (c.steps.empty()) {
      EXPECT_EQ(host.pegsAtTone[0], std::vector<int>{c.score}) << name;
    }

    EXPECT_EQ(c.side == Side::Player ? gs.playerScore : gs.computerScore, c.finalScore) << name;
    EXPECT_EQ(c.side == Side::Player ? gs.playerRearPeg : gs.computerRearPeg, c.score) << name;
    // Points that do not reach the game hole are left as they were; the winning test below shows
    // them cut down.
    EXPECT_EQ(gs.pegPoints, c.points) << name;
    EXPECT_TRUE(emptyHole(c.side, c.rear)) << name;
    EXPECT_TRUE(pegIn(c.side, c.score)) << name;
    EXPECT_TRUE(pegIn(c.side, c.finalScore)) << name;
    for (int h : c.steps)
      if (h != c.finalScore) {
        EXPECT_TRUE(emptyHole(c.side, h)) << name << " hole " << h;
      }
  }
}

TEST_F(Board, ReachingTheGameHoleWins) {
  struct Case {
    Side side;
    int score, points, clamped;
    std::vector<int> steps;
    const char* tone;
    int body;
  };
  // Points beyond the game hole are cut to what is needed: from 118, 5 become 121 - 118 = 3. The
  // steps end at 120, because the move into the game hole sounds no tone of its own unless it is
  // the only one.
  const Case cases[] = {
      {Side::Player, 118, 5, 3, {119, 120}, "tone 37 1", kRed},
      {Side::Computer, 118, 5, 3, {119, 120}, "tone 37 1", kCyan},
      {Side::Player, 115, 12, 6, {116, 117, 118, 119, 120}, "tone 37 0.4", kRed},
      {Side::Computer, 120, 1, 1, {}, "tone 37 1", kCyan},
      {Side::Player, 119, 2, 2, {120}, "tone 37 1", kRed},
  };
  for (const Case& c : cases) {
    SetUp();
    // The rear peg may stand in any scoring hole behind the front one; four back is simply far
    // enough to keep the two apart.
    placePegs(gs, c.side, c.score - 4, c.score);
    (c.side == Side::Player ? gs.computerScore : gs.playerScore) = 57;
    host.table = &table(c.side);
    host.clearLines();
    host.pegsAtTone.clear();
    gs.pegPoints = static_cast<game::i16>(c.points);
    std::string name = std::to_string(c.score) + "+" + std::to_string(c.points);

    bool won = false;
    // A win leaves advancePegs by an exception, so the checks after the catch also show that
    // score, points and pegs were all updated before it was thrown.
    try {
      board::advancePegs(gs, c.side);
    } catch (const ui::GameWon& w) {
      won = true;
      EXPECT_EQ(w.computerWon, c.side == Side::Computer ? 1 : 0) << name;
    }
    // Stops the test here, since nothing below holds for an advance that did not win.
    ASSERT_TRUE(won) << name;
    EXPECT_EQ(gs.pegPoints, c.clamped) << name;
    EXPECT_EQ(c.side == Side::Player ? gs.playerScore : gs.computerScore, 121) << name;
    EXPECT_EQ(linesStartingWith("tone").size(), std::max<size_t>(c.steps.size(), 1)) << name;
    for (const auto& l : linesStartingWith("tone")) EXPECT_EQ(l, c.tone) << name;
    // Bounded by both sizes, so that a missing tone is reported by the size check below instead of
    // reading past the end.
    for (size_t i = 0; i < c.steps.size() && i < host.pegsAtTone.size(); ++i)
      EXPECT_EQ(host.pegsAtTone[i], (std::vector<int>{c.score, c.steps[i]})) << name;
    EXPECT_EQ(host.pegsAtTone.size(), std::max<size_t>(c.steps.size(), 1)) << name;

    // The winning peg in the game hole: near-black outline, track-colour body.
    const int x = 559, y = 99;
    // The outline is 12 for both sides here, whereas on the track the computer's pegs have outline
    // 1.
    EXPECT_EQ(ui::pixel(x, y - 1), 12) << name;
    EXPECT_EQ(ui::pixel(x - 1, y + 1), 12) << name;
    EXPECT_EQ(ui::pixel(x + 2, y + 1), c.body) << name;
    EXPECT_EQ(ui::pixel(x + 1, y), c.body) << name;
    // This pixel is in the left end of the cross's horizontal bar, two columns outside the peg
    // picture, which begins at x 558.
    EXPECT_EQ(ui::pixel(556, 100), kBlack) << name << ": the cross around it stays";
    EXPECT_TRUE(pegIn(c.side, c.score)) << name << ": the old front peg is the rear one";
    // The other side's score was set to 57 so that the title shows both numbers and which of them
    // belongs to whom.
    std::string title = c.side == Side::Player ? "Cribbage - You 121, Computer 57"
                                               : "Cribbage - You 57, Computer 121";
    EXPECT_EQ(host.title(), title) << name;
  }
}

}  // namespace
