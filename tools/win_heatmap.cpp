// Draws docs/win_chance.png from the shipped win table: the chance to win
// by the two scores, left as the dealer of the coming hand, right as the
// side that counts first. Own score to the right, the other side's score
// upwards; red is a sure win, blue a sure loss, white even. Thin lines
// every 30 points, the dashed lines at 91 mark the skunk line.
//
//   win-heatmap OUTPUT.png
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/png_file.h"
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
  if (!platform::writePngFile(argv[1], width, height, platform::PngPixels::Rgb, image.data())) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
