// Restoring a saved game. The round trip is the proof: whole games are
// played without a break; the same games are saved at a prompt and restored
// in a fresh session, which must show the same screen and then, with the same
// input, print the same rest of the game. The refusals complete it: bad
// files are named in plain words and the game goes on untouched.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/companion.h"
#include "game/options.h"
#include "game/restore.h"
#include "game/save_quit.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/store.h"
#include "tests/support/files.h"
#include "ui/screen.h"

namespace {

using game::GameState;

using files::readFile;
using files::ScratchDir;
using files::writeFile;

// What a prompt is, judged at its wait.
enum Kind : unsigned {
  kFirstDiscard = 1,
  kSecondDiscard = 2,
  kLead = 4,          // the play, nothing laid yet
  kAfterGo = 8,       // the play, a GO said in the current count
  kAfter31 = 16,      // the play, right after a thirty-one
  kCardsOnTable = 32  // the play, finished counts face down and two or more cards face up
};
const std::pair<Kind, const char*> kKinds[] = {{kFirstDiscard, "first discard"},
                                               {kSecondDiscard, "second discard"},
                                               {kLead, "lead"},
                                               {kAfterGo, "after GO"},
                                               {kAfter31, "after 31"},
                                               {kCardsOnTable, "cards on the table"}};

bool contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

// The headless backend, noting every wait: where it is in the transcript,
// the clock, what prompt it is, and the screen when asked for.
struct Recorder : platform::Headless {
  struct Wait {
    size_t line = 0;
    long clock = 0;
    unsigned kinds = 0;  // 0: not a prompt's first wait
    int crib = 0;
    int played = 0;       // cards laid in the hand
    bool prompt = false;  // a prompt's first wait, of any kind
    int faceUp = 0;       // cards of the current count on the table
  };
  const GameState* gs = nullptr;
  std::vector<Wait> waits;
  std::set<size_t> keep;
  std::map<size_t, platform::Frame> frames;

