// gen_icon OUT.png [SIZE]: the desktop icon, the game's own card back drawn
// by its renderer, centred on a transparent square, with every pixel a
// whole pixel of the card (no blending, so it stays crisp pixel art):
//   SIZE of the card's height (113) or more: the card at the largest whole
//     scale that fits;
//   smaller: a miniature card of the same colours: the back's border bands,
//     each cut down to what the size holds, around its lattice at one to one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/initialz.h"
#include "platform/headless.h"
#include "platform/png_file.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

// The card as drawn, less the two dark rows and columns of the table at
// its upper left.
constexpr int kCardX = 2, kCardY = 2, kCardW = 75, kCardH = 113;
// The card back's parts, as the renderer draws it at (0, 0): the frame's
// colour, the dark line and the light line inside it, and the lattice, which
// repeats every 12 pixels both ways from its corner.
constexpr int kFrameX = 3, kFrameY = 3, kDarkX = 6, kDarkY = 6, kLightX = 7, kLightY = 7;
constexpr int kLatticeX = 10, kLatticeY = 10, kPeriod = 12, kMiddle = 5;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 128;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "gen_icon: SIZE is 16 to 1024\n");
    return 2;
  }
  tools::HeadlessSession session;
  board::buildCardBack();
  game::GameState gs;
  gs.cardX = 0;
  gs.cardY = 0;
  board::putCardBack(gs);
  const auto& palette = session.backend.frame.palette;

  // Colour indices of the icon, -1 transparent.
  std::vector<int> icon(static_cast<size_t>(size) * size, -1);
  auto put = [&](int x, int y, int colour) {
    if (x >= 0 && y >= 0 && x < size && y < size) icon[static_cast<size_t>(y) * size + x] = colour;
  };
  if (size >= kCardH) {
    const int scale = size / kCardH;
    const int left = (size - kCardW * scale) / 2, top = (size - kCardH * scale) / 2;
    for (int y = 0; y < kCardH * scale; ++y)
      for (int x = 0; x < kCardW * scale; ++x)
        put(left + x, top + y, ui::pixel(kCardX + x / scale, kCardY + y / scale));
  } else {
    // Height the whole square, width in the card's proportion.
    // An odd width, so that the lattice has a middle column.
    const int h = size, w = ((size * kCardW + kCardH / 2) / kCardH - 1) | 1;
    const int left = (size - w) / 2;
    const int dark = ui::pixel(kDarkX, kDarkY), frame = ui::pixel(kFrameX, kFrameY),
              light = ui::pixel(kLightX, kLightY);
    // Bands from the edge inwards: the frame, and from 32 pixels on a dark
    // line, the light line and a dark line again.
    std::vector<std::pair<int, int>> bands = {{frame, std::max(1, size / 16)}};
    if (size >= 32) {
      bands.push_back({dark, 1});
      bands.push_back({light, std::max(1, size / 32)});
      bands.push_back({dark, 1});
    } else {
      bands.push_back({light, 1});
    }
    int inset = 0;
    for (const auto& [colour, width] : bands) {
      for (int d = 0; d < width; ++d, ++inset)
        for (int y = inset; y < h - inset; ++y)
          for (int x = inset; x < w - inset; ++x)
            if (y == inset || y == h - 1 - inset || x == inset || x == w - 1 - inset)
              put(left + x, y, colour);
    }
    // The lattice with its middle (its pixels are mirrored about offset
    // kMiddle of the repeat, both ways) in the middle of the card.
    const int innerW = w - 2 * inset, innerH = h - 2 * inset;
    const int shiftX = ((kMiddle - (innerW - 1) / 2) % kPeriod + kPeriod) % kPeriod;
    const int shiftY = ((kMiddle - (innerH - 1) / 2) % kPeriod + kPeriod) % kPeriod;
    for (int y = 0; y < innerH; ++y)
      for (int x = 0; x < innerW; ++x)
        put(left + inset + x, inset + y,
            ui::pixel(kLatticeX + (x + shiftX) % kPeriod, kLatticeY + (y + shiftY) % kPeriod));
  }

  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (size_t i = 0; i < icon.size(); ++i) {
    if (icon[i] < 0) continue;
    const platform::Rgb c = palette[icon[i]];
    uint8_t* p = &rgba[i * 4];
    p[0] = platform::dacToByte(c.r);
    p[1] = platform::dacToByte(c.g);
    p[2] = platform::dacToByte(c.b);
    p[3] = 255;
  }
  return platform::writePngFile(argv[1], size, size, platform::PngPixels::Rgba, rgba.data()) ? 0
                                                                                             : 1;
}
