// Card faces: the base, the corner glyphs, the pips, the court pictures.
#include "board/display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/card_glyphs.h"
#include "board/court_pictures.h"
#include "board/initialz.h"
#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

constexpr int kGrey = 7, kBlack = 0, kRed = 4;
constexpr int kBackground = 5;  // under the card, so that stray pixels show
constexpr int kX = 100, kY = 60;

enum Suit { Hearts = 1, Diamonds, Clubs, Spades };
const char* const kSuitNames[] = {"", "hearts", "diamonds", "clubs", "spades"};

class CardFace : public ::testing::Test {
 protected:
  void SetUp() override { clearTable(); }

  static void clearTable() { ui::fillBox(0, 0, 639, 479, kBackground); }

  void draw(int suit, int rank, int x = kX, int y = kY) {
    gs.cardX = static_cast<game::i16>(x);
    gs.cardY = static_cast<game::i16>(y);
    gs.cardIndex = 7;
    gs.cardSuit[7] = static_cast<game::i16>(suit);
    gs.cardRank[7] = static_cast<game::i16>(rank);
    board::drawCardFace(gs);
  }

  // The attribute at the card corner plus (dx, dy).
  static int at(int dx, int dy) { return ui::pixel(kX + dx, kY + dy); }

  // The pixels of the card-relative rectangle, row by row.
  static std::vector<int> region(int x1, int y1, int x2, int y2) {
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(at(x, y));
    return out;
  }

  // The bounding box (card-relative) of the pixels in a rectangle that are
  // not card grey; empty when there are none.
  struct Box {
    int x1 = 1000, y1 = 1000, x2 = -1000, y2 = -1000;
    bool empty() const { return x2 < x1; }
  };
  static Box inkBox(int x1, int y1, int x2, int y2) {
    Box b;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (at(x, y) != kGrey) {
          b.x1 = std::min(b.x1, x);
          b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x);
          b.y2 = std::max(b.y2, y);
        }
    return b;
  }
  static std::set<int> inkColours(int x1, int y1, int x2, int y2) {
    std::set<int> out;
    for (int v : region(x1, y1, x2, y2))
      if (v != kGrey) out.insert(v);
    return out;
  }

  tools::HeadlessSession session;
  game::GameState gs;
};

// ---- the base ---------------------------------------------------------------

TEST_F(CardFace, EveryCardKeepsToItsCellWithBlackTopAndLeftLines) {
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 0; rank <= 14; ++rank) {
      SCOPED_TRACE(std::string(kSuitNames[suit]) + " rank " + std::to_string(rank));
      clearTable();
      draw(suit, rank);
      // Nothing outside x+1..75, y+1..113; the cell's own column x+76 and
      // row y+114 (and column x, row y) keep what was under them.
      for (int y = kY - 20; y <= kY + 134; ++y)
        for (int x = kX - 20; x <= kX + 96; ++x) {
          const bool face = x >= kX + 1 && x <= kX + 75 && y >= kY + 1 && y <= kY + 113;
          if (!face) {
            ASSERT_EQ(ui::pixel(x, y), kBackground) << "at (" << x - kX << "," << y - kY << ")";
          }
        }
      for (int d = 1; d <= 75; ++d) ASSERT_EQ(at(d, 1), kBlack) << "top line at " << d;
      for (int d = 1; d <= 113; ++d) ASSERT_EQ(at(1, d), kBlack) << "left line at " << d;
      // The grey edge of the card all round inside the black lines.
      for (int d = 2; d <= 75; ++d) ASSERT_EQ(at(d, 113), kGrey) << "bottom edge at " << d;
      for (int d = 2; d <= 113; ++d) ASSERT_EQ(at(75, d), kGrey) << "right edge at " << d;
    }
}

TEST_F(CardFace, RankOutsideOneToThirteenLeavesABlankGreyCard) {
  const int ranks[] = {0, 14, -1, 99};
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank : ranks) {
      SCOPED_TRACE(std::string(kSuitNames[suit]) + " rank " + std::to_string(rank));
      clearTable();
      draw(suit, rank);
      EXPECT_TRUE(inkBox(2, 2, 75, 113).empty());
    }
}

