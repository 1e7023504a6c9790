// Buttons and dialogs: hit-area edges, keys, what stays drawn while a button
// waits and what is left afterwards, and the starburst animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y); }

// Any pixel of the 8x16 cell at text row, column in the colour.
bool cellHasColour(int row, int column, int colour) {
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (column - 1); x < 8 * column; ++x)
      if (ui::pixel(x, y) == colour) return true;
  return false;
}

bool areaBlank(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (ui::pixel(x, y) != 0) return false;
  return true;
}

struct Answer {
  std::string script;
  const char* answer;  // nullptr: the button is still waiting when the script ends
};

// ---- Continue ---------------------------------------------------------------

TEST(ContinueButton, ChosenByCOrAClickInsideItsArea) {
  const Answer cases[] = {
      {click(109, 450), "C"},
      {click(27, 445), "C"},
      {click(60, 466), "C"},
      {click(110, 450), nullptr},
      {click(26, 450), nullptr},
      {click(60, 444), nullptr},
      {"key c", "C"},
      {"key C", "C"},
      {"key p", nullptr},
      {"key up", nullptr},
  };
  for (const Answer& c : cases) {
    SCOPED_TRACE(c.script);
    tools::HeadlessSession s;
    s.backend.addScriptLine(c.script);
    if (c.answer) {
      ui::continueButton();
      EXPECT_EQ(ui::textColour(), 2);
      EXPECT_TRUE(areaBlank(20, 440, 112, 470));  // outline and label erased
    } else {
      EXPECT_THROW(ui::continueButton(), platform::HostStop);
      // Still waiting: the double outline and the label stand.
      EXPECT_EQ(ui::pixel(22, 455), 2);   // outer left
      EXPECT_EQ(ui::pixel(110, 455), 2);  // outer right
      EXPECT_EQ(ui::pixel(60, 444), 2);   // outer top
      EXPECT_EQ(ui::pixel(60, 465), 2);   // outer bottom
      EXPECT_EQ(ui::pixel(23, 455), 2);   // inner left
      EXPECT_EQ(ui::pixel(109, 455), 2);  // inner right
      EXPECT_TRUE(cellHasColour(29, 5, 7));
      EXPECT_TRUE(cellHasColour(29, 6, 2));
    }
  }
}

TEST(ContinueButton, AKeyTypedBeforeItIsShownIsThrownAway) {
  tools::HeadlessSession s;
  s.backend.pressKey("C");
  EXPECT_THROW(ui::continueButton(), platform::HostStop);
}

// ---- Continue and Play Game ---------------------------------------------------

TEST(PageButtons, ContinueOrPlayGame) {
  const Answer cases[] = {
      {click(109, 450), "C"},
      {click(147, 445), "P"},
      {click(229, 466), "P"},
      {click(146, 450), nullptr},
      {click(230, 450), nullptr},
      {click(128, 450), nullptr},
      {"key p", "P"},
      {"key c", "C"},
      {"key x", nullptr},
  };
  for (const Answer& c : cases) {
    SCOPED_TRACE(c.script);
    tools::HeadlessSession s;
    std::string answer = "unset";
    s.backend.addScriptLine(c.script);
    if (c.answer) {
      ui::pageButtons(answer);
      EXPECT_EQ(answer, c.answer);
      EXPECT_EQ(ui::textColour(), 2);
      EXPECT_TRUE(areaBlank(20, 440, 232, 470));
    } else {
      EXPECT_THROW(ui::pageButtons(answer), platform::HostStop);
      EXPECT_EQ(ui::pixel(142, 455), 2);
      EXPECT_EQ(ui::pixel(230, 455), 2);
      EXPECT_TRUE(cellHasColour(29, 20, 7));
      EXPECT_TRUE(cellHasColour(29, 21, 2));
    }
  }
}

// ---- Yes and No -------------------------------------------------------------

