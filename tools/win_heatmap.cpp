// Draws docs/win_chance.png from the shipped win table: the chance to win
// by the two scores, left as the dealer of the coming hand, right as the
// side that counts first. Own score to the right, the other side's score
// upwards; red is a sure win, blue a sure loss, white even. Thin lines
// every 30 points, the dashed lines at 91 mark the skunk line.
//
//   win-heatmap OUTPUT.png
#include <png.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "scoring/strategies/win_table.h"

namespace {

constexpr int cell = 3, side = 121 * cell, gap = 16, width = 2 * side + 3 * gap, height = side + 2 * gap;

void colour(double p, unsigned char* rgb) {
  // Blue through white to red.
  const double t = std::fabs(p - 0.5) * 2;
  const unsigned char full = 255, fade = static_cast<unsigned char>(255 * (1 - t));
  if (p >= 0.5) {
    rgb[0] = full, rgb[1] = fade, rgb[2] = fade;
  } else {
    rgb[0] = fade, rgb[1] = fade, rgb[2] = full;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  std::vector<unsigned char> image(static_cast<size_t>(width) * height * 3, 255);
  for (int panel = 0; panel < 2; ++panel) {
    const int left = gap + panel * (side + gap);
    for (int me = 0; me < 121; ++me)
      for (int other = 0; other < 121; ++other) {
        unsigned char rgb[3];
        colour(scoring::winChance(me, other, panel == 0), rgb);
        const bool line = me % 30 == 0 || other % 30 == 0;
        const bool skunk = (me == 91 || other == 91) && (me + other) % 4 < 2;
        for (int dy = 0; dy < cell; ++dy)
          for (int dx = 0; dx < cell; ++dx) {
            const int x = left + me * cell + dx, y = gap + (120 - other) * cell + dy;
            unsigned char* px = &image[(static_cast<size_t>(y) * width + x) * 3];
            const bool edge = (line || skunk) && (me % 30 == 0 || me == 91 ? dx == 0 : dy == 0);
            for (int c = 0; c < 3; ++c) px[c] = edge ? static_cast<unsigned char>(rgb[c] * 0.6) : rgb[c];
          }
      }
  }
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return 1;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &image[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return 0;
}