TEST_F(CardFace, DeckPositionOutsideTheTablesLeavesABlankCard) {
  for (int index : {-1, 53, 1000}) {
    clearTable();
    gs.cardX = kX;
    gs.cardY = kY;
    gs.cardIndex = static_cast<game::i16>(index);
    board::drawCardFace(gs);
    EXPECT_TRUE(inkBox(2, 2, 75, 113).empty()) << "index " << index;
    EXPECT_EQ(at(1, 1), kBlack);
  }
}

TEST_F(CardFace, FaceOverABackLeavesTheBacksRightColumnAndBottomRow) {
  board::buildCardBack();
  gs.cardX = kX;
  gs.cardY = kY;
  board::putCardBack(gs);
  std::vector<int> rightColumn, bottomRow;
  for (int y = 0; y <= 114; ++y) rightColumn.push_back(at(76, y));
  for (int x = 0; x <= 76; ++x) bottomRow.push_back(at(x, 114));
  const int backCorner = at(0, 0);

  draw(Clubs, 12);
  for (int y = 0; y <= 114; ++y) EXPECT_EQ(at(76, y), rightColumn[y]) << "column x+76 at y+" << y;
  for (int x = 0; x <= 76; ++x) EXPECT_EQ(at(x, 114), bottomRow[x]) << "row y+114 at x+" << x;
  EXPECT_EQ(at(0, 0), backCorner);
  EXPECT_NE(at(76, 60), kGrey);  // the back's brown margin shows beside the face
}

// ---- corner glyphs ----------------------------------------------------------

TEST_F(CardFace, RankGlyphsStayInTheirCorners) {
  // Hearts: the only other ink near the corners is the small suit glyph,
  // which begins below y+20 and above y+96.
  for (int rank = 1; rank <= 13; ++rank) {
    SCOPED_TRACE("rank " + std::to_string(rank));
    clearTable();
    draw(Hearts, rank);
    Box up = inkBox(2, 2, 14, 19);
    ASSERT_FALSE(up.empty());
    EXPECT_GE(up.x1, 2);
    EXPECT_LE(up.x2, 13);
    EXPECT_GE(up.y1, 4);
    EXPECT_LE(up.y2, 17);  // rows y+18 and y+19 stay clear above the suit glyph

    Box down = inkBox(62, 96, 75, 113);
    ASSERT_FALSE(down.empty());
    EXPECT_LE(down.x2, 74);
    EXPECT_GE(down.y1, 99);
    EXPECT_LE(down.y2, 112);
  }
}

TEST_F(CardFace, GlyphColourFollowsTheSuit) {
  struct Case {
    int suit;
    int colour;
  };
  const Case cases[] = {{Hearts, kRed}, {Diamonds, kRed}, {Clubs, kBlack}, {Spades, kBlack}};
  const int ranks[] = {1, 5, 10, 11, 13};
  for (const Case& c : cases)
    for (int rank : ranks) {
      SCOPED_TRACE(std::string(kSuitNames[c.suit]) + " rank " + std::to_string(rank));
      clearTable();
      draw(c.suit, rank);
      const std::set<int> expected{c.colour};
      EXPECT_EQ(inkColours(2, 2, 14, 19), expected) << "upright rank";
      EXPECT_EQ(inkColours(3, 20, 13, 30), expected) << "small suit";
      EXPECT_EQ(inkColours(64, 86, 74, 96), expected) << "small inverted suit";
      EXPECT_EQ(inkColours(62, 97, 75, 113), expected) << "inverted rank";
      if (rank <= 10) {
        EXPECT_EQ(inkColours(15, 22, 60, 92), expected) << "pips";
      }
    }
}