  void idle() override {
    Wait w;
    w.line = lines().size();
    w.clock = timeOfDayHundredths();
    const size_t from = waits.empty() ? 0 : waits.back().line + 1;
    bool first = false, second = false, play = false, thirtyOne = false;
    for (size_t i = from; i < lines().size(); ++i) {
      const std::string& l = lines()[i];
      first |= contains(l, "\"What card do you wish to discard first to \"");
      second |= contains(l, "\"What other card do you wish to discard to \"");
      play |= contains(l, "\"What card do you want to play? \"");
      thirtyOne |= contains(l, "\"Thirty-One for two points");
    }
    if (gs) {
      w.crib = gs->computerCrib;
      w.played = gs->playedCount;
      w.prompt = first || second || play;
      if (first) w.kinds |= kFirstDiscard;
      if (second) w.kinds |= kSecondDiscard;
      if (play) {
        if (gs->playedCount == 0) w.kinds |= kLead;
        if (gs->computerSaidGo || gs->playerSaidGo) w.kinds |= kAfterGo;
        if (thirtyOne) w.kinds |= kAfter31;
        if (gs->meldStart > 1 && gs->playedCount - gs->meldStart >= 1) w.kinds |= kCardsOnTable;
        w.faceUp = gs->playedCount - gs->meldStart + 1;  // at a play prompt only
      }
    }
    const size_t index = waits.size();
    waits.push_back(w);
    if (keep.count(index)) frames[index] = frame;
    Headless::idle();
  }
};

// Input that moves every prompt along, with no S and no R: card digits, GO,
// Continue, hints, a stray key, and "n" now and then for the last question.
std::vector<std::string> gameInput(unsigned seed) {
  std::mt19937 rng(seed);
  const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c', 'h', 'x'};
  std::vector<std::string> input = {"key n"};  // no instructions
  for (int i = 0; i < 6000; ++i) {
    const char k = i % 50 == 49 ? 'n' : keys[rng() % sizeof keys];
    input.push_back(std::string("key ") + k);
  }
  return input;
}

std::string clockLine(long hundredths) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "time %02ld:%02ld:%02ld.%02ld", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

// Plays a game in this process from start-up to its end.
void play(Recorder& backend, GameState& gs, const std::string& time,
          const std::vector<std::string>& input, size_t count) {
  backend.gs = &gs;
  backend.addScriptLine(time);
  for (size_t i = 0; i < count && i < input.size(); ++i) backend.addScriptLine(input[i]);
  platform::setHost(&backend);
  ui::resetServices();
  game::startUp(gs);
  platform::setHost(nullptr);
}

std::vector<std::string> after(const std::vector<std::string>& lines, size_t index) {
  return std::vector<std::string>(
      lines.begin() + static_cast<long>(std::min(index + 1, lines.size())), lines.end());
}

long savedClock() {
  const std::string companion = readFile("RIRO.RST");
  const size_t at = companion.find("\nclock ");
  return at == std::string::npos ? -1 : std::atol(companion.c_str() + at + 7);
}

struct GameCase {
  const char* time;
  unsigned seed;
};

TEST(RestoreRoundTrip, EveryKindOfPromptComesBackWithTheSameScreenAndTheSameFuture) {
  // Different clocks (one game crosses midnight), different keys.
  const GameCase games[] = {
      {"time 09:15:00.00", 11u},
      {"time 23:58:30.00", 12u},
      {"time 00:00:01.50", 13u},
      {"time 16:42:07.31", 14u},
  };
  unsigned covered = 0;
  std::set<int> cribOwners;
  int splitNumber = 0;
  for (const GameCase& g : games) {
    SCOPED_TRACE(g.time);
    std::vector<std::string> input = gameInput(g.seed);

    // The whole game without a break, first to find the prompts.
    Recorder survey;
    GameState surveyGs;
    play(survey, surveyGs, g.time, input, input.size());
    ASSERT_EQ(survey.lines().back(), "end 0") << "the game did not finish";
    // Only the keys the game used: the driver refuses a script with lines
    // left once the game has ended (line 1 is the clock, input[0] line 2).
    if (const int unused = survey.unusedLine()) input.resize(static_cast<size_t>(unused - 2));

    // The first prompt of every kind for each crib owner.
    std::vector<size_t> splits;
    std::set<std::pair<unsigned, int>> taken;
    for (size_t k = 0; k < survey.waits.size(); ++k) {
      bool wanted = false;
      for (const auto& [kind, name] : kKinds) {
        if ((survey.waits[k].kinds & kind) && taken.insert({kind, survey.waits[k].crib}).second)
          wanted = true;
      }
      if (wanted) splits.push_back(k);
    }

    Recorder whole;
    GameState wholeGs;
    whole.keep.insert(splits.begin(), splits.end());
    play(whole, wholeGs, g.time, input, input.size());
    ASSERT_EQ(whole.lines(), survey.lines());

    for (size_t k : splits) {
      const Recorder::Wait& at = whole.waits[k];
      std::string what;
      for (const auto& [kind, name] : kKinds)
        if (at.kinds & kind) what += std::string(name) + " ";
      SCOPED_TRACE("wait " + std::to_string(k) + ": " + what + "crib " + std::to_string(at.crib));
      covered |= at.kinds;
      cribOwners.insert(at.crib);
      ScratchDir dir(true);

      // The same game up to the prompt, then S and Continue.
      {
        Recorder saver;
        GameState saverGs;
        std::vector<std::string> prefix(input.begin(), input.begin() + static_cast<long>(k));
        prefix.push_back("key s");
        prefix.push_back("key c");
        play(saver, saverGs, g.time, prefix, prefix.size());
        ASSERT_EQ(saver.lines().back(), "end script");
      }
      ASSERT_EQ(savedClock(), at.clock);
      const std::vector<std::string> expected = after(whole.lines(), at.line);
      std::vector<std::string> rest(input.begin() + static_cast<long>(k), input.end());

      if (splitNumber++ % 2 == 0) {
        // R at the first prompt of a new game, in a fresh process of the
        // headless driver, with the clock as it stood at the save.
        std::ofstream script("restore.script");
        script << "key n\nkey c\n" << clockLine(at.clock) << "\nkey r\nsnap restored.png\n";
        for (const std::string& l : rest) script << l << "\n";
        script.close();
        const std::string command = std::string("'") + CRIB_BINARY_DIR +
                                    "/cribbage-headless' restore.script > restored.out";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> lines;
        std::istringstream out(readFile("restored.out"));
        for (std::string l; std::getline(out, l);) lines.push_back(l);
        size_t waits = 0, restoredWait = 0;
        for (size_t i = 0; i < lines.size() && waits < 4; ++i)
          if (lines[i] == "wait" && ++waits == 4) restoredWait = i;
        ASSERT_EQ(waits, 4u);
        ASSERT_TRUE(platform::writePng(whole.frames[k], "saved.png"));
        EXPECT_TRUE(readFile("saved.png") == readFile("restored.png")) << "the screens differ";
        EXPECT_EQ(after(lines, restoredWait), expected);
      } else {
        // --restore in a fresh session of this process.
        Recorder resumed;
        GameState unused;
        resumed.keep.insert(0);
        resumed.setTime(at.clock);
        for (const std::string& l : rest) resumed.addScriptLine(l);
        game::Options options;
        options.restore = true;
        EXPECT_EQ(game::runGame(resumed, options), 0);
        platform::setHost(nullptr);
        ASSERT_FALSE(resumed.waits.empty());
        EXPECT_TRUE(resumed.frames[0].pixels == whole.frames[k].pixels) << "the screens differ";
        EXPECT_EQ(after(resumed.lines(), resumed.waits[0].line), expected);
        EXPECT_EQ(resumed.title(), whole.title());
      }
    }
  }
  for (const auto& [kind, name] : kKinds) EXPECT_TRUE(covered & kind) << "no save " << name;
  EXPECT_EQ(cribOwners.size(), 2u);
}

}  // namespace

