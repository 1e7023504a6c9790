// gen_icon OUT.png [SIZE]: the desktop icon, the game's own card back drawn
// by its renderer, centred on a transparent square and scaled up.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "board/initialz.h"
#include "state/game_state.h"
#include "platform/headless.h"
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
  std::vector<png_byte> rgba(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = left; x < left + drawnW; ++x) {
      const int sx = static_cast<int>((x - left) / scale), sy = static_cast<int>(y / scale);
      if (sx >= cardW || sy >= cardH) continue;
      const platform::Rgb c = session.backend.frame.palette[ui::pixel(sx, sy)];
      png_byte* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = platform::dacToByte(c.r);
      p[1] = platform::dacToByte(c.g);
      p[2] = platform::dacToByte(c.b);
      p[3] = 255;
    }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) return 1;
  png_init_io(png, f);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 ? 0 : 1;
}
