// Draws all 52 card faces and the card back with the game's own code on the
// headless screen and writes them side by side as one PNG, to look at the
// cards at a glance: one row per suit (hearts, diamonds, clubs, spades), ace
// to king, and the back at the end of the first row.
//
// Usage: gen_contact_sheet [output.png]   (default docs/cards.png)
#include <cstdio>
#include <string>
#include <vector>

#include "board/display.h"
#include "board/initialz.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

constexpr int kCellW = 77, kCellH = 115;
constexpr int kGap = 6;
constexpr int kColumns = 14, kRows = 4;
constexpr int kSheetW = kColumns * (kCellW + kGap) + kGap;
constexpr int kSheetH = kRows * (kCellH + kGap) + kGap;
constexpr int kTableAttr = 0;  // the table under the cards

// Where a card is drawn on the headless screen before it is copied.
constexpr int kDrawX = 40, kDrawY = 40;

struct Sheet {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(kSheetW * kSheetH, kTableAttr);

  // Copies the cell just drawn at (kDrawX, kDrawY) to column col, row row.
  void copyCell(int col, int row) {
    const platform::Frame& frame = platform::host().frame;
    const int left = kGap + col * (kCellW + kGap), top = kGap + row * (kCellH + kGap);
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x)
        pixels[(top + y) * kSheetW + left + x] = frame.at(kDrawX + x, kDrawY + y);
  }
};

void clearDrawingArea() {
  ui::fillBox(kDrawX - 8, kDrawY - 8, kDrawX + kCellW + 8, kDrawY + kCellH + 8, kTableAttr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "docs/cards.png";

  tools::HeadlessSession session;
  // The palette as start-up leaves it: a dark yellow and a near-black.
  ui::setGameColours();
  board::buildCardBack();

  game::GameState gs;
  gs.cardX = kDrawX;
  gs.cardY = kDrawY;
  gs.cardIndex = 1;
  Sheet sheet;
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) {
      clearDrawingArea();
      gs.cardSuit[1] = static_cast<game::i16>(suit);
      gs.cardRank[1] = static_cast<game::i16>(rank);
      board::drawCardFace(gs);
      sheet.copyCell(rank - 1, suit - 1);
    }
  clearDrawingArea();
  board::putCardBack(gs);
  sheet.copyCell(13, 0);

  if (!platform::writePngFile(out, kSheetW, kSheetH, platform::PngPixels::Palette16,
                              sheet.pixels.data(), &platform::host().frame.palette)) {
    std::fprintf(stderr, "gen_contact_sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", out.c_str(), kSheetW, kSheetH);
  return 0;
}
