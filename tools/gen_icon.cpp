// gen_icon OUT.png [SIZE]: the desktop icon, the game's own card back drawn
// by its renderer, centred on a transparent square and scaled up.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/initialz.h"
#include "state/game_state.h"
#include "platform/headless.h"
#include "platform/png_file.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_icon OUT.png [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 128;
  tools::HeadlessSession session;
  board::buildCardBack();
  game::GameState gs;
  gs.cardX = 0;
  gs.cardY = 0;
  board::putCardBack(gs);
  const int cardW = 77, cardH = 115;
  const double scale = static_cast<double>(size) / cardH;
  const int drawnW = static_cast<int>(cardW * scale);
  const int left = (size - drawnW) / 2;
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = left; x < left + drawnW; ++x) {
      const int sx = static_cast<int>((x - left) / scale), sy = static_cast<int>(y / scale);
      if (sx >= cardW || sy >= cardH) continue;
      const platform::Rgb c = session.backend.frame.palette[ui::pixel(sx, sy)];
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = platform::dacToByte(c.r);
      p[1] = platform::dacToByte(c.g);
      p[2] = platform::dacToByte(c.b);
      p[3] = 255;
    }
  return platform::writePngFile(argv[1], size, size, platform::PngPixels::Rgba, rgba.data()) ? 0 : 1;
}
