// The mouse through whole screens of the game: a press chooses once, so a
// button held down across a page change or a refused card neither skips
// ahead nor keeps the game asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/startup.h"
#include "game/title.h"
#include "platform/headless.h"
#include "tests/support/transcript.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

// A prompt that asked again without waiting would print for ever: this many
// prints end the run with status 99 instead.
class CappedHeadless : public platform::Headless {
 public:
  void trace(const std::string& line) override {
    if (++prints_ > 20000) throw platform::HostStop{99};
    Headless::trace(line);
  }

 private:
  int prints_ = 0;
};

using transcript::timesLine;

// Each instruction page prints the game's name on row 1, as the title does.
int pagesShown(const platform::Headless& backend) {
  return timesLine(backend, R"(text 1 1 15 "VIRAVOVI")") - 1;
}

TEST(InstructionPages, EveryPressTurnsOnePageHoweverLongItIsHeld) {
  struct Case {
    const char* presses;
    int pages;  // shown when the script ends, the last one still waiting
  };
  const Case cases[] = {
      {"", 1},
      // An ordinary click, 150 ms from press to release, while the next
      // page comes up under it.
      {"press 60 450\nadvance 0.15\nrelease\n", 2},
      {"press 60 450\nrelease\npress 60 450\nrelease\npress 60 450\nrelease\n", 4},
      {"click 60 450\nclick 60 450\nclick 60 450\n", 4},
      // Held over Continue, then a key: the key turns the second page.
      {"press 60 450\nkey c\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses);
    tools::HeadlessSession s;
    game::GameState gs;
    s.backend.addScript(std::string("key y\n") + c.presses);
    EXPECT_THROW(game::showTitle(gs), platform::HostStop);
    EXPECT_EQ(s.backend.lines().back(), "end script");
    EXPECT_EQ(pagesShown(s.backend), c.pages);
  }
}

TEST(SecondDiscard, AHeldPressOverACardNeitherLoopsNorThrowsTwice) {
  struct Case {
    const char* after;   // after the press on card 5 and its release
    int secondPrompts;   // times "What other card ..." was asked
    const char* second;  // the card thrown second, or nullptr
  };
  const Case cases[] = {
      {"", 1, nullptr},
      {"click 320 320\n", 2, nullptr},  // the empty slot: asked again, and waits
      {"click 100 300\n", 1, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    CappedHeadless backend;
    backend.addScript(std::string("time 10:00:00.00\nkey n\nkey c\npress 320 320\nrelease\n") +
                      c.after);
    game::GameState gs;
    platform::setHost(&backend);
    ui::resetServices();
    const int status = game::startUp(gs);
    platform::setHost(nullptr);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(backend.lines().back(), "end script");
    EXPECT_EQ(timesLine(backend, R"(text 27 1 2 "What other card do you wish to discard to ")"),
              c.secondPrompts);
    // The answers are printed after the question, at column 52.
    EXPECT_EQ(timesLine(backend, R"(text 27 52 2 "5")"), 1);
    EXPECT_EQ(timesLine(backend, R"(text 27 52 2 "2")"), c.second ? 1 : 0);
  }
}

}  // namespace
