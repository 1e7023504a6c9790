// The headless driver's script: one input event per wait, typed-ahead keys,
// clicks that let go once seen, and the end of the script.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

// A prompt as the game's polls make it: one key thrown away, then wait.
std::string poll() {
  ui::readKey();
  for (;;) {
    const std::string k = ui::readKey();
    if (!k.empty()) return k;
    ui::idleForInput();
  }
}

TEST(HeadlessScript, KeysAreDeliveredOneAtATime) {
  tools::HeadlessSession s;
  s.backend.addScript("keys 1 2\nkey esc\nkey up\n");
  const std::string expected[] = {"1", " ", "2", "\x1b", std::string(1, '\0') + char(72)};
  for (const std::string& e : expected) EXPECT_EQ(poll(), e);
}

TEST(HeadlessScript, TypedAheadKeysLandBehindTheNextKey) {
  tools::HeadlessSession s;
  s.backend.addScript("typeahead 9\ntypeahead 2\nkey c\n");
  EXPECT_EQ(poll(), "c");
  EXPECT_EQ(poll(), "2");  // the 9 was typed before this prompt: thrown away
}

TEST(HeadlessScript, AClickLetsGoOnceTheGameHasSeenIt) {
  tools::HeadlessSession s;
  s.backend.addScript("click 77 300\n");
  ui::idleForInput();
  int f = 3, b = 0, x = 0, y = 0;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 300);
  f = 3;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(b, 0);
}

TEST(HeadlessScript, TheEndOfTheScriptStopsTheGame) {
  tools::HeadlessSession s;
  s.backend.addScript("# nothing but a comment\ntime 23:59:59.50\n");
  EXPECT_THROW(poll(), platform::HostStop);
  EXPECT_EQ(s.backend.lines().back(), "end script");
  EXPECT_EQ(ui::timeOfDay(), 86399.5f);
}

}  // namespace