namespace {

// ---- refusals ------------------------------------------------------------------

// A save made by S at a prompt, with the screen there.
struct MadeSave {
  std::string sav, companion;
  platform::Frame screen;
};

// Plays the game of seed to the first prompt that pick accepts and saves
// there with S.
template <typename Pick>
MadeSave makeSave(unsigned seed, Pick pick) {
  const std::vector<std::string> input = gameInput(seed);
  Recorder survey;
  GameState gs;
  play(survey, gs, "time 11:00:00.00", input, input.size());
  size_t k = 0;
  for (; k < survey.waits.size(); ++k)
    if (pick(survey.waits[k])) break;
  EXPECT_LT(k, survey.waits.size());
  std::vector<std::string> prefix(input.begin(), input.begin() + static_cast<long>(k));
  prefix.push_back("key s");
  prefix.push_back("key c");
  Recorder saver;
  saver.keep.insert(k);
  GameState saverGs;
  play(saver, saverGs, "time 11:00:00.00", prefix, prefix.size());
  return {readFile("RIRO.SAV"), readFile("RIRO.RST"), saver.frames[k]};
}

std::string replaced(std::string text, size_t at, const std::string& with) {
  return text.replace(at, with.size(), with);
}

// The position as the game would resume it, or the reason it will not.
game::Loaded restoreFromHere() { return game::loadSavedGame("RIRO.SAV"); }

TEST(RestoreRefusals, BadFilesAreNamedInPlainWordsAndNothingIsTouched) {
  MadeSave deal, playing;
  {
    ScratchDir dir(true);
    deal = makeSave(21, [](const Recorder::Wait& w) { return (w.kinds & kSecondDiscard) != 0; });
  }
  {
    ScratchDir dir(true);
    // Three cards face up in the count: their order is only in the companion.
    playing = makeSave(21, [](const Recorder::Wait& w) { return w.faceUp >= 3; });
  }
  ASSERT_EQ(deal.sav.size(), 315u);
  ASSERT_EQ(playing.sav.size(), 315u);

  struct Case {
    const char* name;
    const MadeSave* base;
    const char* problem;  // "" when the save is restored
    void (*spoil)(const MadeSave&);
    bool exact = false;
    const char* alone = "";  // restored alone: what the terminal says
  };
  const Case cases[] = {
      {"missing", &deal, "RIRO.SAV: no such file", [](const MadeSave&) { unlink("RIRO.SAV"); }},
      {"directory", &deal, "RIRO.SAV is a directory",
       [](const MadeSave&) { unlink("RIRO.SAV"), mkdir("RIRO.SAV", 0755); }},
      {"fifo", &deal, "RIRO.SAV is not an ordinary file",
       [](const MadeSave&) { unlink("RIRO.SAV"), mkfifo("RIRO.SAV", 0644); }},
      {"empty", &deal, "RIRO.SAV is empty", [](const MadeSave&) { writeFile("RIRO.SAV", ""); }},
      {"truncated", &deal, "RIRO.SAV is cut short",
       [](const MadeSave& m) { writeFile("RIRO.SAV", m.sav.substr(0, 100)); }},
      {"oversized", &deal, "RIRO.SAV is too large",
       [](const MadeSave& m) { writeFile("RIRO.SAV", m.sav + std::string(1 << 20, '\n')); }},
      {"garbled", &deal, "RIRO.SAV is garbled (line 3)",
       [](const MadeSave& m) { writeFile("RIRO.SAV", replaced(m.sav, 50 + 5, "x")); }},
      {"lines of another file", &deal, "RIRO.SAV is garbled (line 1)",
       [](const MadeSave& m) { writeFile("RIRO.SAV", std::string(m.sav.size(), 'a')); }},
      {"suit out of range", &deal, "RIRO.SAV: a value out of range",
       [](const MadeSave& m) { writeFile("RIRO.SAV", replaced(m.sav, 50 + 2 * 53, "  5")); }},
      {"a card twice", &deal, "RIRO.SAV holds a card twice",
       [](const MadeSave& m) {
         writeFile("RIRO.SAV", replaced(m.sav, 50 + 53 + 4, m.sav.substr(50 + 53, 3)));
       }},
      {"score above 121", &deal, "RIRO.SAV: a score above 121",
       [](const MadeSave& m) { writeFile("RIRO.SAV", replaced(m.sav, 25, "122")); }},
      {"count above 31", &playing, "RIRO.SAV: a count above 31",
       [](const MadeSave& m) { writeFile("RIRO.SAV", replaced(m.sav, 8, " 32")); }},
      {"impossible", &playing, "RIRO.SAV: not a position of the game",
       [](const MadeSave& m) {
         writeFile("RIRO.SAV", replaced(m.sav, 12, "  0"));
       }},  // no card laid
      {"companion of another save", &playing, "RIRO.RST belongs to another save",
       [](const MadeSave&) {}},
      {"companion missing", &playing, "RIRO.RST: no such file",
       [](const MadeSave&) { unlink("RIRO.RST"); }},
      {"companion damaged", &playing, "RIRO.RST is damaged",
       [](const MadeSave& m) {
         const size_t at = m.companion.find("\nrandom ") + 8;
         writeFile("RIRO.RST", replaced(m.companion, at, m.companion[at] == '1' ? "2" : "1"));
       }},
      {"companion a directory", &playing, "RIRO.RST is a directory",
       [](const MadeSave&) { unlink("RIRO.RST"), mkdir("RIRO.RST", 0755); }},
      // The seven lines alone are enough at the discards.
      {"discards without companion", &deal, "", [](const MadeSave&) { unlink("RIRO.RST"); }, false},
      {"discards with another companion", &deal, "", [](const MadeSave&) {}, false,
       "Restored from RIRO.SAV alone: RIRO.RST belongs to another save; later shuffles differ"},
      {"discards with a damaged companion of the expert", &deal, "",
       [](const MadeSave& m) {
         std::string rst = m.companion;
         rst.insert(rst.rfind("check "), "opponent expert\n");
         writeFile("RIRO.RST", rst);
       },
       false,
       "Restored from RIRO.SAV alone: RIRO.RST is damaged; later shuffles differ; the classic "
       "computer plays it "
       "now"},
      {"discards with a companion that is a directory", &deal, "",
       [](const MadeSave&) { unlink("RIRO.RST"), mkdir("RIRO.RST", 0755); }, false,
       "Restored from RIRO.SAV alone: RIRO.RST is a directory; later shuffles differ"},
      {"whole", &playing, "", [](const MadeSave&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir(true);
    writeFile("RIRO.SAV", c.base->sav);
    const bool foreign = std::string(c.name).find("another") != std::string::npos;
    writeFile("RIRO.RST",
              foreign ? (c.base == &deal ? playing : deal).companion : c.base->companion);
    c.spoil(*c.base);
    struct stat before {};
    stat("RIRO.SAV", &before);

    const game::Loaded loaded = restoreFromHere();
    EXPECT_EQ(loaded.ok, *c.problem == '\0');
    EXPECT_EQ(loaded.problem, c.problem);
    if (loaded.ok) {
      EXPECT_EQ(loaded.game.exact, c.exact);
    }

    // --restore: the reason on the terminal, status 2, no screen.
    {
      Recorder backend;
      // A companion of no use is said on the screen, until Continue.
      const size_t shown = *c.alone ? 1 : 0;
      if (*c.alone) backend.addScriptLine("key c");
      backend.keep.insert(shown);
      game::Options options;
      options.restore = true;
      const int status = game::runGame(backend, options);
      platform::setHost(nullptr);
      if (loaded.ok) {
        EXPECT_EQ(loaded.game.aloneBecause.empty(), *c.alone == '\0');
        const size_t said =
            std::count_if(backend.lines().begin(), backend.lines().end(),
                          [](const std::string& l) { return l.rfind("Restored from", 0) == 0; });
        EXPECT_EQ(said, *c.alone ? 1u : 0u);
        if (*c.alone) {
          EXPECT_EQ(backend.lines().front(), c.alone);
        }
        // The screen of the save, even from the seven lines alone.
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(backend.frames[shown].pixels == c.base->screen.pixels) << "the screens differ";
      } else {
        EXPECT_EQ(status, 2);
        EXPECT_EQ(backend.lines(),
                  std::vector<std::string>{"cribbage: not restored: " + std::string(c.problem)});
      }
    }
    if (loaded.ok) continue;

    // R in a game: the reason on the message line, Continue, and the game
    // goes on as if R had not been pressed; nothing is written.
    const std::vector<std::string> keys = {"key n", "key c", "key 2", "key h",
                                           "key c", "key 3", "key x"};
    std::vector<std::string> withR = keys;
    withR.insert(withR.begin() + 3, {"key r", "key c"});
    Recorder plain, refused;
    GameState a, b;
    play(plain, a, "time 13:00:00.00", keys, keys.size());
    play(refused, b, "time 13:00:00.00", withR, withR.size());
    const std::string shown = ("Not restored: " + std::string(c.problem)).substr(0, 59);
    EXPECT_NE(
        std::find(refused.lines().begin(), refused.lines().end(), "text 27 1 2 \"" + shown + "\""),
        refused.lines().end());
    ASSERT_GE(refused.waits.size(), 6u);
    EXPECT_EQ(after(refused.lines(), refused.waits[5].line),
              after(plain.lines(), plain.waits[3].line));
    struct stat now {};
    stat("RIRO.SAV", &now);
    EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(now.st_ino, before.st_ino);
  }
}

// ---- what a restore says -----------------------------------------------------------

TEST(RestoreMessages, RestoredAloneBesideACompanionOfAnotherSaveSaysSoOnTheScreen) {
  MadeSave deal, other;
  {
    ScratchDir dir(true);
    deal = makeSave(21, [](const Recorder::Wait& w) { return (w.kinds & kSecondDiscard) != 0; });
  }
  {
    ScratchDir dir(true);
    other = makeSave(22, [](const Recorder::Wait& w) { return (w.kinds & kFirstDiscard) != 0; });
  }
  ScratchDir dir(true);
  writeFile("RIRO.SAV", deal.sav);
  writeFile("RIRO.RST", other.companion);
  // R at the first prompt of a game: the two lines above the buttons, then
  // after Continue the screen of the save.
  Recorder backend;
  backend.keep.insert(4);
  GameState gs;
  play(backend, gs, "time 13:00:00.00", {"key n", "key c", "key r", "key c"}, 4);
  const auto& lines = backend.lines();
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(R"(text 26 1 2 "RIRO.SAV restored alone: RIRO.RST belongs to another save")"));
  EXPECT_TRUE(has(R"(text 27 1 2 "Later shuffles differ.")"));
  ASSERT_EQ(backend.frames.count(4), 1u);
  EXPECT_TRUE(backend.frames[4].pixels == deal.screen.pixels) << "the screens differ";
}

TEST(RestoreMessages, ResumeWithoutASaveOpensTheTitleWithTheReason) {
  ScratchDir dir(true);
  Recorder backend;
  backend.keep.insert(0);
  game::Options options;
  options.restore = true;
  options.titleIfNotRestored = true;
  EXPECT_EQ(game::runGame(backend, options), 0);
  platform::setHost(nullptr);
  const auto& lines = backend.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "cribbage: not restored: RIRO.SAV: no such file");
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      R"(text 27 1 2 "Not restored: RIRO.SAV: no such file")"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), R"(text 23 3 14 "Do you wish instructions? ")"),
            lines.end());
}

}  // namespace