TEST(AskYesNo, TheXOfTheClickDecidesWithinTheTwoAreas) {
  const Answer cases[] = {
      {click(96, 390), "Y"},
      {click(36, 379), "Y"},
      {click(60, 403), "Y"},
      {click(125, 390), "N"},
      {click(184, 403), "N"},
      {click(150, 379), "N"},
      {click(110, 390), nullptr},
      {click(97, 390), nullptr},
      {click(124, 390), nullptr},
      {click(35, 390), nullptr},
      {click(185, 390), nullptr},
      {click(60, 378), nullptr},
      {click(60, 404), nullptr},
      {"key y", "Y"},
      {"key N", "N"},
      {"key c", nullptr},
  };
  for (const Answer& c : cases) {
    SCOPED_TRACE(c.script);
    tools::HeadlessSession s;
    std::string answer = "unset";
    s.backend.addScriptLine(c.script);
    if (c.answer) {
      ui::askYesNo(answer);
      EXPECT_EQ(answer, c.answer);
      EXPECT_EQ(ui::textColour(), 7);
      EXPECT_TRUE(areaBlank(30, 375, 190, 408));
    } else {
      EXPECT_THROW(ui::askYesNo(answer), platform::HostStop);
      EXPECT_EQ(s.backend.pointerX(), 0);  // the game never moves the pointer
      EXPECT_EQ(s.backend.pointerY(), 0);
      for (int x0 : {36, 124}) {
        EXPECT_EQ(ui::pixel(x0, 392), 2);       // left side
        EXPECT_EQ(ui::pixel(x0 + 62, 392), 2);  // right side
        EXPECT_EQ(ui::pixel(x0 + 30, 380), 2);  // top
        EXPECT_EQ(ui::pixel(x0 + 30, 404), 2);  // bottom
      }
      EXPECT_TRUE(cellHasColour(25, 8, 7));   // the Y
      EXPECT_TRUE(cellHasColour(25, 9, 2));   // "es"
      EXPECT_TRUE(cellHasColour(25, 19, 7));  // the N
    }
  }
}

TEST(AskYesNo, AYTypedBeforeTheQuestionNeedsASecondKey) {
  tools::HeadlessSession s;
  s.backend.pressKey("Y");
  s.backend.addScriptLine("key n");
  std::string answer;
  ui::askYesNo(answer);
  EXPECT_EQ(answer, "N");
}

// ---- one press, one choice ----------------------------------------------------

// Every button answers only to a press that begins after it has appeared.
struct PressWait {
  const char* name;
  const char* press;  // a press over the button
  const char* answer;
  void (*run)(std::string&);
};

const PressWait kPressWaits[] = {
    {"continueButton", "press 60 455", "C",
     [](std::string& a) {
       ui::continueButton();
       a = "C";
     }},
    {"pageButtons Continue", "press 60 455", "C", [](std::string& a) { ui::pageButtons(a); }},
    {"pageButtons Play Game", "press 180 450", "P", [](std::string& a) { ui::pageButtons(a); }},
    {"askYesNo Yes", "press 60 390", "Y", [](std::string& a) { ui::askYesNo(a); }},
    {"askYesNo No", "press 150 390", "N", [](std::string& a) { ui::askYesNo(a); }},
    {"waitForContinue", "press 300 300", "", [](std::string& a) { ui::waitForContinue(a); }},
};

TEST(OnePressOneChoice, APressHeldIntoTheNextWaitChoosesNothingThere) {
  for (const PressWait& w : kPressWaits) {
    SCOPED_TRACE(w.name);
    tools::HeadlessSession s;
    s.backend.addScript(std::string(w.press) + "\nrelease\n");
    std::string answer = "unset";
    w.run(answer);  // the press chooses here
    EXPECT_EQ(answer, w.answer);
    // Still held as the same button appears again (the next instruction
    // page, say): it waits, through the release, to the end of the script.
    s.backend.clearLines();
    EXPECT_THROW(w.run(answer), platform::HostStop);
    EXPECT_EQ(s.backend.lines().back(), "end script");
  }
}

TEST(OnePressOneChoice, APressMadeBeforeTheButtonAppearedWaitsForTheNextClick) {
  for (const PressWait& w : kPressWaits) {
    SCOPED_TRACE(w.name);
    tools::HeadlessSession s;
    const std::string where = std::string(w.press).substr(6);
    s.backend.addScript(std::string(w.press) + "\nrelease\nclick " + where + "\n");
    ui::idleForInput();  // pressed, and held, before the wait begins
    s.backend.clearLines();
    std::string answer = "unset";
    w.run(answer);
    EXPECT_EQ(answer, w.answer);
    // The release came at the first wait, the click that chose at the second.
    EXPECT_EQ(std::count(s.backend.lines().begin(), s.backend.lines().end(), "wait"), 2);
  }
}

