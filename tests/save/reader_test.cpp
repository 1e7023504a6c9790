// The reader of saves on every save the game writes: each prompt of whole
// games saved as S saves it reads back whole and writes back the same bytes;
// no damaged or shortened file passes for one of them, and a companion
// sealed anew by a crafting program is refused when it holds a position the
// game cannot reach.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/restore.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "save/fnv1a.h"
#include "save/save_format.h"
#include "ui/screen.h"

namespace {

using game::GameState;

bool contains(const std::string& line, const char* text) {
  return line.find(text) != std::string::npos;
}

std::string clockLine(long hundredths) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "time %02ld:%02ld:%02ld.%02ld", hundredths / 360000,
                hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
  return buf;
}

// ---- every save the game can write -------------------------------------------------

// A save as S would write it at a prompt, with the record it was made from.
struct PromptSave {
  GameState gs;
  std::string sav, rst;
};

// The headless backend, making the save of every prompt it waits at.
struct EveryPrompt : platform::Headless {
  const GameState* gs = nullptr;
  size_t from = 0;
  std::vector<PromptSave> saves;
  void idle() override {
    bool prompt = false;
    for (size_t i = from; i < lines().size(); ++i) {
      const std::string& l = lines()[i];
      prompt |= contains(l, "\"What card do you wish to discard first to \"") ||
                contains(l, "\"What other card do you wish to discard to \"") ||
                contains(l, "\"What card do you want to play? \"");
    }
    from = lines().size();
    if (prompt && gs) {
      PromptSave s{*gs, game::saveFileText(*gs), ""};
      s.rst = game::companionText(*gs, game::currentMachine(), s.sav);
      saves.push_back(std::move(s));
    }
    Headless::idle();
  }
};

// The saves of every prompt of whole games with random keys, "y" to another
// game now and then; the session begins at games (the count of games begun).
std::vector<PromptSave> promptSaves(unsigned seed, int games = 0) {
  std::mt19937 rng(seed);
  const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'g', 'c', 'c', 'h', 'x', 'y'};
  EveryPrompt backend;
  GameState gs;
  gs.gamesStarted = static_cast<game::i16>(games);
  backend.gs = &gs;
  backend.addScriptLine(clockLine(static_cast<long>(rng() % 8640000)));
  backend.addScriptLine("key n");
  for (int i = 0; i < 6000; ++i)
    backend.addScriptLine(std::string("key ") + keys[rng() % sizeof keys]);
  platform::setHost(&backend);
  ui::resetServices();
  game::startUp(gs);
  platform::setHost(nullptr);
  return std::move(backend.saves);
}

TEST(EverySave, NoDamagedOrShortenedFilePassesForTheSave) {
  // No prefix of a good save is read; no prefix of its companion, and no
  // seven lines changed in one byte, passes for the companion's own.
  const std::vector<PromptSave> saves = promptSaves(22);
  const PromptSave* m = nullptr;
  for (const PromptSave& s : saves) {
    if (s.gs.gamePhase == game::Phase::Meld && (s.gs.computerSaidGo || s.gs.playerSaidGo)) {
      m = &s;
      break;
    }
  }
  ASSERT_NE(m, nullptr) << "no save after a GO";
  for (size_t n = 0; n < m->sav.size(); ++n) {
    EXPECT_FALSE(game::readSavedGame(m->sav.substr(0, n), &m->rst, "RIRO.SAV", "RIRO.RST").ok) << n;
  }
  for (size_t n = 0; n < m->rst.size(); ++n) {
    const std::string part = m->rst.substr(0, n);
    const game::Loaded l = game::readSavedGame(m->sav, &part, "RIRO.SAV", "RIRO.RST");
    EXPECT_FALSE(l.ok && l.game.exact) << n;
  }
  for (size_t i = 0; i < m->sav.size(); ++i) {
    for (char c : {'0', '9', ' ', ',', '\n'}) {
      std::string s = m->sav;
      if (s[i] == c) continue;
      s[i] = c;
      const game::Loaded l = game::readSavedGame(s, &m->rst, "RIRO.SAV", "RIRO.RST");
      EXPECT_FALSE(l.ok && l.game.exact) << "a companion of another save was used";
    }
  }
  EXPECT_TRUE(game::readSavedGame(m->sav, &m->rst, "RIRO.SAV", "RIRO.RST").game.exact);
}

