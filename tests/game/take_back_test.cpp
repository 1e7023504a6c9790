// Taking back a move: U (or a click on "Take back") at the next prompt puts
// the table back as it stood at the prompt of the last discard or card
// laid, and the same move made again plays on exactly as before; a move
// made differently stands in the record, which says a move was taken back.
// With the setting off U is the stray key it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/record.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#include "tests/support/files.h"
#include "tests/support/transcript.h"

namespace {

// The headless backend, keeping at every wait where the transcript stood,
// the clock and the screen.
struct Recorder : platform::Headless {
  struct Wait {
    size_t line = 0;
    long clock = 0;
    platform::Frame frame;
  };
  std::vector<Wait> waits;
  void idle() override {
    waits.push_back({lines().size(), timeOfDayHundredths(), frame});
    Headless::idle();
  }
};

struct Played {
  std::vector<std::string> lines;
  std::vector<Recorder::Wait> waits;
  std::string record;  // the record kept, with a data folder
  // The transcript after wait k.
  std::vector<std::string> after(size_t k) const {
    return {lines.begin() + static_cast<long>(waits.at(k).line), lines.end()};
  }
  bool printed(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return transcript::printsText(l, text); });
  }
  // The record's lines that begin with start.
  std::vector<std::string> recordLines(const std::string& start) const {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = record.find('\n', at)) != std::string::npos; at = end + 1)
      if (record.compare(at, start.size(), start) == 0) out.push_back(record.substr(at, end - at));
    return out;
  }
};

std::string clockLine(long hundredths) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "time %02ld:%02ld:%02ld.%02ld", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

// A game from its title, the deal of the clock at ten past two seconds
// (the player's crib: the computer leads), with these script lines.
Played play(const std::vector<std::string>& script, const game::Options& options) {
  Recorder backend;
  backend.addScriptLine("time 10:00:02.00");
  for (const std::string& l : script) backend.addScriptLine(l);
  game::runGame(backend, options);
  platform::setHost(nullptr);
  Played run{backend.lines(), std::move(backend.waits), ""};
  const std::string games = options.dataDir + "/games";
  if (!options.dataDir.empty() && std::filesystem::exists(games))
    for (const auto& e : std::filesystem::directory_iterator(games))
      run.record = files::readFile(e.path().string());
  return run;
}

Played play(const std::vector<std::string>& script, bool takeBacks, const std::string& dataDir = "",
            bool coach = false) {
  game::Options options;
  options.takeBacks = takeBacks;
  options.dataDir = dataDir;
  options.settingsPath = dataDir.empty() ? "" : dataDir + "/settings";
  options.coach = coach;
  return play(script, options);
}

std::vector<std::string> keys(std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(std::string("key ") + n);
  return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* const kFirstDiscard = "What card do you wish to discard first to ";
const char* const kSecondDiscard = "What other card do you wish to discard to ";
const char* const kPlay = "What card do you want to play? ";

// The text printed last before wait k, of those given.
std::string promptBefore(const Played& run, size_t k) {
  for (size_t i = run.waits.at(k).line; i-- > 0;)
    for (const char* p : {kFirstDiscard, kSecondDiscard, kPlay})
      if (transcript::printsText(run.lines[i], p)) return p;
  return "";
}

// The rest of the hand and past it: every card in turn, GO, Continue.
const std::vector<std::string> kRest =
    keys({"1", "2", "3", "4", "g", "1", "2", "3", "4", "g", "1", "2",
          "3", "4", "g", "c", "c", "c", "c", "c", "c", "1", "2"});

TEST(TakeBack, TheMoveTakenBackIsBackAtItsPromptAndTheSameMovePlaysTheSame) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // up to the prompt of the move
    const char* move;
    const char* prompt;  // the prompt of the move
    game::Opponent opponent = game::Opponent::Classic;
  };
  const Case cases[] = {
      {"the first discard", keys({"n", "c"}), "1", kFirstDiscard},
      // The expert's choices come from what it sees: the same again.
      {"the second discard against the expert", keys({"n", "c", "1"}), "2", kSecondDiscard,
       game::Opponent::Expert},
      {"a card laid against the expert", keys({"n", "c", "1", "2"}), "1", kPlay,
       game::Opponent::Expert},
      {"the second discard, the starter turned and the computer's lead after it",
       keys({"n", "c", "1"}), "2", kSecondDiscard},
      {"the first card laid, the computer's reply after it", keys({"n", "c", "1", "2"}), "1",
       kPlay},
      {"a card laid later in the count", keys({"n", "c", "1", "2", "1"}), "2", kPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string move = std::string("key ") + c.move;
    game::Options options;
    options.takeBacks = true;
    options.opponent = c.opponent;
    const Played straight = play(c.before + std::vector<std::string>{move} + kRest, options);
    const size_t at = c.before.size();  // the wait of the move's prompt
    ASSERT_EQ(promptBefore(straight, at), c.prompt);
    // U at the next prompt, and the same move again with the clock as it
    // stood at the prompt (the clock is the only thing the table does not
    // hold: the starter's remark and the next shuffle take it).
    const Played back = play(
        c.before +
            std::vector<std::string>{move, "key u", clockLine(straight.waits[at].clock), move} +
            kRest,
        options);
    ASSERT_GT(back.waits.size(), at + 2);
    EXPECT_EQ(promptBefore(back, at + 2), c.prompt);
    EXPECT_TRUE(back.waits[at + 2].frame.pixels == straight.waits[at].frame.pixels)
        << "the screens differ";
    EXPECT_EQ(back.after(at + 2), straight.after(at));
  }
}