TEST_F(CardFace, SuitNumberOutsideOneToFourKeepsThePreviousSuit) {
  struct Case {
    int knownSuit;
    int strangeSuit;
  };
  const Case cases[] = {{Hearts, 0}, {Clubs, 5}, {Diamonds, -3}, {Spades, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kSuitNames[c.knownSuit]);
    clearTable();
    draw(c.knownSuit, 7);
    const std::vector<int> expected = region(0, 0, 76, 114);
    clearTable();
    draw(c.strangeSuit, 7);
    EXPECT_EQ(region(0, 0, 76, 114), expected);
  }
}

// ---- pips -------------------------------------------------------------------

// Draws a suit glyph from its table on a grey patch, as the card would.
void drawTableGlyph(board::Glyph glyph, int x, int y) {
  ui::drawCommands(glyph.front());
  ui::drawCommands("BM" + std::to_string(x) + "," + std::to_string(y));
  for (size_t i = 1; i < glyph.size(); ++i) ui::drawCommands(glyph[i]);
}

const board::SuitGlyphs* glyphsOf(int suit) {
  static const board::SuitGlyphs* const sets[] = {
      nullptr, &board::heartGlyphs, &board::diamondGlyphs, &board::clubGlyphs, &board::spadeGlyphs};
  return sets[suit];
}

TEST_F(CardFace, AcesOtherThanSpadesShowOneLargePipInTheMiddle) {
  for (int suit : {Hearts, Diamonds, Clubs}) {
    SCOPED_TRACE(kSuitNames[suit]);
    // The same glyph alone on grey, at the ace's anchor.
    clearTable();
    ui::fillBox(kX + 2, kY + 2, kX + 75, kY + 113, kGrey);
    drawTableGlyph(glyphsOf(suit)->large, kX + 29, kY + 49);
    const std::vector<int> expected = region(15, 24, 60, 82);
    ASSERT_FALSE(inkBox(15, 24, 60, 82).empty());

    clearTable();
    draw(suit, 1);
    EXPECT_EQ(region(15, 24, 60, 82), expected);
  }
}

TEST_F(CardFace, AceOfSpadesHasTheMedallionSpadeAndNoOrdinaryPip) {
  draw(Spades, 1);
  // The big spade spans x+21..59 and y+34..80 (its foot's last stroke lies
  // on y+80), much larger than an ordinary pip.
  Box spade = inkBox(15, 30, 62, 82);
  EXPECT_EQ(spade.x1, 21);
  EXPECT_EQ(spade.x2, 59);
  EXPECT_EQ(spade.y1, 34);
  EXPECT_EQ(spade.y2, 80);
  // Where an ordinary pip at (29,49) would put its black tip, the medallion
  // is grey inside.
  EXPECT_EQ(at(38, 49), kGrey);
  // Medallion at (40,54): grey ring at radius 10, black rings at 9 and 8.
  struct Ring {
    int dx, dy, colour;
  };
  const Ring rings[] = {{10, 0, kGrey},  {-10, 0, kGrey},  {0, -10, kGrey}, {0, 10, kGrey},
                        {9, 0, kBlack},  {-9, 0, kBlack},  {0, -9, kBlack}, {0, 9, kBlack},
                        {8, 0, kBlack},  {-8, 0, kBlack},  {0, -8, kBlack}, {0, 8, kBlack},
                        {11, 0, kBlack}, {-11, 0, kBlack}, {6, 0, kGrey},   {-7, 0, kGrey}};
  for (const Ring& r : rings)
    EXPECT_EQ(at(40 + r.dx, 54 + r.dy), r.colour) << "medallion at (" << r.dx << "," << r.dy << ")";
  // The monogram is black inside the inner ring, within x+35..43, y+47..60.
  Box monogram;
  for (int dy = -7; dy <= 7; ++dy)
    for (int dx = -7; dx <= 7; ++dx)
      if (dx * dx + dy * dy <= 56 && at(40 + dx, 54 + dy) != kGrey) {
        monogram.x1 = std::min(monogram.x1, 40 + dx);
        monogram.y1 = std::min(monogram.y1, 54 + dy);
        monogram.x2 = std::max(monogram.x2, 40 + dx);
        monogram.y2 = std::max(monogram.y2, 54 + dy);
      }
  ASSERT_FALSE(monogram.empty());
  EXPECT_GE(monogram.x1, 35);
  EXPECT_LE(monogram.x2, 43);
  EXPECT_GE(monogram.y1, 47);
  EXPECT_LE(monogram.y2, 60);
  // The maker's mark: letters 4 pixels high at y+84..87, dashes at y+90,
  // all within x+21..57.
  Box letters = inkBox(15, 81, 60, 88);
  EXPECT_EQ(letters.y1, 84);
  EXPECT_EQ(letters.y2, 87);
  EXPECT_GE(letters.x1, 21);
  EXPECT_LE(letters.x2, 57);
  Box dashes = inkBox(15, 89, 60, 92);
  EXPECT_EQ(dashes.y1, 90);
  EXPECT_EQ(dashes.y2, 90);
  EXPECT_GE(dashes.x1, 21);
  EXPECT_LE(dashes.x2, 57);
  EXPECT_EQ(at(21, 90), kBlack);
  EXPECT_EQ(at(24, 90), kGrey);
  EXPECT_EQ(inkColours(15, 30, 62, 92), std::set<int>{kBlack});
}