TEST(EverySave, RestoresAndWritesBackTheSameBytes) {
  // Whole sessions of several games, one of them crossing the 1,000th game.
  int exact = 0, alone = 0, aloneAtNewCountAfterGo = 0, beyond999 = 0;
  for (const auto& [seed, games] : std::vector<std::pair<unsigned, int>>{{179, 0}, {33, 997}}) {
    for (const PromptSave& s : promptSaves(seed, games)) {
      SCOPED_TRACE(s.sav + s.rst);
      ASSERT_EQ(s.sav.size(), 315u);
      const game::Loaded both = game::readSavedGame(s.sav, &s.rst, "RIRO.SAV", "RIRO.RST");
      ASSERT_TRUE(both.ok) << both.problem;
      ASSERT_TRUE(both.game.exact);
      EXPECT_EQ(both.game.gs.gamesStarted, s.gs.gamesStarted);
      EXPECT_EQ(game::saveFileText(both.game.gs), s.sav);
      EXPECT_EQ(game::companionText(both.game.gs, both.game.machine, s.sav), s.rst);
      ++exact;
      beyond999 += s.gs.gamesStarted > 999;
      // RIRO.SAV alone: restored, or refused only for want of the order of
      // the cards of the count.
      const game::Loaded lone = game::readSavedGame(s.sav, nullptr, "RIRO.SAV", "RIRO.RST");
      if (lone.ok) {
        ++alone;
        aloneAtNewCountAfterGo += s.gs.meldCount == 0 && s.gs.computerSaidGo == 1;
        // What it restores writes the same seven lines.
        EXPECT_EQ(game::saveFileText(lone.game.gs), s.sav);
      } else {
        EXPECT_EQ(lone.problem, "RIRO.RST: no such file");
      }
    }
  }
  EXPECT_GT(exact, 1000);
  EXPECT_GT(alone, 500);
  EXPECT_GT(aloneAtNewCountAfterGo, 0) << "no save at a new count after the computer's GO";
  EXPECT_GT(beyond999, 0);
}

// The companion with its digests made anew, as a crafting program would.
std::string sealed(const std::string& sav, std::string rst,
                   uint64_t basis = game::kFnvOffsetBasis) {
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(game::fnv1a64(sav, basis)));
  const size_t save = rst.find("\nsave ") + 6;
  rst.replace(save, 16, hex);
  const size_t check = rst.rfind("check ");
  rst.resize(check);
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(game::fnv1a64(rst, basis)));
  return rst + "check " + hex + "\n";
}

std::string withLine(const std::string& rst, const std::string& label, const std::string& line) {
  const size_t at = rst.find("\n" + label + " ") + 1;
  return rst.substr(0, at) + line + rst.substr(rst.find('\n', at));
}

// The seven lines with field `field` (0 to 5) of line 1 set to value.
std::string withField(std::string sav, int field, int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%3d", value);
  return sav.replace(4 * static_cast<size_t>(field), 3, text);
}

bool fitsCount(const GameState& gs, int first) {
  for (int p = first; p < first + 4; ++p)
    if (gs.cardNumber[p] != game::emptySlot && gs.meldCount + gs.cardValue[p] <= 31) return true;
  return false;
}
bool countWithoutGo(const GameState& gs) {
  return gs.gamePhase == game::Phase::Meld && gs.meldCount > 0 && !gs.computerSaidGo &&
         !gs.playerSaidGo;
}
// Three cards or more in the count: the seven lines alone cannot stand in
// for the companion.
bool deepInCount(const GameState& gs) {
  return gs.gamePhase == game::Phase::Meld && gs.playedCount - gs.meldStart >= 2;
}
std::string unchanged(const std::string& text) { return text; }

TEST(CraftedSaves, SealedButUnreachablePositionsAreRefused) {
  const std::vector<PromptSave> saves = promptSaves(41);
  struct Case {
    const char* name;
    bool (*pick)(const GameState&);
    std::string (*craftSav)(const std::string&);
    std::string (*craftRst)(const std::string&);
    const char* problem;
  };
  const char* const seven = "RIRO.SAV: not a position of the game";
  const char* const companion = "RIRO.RST: not a position of the game";
  const Case cases[] = {
      {"the computer's GO while it holds a card that fits",
       [](const GameState& gs) { return countWithoutGo(gs) && fitsCount(gs, 1); },
       [](const std::string& sav) { return withField(sav, 4, 1); }, unchanged, seven},
      {"the player's GO while a card of the hand fits",
       [](const GameState& gs) { return countWithoutGo(gs) && fitsCount(gs, 5); },
       [](const std::string& sav) { return withField(sav, 5, 1); }, unchanged, seven},
      {"the computer's GO after its own card",
       [](const GameState& gs) { return countWithoutGo(gs) && !fitsCount(gs, 1); },
       [](const std::string& sav) { return withField(sav, 4, 1); }, unchanged, seven},
      {"a turned pen", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "pen", "pen 100 200 128 128 2 1 90"); },
       companion},
      {"a pen between pixels", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "pen", "pen 100 200 128 5 2 0 0"); },
       companion},
      {"a pen off the screen", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "pen", "pen 100 900 128 128 2 0 0"); },
       companion},
      {"the last card drawn elsewhere", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "scratch", "scratch 0 100 100"); },
       companion},
      {"more points pegged at once than a hand holds", deepInCount, unchanged,
       [](const std::string& rst) {
         const size_t at = rst.find("\nscratch ") + 9;
         return withLine(
             rst, "scratch",
             "scratch 30" + rst.substr(rst.find(' ', at), rst.find('\n', at) - rst.find(' ', at)));
       },
       companion},
      {"the computer's playable cards out of order", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "legal", "legal 3 1 0 0"); }, companion},
      {"cards counted that are no hand", deepInCount, unchanged,
       [](const std::string& rst) { return withLine(rst, "count", "count 2 3 4 5 13"); },
       companion},
      {"more games than the seven lines say", deepInCount, unchanged,
       [](const std::string& rst) {
         const size_t at = rst.find("\nclock ") + 1;
         const size_t end = rst.find('\n', at);
         return rst.substr(0, end) + "\ngames 1000" + rst.substr(end);
       },
       "RIRO.RST does not fit the save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PromptSave* base = nullptr;
    for (const PromptSave& s : saves) {
      if (c.pick(s.gs)) {
        base = &s;
        break;
      }
    }
    ASSERT_NE(base, nullptr) << "no prompt to craft from";
    // Untouched, it restores.
    ASSERT_TRUE(game::readSavedGame(base->sav, &base->rst, "RIRO.SAV", "RIRO.RST").game.exact);
    const std::string sav = c.craftSav(base->sav);
    const std::string rst = sealed(sav, c.craftRst(base->rst));
    const game::Loaded loaded = game::readSavedGame(sav, &rst, "RIRO.SAV", "RIRO.RST");
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.problem, c.problem);
  }
}

