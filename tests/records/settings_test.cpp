// The settings file's reader: what it takes, and for what it refuses the
// line and the reason the player is shown, with the defaults in force.
#include <gtest/gtest.h>

#include <string>

#include "records/settings.h"

namespace {

// Starts from the defaults and changes two switches, so the row that uses it passes only if
// settingsText writes both and parseSettings reads both back.
records::Settings countingWithMuggins() {
  records::Settings s;
  s.countYourself = true;
  s.muggins = true;
  return s;
}

// Serves both as the result several rows expect and as the state each row's target holds before it
// is parsed.
records::Settings expertQuickSilent() {
  records::Settings s;
  s.opponent = "expert";
  s.pace = "quick";
  s.sound = false;
  return s;
}

TEST(SettingsReader, TakesTheFileOrNamesItsFirstProblem) {
  struct Case {
    const char* what;
    std::string text;
    // Compared whole with what parseSettings returns, so a change of wording or line number fails
    // the row.
    std::string problem;  // "" taken
    // An empty {} stands for the defaults, expected of every refused text and also where a file
    // only says off what is off already.
    records::Settings settings;
  };
  const std::string head = "cribbage-settings 1\n";
  const std::string written = records::settingsText(expertQuickSilent());
  // Blank lines up to the largest file taken, and one more.
  const std::string largest =
      written + std::string(records::kMaxSettingsBytes - written.size(), '\n');
  const Case cases[] = {
      {"as the game writes it", written, "", expertQuickSilent()},
      {"lines ended by CR LF, blank lines, any order",
       "cribbage-settings 1\r\n\r\nsound off\r\npace quick\r\nopponent expert\r\n", "",
       expertQuickSilent()},
      {"the last line without its end", head + "opponent expert\npace quick\nsound off", "",
       expertQuickSilent()},
      {"as large as a settings file may be", largest, "", expertQuickSilent()},
      {"a byte larger", largest + "\n", "the settings file is too large", {}},
      {"counting your own hand, with muggins, as the game writes it",
       records::settingsText(countingWithMuggins()), "", countingWithMuggins()},
      {"counting your own hand said off", head + "count-yourself off\nmuggins off\n", "", {}},
      {"speaking, as the game writes it",
       head + "opponent classic\npace normal\nsound on\nspeak on\n", "",
       [] {
         records::Settings s;
         s.speak = true;
         return s;
       }()},
      {"speak not a switch", head + "speak loud\n", "line 2: 'speak loud' is not a setting", {}},
      {"muggins not a switch",
       head + "muggins yes\n",
       "line 2: 'muggins yes' is not a setting",
       {}},
      {"another version",
       "cribbage-settings 2\nopponent expert\n",
       "line 1: not a settings file of version 1",
       {}},
      {"a key without a value",
       head + "opponent expert\nsound\n",
       "line 3: a key without a value",
       {}},
      {"a value with a blank after it",
       head + "pace quick \n",
       "line 2: 'pace quick ' is not a setting",
       {}},
      {"a key given twice",
       head + "opponent expert\n\nopponent classic\n",
       "line 4: 'opponent' given twice",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target starts away from the defaults, with coach on as well, since no row expects it. A
    // parse that left old values standing, after a refusal or for a key the text omits, would fail
    // the comparison below.
    records::Settings read = expertQuickSilent();
    read.coach = true;
    EXPECT_EQ(records::parseSettings(c.text, read), c.problem);
    EXPECT_EQ(read, c.settings);
  }
}

}  // namespace
