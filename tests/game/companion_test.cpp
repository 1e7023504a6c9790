// The record of whole games played through the game's flow: every count of
// the show and every card's points agree with an independent count of the
// recorded cards, the scores with the game's, and the game itself (its
// transcript) is the same with records kept as without.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/companion.h"
#include "game/host_desktop.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/record.h"
#include "records/store.h"
#include "tests/support/fake_speaker.h"
#include "tests/support/files.h"

namespace {

using records::Card;
using records::Side;

// ---- an independent count, written from the rules alone ---------------------

int showCount(const std::array<Card, 4>& hand, Card starter, bool crib) {
  std::vector<Card> all(hand.begin(), hand.end());
  all.push_back(starter);
  int points = 0;
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0;
    for (int i = 0; i < 5; ++i)
      if (mask & (1 << i)) sum += records::cardValue(all[i]);
    if (sum == 15) points += 2;
  }
  for (int i = 0; i < 5; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (all[i].rank == all[j].rank) points += 2;
  // Runs: the longest length that has any run, each run of it counted.
  int count[15] = {0};
  for (const Card& c : all) ++count[c.rank];
  for (int length = 5; length >= 3; --length) {
    int found = 0;
    for (int low = 1; low + length - 1 <= 13; ++low) {
      int ways = 1;
      for (int r = low; r < low + length; ++r) ways *= count[r];
      found += ways * length;
    }
    if (found) {
      points += found;
      break;
    }
  }
  const bool handFlush =
      std::all_of(hand.begin(), hand.end(), [&](Card c) { return c.suit == hand[0].suit; });
  if (handFlush) {
    if (starter.suit == hand[0].suit)
      points += 5;
    else if (!crib)
      points += 4;
  }
  for (const Card& c : hand)
    if (c.rank == 11 && c.suit == starter.suit) points += 1;
  return points;
}

// What the last card of meld pegs, with the count it makes.
int layPoints(const std::vector<int>& meld, int count) {
  int points = count == 15 ? 2 : 0;
  if (count == 31) points += 2;
  const int n = static_cast<int>(meld.size());
  int same = 1;
  while (same < n && meld[n - 1 - same] == meld[n - 1]) ++same;
  points += same == 2 ? 2 : same == 3 ? 6 : same == 4 ? 12 : 0;
  for (int length = n; length >= 3; --length) {
    std::vector<int> tail(meld.end() - length, meld.end());
    std::sort(tail.begin(), tail.end());
    bool run = true;
    for (int i = 1; i < length; ++i) run = run && tail[i] == tail[i - 1] + 1;
    if (run) {
      points += length;
      break;
    }
  }
  return points;
}

// Checks every count and card of a record; returns the number of shows seen.
int checkRecord(const records::Record& rec) {
  int shows = 0;
  for (const records::Hand& h : rec.hands) {
    SCOPED_TRACE("hand " + std::to_string(h.number));
    if (!h.hasThrows || !h.starter) continue;
    std::vector<int> meld;
    for (const records::PlayEvent& e : h.play) {
      if (e.kind != records::PlayEvent::Kind::Lay) {
        meld.clear();
        continue;
      }
      meld.push_back(e.card.rank);
      EXPECT_EQ(e.points, layPoints(meld, e.count))
          << records::cardText(e.card) << " at " << e.count;
      if (e.count == 31) meld.clear();
    }
    if (h.showYou) {
      EXPECT_EQ(*h.showYou, showCount(h.kept(Side::You), *h.starter, false));
      ++shows;
    }
    if (h.showComputer) {
      EXPECT_EQ(*h.showComputer, showCount(h.kept(Side::Computer), *h.starter, false));
      ++shows;
    }
    if (h.showCrib) {
      EXPECT_EQ(*h.showCrib, showCount(h.crib(), *h.starter, true));
      ++shows;
    }
  }
  return shows;
}

TEST(IndependentCount, KnownHands) {
  // 29: three fives and the jack of the starter's suit with the fourth five.
  EXPECT_EQ(showCount({Card{5, 0}, Card{5, 1}, Card{5, 2}, Card{11, 3}}, Card{5, 3}, false), 29);
  // A double run of three (8), fifteens 7+8 and 6+8+A twice each (8).
  EXPECT_EQ(showCount({Card{6, 0}, Card{7, 1}, Card{8, 2}, Card{8, 3}}, Card{1, 0}, false), 16);
  // Four hearts: a flush of 4 in a hand, none in the crib; no fifteen.
  EXPECT_EQ(showCount({Card{2, 2}, Card{4, 2}, Card{6, 2}, Card{12, 2}}, Card{13, 0}, false), 4);
  EXPECT_EQ(showCount({Card{2, 2}, Card{4, 2}, Card{6, 2}, Card{12, 2}}, Card{13, 0}, true), 0);
  EXPECT_EQ(showCount({Card{2, 2}, Card{4, 2}, Card{6, 2}, Card{12, 2}}, Card{13, 2}, true), 5);
  EXPECT_EQ(layPoints({5, 5, 5}, 15), 2 + 6);
  EXPECT_EQ(layPoints({3, 5, 4}, 12), 3);
  EXPECT_EQ(layPoints({10, 10, 1, 10}, 31), 2);
}

// ---- whole games ----------------------------------------------------------------

struct GameRun {
  platform::Headless backend;
  int status = -1;
  std::string errors;  // what the game said on standard error
  std::shared_ptr<std::vector<std::string>> said = std::make_shared<std::vector<std::string>>();
  void play(const game::Options& options) {
    // The game's speech, where the settings ask for it, says nothing aloud.
    dynamic_cast<game::DesktopHost&>(game::defaultHost())
        .useSpeaker(testspeech::recordingInto(said));
    std::stringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    status = game::runGame(backend, options);
    std::cerr.rdbuf(old);
    platform::setHost(nullptr);
    errors = err.str();
  }
};

// The transcript without the labels of the Statistics and Options buttons,
// which are there only when records are kept, and with the box of the
// question of another game as wide as without them.
std::vector<std::string> withoutPageButtons(const std::vector<std::string>& lines) {
  const std::string wide = "\"" + std::string(41, ' ') + "\"",
                    narrow = "\"" + std::string(24, ' ') + "\"";
  std::vector<std::string> out;
  for (std::string l : lines) {
    if (l.rfind("text 25 28 ", 0) == 0 || l.rfind("text 25 31 ", 0) == 0 ||
        l.rfind("text 25 44 ", 0) == 0 || l.rfind("text 25 47 ", 0) == 0)
      continue;
    if (const size_t at = l.find(wide); at != std::string::npos && l.rfind("text 2", 0) == 0)
      l.replace(at, wide.size(), narrow);
    out.push_back(l);
  }
  return out;
}

// Keys that move every prompt along, "n" to the instructions and (with
// answer) to another game.
void scriptGame(GameRun& run, unsigned seed, char answer, int keys = 20000) {
  char time[32];
  std::snprintf(time, sizeof time, "time %02u:%02u:%02u.%02u", seed % 24, (seed * 7) % 60,
                (seed * 13) % 60, seed % 100);
  run.backend.addScriptLine(time);
  run.backend.addScriptLine("key n");
  std::mt19937 rng(seed);
  const char k[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c'};
  for (int i = 0; i < keys; ++i)
    run.backend.addScriptLine(std::string("key ") + (i % 50 == 49 ? answer : k[rng() % sizeof k]));
}

TEST(Companion, EveryRecordAgreesWithAnIndependentCount) {
  files::ScratchDir dir;
  int shows = 0;
  for (unsigned g = 0; g < 6; ++g) {
    GameRun run;
    scriptGame(run, 300 + g, 'n');
    game::Options options;
    options.dataDir = dir.path() + "/data";
    options.opponent = g % 2 ? game::Opponent::Expert : game::Opponent::Classic;
    options.opponentGiven = true;
    run.play(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
  }
  const records::Loaded loaded = records::loadRecords(dir.path() + "/data");
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems[0];
  ASSERT_EQ(loaded.games.size(), 6u);
  for (const records::Record& rec : loaded.games) {
    EXPECT_TRUE(rec.finished);
    shows += checkRecord(rec);
  }
  EXPECT_EQ(loaded.games[1].opponent, "expert");
  EXPECT_GT(shows, 100);
}

// Counting your own hands, with muggins and without: every claim is in the
// record beside its count, and the record reads (its scores follow the
// pegging of the claims).
TEST(Companion, ClaimedCountsAreRecordedAndTheirPeggingReads) {
  files::ScratchDir dir;
  int claims = 0, missed = 0, taken = 0;
  for (unsigned g = 0; g < 4; ++g) {
    GameRun run;
    run.backend.addScriptLine("time 10:0" + std::to_string(g) + ":00.00");
    run.backend.addScriptLine("key n");
    std::mt19937 rng(500 + g);
    const char* k[] = {"1", "2", "3", "4", "5", "6", "g", "c", "enter", "enter"};
    for (int i = 0; i < 20000; ++i)
      run.backend.addScriptLine(std::string("key ") + (i % 50 == 49 ? "n" : k[rng() % 10]));
    game::Options options;
    options.dataDir = dir.path() + "/data";
    options.countYourself = true;
    options.muggins = g % 2 == 0;
    run.play(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
  }
  const records::Loaded loaded = records::loadRecords(dir.path() + "/data");
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems[0];
  ASSERT_EQ(loaded.games.size(), 4u);
  for (size_t g = 0; g < loaded.games.size(); ++g) {
    const records::Record& rec = loaded.games[g];
    EXPECT_TRUE(rec.finished);
    checkRecord(rec);
    for (const records::Hand& h : rec.hands) {
      // Every count of the player's that was shown was claimed.
      EXPECT_EQ(h.claimYou.has_value(), h.showYou.has_value()) << h.number;
      EXPECT_EQ(h.claimCrib.has_value(), h.dealer == Side::You && h.showCrib.has_value());
      for (const auto* c : {&h.claimYou, &h.claimCrib})
        if (*c) {
          ++claims;
          EXPECT_EQ((*c)->muggins, g % 2 == 0);
          taken += (*c)->taken;
        }
      missed += h.pointsMissed();
    }
  }
  EXPECT_GT(claims, 20);
  EXPECT_GT(missed, 0);
  EXPECT_GT(taken, 0);
}

TEST(Companion, TheGameIsTheSameWithRecordsKept) {
  files::ScratchDir dir;
  for (unsigned g = 0; g < 2; ++g) {
    GameRun plain, kept;
    // The second game is left at its end question: a finished record.
    scriptGame(plain, 77 + g, 'y', 1800);
    scriptGame(kept, 77 + g, 'y', 1800);
    plain.play({});
    game::Options options;
    options.dataDir = dir.path() + "/d" + std::to_string(g);
    kept.play(options);
    EXPECT_EQ(plain.backend.lines(), withoutPageButtons(kept.backend.lines()));
    const records::Loaded loaded = records::loadRecords(options.dataDir);
    ASSERT_FALSE(loaded.games.empty());
    // The last game was left in its middle: no end line, a score where it stopped.
    const records::Record& last = loaded.games.back();
    EXPECT_FALSE(last.finished);
    checkRecord(last);
  }
}

TEST(Companion, AFolderThatTakesNoFilesSaysSoOnceAndTheGameGoesOn) {
  files::ScratchDir dir;
  files::writeFile(dir.path() + "/file", "");
  GameRun plain, failing;
  scriptGame(plain, 5, 'y', 3000);
  scriptGame(failing, 5, 'y', 3000);
  plain.play({});
  game::Options options;
  options.dataDir = dir.path() + "/file/cribbage";  // under a plain file
  failing.play(options);
  EXPECT_EQ(plain.backend.lines(), withoutPageButtons(failing.backend.lines()));
  EXPECT_EQ(std::count(failing.errors.begin(), failing.errors.end(), '\n'), 1) << failing.errors;
  EXPECT_NE(failing.errors.find("not recorded"), std::string::npos) << failing.errors;
}

// The delays of a transcript, in order.
std::vector<double> delays(const std::vector<std::string>& lines) {
  std::vector<double> out;
  for (const std::string& l : lines)
    if (l.rfind("delay ", 0) == 0) out.push_back(std::stod(l.substr(6)));
  return out;
}

int countOf(const std::vector<std::string>& lines, const std::string& piece) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(piece) != std::string::npos;
  return n;
}

TEST(Companion, TheOptionsPageKeepsTheSettingsAndTheNextRunUsesThem) {
  files::ScratchDir dir;
  game::Options options;
  options.dataDir = dir.path();
  options.settingsPath = dir.path() + "/settings";
  {
    GameRun run;
    for (const char* line :
         {"time 10:00:00.00", "key o", "key o", "key p", "key m", "key c", "key esc"})
      run.backend.addScriptLine(line);
    run.play(options);
    EXPECT_EQ(run.status, 0);
  }
  EXPECT_EQ(files::readFile(dir.path() + "/settings"),
            "cribbage-settings 1\nopponent expert\npace quick\nsound off\n");
  // The next run: the expert, a third of every pause, no tones, and the
  // show moving on by itself.
  GameRun plain, quick;
  scriptGame(plain, 9, 'n', 400);
  scriptGame(quick, 9, 'n', 400);
  plain.play({});
  quick.play(options);
  EXPECT_EQ(quick.backend.title().rfind("Cribbage (expert)", 0), 0u) << quick.backend.title();
  const std::vector<double> slow = delays(plain.backend.lines()),
                            fast = delays(quick.backend.lines());
  ASSERT_GE(fast.size(), 20u);
  for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(fast[i], slow[i] / 3, 0.011) << i;
  EXPECT_EQ(countOf(quick.backend.lines(), "tone "), 0);
  EXPECT_GT(countOf(plain.backend.lines(), "tone "), 0);
  // The command line wins for the run, and changes nothing kept.
  GameRun given;
  scriptGame(given, 9, 'n', 50);
  game::Options normal = options;
  normal.pace = "normal";
  normal.opponent = game::Opponent::Classic;
  normal.opponentGiven = true;
  given.play(normal);
  EXPECT_EQ(delays(given.backend.lines())[0], slow[0]);
  EXPECT_EQ(given.backend.title().find("expert"), std::string::npos);
  EXPECT_EQ(files::readFile(dir.path() + "/settings"),
            "cribbage-settings 1\nopponent expert\npace quick\nsound off\n");
}

TEST(Companion, TheOptionsPageSwitchesCountingYourOwnAndMugginsAndKeepsThem) {
  files::ScratchDir dir;
  game::Options options;
  options.dataDir = dir.path();
  options.settingsPath = dir.path() + "/settings";
  struct Case {
    const char* name;
    std::vector<const char*> script;
    const char* kept;
  };
  const Case cases[] = {
      {"by key",
       {"key o", "key y", "key u", "key c", "key esc"},
       "cribbage-settings 1\nopponent classic\npace normal\nsound on\ncount-yourself on\n"
       "muggins on\n"},
      // Rows 13 and 15 of the page; a click on a line switches it back.
      {"by a click on its line",
       {"key o", "click 100 200", "click 100 232", "key c", "key esc"},
       "cribbage-settings 1\nopponent classic\npace normal\nsound on\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    run.backend.addScriptLine("time 10:00:00.00");
    for (const char* line : c.script) run.backend.addScriptLine(line);
    run.play(options);
    EXPECT_EQ(files::readFile(dir.path() + "/settings"), c.kept);
  }
  // With --count-yourself the first show asks.
  GameRun next;
  scriptGame(next, 9, 'n', 400);
  options.countYourself = true;
  next.play(options);
  EXPECT_EQ(countOf(next.backend.lines(), "\"What do you count? \""), 1);
}

TEST(Companion, ACorruptSettingsFileIsSkippedWithAMessage) {
  files::ScratchDir dir;
  files::writeFile(dir.path() + "/settings", "cribbage-settings 1\npace ludicrous\n");
  game::Options options;
  options.dataDir = dir.path();
  options.settingsPath = dir.path() + "/settings";
  GameRun run, plain;
  scriptGame(run, 3, 'n', 100);
  scriptGame(plain, 3, 'n', 100);
  run.play(options);
  plain.play({});
  EXPECT_NE(run.errors.find("settings"), std::string::npos) << run.errors;
  EXPECT_EQ(delays(run.backend.lines()), delays(plain.backend.lines()));
}

// ---- what the command line asks for, and what is kept --------------------------

// The options of a command line with --data-dir DIR before the rest.
game::Options commandLine(const std::string& dir, std::vector<std::string> args) {
  args.insert(args.begin(), {"--data-dir", dir});
  game::Options options = game::parseOptions(args);
  EXPECT_EQ(options.action, game::Options::Action::Play) << options.error;
  return options;
}

// A run that opens the options page at the title, types keys there and ends.
GameRun onTheOptionsPage(const game::Options& options, const std::vector<std::string>& keys) {
  GameRun run;
  run.backend.addScriptLine("time 10:00:00.00");
  run.backend.addScriptLine("key o");
  for (const std::string& k : keys) run.backend.addScriptLine("key " + k);
  run.backend.addScriptLine("key c");
  run.backend.addScriptLine("key esc");
  run.play(options);
  EXPECT_EQ(run.status, 0);
  return run;
}

std::string settingsFile(const char* opponent, const char* pace, const char* sound,
                         bool coach = false) {
  return std::string("cribbage-settings 1\nopponent ") + opponent + "\npace " + pace + "\nsound " +
         sound + "\n" + (coach ? "coach on\n" : "");
}

TEST(Companion, ACommandLineChoiceHoldsForItsRunAndOnlyThePlayersChangesAreKept) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string before;  // the settings file before the run; "" none
    std::vector<std::string> keys;
    std::string after;  // "" no file
  };
  const Case cases[] = {
      {"--opponent, the sound switched",
       {"--opponent", "expert"},
       "",
       {"m"},
       settingsFile("classic", "normal", "off")},
      {"--pace, the sound switched",
       {"--pace", "quick"},
       "",
       {"m"},
       settingsFile("classic", "normal", "off")},
      {"--mute, the pace switched", {"--mute"}, "", {"p"}, settingsFile("classic", "quick", "on")},
      {"--coach, the sound switched",
       {"--coach"},
       "",
       {"m"},
       settingsFile("classic", "normal", "off")},
      {"all four, the sound switched back on",
       {"--opponent", "expert", "--pace", "quick", "--mute", "--coach"},
       settingsFile("classic", "normal", "off"),
       {"m"},
       settingsFile("classic", "normal", "on")},
      {"the stored ones stay under the command line's",
       {"--opponent", "classic", "--pace", "normal", "--coach"},
       settingsFile("expert", "quick", "on"),
       {"m"},
       settingsFile("expert", "quick", "off")},
      // The player's own choice is kept, even where it is the command line's.
      {"--pace quick, the pace switched twice",
       {"--pace", "quick"},
       "",
       {"p", "p"},
       settingsFile("classic", "quick", "on")},
      {"--opponent expert, the opponent switched",
       {"--opponent", "expert"},
       settingsFile("expert", "normal", "on"),
       {"o"},
       settingsFile("classic", "normal", "on")},
      {"--mute, the sound switched on and off",
       {"--mute"},
       "",
       {"m", "m"},
       settingsFile("classic", "normal", "off")},
      {"--coach, the coach sent away",
       {"--coach"},
       settingsFile("classic", "normal", "on", true),
       {"a"},
       settingsFile("classic", "normal", "on")},
      {"--speak, the sound switched",
       {"--speak"},
       "",
       {"m"},
       settingsFile("classic", "normal", "off")},
      {"the speech switched on",
       {},
       "",
       {"s"},
       settingsFile("classic", "normal", "on") + "speak on\n"},
      {"--speak, the speech switched off",
       {"--speak"},
       settingsFile("classic", "normal", "on") + "speak on\n",
       {"s"},
       settingsFile("classic", "normal", "on")},
      {"nothing switched", {"--opponent", "expert", "--pace", "quick", "--mute"}, "", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::ScratchDir dir;
    const std::string path = dir.path() + "/settings";
    if (!c.before.empty()) files::writeFile(path, c.before);
    const GameRun run = onTheOptionsPage(commandLine(dir.path(), c.args), c.keys);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(std::filesystem::exists(path), !c.after.empty());
    if (!c.after.empty()) {
      EXPECT_EQ(files::readFile(path), c.after);
    }
  }
}

TEST(Companion, MuteSilencesTheRunWhateverIsStored) {
  struct Case {
    const char* what;
    bool dataDir;
    std::string stored;  // "" no settings file
    std::vector<std::string> args;
    bool tones;
  };
  const Case cases[] = {
      {"no data folder", false, "", {}, true},
      {"no data folder, --mute", false, "", {"--mute"}, false},
      {"sound on kept", true, settingsFile("classic", "normal", "on"), {}, true},
      {"sound on kept, --mute", true, settingsFile("classic", "normal", "on"), {"--mute"}, false},
      {"sound off kept", true, settingsFile("classic", "normal", "off"), {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::ScratchDir dir;
    std::vector<std::string> args = c.args;
    if (c.dataDir) args.insert(args.begin(), {"--data-dir", dir.path()});
    if (!c.stored.empty()) files::writeFile(dir.path() + "/settings", c.stored);
    const game::Options options = game::parseOptions(args);
    GameRun run;
    scriptGame(run, 9, 'n', 400);
    run.play(options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(countOf(run.backend.lines(), "tone ") > 0, c.tones);
    // The run's own choice is not kept.
    if (!c.stored.empty()) {
      EXPECT_EQ(files::readFile(dir.path() + "/settings"), c.stored);
    }
  }
}

// The files of a folder whose names begin with prefix.
std::vector<std::string> filesNamed(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

TEST(Companion, ASettingsFileTheGameCannotTakeIsKeptAsideBeforeTheFirstChange) {
  struct Case {
    const char* what;
    std::string text;
    const char* problem;  // what the message at the start says of it
  };
  const Case cases[] = {
      {"another version", "cribbage-settings 2\nopponent expert\nvolume 7\n",
       "line 1: not a settings file of version 1"},
      {"a bad value", "cribbage-settings 1\npace ludicrous\n",
       "line 2: 'pace ludicrous' is not a setting"},
      {"a key twice", "cribbage-settings 1\nsound on\nsound off\n", "line 3: 'sound' given twice"},
      {"a key unknown", "cribbage-settings 1\nopponent expert\ncolour green\n",
       "line 3: 'colour green' is not a setting"},
      {"too large", "cribbage-settings 1\nopponent expert\n" + std::string(5000, '\n'),
       "is too large"},
      {"empty", "", "the settings file is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::ScratchDir dir;
    const std::string path = dir.path() + "/settings";
    files::writeFile(path, c.text);
    const game::Options options = commandLine(dir.path(), {});
    // A run that changes nothing leaves the file where it is, as it is.
    const GameRun looked = onTheOptionsPage(options, {});
    EXPECT_NE(looked.errors.find("cribbage: the settings are skipped: " + path), std::string::npos)
        << looked.errors;
    EXPECT_NE(looked.errors.find(c.problem), std::string::npos) << looked.errors;
    EXPECT_EQ(std::count(looked.errors.begin(), looked.errors.end(), '\n'), 1) << looked.errors;
    EXPECT_EQ(files::readFile(path), c.text);
    EXPECT_EQ(filesNamed(dir.path(), "settings.").size(), 0u);

    // The first change sets it aside, whole, and says where, once; the
    // second writes over the game's own file only.
    const GameRun changed = onTheOptionsPage(options, {"m", "p"});
    const std::vector<std::string> aside = filesNamed(dir.path(), "settings.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(files::readFile(dir.path() + "/" + aside[0]), c.text);
    EXPECT_EQ(files::readFile(path), settingsFile("classic", "quick", "off"));
    const std::string told = "cribbage: the settings that could not be read are kept as " +
                             dir.path() + "/" + aside[0] + " (the game goes on without it)\n";
    EXPECT_NE(changed.errors.find(told), std::string::npos) << changed.errors;
    EXPECT_EQ(std::count(changed.errors.begin(), changed.errors.end(), '\n'), 2) << changed.errors;

    // The next run takes the new file without a word.
    const GameRun next = onTheOptionsPage(options, {"m"});
    EXPECT_EQ(next.errors, "");
    EXPECT_EQ(filesNamed(dir.path(), "settings.unreadable-"), aside);
  }
}

// The record files of a data folder, in the order they were played.
std::vector<std::string> recordFiles(const std::string& dataDir) {
  std::vector<std::string> out;
  for (const std::string& name : filesNamed(dataDir + "/games", ""))
    out.push_back(files::readFile(dataDir + "/games/" + name));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Companion, AGameStoppedEarlyLeavesARecordThatReads) {
  struct Case {
    const char* what;
    std::vector<const char*> keys;  // after the time
    size_t hands;
  };
  const Case cases[] = {
      {"Esc at the cut, before the first deal", {"key n", "key esc"}, 0},
      {"Esc at the first discard", {"key n", "key c", "key esc"}, 1},
      {"Esc in the play", {"key n", "key c", "key 1", "key 2", "key esc"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files::ScratchDir dir;
    GameRun run;
    run.backend.addScriptLine("time 10:00:00.00");
    for (const char* k : c.keys) run.backend.addScriptLine(k);
    run.play(commandLine(dir.path(), {}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> kept = recordFiles(dir.path());
    ASSERT_EQ(kept.size(), 1u);
    const records::ReadResult read = records::readRecord(kept[0]);
    ASSERT_TRUE(read.ok) << "line " << read.line << ": " << read.problem << "\n" << kept[0];
    EXPECT_FALSE(read.record.finished);
    EXPECT_EQ(read.record.hands.size(), c.hands);
    // A hand begun is closed by the score where it stopped.
    const bool scored = kept[0].find("\nscore you 0 computer 0\n") != std::string::npos;
    EXPECT_EQ(scored, c.hands > 0) << kept[0];
  }
}

TEST(Companion, AResumeTakesUpOnlyTheUnfinishedRecordOfItsOwnGame) {
  // Two records of real games: one finished, one left at its first discard.
  files::ScratchDir dir;
  {
    GameRun finished;
    scriptGame(finished, 300, 'n');
    finished.play(commandLine(dir.path(), {}));
    GameRun left;
    for (const char* line : {"time 10:00:00.00", "key n", "key c", "key esc"})
      left.backend.addScriptLine(line);
    left.play(commandLine(dir.path(), {}));
  }
  const records::Loaded loaded = records::loadRecords(dir.path());
  ASSERT_EQ(loaded.games.size(), 2u);
  ASSERT_TRUE(loaded.problems.empty()) << loaded.problems[0];
  std::string finishedText, leftText;
  for (const std::string& text : recordFiles(dir.path()))
    (text.find("\nend ") != std::string::npos ? finishedText : leftText) = text;
  ASSERT_FALSE(finishedText.empty());
  ASSERT_FALSE(leftText.empty());
  std::string expertText = leftText;
  expertText.replace(expertText.find(" opponent classic\n"), 18, " opponent expert\n");

  const std::string save = "the seven lines\r\n";
  const std::string good = "20270101-101010-01.rec";
  using game::Opponent;
  struct Case {
    const char* what;
    std::string name, record;
    Opponent opponent;
    const char* problem;  // "" taken up
  };
  const Case cases[] = {
      {"its own game", good, leftText, Opponent::Classic, ""},
      {"its own game against the expert", good, expertText, Opponent::Expert, ""},
      {"a game not recorded", "", "", Opponent::Classic, ""},
      {"a finished game", good, finishedText, Opponent::Classic, "record: the game in it is over"},
      {"the classic computer's game for the expert", good, leftText, Opponent::Expert,
       "record belongs to another game"},
      {"the expert's game for the classic computer", good, expertText, Opponent::Classic,
       "record belongs to another game"},
      // Names of a record's length that are no record's.
      {"a letter among the digits", "20270101-101010-0a.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"a letter in the date", "2027a101-101010-01.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"a way out of games/", "20270101-/../..-01.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"no dash after the date", "20270101x101010-01.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"no dash after the time", "20270101-101010x01.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"another ending", "20270101-101010-01.txt", leftText, Opponent::Classic,
       "record names no record"},
      {"a name a character short", "20270101-101010-1.rec", leftText, Opponent::Classic,
       "record names no record"},
      {"a name with more after it", "20270101-101010-01.rec~", leftText, Opponent::Classic,
       "record names no record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const game::ResumeRecord r = game::readResumeRecord(
        game::resumeRecordText(save, c.name, c.record), save, c.opponent, "record");
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.ok, std::string(c.problem).empty());
    if (r.ok) {
      EXPECT_EQ(r.name, c.name);
      EXPECT_EQ(r.text, c.record);
    }
  }
}

TEST(Companion, TheStatisticsPageShowsTheRecords) {
  files::ScratchDir dir;
  game::Options options;
  options.dataDir = dir.path();
  {
    GameRun first;  // a game left in its first hands
    scriptGame(first, 4, 'n', 300);
    first.play(options);
  }
  GameRun run;
  for (const char* line : {"time 10:00:00.00", "key s", "key c", "key esc"})
    run.backend.addScriptLine(line);
  run.play(options);
  EXPECT_EQ(countOf(run.backend.lines(), "\"Against the classic computer\""), 1);
  EXPECT_EQ(countOf(run.backend.lines(), "unfinished 1)"), 1);
  // A click on the button does the same as its key.
  GameRun clicked;
  for (const char* line : {"time 10:00:00.00", "click 260 390", "key c", "key esc"})
    clicked.backend.addScriptLine(line);
  clicked.play(options);
  EXPECT_EQ(countOf(clicked.backend.lines(), "\"Against the classic computer\""), 1);
}

}  // namespace

// ---- the coach at the table -------------------------------------------------------

namespace coach {

// The cards of a row of the transcript's text at the given columns.
std::vector<std::string> cardsAt(const std::vector<std::string>& page, int row,
                                 std::initializer_list<int> columns) {
  std::vector<std::string> out;
  for (int column : columns) {
    const std::string prefix = "text " + std::to_string(row) + " " + std::to_string(column) + " ";
    for (const std::string& l : page)
      if (l.rfind(prefix, 0) == 0 && l.size() >= 4) out.push_back(l.substr(l.size() - 3, 2));
  }
  std::sort(out.begin(), out.end());
  return out;
}

template <size_t N>
std::vector<std::string> texts(const std::array<Card, N>& cards) {
  std::vector<std::string> out;
  out.reserve(N);
  for (const Card& c : cards) out.push_back(records::cardText(c));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace coach

TEST(Coach, APageAfterEachShowWithThePlayersOwnDiscard) {
  files::ScratchDir dir;
  GameRun run;
  scriptGame(run, 21, 'y', 4000);
  game::Options options;
  options.dataDir = dir.path();
  options.coach = true;
  run.play(options);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "");
  // The pages, each from its heading to the wait for Continue.
  std::vector<std::vector<std::string>> pages;
  bool in = false;
  for (const std::string& l : run.backend.lines()) {
    if (l == "text 1 1 15 \"How that hand went\"") {
      pages.emplace_back();
      in = true;
    } else if (l == "wait") {
      in = false;
    }
    if (in) pages.back().push_back(l);
  }
  // Every hand played to its show has its page; the last hand of a game
  // won has the end of the game instead.
  const records::Loaded loaded = records::loadRecords(dir.path());
  ASSERT_GE(loaded.games.size(), 2u);
  std::vector<const records::Hand*> shown;
  for (const records::Record& rec : loaded.games)
    for (const records::Hand& h : rec.hands)
      if (h.complete() && !(rec.finished && &h == &rec.hands.back())) shown.push_back(&h);
  ASSERT_EQ(pages.size(), shown.size());
  ASSERT_GT(pages.size(), 10u);
  for (size_t k = 0; k < pages.size(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k + 1));
    // The player's way is the line marked in yellow.
    int row = 0;
    for (const std::string& l : pages[k])
      if (l.rfind("text ", 0) == 0 && l.find(" 1 14 \"") != std::string::npos &&
          l.find("*\"") != std::string::npos)
        row = std::stoi(l.substr(5));
    ASSERT_GT(row, 0);
    EXPECT_EQ(coach::cardsAt(pages[k], row, {5, 8, 11, 14}),
              coach::texts(shown[k]->kept(Side::You)));
    EXPECT_EQ(coach::cardsAt(pages[k], row, {18, 21}), coach::texts(shown[k]->cribYou));
    EXPECT_EQ(coach::cardsAt(pages[k], 5, {16, 19, 22, 25, 28, 31}),
              coach::texts(shown[k]->dealtYou));
  }
  // The end of a game offers its review.
  EXPECT_GE(countOf(run.backend.lines(), "\"ame review \""), 1);
  EXPECT_GE(countOf(run.backend.lines(), "\"How that game went\""), 1);
}

TEST(Coach, TheHintSaysWhyOnlyWithTheCoachOn) {
  for (const bool on : {false, true}) {
    GameRun run;
    for (const char* line : {"time 10:00:02.00", "key n", "key c", "key h", "key c", "key esc"})
      run.backend.addScriptLine(line);
    game::Options options;
    options.coach = on;
    run.play(options);
    const int today = countOf(run.backend.lines(), "\"I suggest discarding\"");
    const int why = countOf(run.backend.lines(), " expected, ");
    EXPECT_EQ(today, on ? 0 : 1);
    EXPECT_EQ(why, on ? 1 : 0);
  }
}

TEST(Coach, TheOptionsPageSwitchesTheCoachAndKeepsIt) {
  files::ScratchDir dir;
  game::Options options;
  options.dataDir = dir.path();
  options.settingsPath = dir.path() + "/settings";
  GameRun run;
  for (const char* line : {"time 10:00:00.00", "key o", "key a", "key c", "key esc"})
    run.backend.addScriptLine(line);
  run.play(options);
  EXPECT_EQ(files::readFile(dir.path() + "/settings"),
            "cribbage-settings 1\nopponent classic\npace normal\nsound on\ncoach on\n");
  // The next run has the coach: its hint says why.
  GameRun next;
  for (const char* line : {"time 10:00:02.00", "key n", "key c", "key h", "key c", "key esc"})
    next.backend.addScriptLine(line);
  next.play(options);
  EXPECT_EQ(countOf(next.backend.lines(), " expected, "), 1);
}
