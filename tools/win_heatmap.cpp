// Draws docs/win_chance.png from the shipped win table: the chance to win
// by the two scores, left as the dealer of the coming hand, right as the
// side that counts first. Own score to the right, the other side's score
// upwards, both labelled every 30 points; red is a sure win, blue a sure
// loss, white even, as the legend below shows from 0 to 100%. Thin lines
// every 30 points, the dashed lines at 91 mark the skunk line. The texts are
// in the game's own 8x16 font.
//
//   win-heatmap OUTPUT.png
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "scoring/strategies/win_table.h"

namespace platform {
extern const uint8_t kVgaFont[256][16];
}

namespace {

constexpr int cell = 3, side = 121 * cell;
constexpr int charW = 8, charH = 16;
// The panels' top left corners, and the picture around them.
constexpr int marginLeft = 52, panelGap = 60, marginRight = 28, panelTop = 36;
constexpr int panelLeft[2] = {marginLeft, marginLeft + side + panelGap};
constexpr int width = marginLeft + 2 * side + panelGap + marginRight;
constexpr int tickTop = panelTop + side + 3, axisTextTop = tickTop + 6;
constexpr int axisLabelTop = axisTextTop + charH + 2;
constexpr int legendTop = axisLabelTop + charH + 16, legendHeight = 14;
constexpr int legendTextTop = legendTop + legendHeight + 6;
constexpr int noteTop = legendTextTop + charH + 8;
constexpr int height = noteTop + charH + 8;

struct Rgb {
  unsigned char r, g, b;
};

Rgb colour(double p) {
  // Blue through white to red.
  const double t = std::fabs(p - 0.5) * 2;
  const unsigned char full = 255, fade = static_cast<unsigned char>(255 * (1 - t));
  return p >= 0.5 ? Rgb{full, fade, fade} : Rgb{fade, fade, full};
}

class Picture {
 public:
  Picture() : pixels_(static_cast<size_t>(width) * height * 3, 255) {}
  void set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    unsigned char* px = &pixels_[(static_cast<size_t>(y) * width + x) * 3];
    px[0] = c.r, px[1] = c.g, px[2] = c.b;
  }
  // Text from its top left corner; upright, or reading upwards from its
  // bottom left corner (x, y) when rotated.
  void text(int x, int y, const std::string& s, bool rotated = false) {
    for (size_t i = 0; i < s.size(); ++i) {
      const uint8_t* glyph = platform::kVgaFont[static_cast<unsigned char>(s[i])];
      for (int gy = 0; gy < charH; ++gy)
        for (int gx = 0; gx < charW; ++gx) {
          if (!(glyph[gy] >> (7 - gx) & 1)) continue;
          const int along = static_cast<int>(i) * charW + gx;
          if (rotated) {
            set(x + gy, y - along, ink);
          } else {
            set(x + along, y + gy, ink);
          }
        }
    }
  }
  void centred(int centreX, int y, const std::string& s) {
    text(centreX - static_cast<int>(s.size()) * charW / 2, y, s);
  }
  void rule(int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, ink);
  }
  bool write(const char* path) const {
    return platform::writePngFile(path, width, height, platform::PngPixels::Rgb, pixels_.data());
  }
  static constexpr Rgb ink{0, 0, 0};

 private:
  std::vector<unsigned char> pixels_;
};

void drawPanel(Picture& pic, int panel, const char* title) {
  const int left = panelLeft[panel];
  for (int me = 0; me < 121; ++me)
    for (int other = 0; other < 121; ++other) {
      const Rgb rgb = colour(scoring::winChance(me, other, panel == 0));
      const Rgb dark{static_cast<unsigned char>(rgb.r * 0.6),
                     static_cast<unsigned char>(rgb.g * 0.6),
                     static_cast<unsigned char>(rgb.b * 0.6)};
      const bool line = me % 30 == 0 || other % 30 == 0;
      const bool skunk = (me == 91 || other == 91) && (me + other) % 4 < 2;
      for (int dy = 0; dy < cell; ++dy)
        for (int dx = 0; dx < cell; ++dx) {
          const bool edge = (line || skunk) && (me % 30 == 0 || me == 91 ? dx == 0 : dy == 0);
          pic.set(left + me * cell + dx, panelTop + (120 - other) * cell + dy, edge ? dark : rgb);
        }
    }
  pic.centred(left + side / 2, panelTop - charH - 10, title);
  // The scores along both axes, at the thin lines.
  for (int score = 0; score <= 120; score += 30) {
    const int x = left + score * cell, y = panelTop + (120 - score) * cell + cell - 1;
    pic.rule(x, tickTop, x, tickTop + 3);
    pic.centred(x, axisTextTop, std::to_string(score));
    pic.rule(left - 5, y, left - 2, y);
    const std::string label = std::to_string(score);
    pic.text(left - 7 - static_cast<int>(label.size()) * charW, y - charH / 2, label);
  }
  pic.centred(left + side / 2, axisLabelTop, "own score");
  const std::string upwards = "the other side's score";
  pic.text(left - 7 - 3 * charW - 2 - charH,
           panelTop + side / 2 + static_cast<int>(upwards.size()) * charW / 2, upwards, true);
}

void drawLegend(Picture& pic) {
  const std::string caption = "chance to win";
  const int barLeft = panelLeft[0] + static_cast<int>(caption.size() + 2) * charW;
  const int barRight = panelLeft[1] + side;
  pic.text(panelLeft[0], legendTop + (legendHeight - charH) / 2, caption);
  const int span = barRight - barLeft;
  for (int x = barLeft; x <= barRight; ++x) {
    const Rgb rgb = colour(static_cast<double>(x - barLeft) / span);
    for (int y = legendTop; y < legendTop + legendHeight; ++y) pic.set(x, y, rgb);
  }
  // A thin frame, and the chances every quarter.
  pic.rule(barLeft - 1, legendTop - 1, barRight + 1, legendTop - 1);
  pic.rule(barLeft - 1, legendTop + legendHeight, barRight + 1, legendTop + legendHeight);
  pic.rule(barLeft - 1, legendTop - 1, barLeft - 1, legendTop + legendHeight);
  pic.rule(barRight + 1, legendTop - 1, barRight + 1, legendTop + legendHeight);
  for (int quarter = 0; quarter <= 4; ++quarter) {
    const int x = barLeft + span * quarter / 4;
    pic.rule(x, legendTop + legendHeight, x, legendTop + legendHeight + 3);
    pic.centred(x, legendTextTop, std::to_string(25 * quarter) + "%");
  }
  pic.text(panelLeft[0], noteTop,
           "Thin lines every 30 points; the dashed lines at 91 are the skunk line.");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  Picture pic;
  drawPanel(pic, 0, "Dealer of the coming hand");
  drawPanel(pic, 1, "Counting first (the other side deals)");
  drawLegend(pic);
  if (!pic.write(argv[1])) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