namespace {

// ---- resume after an interruption -------------------------------------------------

// The game with a data folder, from start-up, through runGame as the programs
// start it; the same input as play().
int playKept(Recorder& backend, const std::string& time, const std::vector<std::string>& input,
             const game::Options& options, std::string* errors = nullptr) {
  backend.addScriptLine(time);
  for (const std::string& l : input) backend.addScriptLine(l);
  std::stringstream err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  const int status = game::runGame(backend, options);
  std::cerr.rdbuf(old);
  platform::setHost(nullptr);
  if (errors) *errors = err.str();
  return status;
}

// Killed at a wait, the moment the screen showed it: the files of that
// position are in place before the wait begins (their flush to the disk
// comes after, and matters for a power cut, not a kill).
struct Killed : Recorder {
  size_t at = 0;
  void idle() override {
    if (waits.size() == at) ::kill(::getpid(), SIGKILL);
    Recorder::idle();
  }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A record with the time it started left out (each run starts its own).
records::Record undated(records::Record r) {
  r.started.clear();
  return r;
}

// The two games the kill tests play, and the kill points of each: the first
// prompt of every kind, and the first wait in the show (a wait that is no
// prompt, all eight cards laid), for each crib owner.
const GameCase kKillGames[] = {{"time 10:20:00.00", 21u}, {"time 23:59:10.00", 22u}};
constexpr unsigned kShow = 0;  // a kill point's kind: the show
const std::pair<unsigned, const char*> kKillPoints[] = {{kShow, "Show"},
                                                        {kFirstDiscard, "FirstDiscard"},
                                                        {kSecondDiscard, "SecondDiscard"},
                                                        {kLead, "Lead"},
                                                        {kAfterGo, "AfterGo"},
                                                        {kAfter31, "After31"},
                                                        {kCardsOnTable, "CardsOnTable"}};

// A game played through once without a break: the input that plays it to its
// end and no further, and its waits.
struct Survey {
  std::vector<std::string> input;
  std::vector<Recorder::Wait> waits;
  std::string end;
};
Survey surveyGame(const GameCase& g) {
  Survey s;
  s.input = gameInput(g.seed);
  Recorder survey;
  GameState surveyGs;
  play(survey, surveyGs, g.time, s.input, s.input.size());
  s.end = survey.lines().back();
  if (const int unused = survey.unusedLine()) s.input.resize(static_cast<size_t>(unused - 2));
  s.waits = survey.waits;
  return s;
}

// The first wait of a kill point's kind with the computer's crib or the
// player's; waits.size() where the game has none.
size_t killWait(const std::vector<Recorder::Wait>& waits, unsigned kind, bool computersCrib) {
  for (size_t k = 0; k < waits.size(); ++k) {
    const Recorder::Wait& w = waits[k];
    if ((w.crib != 0) != computersCrib) continue;
    if (kind == kShow ? !w.prompt && w.played == 8 : (w.kinds & kind) != 0) return k;
  }
  return waits.size();
}

// Between them the two games have a kill point of every kind, and kill
// points with either crib (a lead comes only with the computer's crib, the
// player leading then).
TEST(KillPoints, TheGamesHaveEveryKindAndBothCribOwners) {
  std::map<std::string, int> byPoint;
  std::set<bool> cribOwners;
  for (const GameCase& g : kKillGames) {
    SCOPED_TRACE(g.time);
    const Survey s = surveyGame(g);
    ASSERT_EQ(s.end, "end 0");
    for (const auto& [kind, name] : kKillPoints)
      for (const bool computersCrib : {false, true})
        if (killWait(s.waits, kind, computersCrib) < s.waits.size()) {
          ++byPoint[name];
          cribOwners.insert(computersCrib);
        }
  }
  for (const auto& [kind, name] : kKillPoints) EXPECT_GT(byPoint[name], 0) << "no kill at " << name;
  EXPECT_EQ(cribOwners.size(), 2u);
}

// One kill: the game, the kill point, whose crib.
struct KillCase {
  size_t game;
  size_t point;  // in kKillPoints
  bool computersCrib;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << "game " << c.game + 1 << ", " << kKillPoints[c.point].second << ", "
      << (c.computersCrib ? "the computer's crib" : "the player's crib");
}

std::vector<KillCase> killCases() {
  std::vector<KillCase> cases;
  for (size_t game = 0; game < std::size(kKillGames); ++game)
    for (size_t point = 0; point < std::size(kKillPoints); ++point)
      for (const bool computersCrib : {false, true})
        if (kKillPoints[point].first != kLead || computersCrib)  // the player leads then only
          cases.push_back({game, point, computersCrib});
  return cases;
}

// Each kill is a test of its own, so that they run side by side.
class ResumeAfterKill : public testing::TestWithParam<KillCase> {};

TEST_P(ResumeAfterKill, ThePromptComesBackInAFreshDriverWithTheSameScreenFutureAndRecord) {
  const KillCase& c = GetParam();
  const GameCase& g = kKillGames[c.game];
  const Survey survey = surveyGame(g);
  ASSERT_EQ(survey.end, "end 0");
  const std::vector<std::string>& input = survey.input;
  const size_t k = killWait(survey.waits, kKillPoints[c.point].first, c.computersCrib);
  if (k == survey.waits.size())
    GTEST_SKIP() << "no such wait in this game (KillPoints looks at both)";
  // A wait that is the first of two kinds is killed at once, by the first.
  for (size_t earlier = 0; earlier < c.point; ++earlier)
    if (killWait(survey.waits, kKillPoints[earlier].first, c.computersCrib) == k)
      GTEST_SKIP() << "the same wait as the first " << kKillPoints[earlier].second;

  // The position comes back from the last prompt at or before the kill.
  size_t prompt = k;
  while (!survey.waits[prompt].prompt) --prompt;
  SCOPED_TRACE("killed at wait " + std::to_string(k) + ", prompt at wait " +
               std::to_string(prompt));

  // The whole game without a break, records kept.
  files::ScratchDir wholeDir;
  game::Options wholeOptions;
  wholeOptions.dataDir = wholeDir.path();
  Recorder whole;
  whole.keep.insert(prompt);
  ASSERT_EQ(playKept(whole, g.time, input, wholeOptions), 0);
  ASSERT_EQ(whole.waits.size(), survey.waits.size());
  const records::Loaded wholeRecords = records::loadRecords(wholeDir.path());
  ASSERT_EQ(wholeRecords.games.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(wholeDir.file("resume/RIRO.SAV")))
      << "a finished game left a position";

  files::ScratchDir dir(true);
  const std::string data = dir.file("data");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Killed killed;
    killed.at = k;
    game::Options options;
    options.dataDir = data;
    playKept(killed, g.time, input, options);
    ::_exit(3);  // never reached: the kill came first
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  EXPECT_FALSE(std::filesystem::exists("RIRO.SAV")) << "the position went to the current directory";

  // --resume in a fresh driver, the clock as it stood at the prompt.
  const Recorder::Wait& at = whole.waits[prompt];
  {
    std::ofstream script("resume.script");
    script << clockLine(at.clock) << "\nsnap resumed.png\n";
    for (size_t i = prompt; i < input.size(); ++i) script << input[i] << "\n";
  }
  const std::string command = std::string("'") + CRIB_BINARY_DIR +
                              "/cribbage-headless' --data-dir '" + data +
                              "' --resume resume.script > resumed.out 2> resumed.err";
  ASSERT_EQ(std::system(command.c_str()), 0) << readFile("resumed.err");
  EXPECT_EQ(readFile("resumed.err"), "");
  const std::vector<std::string> lines = linesOf(readFile("resumed.out"));
  const auto firstWait = std::find(lines.begin(), lines.end(), "wait");
  ASSERT_NE(firstWait, lines.end());
  EXPECT_EQ(after(lines, static_cast<size_t>(firstWait - lines.begin())),
            after(whole.lines(), at.line));
  ASSERT_TRUE(platform::writePng(whole.frames[prompt], "kept.png"));
  EXPECT_TRUE(readFile("kept.png") == readFile("resumed.png")) << "the screens differ";

  // The game went on in its own record, counted once; finished, it
  // leaves nothing to resume.
  const records::Loaded loaded = records::loadRecords(data);
  EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
  ASSERT_EQ(loaded.games.size(), 1u);
  EXPECT_EQ(undated(loaded.games[0]), undated(wholeRecords.games[0]));
  EXPECT_FALSE(std::filesystem::exists(data + "/resume/RIRO.SAV"));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ResumeAfterKill, testing::ValuesIn(killCases()),
                         [](const testing::TestParamInfo<KillCase>& info) {
                           const KillCase& c = info.param;
                           return "Game" + std::to_string(c.game + 1) + "_" +
                                  kKillPoints[c.point].second +
                                  (c.computersCrib ? "_ComputersCrib" : "_PlayersCrib");
                         });

}  // namespace

namespace {

// The files kept at the first play prompt of seed's game, in data/resume.
struct KeptFiles {
  std::string sav, rst, record;
};
KeptFiles keptAt(const std::string& data, const std::vector<std::string>& keys) {
  Recorder backend;
  game::Options options;
  options.dataDir = data;
  EXPECT_EQ(playKept(backend, "time 12:00:00.00", keys, options), 0);
  EXPECT_EQ(backend.lines().back(), "end script");
  return {readFile(data + "/resume/RIRO.SAV"), readFile(data + "/resume/RIRO.RST"),
          readFile(data + "/resume/record")};
}

TEST(ResumeRefusals, APositionThatIsNotThereOrNotWholeOpensTheTitleWithAPlainReason) {
  files::ScratchDir dir(true);
  const std::string data = dir.file("data");
  // Two positions of one game: at the first discard and in the play.
  const KeptFiles discard = keptAt(data, {"key n", "key c"});
  const KeptFiles play = keptAt(data, {"key n", "key c", "key 1", "key 2"});
  ASSERT_NE(discard.sav, play.sav);
  const std::string recordHead =
      "cribbage-resume 1\nsave " + play.record.substr(23, 16) + "\nrecord ";
  ASSERT_EQ(play.record.compare(0, recordHead.size(), recordHead), 0);
  struct Case {
    const char* what;
    std::string sav, rst, record;  // "-" leaves the file out
    const char* message;           // on the message line, at the title
  };
  const Case cases[] = {
      {"nothing kept", "-", "-", "-", "Nothing to resume: no game was interrupted."},
      {"cut short", play.sav.substr(0, 200), play.rst, play.record,
       "Not resumed: RIRO.SAV is cut short"},
      {"no companion", play.sav, "-", play.record, "Not resumed: RIRO.RST: no such file"},
      {"another save's companion", play.sav, discard.rst, play.record,
       "Not resumed: RIRO.RST belongs to another save"},
      {"no record file", play.sav, play.rst, "-", "Not resumed: record: no such file"},
      {"another save's record file", play.sav, play.rst, discard.record,
       "Not resumed: record belongs to another save"},
      {"a foreign file", play.sav, play.rst, "cribbage-settings 1\nsound on\n",
       "Not resumed: record is not a resume file"},
      {"a record outside games/", play.sav, play.rst,
       recordHead + "../../../../etc/x.rec\ncribbage-record 1\n",
       "Not resumed: record names no record"},
      {"a record that does not read", play.sav, play.rst,
       std::string(play.record).replace(play.record.find("dealt you "), 10, "dealt yuo "),
       "Not resumed: record: line 7: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data + "/resume");
    std::filesystem::create_directories(data + "/resume");
    const std::pair<const char*, const std::string*> files[] = {
        {"RIRO.SAV", &c.sav}, {"RIRO.RST", &c.rst}, {"record", &c.record}};
    for (const auto& [name, text] : files)
      if (*text != "-") writeFile(data + "/resume/" + name, *text);
    const auto recordsBefore = records::loadRecords(data).games;
    Recorder backend;
    game::Options options;
    options.dataDir = data;
    options.restore = options.titleIfNotRestored = options.resumeLast = true;
    std::string errors;
    EXPECT_EQ(playKept(backend, "time 12:00:00.00", {}, options, &errors), 0);
    const auto& lines = backend.lines();
    const auto has = [&](const std::string& start) {
      return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
               return l.rfind(start, 0) == 0;
             }) != lines.end();
    };
    EXPECT_TRUE(has(std::string("text 27 1 2 \"") + c.message)) << c.message;
    EXPECT_TRUE(has(R"(text 23 3 14 "Do you wish instructions? ")"));
    EXPECT_EQ(lines.front().rfind(
                  c.sav == "-" ? "cribbage: nothing to resume: " : "cribbage: not resumed: ", 0),
              0u)
        << lines.front();
    // Nothing is touched: the files as they were, the records as they were.
    for (const auto& [name, text] : files) {
      if (*text != "-") {
        EXPECT_EQ(readFile(data + "/resume/" + name), *text) << name;
      }
    }
    EXPECT_EQ(records::loadRecords(data).games, recordsBefore);
  }
  // Without a data folder there is nothing to resume from.
  Recorder backend;
  game::Options options;
  options.restore = options.titleIfNotRestored = options.resumeLast = true;
  EXPECT_EQ(playKept(backend, "time 12:00:00.00", {}, options), 0);
  EXPECT_NE(std::find(backend.lines().begin(), backend.lines().end(),
                      R"(text 27 1 2 "Nothing to resume: no data folder is kept.")"),
            backend.lines().end());
  EXPECT_FALSE(std::filesystem::exists("RIRO.SAV"));
}

// The disk full under the folder of the kept position alone: the records,
// written by the same writer, still find room.
ssize_t diskFull(int fd, const void* data, size_t size) {
  char path[4096];
  const ssize_t n =
      readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  if (n < 0 || std::string(path, static_cast<size_t>(n)).find("/resume") == std::string::npos)
    return write(fd, data, size);
  errno = ENOSPC;
  return -1;
}

TEST(ResumeKeeping, AFolderThatTakesNoPositionOrAFullDiskSaysSoOnceAndTheGameGoesOn) {
  std::vector<std::string> input = gameInput(31);
  files::ScratchDir dir(true);
  Recorder kept;
  game::Options options;
  options.dataDir = dir.file("kept");
  ASSERT_EQ(playKept(kept, "time 08:00:00.00", input, options), 0);
  ASSERT_EQ(kept.lines().back(), "end 0");
  if (const int unused = kept.unusedLine()) input.resize(static_cast<size_t>(unused - 2));

  struct Case {
    const char* what;
    bool plainFile;  // DATA/resume is a plain file
    game::SaveCalls calls;
    const char* problem;
  };
  const Case cases[] = {
      {"a plain file where the folder should be", true, {}, "/resume is not a folder"},
      {"a full disk", false, {diskFull, nullptr, nullptr}, "RIRO.RST: disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = dir.file(c.plainFile ? "plain" : "full");
    std::filesystem::create_directories(data);
    if (c.plainFile) writeFile(data + "/resume", "");
    const game::SaveCalls previous = game::setSaveCalls(c.calls);
    Recorder failing;
    options.dataDir = data;
    std::string errors;
    EXPECT_EQ(playKept(failing, "time 08:00:00.00", input, options, &errors), 0);
    game::setSaveCalls(previous);
    EXPECT_EQ(failing.lines(), kept.lines());
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("cribbage: the game is not kept for resuming: "), std::string::npos)
        << errors;
    EXPECT_NE(errors.find(c.problem), std::string::npos) << errors;
    // The records go on regardless.
    EXPECT_EQ(records::loadRecords(data).games.size(), 1u);
  }
}

}  // namespace