// ---- Hint, Quit and Save ------------------------------------------------------

TEST(DrawCommandButtons, DrawsAndErasesTheThreeButtons) {
  tools::HeadlessSession s;
  ui::drawCommandButtons(2, 7);
  EXPECT_EQ(ui::textColour(), 2);
  for (int left : {22, 142, 262}) {
    EXPECT_EQ(ui::pixel(left, 455), 2) << left;       // outer left
    EXPECT_EQ(ui::pixel(left + 56, 455), 2) << left;  // outer right
    EXPECT_EQ(ui::pixel(left + 55, 455), 2) << left;  // inner right
  }
  const std::vector<std::string> labels = {
      R"(text 29 5 7 "H")",    R"(text 29 6 2 "int")", R"(text 29 20 7 "Q")",
      R"(text 29 21 2 "uit")", R"(text 29 35 7 "S")",  R"(text 29 36 2 "ave")",
  };
  EXPECT_EQ(s.backend.lines(), labels);

  ui::drawCommandButtons(0, 0);
  EXPECT_EQ(ui::textColour(), 0);
  EXPECT_TRUE(areaBlank(0, 440, 330, 479));
}

// ---- starbursts ----------------------------------------------------------------

// Records each burst as it is shown: its colours and where it lies, then
// clears the frame so that the next burst is seen on its own.
class BurstCounter : public platform::Headless {
 public:
  struct Burst {
    std::set<int> colours;
    int left = 640, right = -1, top = 480, bottom = -1;
  };
  std::vector<Burst> bursts;
  int keyAfter = -1;  // press a key after this many bursts
  int clickAfter = -1;

  void animationStep() override {
    Burst b;
    for (int y = 0; y < platform::kHeight; ++y)
      for (int x = 0; x < platform::kWidth; ++x)
        if (int c = frame.at(x, y)) {
          b.colours.insert(c);
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    bursts.push_back(b);
    frame.pixels.fill(0);
    if (static_cast<int>(bursts.size()) == keyAfter) pressKey("x");
    if (static_cast<int>(bursts.size()) == clickAfter) {
      addScriptLine("click 100 100");
      idle();
    }
  }
};

struct BurstSession {
  BurstSession() {
    platform::setHost(&backend);
    ui::resetServices();
    ui::setScreenMode(true);
  }
  ~BurstSession() { platform::setHost(nullptr); }
  BurstCounter backend;
};

TEST(Starbursts, TwoHundredBurstsColouredOneToFifteenInTurn) {
  BurstSession s;
  s.backend.clickAfter = 3;  // a click does not stop the animation
  ui::starbursts();
  ASSERT_EQ(s.backend.bursts.size(), 200u);
  int previous = -1;
  std::pair<int, int> lastPlace{-1, -1};
  std::set<std::pair<int, int>> places;
  for (const auto& b : s.backend.bursts) {
    ASSERT_EQ(b.colours.size(), 1u);
    const int colour = *b.colours.begin();
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 15);
    if (previous > 0) {
      EXPECT_EQ(colour, previous % 15 + 1);
    }
    previous = colour;
    // 50-pixel rays around a centre within x 1-425, y 1-480.
    EXPECT_LE(b.right - b.left, 100);
    EXPECT_LE(b.right, 475);
    EXPECT_GE(b.bottom, 1);
    // The clock does not move, yet the reseeding keeps the bursts apart.
    EXPECT_NE(std::make_pair(b.left, b.top), lastPlace);
    lastPlace = {b.left, b.top};
    places.insert(lastPlace);
  }
  EXPECT_GE(places.size(), 100u);
}

TEST(Starbursts, StopsAtTheBurstAfterAKeyAndConsumesIt) {
  for (int after : {1, 7}) {
    BurstSession s;
    s.backend.keyAfter = after;
    ui::starbursts();
    EXPECT_EQ(static_cast<int>(s.backend.bursts.size()), after);
    EXPECT_EQ(s.backend.readKey(), "");
  }
}

TEST(Starbursts, TheColourRunsOnFromOneCallToTheNext) {
  BurstSession s;
  s.backend.keyAfter = 1;
  ui::starbursts();
  const int first = *s.backend.bursts.back().colours.begin();
  s.backend.bursts.clear();
  ui::starbursts();
  EXPECT_EQ(*s.backend.bursts.back().colours.begin(), first % 15 + 1);
}

}  // namespace
