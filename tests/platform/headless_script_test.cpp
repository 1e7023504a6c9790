// The headless driver's script: one input event per wait, typed-ahead keys,
// clicks that let go once seen, and the end of the script.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

namespace {

// A prompt as the game's polls make it: one key thrown away, then wait.
std::string poll() {
  // Discards at most one key that was already pending when the prompt began; any further pending
  // keys stay queued for the loop below.
  ui::readKey();
  for (;;) {
    std::string k = ui::readKey();
    if (!k.empty()) return k;
    // Waits only after a read came back empty, so a key already queued is returned without using
    // up a script event. The loop has no other exit than a key or an exception: once the script
    // has run out, this call throws HostStop, which the tests below rely on.
    ui::idleForInput();
  }
}

TEST(HeadlessScript, KeysAreDeliveredOneAtATime) {
  tools::HeadlessSession s;
  s.backend.addScript("keys 1 2\nkey esc\nkey up\n");
  // The space in "1 2" is a key of its own, so the keys line gives three. An arrow key reads as
  // two characters, a NUL and then the scan code, 72 for up; the string is built in two parts
  // because a plain literal would end at the NUL.
  const std::string expected[] = {"1", " ", "2", "\x1b", std::string(1, '\0') + char(72)};
  for (const std::string& e : expected) EXPECT_EQ(poll(), e);
}

TEST(HeadlessScript, TypedAheadKeysLandBehindTheNextKey) {
  tools::HeadlessSession s;
  s.backend.addScript("typeahead 9\ntypeahead 2\nkey c\n");
  // The first wait queues c ahead of the two typed-ahead keys, leaving 9 and 2 behind it for the
  // next prompt.
  EXPECT_EQ(poll(), "c");
  EXPECT_EQ(poll(), "2");  // the 9 was typed before this prompt: thrown away
}

TEST(HeadlessScript, AClickLetsGoOnceTheGameHasSeenIt) {
  tools::HeadlessSession s;
  s.backend.addScript("click 77 300\n");
  // The click is a script event, so it takes effect only once the game waits; the mouse is read
  // after that.
  ui::idleForInput();
  int f = 3, b = 0, x = 0, y = 0;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(x, 77);
  EXPECT_EQ(y, 300);
  // Function 3 asks for the buttons and position. It is set again so that the second call asks the
  // same thing whatever the first left in f.
  f = 3;
  ui::mouseCall(f, b, x, y);
  EXPECT_EQ(b, 0);
}

TEST(HeadlessScript, TheEndOfTheScriptStopsTheGame) {
  tools::HeadlessSession s;
  s.backend.addScript("# nothing but a comment\ntime 23:59:59.50\n");
  // Neither line yields a key, so a single poll runs through both and reaches the end. The time
  // line still takes effect, as the clock check below shows.
  EXPECT_THROW(poll(), platform::HostStop);
  EXPECT_EQ(s.backend.lines().back(), "end script");
  // 23:59:59.50 is 86399.5 seconds, which a float holds exactly, so an exact comparison is sound.
  EXPECT_EQ(ui::timeOfDay(), 86399.5f);
}

using platform::Script;
using platform::ScriptEvent;

// Every kind of malformed line, with the words its message must contain.
TEST(HeadlessScript, MalformedLinesAreRefusedWithAReason) {
  // The line is a std::string, not a char pointer, so that a case can hold a NUL; such a case must
  // give its length.
  struct Case {
    std::string line;
    const char* reason;
  };
  // Columns count from 1 over the whole line, command included: in "keys a\tb" the tab is the
  // seventh character. The limits are tried just past their ends, such as hour 24, X 640 and Y
  // 480.
  const Case cases[] = {
      {"time 25:61:99", "bad time of day '25:61:99'"},
      {"time 24:00:00", "bad time of day"},
      {"time 10:60:00", "bad time of day"},
      {"time 10:00:60", "bad time of day"},
      {"time -1:00:00", "bad time of day '-1:00:00'"},
      {"time 10:-5:00", "bad time of day"},
      {"time 2147483647:00:00.00", "bad time of day"},
      {"time 10:00", "bad time of day"},
      {"time 10:00:00.5", "bad time of day"},
      {"time 10:00:00.123", "bad time of day"},
      {"time 10:00:00.", "bad time of day"},
      {"time", "time needs a time of day"},
      {"time 10:00:00 11:00:00", "unexpected '11:00:00' after time"},
      {"advance", "advance needs a number of seconds"},
      {"advance x", "bad number of seconds 'x'"},
      {"advance -1", "bad number of seconds '-1'"},
      {"advance -0", "bad number of seconds '-0'"},
      {"advance nan", "bad number of seconds 'nan'"},
      {"advance inf", "bad number of seconds 'inf'"},
      {"advance 1e400", "bad number of seconds '1e400'"},
      {"advance 0x10", "bad number of seconds '0x10'"},
      {"advance 5s", "bad number of seconds '5s'"},
      {"advance 1 2", "unexpected '2' after advance"},
      {"click", "click needs two numbers"},
      {"click 3", "click needs two numbers"},
      {"press 3", "press needs two numbers"},
      {"click a 5", "bad X 'a' for click"},
      {"click 5 b", "bad Y 'b' for click"},
      {"click 640 0", "bad X '640'"},
      {"click 0 480", "bad Y '480'"},
      {"press -1 0", "bad X '-1' for press"},
      {"click 1 2 3", "unexpected '3' after click"},
      {"release now", "unexpected 'now' after release"},
      {"nomouse please", "unexpected 'please' after nomouse"},
      {"key", "key needs a key name"},
      {"key foo", "unknown key name 'foo'"},
      {"key f0", "unknown key name 'f0'"},
      {"key f11", "unknown key name 'f11'"},
      {"key \x01", "unknown key name '\\x01'"},
      {"key a b", "unexpected 'b' after key"},
      {"typeahead", "typeahead needs a key name"},
      {"typeahead esc now", "unexpected 'now' after typeahead"},
      {"keys", "keys needs the characters"},
      {"keys ", "keys needs the characters"},
      {"keys a\tb", "cannot be typed (\\x09) at column 7"},
      {"keys caf\xc3\xa9", "cannot be typed (\\xc3)"},
      {"snap", "snap needs a file name"},
      {"snap a.png b.png", "unexpected 'b.png' after snap"},
      {"char", "unknown command 'char'"},
      {"char x", "unknown command 'char'"},
      {"Key c", "unknown command 'Key'"},
      {std::string("key\0c", 5), "unknown command 'key\\x00c'"},
  };
  for (const Case& c : cases) {
    // A fresh script for each case, so that the check for no events shows that the refused line
    // left nothing behind.
    Script script;
    const auto reason = platform::parseScriptLine(c.line, 7, script);
    // Must be an ASSERT: the reason is dereferenced on the next line.
    ASSERT_TRUE(reason.has_value()) << c.line;
    EXPECT_NE(reason->find(c.reason), std::string::npos) << c.line << " gave: " << *reason;
    EXPECT_TRUE(script.events.empty()) << c.line;
  }
}

TEST(HeadlessScript, WellFormedLinesGiveTheirEvents) {
  using Kind = ScriptEvent::Kind;
  // Fields that an event does not use are expected to be empty or zero, since every field is
  // compared for every case.
  struct Case {
    std::string line;
    Kind kind;
    std::string text;
    long hundredths;
    double seconds;
  };
  // Times become hundredths since midnight: 9:05:07 is 545 minutes, 32707 seconds, so 3270700. The
  // keys command drops just the one space after its name and keeps the rest, so "keys  a b " gives
  // " a b ", while the key command ignores spaces, tabs and a carriage return around its name.
  const Case cases[] = {
      {"time 00:00:00", Kind::Time, "", 0, 0},
      {"time 23:59:59.99", Kind::Time, "", 8639999, 0},
      {"time 9:05:07", Kind::Time, "", ((9 * 60 + 5) * 60 + 7) * 100, 0},
      {"advance 0", Kind::Advance, "", 0, 0},
      {"advance 2.5", Kind::Advance, "", 0, 2.5},
      {"advance 9e12", Kind::Advance, "", 0, 9e12},
      {"key f10", Kind::Key, std::string(1, '\0') + char(68), 0, 0},
      {"key #", Kind::Key, "#", 0, 0},
      {"\t  key   c  \r", Kind::Key, "c", 0, 0},
      {"typeahead space", Kind::TypeAhead, " ", 0, 0},
      {"keys  a b ", Kind::Keys, " a b ", 0, 0},
      {"snap out.png", Kind::Snap, "out.png", 0, 0},
      {"release", Kind::Release, "", 0, 0},
  };
  for (const Case& c : cases) {
    Script script;
    ASSERT_FALSE(platform::parseScriptLine(c.line, 3, script).has_value()) << c.line;
    ASSERT_EQ(script.events.size(), 1u) << c.line;
    const ScriptEvent& e = script.events.front();
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.line, 3) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(e.hundredths, c.hundredths) << c.line;
    EXPECT_EQ(e.seconds, c.seconds) << c.line;
  }
  Script script;
  // The last pixel of the 640 by 480 screen is still accepted.
  ASSERT_FALSE(platform::parseScriptLine("click 639 479", 1, script).has_value());
  EXPECT_EQ(script.events.front().x, 639);
  EXPECT_EQ(script.events.front().y, 479);
  // No reason means no error, not that an event was added; the count below must still be the one
  // click.
  for (const char* skipped : {"", "   ", "# a comment", "  #key c", "\r"}) {
    EXPECT_FALSE(platform::parseScriptLine(skipped, 1, script).has_value()) << skipped;
  }
  EXPECT_EQ(script.events.size(), 1u);
  ASSERT_FALSE(platform::parseScriptLine("nomouse", 1, script).has_value());
  EXPECT_TRUE(script.noMouse);
}

