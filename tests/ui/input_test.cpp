// Command input: the hit areas of the poll, keys, typeahead, a press that
// chooses once, the wait for any key or click, Esc, and the keyboard-only
// start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "tests/support/transcript.h"
#include "tools/headless_session.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

// Polls once; false when the script ran out before a command was delivered
// (nothing was selected).
bool pollOnce(std::string& command) {
  try {
    command = ui::pollCommand();
    return true;
  } catch (const platform::HostStop&) {
    return false;
  }
}

struct ClickCase {
  int x, y;
  const char* command;  // nullptr: nothing is selected
};

TEST(PollCommand, ClicksSelectTheFirstAreaHoldingThePointerEdgesIncluded) {
  const ClickCase cases[] = {
      {77, 300, "1"},      {80, 300, nullptr},  {5, 250, "1"},       {4, 300, nullptr},
      {83, 300, "2"},      {155, 360, "2"},     {161, 250, "3"},     {311, 300, "4"},
      {317, 300, "5"},     {467, 360, "6"},     {468, 300, nullptr}, {200, 361, nullptr},
      {326, 364, "G"},     {359, 385, "G"},     {360, 375, nullptr}, {27, 445, "H"},
      {77, 466, "H"},      {78, 450, nullptr},  {400, 450, "R"},     {437, 466, "R"},
      {438, 450, nullptr}, {200, 200, nullptr},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "click " << c.x << "," << c.y);
    tools::HeadlessSession s;
    std::string command = "before";
    s.backend.addScriptLine("click " + std::to_string(c.x) + " " + std::to_string(c.y));
    if (c.command) {
      ASSERT_TRUE(pollOnce(command));
      EXPECT_EQ(command, c.command);
      EXPECT_EQ(s.backend.pointerShown(), 0);  // hidden again before anything is drawn
    } else {
      EXPECT_FALSE(pollOnce(command));
      EXPECT_EQ(command, "before");
    }
  }
}

struct KeyCase {
  std::vector<std::string> script;  // key lines, delivered one at a time
  const char* command;
};

TEST(PollCommand, KeysAreUpperCasedAndOthersIgnored) {
  const KeyCase cases[] = {
      {{"key 1"}, "1"},
      {{"key 6"}, "6"},
      {{"key g"}, "G"},
      {{"key G"}, "G"},
      {{"key r"}, "R"},
      {{"key 7", "key 0", "key x", "key 3"}, "3"},
      // Arrows come as character 0 and a scan code; up is scan code 72, the
      // code of "H", and must not be taken for the Hint command.
      {{"key up", "key down", "key f1", "key 4"}, "4"},
      {{"key enter", "key space", "key 5"}, "5"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.script.back());
    tools::HeadlessSession s;
    std::string command;
    for (const auto& line : c.script) s.backend.addScriptLine(line);
    ASSERT_TRUE(pollOnce(command));
    EXPECT_EQ(command, c.command);
  }
}

TEST(PollCommand, TheFirstOfTwoKeysTypedAheadIsThrownAway) {
  tools::HeadlessSession s;
  std::string command;
  s.backend.pressKey("1");
  s.backend.pressKey("2");
  ASSERT_TRUE(pollOnce(command));
  EXPECT_EQ(command, "2");
}

int waits(const platform::Headless& backend) {
  return static_cast<int>(std::count(backend.lines().begin(), backend.lines().end(), "wait"));
}

// One press chooses once. The polls that follow while it is still held wait
// for input like any idle poll (so the next event can come), and keys still
// work meanwhile.
TEST(PollCommand, AHeldPressChoosesOnceAndLaterPollsWaitForTheNextInput) {
  tools::HeadlessSession s;
  s.backend.addScript(
      "press 100 300\nrelease\nclick 100 300\n"
      "press 400 450\nkey 3\nrelease\nkey 4\n");
  struct Step {
    const char* command;
    int waits;  // waits of this poll before it returned
  };
  const Step steps[] = {
      {"2", 1},  // the press
      {"2", 2},  // the held press waits for the release, then the click chooses
      {"R", 1},  // a refused area chooses once as well
      {"3", 1},  // a key while the button is still held
      {"4", 2},  // the release, then the key
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    s.backend.clearLines();
    std::string command;
    ASSERT_TRUE(pollOnce(command));
    EXPECT_EQ(command, step.command);
    EXPECT_EQ(waits(s.backend), step.waits);
  }
  // Still held at the end of the script: the poll waits, it does not spin.
  s.backend.addScriptLine("press 100 300");
  std::string command;
  ASSERT_TRUE(pollOnce(command));
  EXPECT_EQ(command, "2");
  s.backend.clearLines();
  EXPECT_FALSE(pollOnce(command));
  EXPECT_EQ(s.backend.lines(), (std::vector<std::string>{"wait", "end script"}));
}

TEST(PollCommand, APressStillHeldWhenThePollBeginsChoosesAClickLetGoBeforeDoesNot) {
  struct Case {
    const char* before;  // delivered before the poll begins
    const char* command;
  };
  const Case cases[] = {
      {"press 100 300", "2"},  // held and not used yet: it chooses
      {"click 100 300", "3"},  // over before the prompt: like a key typed ahead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    tools::HeadlessSession s;
    s.backend.addScript(std::string(c.before) + "\nkey 3\n");
    ui::idleForInput();
    std::string command;
    ASSERT_TRUE(pollOnce(command));
    EXPECT_EQ(command, c.command);
  }
}

