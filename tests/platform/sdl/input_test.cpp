// Keyboard, mouse, clock and window events of the windowed backend, fed with
// events pushed into SDL's queue as the window system would.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "dummy_drivers.h"
#include "ui/screen.h"

namespace {

using sdltest::SdlSession;

std::string scan(int code) { return std::string(1, '\0') + static_cast<char>(code); }

void pushKeydown(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void pushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  SDL_PushEvent(&e);
}

void pushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void pushButton(SDL_Window* w, Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

std::vector<std::string> allKeys(platform::SdlBackend& b) {
  std::vector<std::string> keys;
  for (std::string k = b.readKey(); !k.empty(); k = b.readKey()) keys.push_back(k);
  return keys;
}

void mouseCall(int function, int& buttons, int& x, int& y) {
  ui::mouseCall(function, buttons, x, y);
}

TEST(SdlInput, KeysArriveInTheOrderTyped) {
  SdlSession s;
  pushKeydown(SDLK_a);  // the letter itself comes as text input
  pushText("a");
  pushKeydown(SDLK_UP);
  pushKeydown(SDLK_LSHIFT, KMOD_LSHIFT);
  pushText("Q");
  pushKeydown(SDLK_RETURN);
  pushText("12");
  pushKeydown(SDLK_F1);
  pushKeydown(SDLK_ESCAPE);
  std::vector<std::string> expected = {"a", scan(72), "Q", "\r", "1", "2", scan(59), "\x1b"};
  EXPECT_EQ(allKeys(s.backend), expected);
  EXPECT_EQ(s.backend.readKey(), "");
}

TEST(SdlInput, FullscreenTogglesNeverReachTheGame) {
  SdlSession s;
  ASSERT_FALSE(s.backend.fullscreen());
  pushKeydown(SDLK_F11);
  pushText("x");
  EXPECT_EQ(allKeys(s.backend), std::vector<std::string>{"x"});
  EXPECT_TRUE(s.backend.fullscreen());

  pushKeydown(SDLK_RETURN, KMOD_LALT, true);  // a held key's repeats do not flip it back
  EXPECT_EQ(allKeys(s.backend), std::vector<std::string>{});
  EXPECT_TRUE(s.backend.fullscreen());

  pushKeydown(SDLK_RETURN, KMOD_LALT);
  pushKeydown(SDLK_RETURN);
  EXPECT_EQ(allKeys(s.backend), std::vector<std::string>{"\r"});
  EXPECT_FALSE(s.backend.fullscreen());
}

TEST(SdlInput, ClosingTheWindowEndsEveryWaitAndIsNoKey) {
  // Closing is not queued as a key, so no prompt can throw it away as one
  // typed ahead: whatever the game does next ends it with status 0.
  struct Case {
    const char* wait;
    void (*call)(platform::SdlBackend&);
  } cases[] = {
      {"readKey", [](platform::SdlBackend& b) { b.readKey(); }},
      {"delay", [](platform::SdlBackend& b) { b.delay(60.0); }},
      {"idle", [](platform::SdlBackend& b) { b.idle(); }},
      {"animationStep", [](platform::SdlBackend& b) { b.animationStep(); }},
      {"mouseState", [](platform::SdlBackend& b) { b.mouseState(); }},
      {"mousePresses",
       [](platform::SdlBackend& b) {
         int x, y;
         b.mousePresses(x, y);
       }},
  };
  for (const Case& c : cases) {
    SdlSession s;
    for (int i = 0; i < 20; ++i) pushText("k");  // the buffer full as well
    pushQuit();
    const auto start = std::chrono::steady_clock::now();
    try {
      c.call(s.backend);
      ADD_FAILURE() << c.wait << " went on after the window was closed";
    } catch (const platform::HostStop& stop) {
      EXPECT_EQ(stop.status, 0) << c.wait;
    }
    // Well short of the minute's delay, on a busy machine too.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << c.wait;
    // Once closed, it stays closed.
    EXPECT_THROW(s.backend.readKey(), platform::HostStop) << c.wait;
  }
}

TEST(SdlInput, PressesAreCountedWhereTheyHappenedOnTheScreen) {
  SdlSession s;
  SDL_Window* w = s.backend.window();
  SDL_SetWindowSize(w, 2 * platform::kWidth, 2 * platform::kHeight);
  sdltest::idleOnce(s.backend);  // the renderer takes the new size
  int buttons = 0, x = 0, y = 0;
  mouseCall(5, buttons, x, y);
  ASSERT_EQ(buttons, 0);

  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 155, 601);
  pushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 155, 601);
  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);  // not the left button
  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 201, 101);
  pushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 201, 101);
  buttons = 0;
  mouseCall(5, buttons, x, y);
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(x, 100);  // the last press, on the 640x480 screen
  EXPECT_EQ(y, 50);
  buttons = 0;
  mouseCall(5, buttons, x, y);
  EXPECT_EQ(buttons, 0);  // the count was cleared

  // Within the pointer's range as the game set it.
  int least = 0, greatest = 479;
  mouseCall(7, buttons, least, greatest);
  least = 0, greatest = 465;
  mouseCall(8, buttons, least, greatest);
  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1270, 950);
  buttons = 0;
  mouseCall(5, buttons, x, y);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(x, 479);
  EXPECT_EQ(y, 465);
}