TEST(CraftedSaves, DigestsAreTheStandardFnv1aAndTheOldOnesStillRead) {
  const std::vector<PromptSave> saves = promptSaves(42);
  const PromptSave* s = nullptr;
  for (const PromptSave& p : saves)
    if (p.gs.gamePhase == game::Phase::Meld && p.gs.playedCount - p.gs.meldStart >= 2) s = &p;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(sealed(s->sav, s->rst), s->rst);  // what the game writes
  const std::string old = sealed(s->sav, s->rst, game::kOldFnvOffsetBasis);
  ASSERT_NE(old, s->rst);
  const game::Loaded loaded = game::readSavedGame(s->sav, &old, "RIRO.SAV", "RIRO.RST");
  EXPECT_TRUE(loaded.ok && loaded.game.exact) << loaded.problem;
  // Digests of the two bases mixed are no companion of the save.
  std::string mixed = sealed(s->sav, s->rst);
  mixed.replace(mixed.find("\nsave ") + 6, 16, old.substr(old.find("\nsave ") + 6, 16));
  const size_t check = mixed.rfind("check ");
  char hex[20];
  std::snprintf(hex, sizeof hex, "%016llx",
                static_cast<unsigned long long>(game::fnv1a64(mixed.substr(0, check))));
  mixed = mixed.substr(0, check) + "check " + hex + "\n";
  EXPECT_FALSE(game::readSavedGame(s->sav, &mixed, "RIRO.SAV", "RIRO.RST").game.exact);
}

// A save restored from its seven lines beside a companion of no use says so,
// and when the companion named an opponent other than the one now playing,
// who plays it now; a companion with no such line, or a name that is no
// opponent's, says nothing of who plays.
TEST(EverySave, RestoredAloneSaysWhoPlaysWhenTheCompanionNamedAnother) {
  const std::vector<PromptSave> saves = promptSaves(23);
  ASSERT_FALSE(saves.empty());
  const PromptSave& s = saves.front();  // the first discard: the seven lines suffice
  const std::string damaged =
      "Restored from RIRO.SAV alone: RIRO.RST is damaged; later shuffles differ";
  struct Case {
    const char* line;  // put in before the check, so the companion no longer checks
    game::Opponent now;
    std::string said;
  };
  const Case cases[] = {
      {"", game::Opponent::Classic, damaged},
      {"", game::Opponent::Expert, damaged},
      {"opponent expert\n", game::Opponent::Classic,
       damaged + "; the classic computer plays it now"},
      {"opponent expert\n", game::Opponent::Expert, damaged},
      {"opponent classic\n", game::Opponent::Expert,
       damaged + "; the expert computer plays it now"},
      {"opponent nobody\n", game::Opponent::Classic, damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line) + " against " + game::nameOf(c.now));
    std::string rst = s.rst;
    rst.insert(rst.rfind("check "), c.line);
    if (!*c.line) rst.insert(rst.rfind("check "), "clock 0\n");  // damaged all the same
    const game::Loaded l = game::readSavedGame(s.sav, &rst, "RIRO.SAV", "RIRO.RST");
    ASSERT_TRUE(l.ok) << l.problem;
    EXPECT_EQ(game::restoredAloneText(l.game, c.now), c.said);
  }
}

}  // namespace