TEST_F(CardFace, PipCountsAndInvertedPipsFollowTheSuit) {
  // The two: its pips at (29,10) upright and (29,82) inverted. Diamonds
  // look the same both ways; the other suits' inverted pips differ.
  struct Case {
    int suit;
    bool sameBothWays;
  };
  const Case cases[] = {{Hearts, false}, {Diamonds, true}, {Clubs, false}, {Spades, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(kSuitNames[c.suit]);
    clearTable();
    draw(c.suit, 2);
    const std::vector<int> upper = region(26, 8, 51, 33);
    const std::vector<int> lower = region(26, 80, 51, 105);
    EXPECT_EQ(upper == lower, c.sameBothWays);
    EXPECT_TRUE(inkBox(15, 36, 60, 78).empty()) << "nothing between the two pips";
  }
}

// ---- court cards ------------------------------------------------------------

TEST_F(CardFace, CourtCardsHaveAFrameThatOnlyTheKingLeavesOpenAtTheBottom) {
  struct Case {
    int rank;
    bool bottomRowsGrey;
  };
  const Case cases[] = {{11, false}, {12, false}, {13, true}};
  for (const Case& c : cases)
    for (int suit = 1; suit <= 4; ++suit) {
      SCOPED_TRACE(std::string(kSuitNames[suit]) + " rank " + std::to_string(c.rank));
      clearTable();
      draw(suit, c.rank);
      for (int x = 15; x <= 61; ++x) {
        ASSERT_EQ(at(x, 15), kBlack);
        ASSERT_EQ(at(x, 97), kBlack);
      }
      for (int y = 15; y <= 97; ++y) {
        ASSERT_EQ(at(15, y), kBlack);
        ASSERT_EQ(at(61, y), kBlack);
      }
      // The picture's first and last rows; the king's last lies two rows
      // higher. (No pip reaches y+96; the king's lower pip reaches y+95
      // right of x+38.)
      EXPECT_FALSE(inkBox(16, 16, 60, 16).empty()) << "top row inside the frame";
      EXPECT_FALSE(inkBox(16, 94, 60, 94).empty());
      EXPECT_EQ(inkBox(16, 96, 60, 96).empty(), c.bottomRowsGrey);
      if (c.bottomRowsGrey) {
        EXPECT_TRUE(inkBox(16, 95, 38, 95).empty());
      }
    }
}

// ---- the court pictures -----------------------------------------------------

struct ColourRun {
  int colour, length;
};

// Splits a picture into rows of runs; fails the test on any other command.
std::vector<std::vector<ColourRun>> parsePicture(board::CourtPicture picture) {
  std::vector<std::vector<ColourRun>> rows(1);
  for (std::string_view s : picture) {
    std::istringstream in{std::string(s)};
    std::string word;
    while (in >> word) {
      if (word == "BM") {
        std::string move;
        in >> move;
        EXPECT_EQ(move, "-44,+1");
        rows.emplace_back();
      } else if (word[0] == 'C') {
        std::string r;
        in >> r;
        EXPECT_EQ(r[0], 'R') << "in \"" << s << "\"";
        rows.back().push_back({std::stoi(word.substr(1)), std::stoi(r.substr(1))});
      } else {
        ADD_FAILURE() << "unexpected \"" << word << "\" in \"" << s << "\"";
      }
    }
  }
  EXPECT_TRUE(rows.back().empty()) << "the last row must end with its move";
  rows.pop_back();
  return rows;
}

struct PictureCase {
  const char* name;
  const board::CourtPicture* picture;
  int rows;
  std::vector<std::string> firstStrings;
};

const std::vector<PictureCase>& pictureCases() {
  static const std::vector<PictureCase> cases = {
      {"jack",
       &board::jackPicture,
       81,
       {"C0 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R5 C7 R1",
        "C4 R2 C7 R1 C4 R2 C7 R1 C4 R1 C0 R1 C7 R20 BM -44,+1",
        "C7 R1 C0 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R3",
        "C7 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R1 C0 R1 C7 R21 BM -44,+1",
        "C7 R2 C0 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R1",
        "C7 R1 C4 R2 C7 R1 C4 R2 C7 R1 C4 R1 C0 R1 C7 R22 BM -44,+1"}},
      {"queen",
       &board::queenPicture,
       81,
       {"C14 R7 C0 R2 C7 R2 C0 R1 C7 R1 C0 R1 C7 R1 C0 R1 C7 R28", "BM -44,+1"}},
      {"king", &board::kingPicture, 79, {"C7 R19 C0 R1 C14 R22 C0 R1 C7 R1 BM -44,+1"}},
  };
  return cases;
}

TEST(CourtPictures, RowsOfRunsAcrossTheFrameInTheAllowedColours) {
  const std::set<int> allowed{0, 1, 4, 7, 14};
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.name);
    const auto rows = parsePicture(*c.picture);
    EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
    for (size_t r = 0; r < rows.size(); ++r) {
      int sum = 0;
      for (const ColourRun& run : rows[r]) {
        sum += run.length;
        EXPECT_TRUE(allowed.count(run.colour)) << "row " << r + 1 << " colour " << run.colour;
        EXPECT_GE(run.length, 0);
      }
      EXPECT_EQ(sum, 44) << "row " << r + 1;
    }
  }
}