TEST(TakeBack, AMoveMadeDifferentlyStandsAndTheRecordSaysAMoveWasTakenBack) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    const char* first;
    const char* second;         // the move made in its place
    const char* takeBackLine;   // in the record
    const char* changedLine;    // the record's line of the move: it differs
    const char* unchangedLine;  // the computer's answer: it does not
  };
  const Case cases[] = {
      {"a discard", keys({"n", "c", "1"}), "2", "3", "take-back hand 1 discard", "crib you",
       "crib computer"},
      {"a card laid", keys({"n", "c", "1", "2"}), "1", "2", "take-back hand 1 play 2", "lay you",
       "lay computer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files::ScratchDir straightDir, backDir;
    const std::string first = std::string("key ") + c.first,
                      second = std::string("key ") + c.second;
    const std::vector<std::string> end = keys({"esc"});
    const Played straight =
        play(c.before + std::vector<std::string>{first} + end, true, straightDir.path());
    const Played back = play(c.before + std::vector<std::string>{first, "key u", second} + end,
                             true, backDir.path());
    ASSERT_FALSE(straight.record.empty());
    ASSERT_FALSE(back.record.empty());
    EXPECT_EQ(straight.record.rfind("cribbage-record 1\n", 0), 0u);
    EXPECT_EQ(back.record.rfind("cribbage-record 3\n", 0), 0u);
    EXPECT_EQ(back.recordLines("take-back "), std::vector<std::string>{c.takeBackLine});
    // The move that stood is the one in the record, the one taken back is not.
    const std::vector<std::string> was = straight.recordLines(c.changedLine),
                                   now = back.recordLines(c.changedLine);
    ASSERT_FALSE(was.empty());
    ASSERT_EQ(now.size(), was.size());
    EXPECT_NE(now.front(), was.front());
    // The computer threw, or laid its first card, as it did before.
    EXPECT_EQ(back.recordLines(c.unchangedLine).front(),
              straight.recordLines(c.unchangedLine).front());
    const records::ReadResult read = records::readRecord(back.record);
    ASSERT_TRUE(read.ok) << read.line << ": " << read.problem << "\n" << back.record;
    EXPECT_TRUE(read.record.tookBack());
    // The review weighs the moves that stood: it is the review of the same
    // game played so from the start.
    std::string stood = back.record;
    stood.replace(0, stood.find('\n'), "cribbage-record 1");
    const size_t line = stood.find("take-back ");
    stood.erase(line, stood.find('\n', line) + 1 - line);
    EXPECT_EQ(review::textReport(review::reviewGame(review::readRecordText(back.record))),
              review::textReport(review::reviewGame(review::readRecordText(stood))));
  }
}

