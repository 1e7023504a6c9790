// The window shows exactly the frame the game drew, in the palette's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "dummy_drivers.h"
#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

using platform::Frame;
using platform::kHeight;
using platform::kWidth;

TEST(DacToByte, SpreadsSixBitLevelsOverTheByte) {
  struct Case {
    int level, byte;
  } cases[] = {{0, 0},
               {1, 4},
               {21, 85},
               {42, 170},
               {45, 182},
               {62, 250},
               {63, 255},
               // only the six bits the DAC has
               {64, 0},
               {64 + 42, 170},
               {255, 255}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::dacToByte(static_cast<uint8_t>(c.level)), c.byte) << "level " << c.level;
  }
}

TEST(FrameToRgb888, EveryPixelTakesItsAttributesPaletteColour) {
  Frame f;
  for (int a = 0; a < 16; ++a)
    f.palette[a] = {static_cast<uint8_t>(a), static_cast<uint8_t>(63 - a), 42};
  f.palette[14] = {45, 45, 0};
  f.palette[12] = {1, 1, 1};
  f.at(0, 0) = 14;
  f.at(639, 0) = 12;
  f.at(0, 479) = 15;
  f.at(639, 479) = 7;
  f.at(320, 240) = 0x1e;  // bits above the four planes are not part of the colour
  std::vector<uint32_t> out(kWidth * kHeight, 0xdeadbeef);
  platform::frameToRgb888(f, out.data());

  struct Case {
    int x, y;
    uint32_t rgb;
  } cases[] = {
      {0, 0, 0xb6b600},     {639, 0, 0x040404},   {0, 479, 0x3cc2aa},
      {639, 479, 0x1ce2aa}, {320, 240, 0xb6b600}, {1, 0, 0x00ffaa},  // attribute 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(out[static_cast<size_t>(c.y) * kWidth + c.x], c.rgb) << "at " << c.x << "," << c.y;
  }
}

// One screen's worth of the services: text in several colours, lines, boxes,
// arcs, a fill, a drawing-command string and a changed palette.
void drawScene() {
  ui::setGameColours();
  ui::setTextColour(2);
  ui::locateText(1, 1);
  ui::printText("The crib is counted last.", ui::Ending::LineEnd);
  ui::setTextColour(14);
  ui::printNumber(-12, ui::Ending::Zone);
  ui::printNumber(121);
  ui::drawBox(5, 250, 77, 360, 15);
  ui::fillBox(480, 0, 639, 479, 6);
  ui::drawLine(0, 479, 639, 0, 4);
  ui::drawArc(200, 200, 40, 12);
  ui::floodFill(200, 200, 3, 12);
  ui::drawArc(300, 120, 30, 11, -0.5, 3.0);
  ui::drawCommands("BM 100,400 C2 R40 D20 L40 U20 BF1 P5,2");
  ui::setPixel(639, 479, 13);
}

TEST(SdlBackend, DrawsTheSameFrameAsTheHeadlessBackend) {
  Frame windowed;
  {
    sdltest::SdlSession s;
    drawScene();
    windowed = s.backend.frame;
  }
  tools::HeadlessSession h;
  drawScene();
  const Frame& headless = h.backend.frame;

  EXPECT_TRUE(windowed.pixels == headless.pixels);
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(windowed.palette[a].r, headless.palette[a].r) << a;
    EXPECT_EQ(windowed.palette[a].g, headless.palette[a].g) << a;
    EXPECT_EQ(windowed.palette[a].b, headless.palette[a].b) << a;
  }
  EXPECT_EQ(windowed.at(200, 200), 3);  // the scene did draw
}

TEST(SdlBackend, TheWindowShowsTheConvertedFrame) {
  sdltest::SdlSession s;
  SDL_SetWindowSize(s.backend.window(), kWidth, kHeight);  // one window pixel per screen pixel
  drawScene();
  sdltest::idleOnce(s.backend);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(s.backend.renderedPixels(shown)) << SDL_GetError();
  std::vector<uint32_t> expected(kWidth * kHeight);
  platform::frameToRgb888(s.backend.frame, expected.data());
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) differing += (shown[i] & 0xffffff) != expected[i];
  EXPECT_EQ(differing, 0u);

  // A palette change alone reaches the window: the frame is converted anew.
  ui::setPalette(6, 63);  // the board strip turns bright red
  sdltest::idleOnce(s.backend);
  ASSERT_TRUE(s.backend.renderedPixels(shown));
  EXPECT_EQ(shown[static_cast<size_t>(100) * kWidth + 560] & 0xffffff, 0xff0000u);
}

TEST(SdlBackend, PresentsOnlyWhenThePauseOrTheWaitBegins) {
  // Whatever the game draws between two waits is shown whole: drawing, a
  // read of the keyboard or the mouse, however long after the last present,
  // never show a frame half drawn.
  sdltest::SdlSession s;
  sdltest::idleOnce(s.backend);
  const long settled = s.backend.presents();
  ui::fillBox(0, 0, 99, 99, 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));  // beyond a frame's time
  ui::fillBox(100, 0, 199, 99, 5);
  s.backend.readKey();
  s.backend.mouseState();
  EXPECT_EQ(s.backend.presents(), settled);
  s.backend.delay(0.0);
  EXPECT_EQ(s.backend.presents(), settled + 1);
  s.backend.delay(0.0);  // nothing new to show
  EXPECT_EQ(s.backend.presents(), settled + 1);
  ui::fillBox(0, 100, 99, 199, 6);
  sdltest::idleOnce(s.backend);
  EXPECT_EQ(s.backend.presents(), settled + 2);
}

TEST(SdlBackend, OpeningTheScreenAgainKeepsTheWindowAndClearsTheFrame) {
  sdltest::SdlSession s;
  SDL_Window* first = s.backend.window();
  ui::fillBox(0, 0, 639, 479, 9);
  ui::setScreenMode(true);
  EXPECT_EQ(s.backend.window(), first);
  EXPECT_EQ(ui::pixel(10, 10), 0);
}

TEST(SdlBackend, NoScreenWithoutADisplay) {
  // A video driver that cannot exist stands for a machine without a display.
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  platform::SdlBackend b;
  EXPECT_FALSE(b.openScreen());
  EXPECT_EQ(b.window(), nullptr);
  b.frameChanged();  // harmless without a window
  b.delay(0.001);
  EXPECT_EQ(b.readKey(), "");
  // The game's message, and one line on stderr saying what is missing.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  b.textMessage("Sorry, this program requires VGA.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sorry, this program requires VGA.\n");
  const std::string why = testing::internal::GetCapturedStderr();
  EXPECT_EQ(why.rfind("cribbage: no display could be opened", 0), 0u) << why;
  EXPECT_NE(why.find("no-such-display"), std::string::npos) << why;  // SDL's own words
  EXPECT_EQ(std::count(why.begin(), why.end(), '\n'), 1) << why;
  sdltest::useDummyDrivers();
}

TEST(SdlBackend, AnInvisibleFallbackDriverIsNoScreen) {
  // Without a display SDL settles for its offscreen driver, which shows
  // nothing to anyone: that is no screen either, unless asked for by name.
  unsetenv("SDL_VIDEODRIVER");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  {
    platform::SdlBackend b;
    EXPECT_FALSE(b.openScreen());
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    platform::SdlBackend b;
    EXPECT_TRUE(b.openScreen()) << SDL_GetError();
  }
  sdltest::useDummyDrivers();
}

}  // namespace