TEST(CourtPictures, BeginWithTheirFixedRows) {
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.picture->size(), c.firstStrings.size());
    for (size_t i = 0; i < c.firstStrings.size(); ++i)
      EXPECT_EQ((*c.picture)[i], c.firstStrings[i]);
  }
}

TEST(CourtPictures, EachFigureIsTheOtherTurnedUpsideDown) {
  tools::HeadlessSession session;
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.name);
    ui::fillBox(0, 0, 639, 479, 5);
    ui::drawCommands("BM100,50");
    for (std::string_view s : *c.picture) ui::drawCommands(s);
    for (int y = 0; y < c.rows; ++y)
      for (int x = 0; x < board::kPictureWidth; ++x) {
        ASSERT_NE(ui::pixel(100 + x, 50 + y), 5) << "(" << x << "," << y << ") left unpainted";
        ASSERT_EQ(ui::pixel(100 + x, 50 + y), ui::pixel(144 - x, 50 + c.rows - 1 - y))
            << "(" << x << "," << y << ")";
      }
    for (int x = 99; x <= 145; ++x) ASSERT_EQ(ui::pixel(x, 50 + c.rows), 5) << "below the picture";
    for (int y = 50; y < 50 + c.rows; ++y) {
      ASSERT_EQ(ui::pixel(99, y), 5);
      ASSERT_EQ(ui::pixel(145, y), 5);
    }
  }
}

