// The cribbage board on the right-hand strip, its four pegs and the peg
// advance that marks every score.
#include "board/board.h"

#include <string>
#include <string_view>

#include "board/initialz.h"
#include "ui/control.h"
#include "ui/screen.h"

namespace board {

namespace {

using game::i16;

// A 4x4 black hole drawn from its top-left corner.
constexpr std::string_view kHole = "C0 R3 D3 L3 U3 BF1 P0,0";

constexpr std::string_view kPlayerPeg = "BU1 C12 R4 D1 R1 D2 L1 D1 L4 U1 L1 U2 R1 U1 BF1 P7,12";
constexpr std::string_view kComputerPeg = "BU1 C1 R4 D1 R1 D2 L1 D1 L4 U1 L1 U2 R1 U1 BF1 P7,1";
constexpr std::string_view kPlayerErase = "C0 R3 D3 L3 U3 BF1 P0,0 BH2 C4 R6 D5 L1 U5 D5 L5 U5";
constexpr std::string_view kComputerErase = "C0 R3 D3 L3 U3 BF1 P0,0 BH2 C3 R6 D5 L1 U5 D5 L5 U5";
constexpr std::string_view kPlayerWinningPeg =
    "BU1 C12 R4 D1 R1 D2 L1 D1 L4 U1 L1 U2 R1 U1 BF1 P4,12";
constexpr std::string_view kComputerWinningPeg =
    "BU1 C12 R4 D1 R1 D2 L1 D1 L4 U1 L1 U2 R1 U1 BF1 P3,12";

constexpr int kGameHole = 121;

// Every hole and peg picture starts with the pen on the hole's point.
void drawAt(const HoleTable& table, int hole, std::string_view commands) {
  ui::setPixel(table[hole][1], table[hole][2], 0);
  ui::drawCommands(commands);
}

void drawHole(int x, int y) {
  ui::setPixel(x, y, 0);
  ui::drawCommands(kHole);
}

// The word under the board, one block letter at a time.
struct Letter {
  int x;
  std::string_view strings[3];
};

constexpr std::string_view kLetterB[3] = {
    "C0 R10 F1 D1 R1 F1 D5 G1 L1 D1 R1 F1 D5 G1 L1 D1 G1",
    "L9 H1 U17 E1 BR5 BD3 R3 D5 L3 U5 BD8 R3 D5 L3 U5",
    "BH1 P4,0",
};

constexpr Letter kLettering[8] = {
    {495,
     {"C0 R8 F1 D1 R1 F1 D3 G1 L3 H1 U3 L3 D13 R3 U3 E1 R3 F1 D3 G1",
      "L1 D1 G1 L7 H1 U1 L1 H1 U13 E1 R1 U1 E1", "BF1 P4,0"}},
    {511,
     {"C0 R10 F1 D1 R1 F1 D5 G1 L1 D3 R1 F1 D5 G1 L3 H1 U5 L1 H1",
      "U1 L1 D7 G1 L3 H1 U17 E1 BR4 BD3 R3 D5 L3 U5 BU3 BL4", "BF1 P4,0"}},
    {527, {"C0 BR2 R8 F1 D1 G1 L1 D13 R1 F1 D1 G1 L7 H1 U1 E1 R1 U13 L1", "H1 U1 E1", "BF1 P4,0"}},
    {542, {kLetterB[0], kLetterB[1], kLetterB[2]}},
    {559, {kLetterB[0], kLetterB[1], kLetterB[2]}},
    {575,
     {"C0 BR4 R4 F1 D1 R1 F1 D1 R1 F1 D13 G1 L3 H1 U5 L3 D5 G1",
      "L3 H1 U13 E1 R1 U1 E1 U1 R1 BR1 BD4 R3 D5 L3 U5", "BH1 P4,0"}},
    {591,
     {"C0 BR2 R8 F1 D1 R1 F1 D3 G1 L3 H1 U3 L3 D13 R3 U3 L1 H1",
      "U1 E1 R5 F1 D7 G1 L9 H1 U1 L1 H1 U13 E1 R1 U1", "BF1 P4,0"}},
    {607, {"C0 R12 F1 D1 G1 L7 D5 R5 F1 D1 G1 L5 D5 R7 F1 D1 G1 L11", "H1 U17", "BF1 P4,0"}},
};

void drawLettering() {
  for (const Letter& letter : kLettering) {
    ui::setPixel(letter.x, 450, 7);
    for (std::string_view s : letter.strings) ui::drawCommands(s);
  }
}

void setScoreTitle(int playerScore, int computerScore) {
  ui::showScores(playerScore, computerScore);
  ui::setWindowTitle(ui::windowName() + " - You " + std::to_string(playerScore) + ", Computer " +
                     std::to_string(computerScore));
}

// The twin advance routines share this shape; each side's routine fixes its
// own score, peg pictures and winning-peg string.
struct PegSet {
  void (*draw)(int);
  void (*erase)(int);
  std::string_view winningPeg;
  bool computer;
};

void advanceSide(const PegSet& pegs, i16& rearPeg, const HoleTable& holes, i16& ownScore,
                 i16& playerScore, i16& computerScore, i16& pegPoints) {
  int points = pegPoints;
  if (points <= 0) return;

  // Lift the rear peg: from the start holes the peg in 122 becomes the rear
  // one, afterwards the front peg does.
  pegs.erase(rearPeg);
  rearPeg = (rearPeg == 123) ? i16{122} : ownScore;

  if (ownScore + points > kGameHole) {
    points = kGameHole - ownScore;
    pegPoints = static_cast<i16>(points);
  }

  if (points > 1) {
    for (int h = ownScore + 1; h <= ownScore + points; ++h) {
      if (h == kGameHole) continue;
      pegs.draw(h);
      pegPause(points);
      pegs.erase(h);
    }
  } else {
    pegPause(points);
  }

  ownScore = static_cast<i16>(ownScore + points);
  setScoreTitle(playerScore, computerScore);
  if (ownScore != kGameHole) {
    pegs.draw(ownScore);
    return;
  }
  drawAt(holes, kGameHole, pegs.winningPeg);
  throw ui::GameWon{pegs.computer ? 1 : 0};
}

constexpr PegSet kPlayerPegs{drawPlayerPeg, erasePlayerPeg, kPlayerWinningPeg, false};
constexpr PegSet kComputerPegs{drawComputerPeg, eraseComputerPeg, kComputerWinningPeg, true};

}  // namespace

void advancePlayerPegs(i16& playerRearPeg, const HoleTable& holes, i16& computerScore,
                       i16& playerScore, i16& pegPoints) {
  advanceSide(kPlayerPegs, playerRearPeg, holes, playerScore, playerScore, computerScore,
              pegPoints);
}

void advanceComputerPegs(i16& computerRearPeg, const HoleTable& holes, i16& computerScore,
                         i16& playerScore, i16& pegPoints) {
  advanceSide(kComputerPegs, computerRearPeg, holes, computerScore, playerScore, computerScore,
              pegPoints);
}

void drawBoard() {
  // Background and border.
  ui::fillBox(480, 0, 639, 479, 7);
  ui::drawBox(482, 1, 637, 477, 0);

  // The eight straight track columns.
  for (int x = 496; x <= 608; x += 16) ui::drawBox(x, 111, x + 16, 363, 0);

  // Upper bend: three half rings with their radii along y 111, then the
  // channel reopened into the inner half-disc.
  for (int r : {32, 48, 64}) ui::drawArc(560, 111, r, 0, -0.0001, -3.14);
  ui::drawLine(529, 111, 543, 111, 7);
  ui::drawLine(577, 111, 591, 111, 7);

  // Lower bend, the same below.
  for (int r : {8, 24, 40}) ui::drawArc(584, 363, r, 0, -3.14, -0.0001);
  ui::drawLine(529, 363, 543, 363, 7);
  ui::drawLine(577, 363, 591, 363, 7);

  // Start boxes.
  ui::drawBox(496, 368, 512, 404, 0);
  ui::drawBox(512, 368, 528, 404, 0);

  // Open the track ends into the bends.
  constexpr int kOpenings[8][3] = {{497, 511, 111}, {513, 527, 111}, {593, 607, 111},
                                   {609, 623, 111}, {545, 559, 363}, {561, 575, 363},
                                   {593, 607, 363}, {609, 623, 363}};
  for (const auto& o : kOpenings) ui::drawLine(o[0], o[2], o[1], o[2], 7);

  // Colour the two tracks and the start boxes.
  ui::floodFill(497, 111, 4, 0);
  ui::floodFill(513, 111, 3, 0);
  ui::floodFill(497, 403, 4, 0);
  ui::floodFill(513, 403, 3, 0);

  // Separators between the groups of five, and the halves of the upper bend.
  for (int y = 111; y <= 363; y += 36) {
    ui::drawLine(496, y, 528, y, 0);
    ui::drawLine(544, y, 576, y, 0);
    ui::drawLine(592, y, 624, y, 0);
  }
  ui::drawLine(560, 78, 560, 47, 0);

  // The game hole: a solid black cross.
  ui::setPixel(559, 99, 0);
  ui::drawCommands("C0 BR3 R3 D3 L3 D3 L3 U3 L3 U3 R3 U3 R3 D3 BF1 P0,0");

  // Five holes in each start box; the top two are the start holes.
  for (int k = 1; k <= 5; ++k) {
    drawHole(502, 403 - 6 * k);
    drawHole(519, 403 - 6 * k);
  }

  for (int n = 1; n <= kGameHole; ++n) drawHole(playerHoles[n][1], playerHoles[n][2]);
  for (int n = 1; n <= kGameHole; ++n) drawHole(computerHoles[n][1], computerHoles[n][2]);

  // Skunk line between holes 90 and 91, with an S at each end.
  ui::drawLine(541, 327, 579, 327, 0);
  ui::drawLine(541, 328, 579, 328, 0);
  constexpr std::string_view kSkunkMark =
      "C5 D2 L1 U2 L3 D1 L1 D3 R1 D1 R3 D1 R1 D3 L1 D1 L3 U2 L1 D1";
  ui::setPixel(540, 323, 0);
  ui::drawCommands(kSkunkMark);
  ui::setPixel(585, 323, 0);
  ui::drawCommands(kSkunkMark);

  drawLettering();

  drawPlayerPeg(122);
  drawPlayerPeg(123);
  drawComputerPeg(122);
  drawComputerPeg(123);
}

void drawPlayerPeg(int hole) { drawAt(playerHoles, hole, kPlayerPeg); }
void erasePlayerPeg(int hole) { drawAt(playerHoles, hole, kPlayerErase); }
void drawComputerPeg(int hole) { drawAt(computerHoles, hole, kComputerPeg); }
void eraseComputerPeg(int hole) { drawAt(computerHoles, hole, kComputerErase); }

void advancePegs(game::GameState& gs, Side side) {
  if (side == Side::Player)
    advancePlayerPegs(gs.playerRearPeg, playerHoles, gs.computerScore, gs.playerScore,
                      gs.pegPoints);
  else
    advanceComputerPegs(gs.computerRearPeg, computerHoles, gs.computerScore, gs.playerScore,
                        gs.pegPoints);
}

void pegPause(int points) {
  if (points > 5) {
    ui::playTone(37, 0.4f);
    ui::delaySeconds(0.05f);
  } else {
    ui::playTone(37, 1);
    ui::delaySeconds(0.25f);
  }
}

void updateScoreTitle(const game::GameState& gs) {
  setScoreTitle(gs.playerScore, gs.computerScore);
}

}  // namespace board