// Continue lies over the Hint area: the press that chose Continue is still
// held when the prompt polls again, and must not ask for the hint.
TEST(PollCommand, ThePressThatChoseAButtonChoosesNothingAtThePoll) {
  tools::HeadlessSession s;
  s.backend.addScript("press 50 455\nrelease\nkey 1\n");
  ui::continueButton();
  std::string command;
  ASSERT_TRUE(pollOnce(command));
  EXPECT_EQ(command, "1");
}

TEST(WaitForContinue, AClickMadeBeforeTheWaitDoesNotEndIt) {
  tools::HeadlessSession s;
  s.backend.addScript("click 10 10\nkey a\n");
  ui::idleForInput();  // the click lands before the wait begins
  std::string key = "unset";
  ui::waitForContinue(key);
  EXPECT_EQ(key, "a");
}

TEST(WaitForContinue, EndsOnAClickOrAnyKey) {
  struct Case {
    const char* script;
    std::string key;
  };
  const Case cases[] = {
      {"click 300 300", ""},
      {"key x", "x"},
      {"key up", std::string(1, '\0') + char(72)},
      {"key f1", std::string(1, '\0') + char(59)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    tools::HeadlessSession s;
    s.backend.addScriptLine(c.script);
    std::string key = "unset";
    ui::waitForContinue(key);
    EXPECT_EQ(key, c.key);
  }
}

TEST(WaitForContinue, AKeyWaitingBeforehandIsThrownAway) {
  tools::HeadlessSession s;
  s.backend.pressKey("q");
  s.backend.addScriptLine("key z");
  std::string key;
  ui::waitForContinue(key);
  EXPECT_EQ(key, "z");
}

TEST(Escape, EndsTheProgramFromEveryKindOfWaitWithTheScreenCleared) {
  struct Wait {
    const char* name;
    void (*run)(std::string&);
  };
  const Wait waits[] = {
      {"pollCommand", [](std::string& key) { key = ui::pollCommand(); }},
      {"waitForContinue", [](std::string& key) { ui::waitForContinue(key); }},
      {"continueButton", [](std::string&) { ui::continueButton(); }},
      {"pageButtons", [](std::string& key) { ui::pageButtons(key); }},
      {"askYesNo", [](std::string& key) { ui::askYesNo(key); }},
  };
  for (const Wait& w : waits) {
    SCOPED_TRACE(w.name);
    tools::HeadlessSession s;
    std::string key;
    ui::fillBox(10, 10, 50, 50, 4);
    s.backend.addScript("key esc\nkey 1\nkey c\nkey y\n");
    EXPECT_THROW(w.run(key), ui::ProgramEnd);
    EXPECT_EQ(ui::pixel(30, 30), 0);
    EXPECT_EQ(ui::pixel(60, 455), 0);  // no button left standing either
  }
}

using transcript::textLines;

TEST(SetUpInput, WithoutAMouseShowsTheKeyboardNoticeAndWaitsForAKey) {
  tools::HeadlessSession s;
  s.backend.setMouse(false);
  s.backend.addScriptLine("key space");
  ui::setUpInput();
  const std::vector<std::string> expected = {
      R"(text 1 1 2 "Mouse not detected or software driver not available.")",
      R"(text 2 1 2 "        Program will use keyboard input only.")",
      R"(text 3 1 2 "")",
      R"(text 4 1 2 "To select a card during play, use the numbers 1 through 6.")",
      R"(text 5 1 2 "To select GO during play, press the letter ")",
      R"(text 5 44 2 ""G".")",
      R"(text 6 1 2 "")",
      R"(text 7 1 2 "To abort game, press the Esc key any time keyboard input is required.")",
      R"(text 27 16 14 "Press any key to continue.")",
  };
  EXPECT_EQ(textLines(s.backend), expected);
  // The key ended the wait and the notice is gone.
  EXPECT_EQ(std::count(s.backend.lines().begin(), s.backend.lines().end(), "wait"), 1);
  for (int y = 0; y < 480; y += 3)
    for (int x = 0; x < 640; x += 3) ASSERT_EQ(ui::pixel(x, y), 0) << x << "," << y;
}

TEST(SetUpInput, WithoutAMouseTheGameRunsFromTheKeys) {
  tools::HeadlessSession s;
  s.backend.setMouse(false);
  s.backend.addScript("key space\nclick 83 300\nkey g\n");
  ui::setUpInput();
  std::string command;
  ASSERT_TRUE(pollOnce(command));
  EXPECT_EQ(command, "G");  // the click went unseen
}

TEST(SetUpInput, WithAMouseKeepsThePointerOffTheBoardAndTheBottomRows) {
  tools::HeadlessSession s;
  ui::setUpInput();
  EXPECT_TRUE(textLines(s.backend).empty());
  // (30, 470) lies below the Hint button, but the pointer is held to y 465,
  // which lies on it.
  std::string command;
  s.backend.addScriptLine("click 30 470");
  ASSERT_TRUE(pollOnce(command));
  EXPECT_EQ(command, "H");
}

}  // namespace