// The attributes a row of runs paints, left to right: each run covers its
// length, the last one also the row's last pixel.
std::vector<int> paintedRow(const std::vector<ColourRun>& runs) {
  std::vector<int> out;
  for (const ColourRun& run : runs) out.insert(out.end(), run.length, run.colour);
  if (!runs.empty()) out.push_back(runs.back().colour);
  return out;
}

TEST(CourtPictures, MatchTheirArt) {
  // The art holds the upper half down to the middle row; the rows below are
  // the rows above turned through 180 degrees.
  const std::map<char, int> attribute{{'#', 0}, {'.', 7}, {'r', 4}, {'b', 1}, {'y', 14}};
  for (const PictureCase& c : pictureCases()) {
    SCOPED_TRACE(c.name);
    std::ifstream in(std::string(CRIB_SOURCE_DIR) + "/tools/court_art/" + c.name + ".txt");
    ASSERT_TRUE(in) << "art file missing";
    std::vector<std::string> half;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != ';') half.push_back(line);
    ASSERT_EQ(static_cast<int>(half.size()), (c.rows + 1) / 2);
    std::vector<std::string> whole = half;
    for (int r = static_cast<int>(half.size()) - 2; r >= 0; --r)
      whole.emplace_back(half[r].rbegin(), half[r].rend());

    const auto rows = parsePicture(*c.picture);
    ASSERT_EQ(rows.size(), whole.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      std::vector<int> expected;
      for (char ch : whole[r]) expected.push_back(attribute.at(ch));
      EXPECT_EQ(paintedRow(rows[r]), expected) << "row " << r + 1 << " differs from the art";
    }
  }
}

TEST(CourtPictures, LeaveTheCornersOfTheirPipsGrey) {
  // Every pixel a large pip puts on the card must be grey in the picture,
  // or the pip's fill would stop short at the figure's lines.
  struct Case {
    const char* name;
    const board::CourtPicture* picture;
    int rows;
    int upX, upY, downX, downY;  // card-relative pip anchors
  };
  const Case cases[] = {
      {"jack", &board::jackPicture, 81, 39, 17, 17, 74},
      {"queen", &board::queenPicture, 81, 37, 17, 20, 74},
      {"king", &board::kingPicture, 79, 17, 18, 41, 74},
  };
  tools::HeadlessSession session;
  const int cardX = 100, cardY = 50;
  for (const Case& c : cases)
    for (int suit = 1; suit <= 4; ++suit) {
      SCOPED_TRACE(std::string(c.name) + " of " + kSuitNames[suit]);
      ui::fillBox(0, 0, 639, 479, kBackground);
      drawTableGlyph(glyphsOf(suit)->large, cardX + c.upX, cardY + c.upY);
      drawTableGlyph(glyphsOf(suit)->largeInverted, cardX + c.downX, cardY + c.downY);
      std::vector<std::pair<int, int>> pip;
      for (int y = cardY + 16; y < cardY + 16 + c.rows; ++y)
        for (int x = cardX + 16; x <= cardX + 60; ++x)
          if (ui::pixel(x, y) != kBackground) pip.emplace_back(x, y);
      ASSERT_GT(pip.size(), 300u);  // two whole pips

      ui::fillBox(0, 0, 639, 479, kBackground);
      ui::drawCommands("BM" + std::to_string(cardX + 16) + "," + std::to_string(cardY + 16));
      for (std::string_view s : *c.picture) ui::drawCommands(s);
      int covered = 0;
      for (auto [x, y] : pip)
        if (ui::pixel(x, y) != kGrey) {
          ++covered;
          ADD_FAILURE() << "picture pixel (" << x - cardX - 16 << "," << y - cardY - 16
                        << ") under a pip";
          if (covered > 5) break;
        }
    }
}

}  // namespace
