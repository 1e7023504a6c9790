// Restoring a saved game. The round trip is the proof: whole games are
// played without a break; the same games are saved at a prompt and restored
// in a fresh session, which must show the same screen and then, with the same
// input, print the same rest of the game. The refusals complete it: bad
// files are named in plain words and the game goes on untouched.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/options.h"
#include "game/restore.h"
#include "game/save_quit.h"
#include "game/startup.h"
#include "platform/headless.h"

namespace {

using game::GameState;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory, the current one while it lives.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/riro-restore-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) previous_ = cwd;
    if (chdir(path_.c_str()) != 0) ADD_FAILURE() << "chdir failed";
  }
  ~ScratchDir() {
    if (chdir(previous_.c_str()) != 0) ADD_FAILURE() << "chdir back failed";
    std::system(("chmod -R u+rwx '" + path_ + "'; rm -rf '" + path_ + "'").c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_, previous_;
};

// What a prompt is, judged at its wait.
enum Kind : unsigned {
  kFirstDiscard = 1,
  kSecondDiscard = 2,
  kLead = 4,          // the play, nothing laid yet
  kAfterGo = 8,       // the play, a GO said in the current count
  kAfter31 = 16,      // the play, right after a thirty-one
  kCardsOnTable = 32  // the play, finished counts face down and two or more cards face up
};
const std::pair<Kind, const char*> kKinds[] = {
    {kFirstDiscard, "first discard"}, {kSecondDiscard, "second discard"}, {kLead, "lead"},
    {kAfterGo, "after GO"},           {kAfter31, "after 31"},             {kCardsOnTable, "cards on the table"}};

bool contains(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// The headless backend, noting every wait: where it is in the transcript,
// the clock, what prompt it is, and the screen when asked for.
struct Recorder : platform::Headless {
  struct Wait {
    size_t line = 0;
    long clock = 0;
    unsigned kinds = 0;  // 0: not a prompt's first wait
    int crib = 0;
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
      if (first) w.kinds |= kFirstDiscard;
      if (second) w.kinds |= kSecondDiscard;
      if (play) {
        if (gs->playedCount == 0) w.kinds |= kLead;
        if (gs->computerSaidGo || gs->playerSaidGo) w.kinds |= kAfterGo;
        if (thirtyOne) w.kinds |= kAfter31;
        if (gs->meldStart > 1 && gs->playedCount - gs->meldStart >= 1) w.kinds |= kCardsOnTable;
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
  std::snprintf(buf, sizeof buf, "time %02ld:%02ld:%02ld.%02ld", hundredths / 360000, hundredths / 6000 % 60,
                hundredths / 100 % 60, hundredths % 100);
  return buf;
}

// Plays a game in this process from start-up to its end.
void play(Recorder& backend, GameState& gs, const std::string& time, const std::vector<std::string>& input,
          size_t count) {
  backend.gs = &gs;
  backend.addScriptLine(time);
  for (size_t i = 0; i < count && i < input.size(); ++i) backend.addScriptLine(input[i]);
  platform::setHost(&backend);
  ui::resetServices();
  game::startUp(gs);
  platform::setHost(nullptr);
}

std::vector<std::string> after(const std::vector<std::string>& lines, size_t index) {
  return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(index + 1, lines.size())), lines.end());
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
    const std::vector<std::string> input = gameInput(g.seed);

    // The whole game without a break, first to find the prompts.
    Recorder survey;
    GameState surveyGs;
    play(survey, surveyGs, g.time, input, input.size());
    ASSERT_EQ(survey.lines().back(), "end 0") << "the game did not finish";

    // The first prompt of every kind for each crib owner.
    std::vector<size_t> splits;
    std::set<std::pair<unsigned, int>> taken;
    for (size_t k = 0; k < survey.waits.size(); ++k) {
      bool wanted = false;
      for (const auto& [kind, name] : kKinds) {
        if ((survey.waits[k].kinds & kind) && taken.insert({kind, survey.waits[k].crib}).second) wanted = true;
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
      ScratchDir dir;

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
        const std::string command =
            std::string("'") + CRIB_BINARY_DIR + "/cribbage-headless' restore.script > restored.out";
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