TEST(HeadlessScript, AHugeBadLineIsQuotedShort) {
  Script script;
  // All but the last character can be typed, so the fault lies at the very end of the line, yet
  // the message must stay short.
  const std::string line = "keys " + std::string(1000000, 'x') + "\x7f";
  const auto reason = platform::parseScriptLine(line, 1, script);
  ASSERT_TRUE(reason.has_value());
  EXPECT_LT(reason->size(), 120u);
  const auto unknown = platform::parseScriptLine(std::string(1000000, 'y'), 1, script);
  ASSERT_TRUE(unknown.has_value());
  EXPECT_EQ(*unknown, "unknown command '" + std::string(40, 'y') + "...'");
}

TEST(HeadlessScript, AddingAMalformedLineNamesItsNumber) {
  tools::HeadlessSession s;
  s.backend.addScriptLine("key n");
  try {
    s.backend.addScript("# two\nkey c\nclick 3\nkey d\n");
    FAIL() << "no error";
  } catch (const platform::ScriptError& e) {
    EXPECT_EQ(e.line, 4);
  }
}

TEST(HeadlessScript, AdvanceKeepsOnlyTheTimeOfDay) {
  // Whole days fall away, however many: 9e12 seconds is 57600 s past whole days.
  tools::HeadlessSession s;
  // From 43200 s, the first advance gives 100800, which wraps to 14400; the second gives 72000,
  // and the last adds the quarter second.
  s.backend.addScript("time 12:00:00.00\nadvance 9e12\nadvance 9e12\nadvance 0.25\n");
  EXPECT_THROW(poll(), platform::HostStop);
  EXPECT_EQ(ui::timeOfDay(), 72000.25f);
}

