// Draws all 52 card faces and the card back with the game's own code on the
// headless screen and writes them side by side as one PNG, to look at the
// cards at a glance: one row per suit (hearts, diamonds, clubs, spades), ace
// to king, and the back at the end of the first row.
//
// Usage: gen_contact_sheet [output.png]   (default docs/cards.png)
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/display.h"
#include "board/initialz.h"
#include "state/game_state.h"
#include "platform/headless.h"
#include "tools/headless_session.h"
#include "platform/platform.h"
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

bool writeIndexedPng(const Sheet& sheet, const std::array<platform::Rgb, 16>& palette,
                     const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kSheetW, kSheetH, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[16];
  for (int i = 0; i < 16; ++i) {
    // Levels 0-63 as on the VGA DAC, widened to 0-255.
    colours[i].red = platform::dacToByte(palette[i].r);
    colours[i].green = platform::dacToByte(palette[i].g);
    colours[i].blue = platform::dacToByte(palette[i].b);
  }
  png_set_PLTE(png, info, colours, 16);
  png_write_info(png, info);
  for (int y = 0; y < kSheetH; ++y)
    png_write_row(png, const_cast<png_bytep>(&sheet.pixels[static_cast<size_t>(y) * kSheetW]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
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

  if (!writeIndexedPng(sheet, platform::host().frame.palette, out)) {
    std::fprintf(stderr, "gen_contact_sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s (%dx%d)\n", out.c_str(), kSheetW, kSheetH);
  return 0;
}