TEST(SdlInput, AQuickClickReadsAsDownOnce) {
  SdlSession s;
  SDL_Window* w = s.backend.window();
  SDL_SetWindowSize(w, platform::kWidth, platform::kHeight);
  sdltest::idleOnce(s.backend);
  // Pressed and let go between two readings of the state, as a touchpad tap.
  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 450);
  pushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 450);
  platform::MouseReading m = s.backend.mouseState();
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 400);
  EXPECT_EQ(m.y, 450);
  EXPECT_EQ(s.backend.mouseState().buttons, 0);

  // Reading the state leaves the press count alone.
  int x = 0, y = 0;
  EXPECT_EQ(s.backend.mousePresses(x, y), 1);

  // A click already counted by the press count is not also a button held.
  pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 300);
  pushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 300);
  EXPECT_EQ(s.backend.mousePresses(x, y), 1);
  EXPECT_EQ(s.backend.mouseState().buttons, 0);
}

TEST(SdlClock, TimeOfDayIsTheLocalWallClock) {
  platform::SdlBackend b;
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long expected = ((local.tm_hour * 60L + local.tm_min) * 60L + local.tm_sec) * 100L;
    long got = b.timeOfDayHundredths();
    if (got < expected) continue;  // the second turned over between the readings
    ASSERT_GE(got, 0);
    ASSERT_LE(got, 8639999);
    EXPECT_LT(got - expected, 100 + 100);
    return;
  }
  FAIL() << "the clock never agreed with localtime";
}

TEST(SdlClock, DelayWaitsAtLeastTheTimeGiven) {
  SdlSession s;
  struct Case {
    double seconds;
    double atLeast;
  } cases[] = {{0.05, 0.05}, {0.0005, 0.0005}, {0.0, 0.0}, {-1.0, 0.0}};
  for (const Case& c : cases) {
    auto start = std::chrono::steady_clock::now();
    s.backend.delay(c.seconds);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, c.atLeast) << c.seconds;
  }
}

TEST(SdlTones, SilentWithoutAnAudioDevice) {
  struct Case {
    const char* driver;
    bool audible;
  } cases[] = {{"dummy", true}, {"no-such-sound", false}};
  for (const Case& c : cases) {
    sdltest::useDummyDrivers();
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    platform::SdlBackend b;
    ASSERT_TRUE(b.openScreen());
    EXPECT_EQ(b.hasAudio(), c.audible) << c.driver;
    b.tone(1000, 1.0);  // never blocks, heard or not
    b.tone(37, 0.5);
  }
  sdltest::useDummyDrivers();
}

TEST(SdlInput, WaitingForInputHasNoTimeout) {
  // A game at rest does not wake up by itself: only an event ends the wait.
  SdlSession s;
  s.backend.hasAudio();          // the sound device was looked for (SDL may say so with an event)
  sdltest::idleOnce(s.backend);  // whatever the window had queued
  const auto start = std::chrono::steady_clock::now();
  std::thread later([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    pushText("k");
  });
  s.backend.idle();
  const auto waited = std::chrono::steady_clock::now() - start;
  later.join();
  EXPECT_GE(waited, std::chrono::milliseconds(1250));
  EXPECT_EQ(s.backend.readKey(), "k");
}

TEST(SdlTones, TheDeviceRestsWhenTheTonesAreOverAndComesBackForTheNext) {
  // The device and the audio subsystem are closed a while after the last
  // tone (SDL's threads would stay awake otherwise), on the audio thread,
  // and opened again by the next tone.
  sdltest::useDummyDrivers();
  platform::SdlBackend b;
  ASSERT_TRUE(b.openScreen());
  ASSERT_TRUE(b.hasAudio());
  // Waits for the state; the limit only guards against a hang.
  auto waitFor = [&](bool playing) {
    const auto start = std::chrono::steady_clock::now();
    while (b.audio().playing() != playing &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return b.audio().playing() == playing;
  };
  for (int round = 0; round < 2; ++round) {
    // How long tone() keeps the game's thread is bench/window_idle's longest
    // stall, not a figure a test can hold on a busy machine.
    b.tone(440, 1.0);
    EXPECT_TRUE(waitFor(true)) << round;
    EXPECT_TRUE(waitFor(false)) << round;
  }
}

TEST(SdlScreen, TextMessageLeavesTheWindowForTheTerminal) {
  SdlSession s;
  ASSERT_NE(s.backend.window(), nullptr);
  testing::internal::CaptureStdout();
  s.backend.textMessage("Sorry, this program requires VGA.");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sorry, this program requires VGA.\n");
  EXPECT_EQ(s.backend.window(), nullptr);
  s.backend.frameChanged();  // nothing left to present to
  s.backend.idle();
}

TEST(SdlScreen, TitleFollowsTheGame) {
  SdlSession s;
  EXPECT_STREQ(SDL_GetWindowTitle(s.backend.window()), "Cribbage");
  s.backend.setTitle("Cribbage - You 12, Computer 7");
  EXPECT_STREQ(SDL_GetWindowTitle(s.backend.window()), "Cribbage - You 12, Computer 7");
}

}  // namespace