TEST(HeadlessScript, TheLineOfTheFirstEventNotTakenIsKnown) {
  tools::HeadlessSession s;
  s.backend.addScript("key a\nkeys bc\n\nkey d\n");
  EXPECT_EQ(s.backend.unusedLine(), 1);
  EXPECT_EQ(poll(), "a");
  EXPECT_EQ(poll(), "b");
  EXPECT_EQ(s.backend.unusedLine(), 2);  // half of the keys line is still to come
  EXPECT_EQ(poll(), "c");
  EXPECT_EQ(s.backend.unusedLine(), 4);
  EXPECT_EQ(poll(), "d");
  EXPECT_EQ(s.backend.unusedLine(), 0);
}

TEST(HeadlessScript, ASnapThatCannotBeWrittenStopsWithItsLine) {
  tools::HeadlessSession s;
  s.backend.addScript("key a\nsnap /nonexistent-dir/x.png\nkey b\n");
  EXPECT_EQ(poll(), "a");
  try {
    // The snap comes up while this prompt waits for its key, so the stop must arrive before b is
    // delivered.
    poll();
    FAIL() << "no stop";
  } catch (const platform::HostStop& stop) {
    EXPECT_EQ(stop.status, 2);
  }
  // The stop gives the status; the line and the reason are read from the backend, which still
  // holds them after the exception.
  EXPECT_EQ(s.backend.failure().line, 2);
  EXPECT_NE(s.backend.failure().reason.find("cannot write the picture"), std::string::npos);
}

TEST(HeadlessScript, ExcerptsAreShortAndPrintable) {
  // The limit of 40 applies to the quoted text, where an escape takes four characters: ten NULs
  // fill it and the rest become the dots. Exactly 40 characters are left whole.
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "abc"},
      {std::string(40, 'a'), std::string(40, 'a')},
      {std::string(41, 'a'), std::string(40, 'a') + "..."},
      {std::string("a\0b\x7f\xff", 5), "a\\x00b\\x7f\\xff"},
      {std::string(100, '\0'), "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00..."},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(platform::excerpt(text), quoted);
}

}  // namespace