TEST(TakeBack, WhenThereIsNothingToTakeBackThePromptSaysSoAndAsksAgain) {
  // The whole first hand, to the first prompt of the second.
  const std::vector<std::string> hand =
      keys({"n", "c", "1", "2", "1", "2", "3", "4", "g", "1", "2", "3", "4",
            "g", "1", "2", "3", "4", "g", "1", "2", "3", "4", "g", "1"});
  struct Case {
    const char* name;
    std::vector<std::string> script;
    const char* said;
    const char* askedAgain;
  };
  const Case cases[] = {
      {"the game's first prompt", keys({"n", "c", "u"}), "Nothing to take back.", kFirstDiscard},
      {"a second U at the prompt taken back to", keys({"n", "c", "1", "u", "u"}),
       "Nothing to take back.", kFirstDiscard},
      {"the hand counted and the next one dealt", hand + keys({"u"}),
       "Too late: that hand has been counted.", kFirstDiscard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Played run = play(c.script, true);
    ASSERT_TRUE(run.printed(c.said));
    // After the words, the same prompt.
    const auto said = std::find_if(run.lines.begin(), run.lines.end(), [&](const std::string& l) {
      return transcript::printsText(l, c.said);
    });
    const auto asked = std::find_if(said, run.lines.end(), [&](const std::string& l) {
      return transcript::printsText(l, c.askedAgain);
    });
    EXPECT_NE(asked, run.lines.end());
    EXPECT_EQ(std::count(said, asked, "wait"), 0);
  }
}

TEST(TakeBack, ClickingTakeBackIsU) {
  const std::vector<std::string> before = keys({"n", "c", "1"});
  const Played byKey = play(before + keys({"u", "esc"}), true);
  const Played byClick = play(before + std::vector<std::string>{"click 400 405", "key esc"}, true);
  EXPECT_EQ(byClick.lines, byKey.lines);
  ASSERT_GE(byKey.waits.size(), 4u);
  EXPECT_EQ(promptBefore(byKey, 4), kFirstDiscard);
}

TEST(TakeBack, WithTheSettingOffUAndItsPlaceAreNothing) {
  // U and a click where "Take back" would be do what a stray key and a
  // click on the bare table do.
  const std::vector<std::string> before = keys({"n", "c", "1", "2"});
  const Played stray =
      play(before + keys({"x", "1", "x", "2"}) + std::vector<std::string>{"click 400 200"} + kRest,
           false);
  const Played u =
      play(before + keys({"u", "1", "u", "2"}) + std::vector<std::string>{"click 400 405"} + kRest,
           false);
  EXPECT_EQ(u.lines, stray.lines);
  EXPECT_FALSE(u.printed("Take back"));
}

TEST(TakeBack, TheStatisticsCountAGameWithATakeBackApart) {
  files::ScratchDir dir;
  // Hand 1 to its end with a card taken back, then the game left.
  play(keys({"n", "c", "1", "2", "1", "u", "1", "2", "3", "4", "g", "1", "2",  "3",
             "4", "g", "1", "2", "3", "4", "g", "1", "2", "3", "4", "g", "esc"}),
       true, dir.path());
  // The statistics page from the title.
  const Played page = play(keys({"s", "c", "esc"}), false, dir.path());
  EXPECT_TRUE(page.printed("  With take-backs     0  (won 0, lost 0, unfinished 1)"));
  EXPECT_TRUE(page.printed("  Games finished      0  (won 0, lost 0, unfinished 0)"));
  EXPECT_TRUE(page.printed("  A hand (0)              play  hand  crib"));
}

TEST(TakeBack, TheOptionsPageSwitchesItOnAtOnceAndKeepsIt) {
  struct Case {
    const char* name;
    std::vector<std::string> page;
  };
  // Row 19 of the page.
  const Case cases[] = {{"by key", keys({"o", "t", "c"})},
                        {"by a click on its line", {"key o", "click 100 296", "key c"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files::ScratchDir dir;
    // At the title, then the first discard taken back in the same run.
    const Played run = play(c.page + keys({"n", "c", "1", "u", "esc"}), false, dir.path());
    EXPECT_TRUE(run.printed("on: U takes back your last move     "));  // 36 columns
    EXPECT_EQ(std::count_if(
                  run.lines.begin(), run.lines.end(),
                  [](const std::string& l) { return transcript::printsText(l, kFirstDiscard); }),
              2);
    EXPECT_EQ(files::readFile(dir.path() + "/settings"),
              "cribbage-settings 1\nopponent classic\npace normal\nsound on\ntake-backs on\n");
  }
}

TEST(TakeBack, TheCommandLineTurnsItOnForItsRunOnly) {
  files::ScratchDir dir;
  const game::Options options = game::parseOptions({"--data-dir", dir.path(), "--take-backs"});
  ASSERT_EQ(options.action, game::Options::Action::Play) << options.error;
  // The first discard taken back, then the sound switched: the settings
  // file keeps the sound alone.
  const Played run = play(keys({"n", "c", "1", "u", "m", "esc"}), options);
  EXPECT_EQ(
      std::count_if(run.lines.begin(), run.lines.end(),
                    [](const std::string& l) { return transcript::printsText(l, kFirstDiscard); }),
      2);
  EXPECT_EQ(files::readFile(dir.path() + "/settings"),
            "cribbage-settings 1\nopponent classic\npace normal\nsound off\n");
}

TEST(TakeBack, AHandWithAMoveTakenBackHasTheCoachsPageAsAnyHand) {
  // A discard and a card taken back, the hand played out with the coach on.
  const Played run =
      play(keys({"n", "c", "1", "2", "u", "3", "1", "u", "2"}) + kRest, true, "", true);
  EXPECT_TRUE(run.printed("How that hand went"));
}

}  // namespace
