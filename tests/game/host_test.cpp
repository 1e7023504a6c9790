// The two hosts keep the same things: the desktop's in its data folder, the
// page's by handing them to the page. The same games are played on each and
// what each kept is read back the same way; then what only the page is
// told (the table, the choices made beside the canvas, a saved file).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/host_desktop.h"
#include "game/host_page.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "records/record.h"
#include "save/save_format.h"
#include "tests/support/files.h"

namespace {

// The three texts of a position kept for resuming.
struct Kept {
  std::string save, companion, record;
};

// A page that keeps what it is handed, as the page's storage would.
class FakePage : public game::PageHost {
 public:
  void recordKept(const std::string& name, const std::string& text) override {
    records[name] = text;
  }
  void positionKept(const std::string& save, const std::string& companion,
                    const std::string& record) override {
    positions.push_back({save, companion, record});
  }
  void tableChanged(const ui::TableStatus& table) override { tables.push_back(table); }
  void fileSaved(const std::string& path) override { saved.push_back(path); }
  std::string opponentChoice() override { return opponent; }
  std::string paceChoice() override { return pace; }

  std::map<std::string, std::string> records;
  std::vector<Kept> positions;
  std::vector<ui::TableStatus> tables;
  std::vector<std::string> saved;
  std::string opponent, pace;
};

// Each host with the means to read back what it kept.
struct Desktop {
  files::ScratchDir dir;
  game::DesktopHost host;
  std::string data() const { return dir.path() + "/data"; }
  void prepare(game::Options& options) const { options.dataDir = data(); }
  std::map<std::string, std::string> records() const {
    std::map<std::string, std::string> kept;
    if (std::filesystem::exists(data() + "/games"))
      for (const auto& e : std::filesystem::directory_iterator(data() + "/games"))
        kept[e.path().filename().string()] = files::readFile(e.path().string());
    return kept;
  }
  std::optional<Kept> position() const {
    const std::string resume = data() + "/" + game::kResumeFolder + "/";
    const std::string stem = resume + game::kResumeStem;
    if (!std::filesystem::exists(stem + ".SAV")) return std::nullopt;
    return Kept{files::readFile(stem + ".SAV"), files::readFile(stem + ".RST"),
                files::readFile(resume + game::kResumeRecord)};
  }
};

struct Page {
  FakePage host;
  void prepare(game::Options&) const {}
  std::map<std::string, std::string> records() const { return host.records; }
  std::optional<Kept> position() const {
    if (host.positions.empty() || host.positions.back().save.empty()) return std::nullopt;
    return host.positions.back();
  }
};

// A game on the host, from the keys after the clock is set.
template <class Kind>
int play(Kind& kind, game::Options options, const std::vector<std::string>& keys) {
  kind.prepare(options);
  platform::Headless backend;
  backend.addScriptLine("time 10:00:00.00");
  for (const std::string& k : keys) backend.addScriptLine("key " + k);
  game::setHost(&kind.host);
  const int status = game::runGame(backend, options);
  game::setHost(nullptr);
  platform::setHost(nullptr);
  return status;
}

// Keys that move every prompt along to the game's end and decline another.
std::vector<std::string> wholeGame(unsigned seed) {
  std::vector<std::string> keys = {"n"};
  std::mt19937 rng(seed);
  const char k[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c'};
  for (int i = 0; i < 20000; ++i) keys.emplace_back(1, i % 50 == 49 ? 'n' : k[rng() % sizeof k]);
  return keys;
}

template <class Kind>
class HostKeeps : public ::testing::Test {
 protected:
  Kind kind;
};
using Kinds = ::testing::Types<Desktop, Page>;
TYPED_TEST_SUITE(HostKeeps, Kinds);

TYPED_TEST(HostKeeps, AFinishedGamesRecordWholeAndNothingToResume) {
  EXPECT_EQ(play(this->kind, {}, wholeGame(7)), 0);
  const auto kept = this->kind.records();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->second, game::gameRecordText());
  const records::ReadResult read = records::readRecord(kept.begin()->second);
  ASSERT_TRUE(read.ok) << read.problem;
  EXPECT_TRUE(read.record.finished);
  EXPECT_FALSE(this->kind.position());
}

TYPED_TEST(HostKeeps, APositionLeftAtAPromptReadsBackWithItsRecord) {
  // Positions are kept at the prompts of a hand, from the first discard on.
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"at the first discard", {"n", "c"}},
      {"in the play", {"n", "c", "1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TypeParam kind;
    game::Options options;
    options.opponent = game::Opponent::Expert;
    // The script used up leaves the game waiting at its prompt, as a page
    // closed or a program killed there.
    play(kind, options, c.keys);
    const std::optional<Kept> position = kind.position();
    ASSERT_TRUE(position);
    const game::Loaded loaded =
        game::readSavedGame(position->save, &position->companion, "RIRO.SAV", "RIRO.RST");
    ASSERT_TRUE(loaded.ok) << loaded.problem;
    EXPECT_TRUE(loaded.game.exact);
    EXPECT_EQ(loaded.game.gs.opponent, game::Opponent::Expert);
    const game::ResumeRecord record =
        game::readResumeRecord(position->record, position->save, loaded.game.gs.opponent, "record");
    ASSERT_TRUE(record.ok) << record.problem;
    const auto kept = kind.records();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(record.name, kept.begin()->first);
    const records::ReadResult read = records::readRecord(record.text);
    ASSERT_TRUE(read.ok) << read.problem;
    EXPECT_EQ(read.record.hands.size(), 1u);
  }
}

TYPED_TEST(HostKeeps, TheCommandLinesChoicesAreTheSettingsInForce) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    records::Settings settings;
  };
  const Case cases[] = {
      {"none", {}, {"classic", "normal", true, false}},
      {"the expert", {"--opponent", "expert"}, {"expert", "normal", true, false}},
      {"quick and silent", {"--pace", "quick", "--mute"}, {"classic", "quick", false, false}},
      {"the coach", {"--coach"}, {"classic", "normal", true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::Options options = game::parseOptions(c.args);
    this->kind.prepare(options);
    game::setHost(&this->kind.host);
    EXPECT_EQ(game::startCompanion(options), c.settings);
    EXPECT_EQ(game::currentSettings(), c.settings);
    // What the player chose on the options page is in force from then on.
    records::Settings chosen = c.settings;
    chosen.pace = chosen.pace == "quick" ? "normal" : "quick";
    game::storeSettings(chosen);
    EXPECT_EQ(game::currentSettings(), chosen);
    game::setHost(nullptr);
  }
}

// ---- what only the page is told ---------------------------------------------

TEST(PageHost, TheTableFollowsTheGameFromTheStart) {
  Page page;
  play(page, {}, wholeGame(7));
  const std::vector<ui::TableStatus>& tables = page.host.tables;
  ASSERT_FALSE(tables.empty());
  EXPECT_EQ(tables.front().opponent, "classic");
  // The last change is the winner's peg: one side at 121.
  EXPECT_EQ(std::max(tables.back().playerScore, tables.back().computerScore), 121);
  EXPECT_NE(tables.back().crib, -1);
}

TEST(PageHost, TheChoicesMadeBesideTheCanvasTakeEffect) {
  Page page;
  page.host.opponent = "expert";
  play(page, {}, {"n"});
  // A new game is where the choice of opponent counts: it is recorded so.
  ASSERT_EQ(page.host.records.size(), 1u);
  EXPECT_NE(page.host.records.begin()->second.find(" expert"), std::string::npos)
      << page.host.records.begin()->second;
  ASSERT_FALSE(page.host.tables.empty());
  EXPECT_EQ(page.host.tables.back().opponent, "expert");
}

TEST(PageHost, ASavedPositionIsHandedOverFileByFile) {
  files::ScratchDir dir(true);  // the save is written in the current folder
  Page page;
  play(page, {}, {"n", "c", "s", "space"});
  EXPECT_EQ(page.host.saved, (std::vector<std::string>{"RIRO.SAV", "RIRO.RST"}));
}

}  // namespace
