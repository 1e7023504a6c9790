// The player's progress: the trend over the last 10, the last 50 and all
// finished games, the charts' stretches, the coach's figures kept beside the
// records, and the page the statistics are drawn on.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "records/coach_figures.h"
#include "records/stats_trend.h"
#include "records/store.h"
#include "tests/support/files.h"

namespace {

using records::CoachFigure;
using records::Record;
using records::Side;

// Game i of a fixture (from 1): won when i is even; its coach's figure
// gives up i points over 10 hands and i thousandths of the chance.
Record numbered(int i, const char* opponent = "classic", bool finished = true) {
  Record r;
  r.started = "2026-01-01T00:00:" + std::to_string(i);
  r.opponent = opponent;
  r.finished = finished;
  r.winner = i % 2 == 0 ? Side::You : Side::Computer;
  r.finalYou = i;  // tells the games apart in their fingerprints
  return r;
}

CoachFigure figureOfGame(int i) { return {10, static_cast<double>(i), i / 1000.0}; }

int countOf(const std::string& text, const std::string& what);

struct Window {
  int games, won, reviewed;
  std::optional<double> pointsAGame;
};

struct TrendCase {
  const char* name;
  int games;
  std::set<int> noFigure, unfinished, expert;  // the games so
  std::optional<Window> last10, last50, all;
  std::set<int> tookBack = {};  // games with a move taken back: counted apart
};

void PrintTo(const TrendCase& c, std::ostream* os) { *os << c.name; }

class Trend : public testing::TestWithParam<TrendCase> {};

void expectWindow(const char* which, const std::optional<records::TrendWindow>& got,
                  const std::optional<Window>& want) {
  SCOPED_TRACE(which);
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_EQ(got->games, want->games);
  EXPECT_EQ(got->won, want->won);
  EXPECT_EQ(got->reviewed, want->reviewed);
  EXPECT_DOUBLE_EQ(got->share.value, static_cast<double>(want->won) / want->games);
  ASSERT_EQ(got->pointsAGame().has_value(), want->pointsAGame.has_value());
  if (want->pointsAGame) {
    EXPECT_DOUBLE_EQ(*got->pointsAGame(), *want->pointsAGame);
    // Each reviewed game has 10 hands: the points a hand are a tenth.
    EXPECT_DOUBLE_EQ(*got->pointsAHand(), *want->pointsAGame / 10);
    EXPECT_DOUBLE_EQ(*got->chanceAGame(), *want->pointsAGame / 1000);
  }
}

TEST_P(Trend, OverTheLastTenFiftyAndAll) {
  const TrendCase& c = GetParam();
  records::ProgressFolder folder;
  for (int i = 1; i <= c.games; ++i) {
    const bool finished = !c.unfinished.count(i);
    Record r = numbered(i, c.expert.count(i) ? "expert" : "classic", finished);
    if (c.tookBack.count(i)) r.hands.emplace_back().takeBacks = {0};
    folder.add(r, c.noFigure.count(i) ? std::nullopt : std::optional(figureOfGame(i)));
  }
  const auto progress = folder.progress();
  ASSERT_EQ(progress.count("classic"), 1u);
  const records::Progress& p = progress.at("classic");
  expectWindow("last 10", p.last10, c.last10);
  expectWindow("last 50", p.last50, c.last50);
  expectWindow("all", p.all, c.all);
}

INSTANTIATE_TEST_SUITE_P(
    Games, Trend,
    testing::Values(
        // Fewer than 10: neither window is full, all holds them.
        TrendCase{"nine", 9, {}, {}, {}, std::nullopt, std::nullopt, Window{9, 4, 9, 5.0}},
        // Games 2 and 3 with a move taken back are in no window.
        TrendCase{"tenTwoWithATakeBack",
                  10,
                  {},
                  {},
                  {},
                  std::nullopt,
                  std::nullopt,
                  Window{8, 4, 8, 6.25},
                  {2, 3}},
        TrendCase{
            "ten", 10, {}, {}, {}, Window{10, 5, 10, 5.5}, std::nullopt, Window{10, 5, 10, 5.5}},
        // 51: the first game has left the last 50.
        TrendCase{"fiftyOne",
                  51,
                  {},
                  {},
                  {},
                  Window{10, 5, 10, 46.5},
                  Window{50, 25, 50, 26.5},
                  Window{51, 25, 51, 26.0}},
        // A game without a figure counts in the share, not in the means.
        TrendCase{"oneWithoutFigure",
                  10,
                  {10},
                  {},
                  {},
                  Window{10, 5, 9, 5.0},
                  std::nullopt,
                  Window{10, 5, 9, 5.0}},
        TrendCase{"noneReviewed",
                  3,
                  {1, 2, 3},
                  {},
                  {},
                  std::nullopt,
                  std::nullopt,
                  Window{3, 1, 0, std::nullopt}},
        // Unfinished games are no part of the trend: the last 10 are 1 to 10.
        TrendCase{"unfinishedLeftOut",
                  12,
                  {},
                  {11, 12},
                  {},
                  Window{10, 5, 10, 5.5},
                  std::nullopt,
                  Window{10, 5, 10, 5.5}},
        // Each opponent has its own trend: games 1 and 2 were against the
        // expert, so the classic's last 10 of 12 games are 3 to 12.
        TrendCase{"perOpponent",
                  12,
                  {},
                  {},
                  {1, 2},
                  Window{10, 5, 10, 7.5},
                  std::nullopt,
                  Window{10, 5, 10, 7.5}}),
    [](const testing::TestParamInfo<TrendCase>& info) { return std::string(info.param.name); });

// The charts hold at most 100 stretches of equal length (the last may be
// shorter), covering every game once and in order, whatever the number.
class Chart : public testing::TestWithParam<int> {};

TEST_P(Chart, StretchesCoverEveryGameOnce) {
  const int n = GetParam();
  records::ProgressFolder folder;
  for (int i = 1; i <= n; ++i)
    folder.add(numbered(i), i % 5 == 0 ? std::nullopt : std::optional(figureOfGame(i)));
  const records::Progress p = folder.progress().at("classic");
  ASSERT_FALSE(p.chart.empty());
  EXPECT_LE(static_cast<int>(p.chart.size()), records::kChartPoints);
  int next = 1, won = 0, reviewed = 0;
  double points = 0;
  for (size_t i = 0; i < p.chart.size(); ++i) {
    const records::ChartPoint& c = p.chart[i];
    EXPECT_EQ(c.first, next) << i;
    if (i + 1 < p.chart.size()) {
      EXPECT_EQ(c.games, p.gamesAPoint) << i;
    }
    EXPECT_LE(c.games, p.gamesAPoint) << i;
    next += c.games;
    won += c.won;
    reviewed += c.reviewed;
    points += c.points;
  }
  EXPECT_EQ(next, n + 1);
  EXPECT_EQ(won, p.all.won);
  EXPECT_EQ(reviewed, p.all.reviewed);
  EXPECT_DOUBLE_EQ(points, p.all.points);
  // As few games to a stretch as 100 stretches allow.
  EXPECT_GT(p.gamesAPoint * records::kChartPoints, n - p.gamesAPoint);
}

INSTANTIATE_TEST_SUITE_P(Games, Chart, testing::Values(1, 99, 100, 101, 250, 1000, 10000));

// ---- the coach's figures kept ---------------------------------------------

// Folds the games through the figures read from text, making the missing
// ones; says which games were made.
struct Folded {
  std::string problem;
  std::vector<int> made;
  bool changed = false;
  std::string text;
  std::vector<std::optional<CoachFigure>> figures;
};

Folded fold(const std::string& text, const std::vector<Record>& games) {
  Folded out;
  records::CoachFigures kept;
  out.problem = kept.read(text);
  for (const Record& r : games)
    out.figures.push_back(records::figureOf(kept, r, [&](const Record& g) {
      out.made.push_back(g.finalYou);
      // Game 4 is one the review cannot follow.
      return g.finalYou == 4 ? std::nullopt : std::optional(figureOfGame(g.finalYou));
    }));
  out.changed = kept.changed();
  out.text = kept.text();
  return out;
}

std::vector<Record> gamesUpTo(int n) {
  std::vector<Record> games;
  for (int i = 1; i <= n; ++i) games.push_back(numbered(i));
  return games;
}

std::string lineOf(const std::string& text, int number) {
  size_t at = 0;
  for (int i = 1; i < number; ++i) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) + 1 - at);
}

struct KeptCase {
  const char* name;
  // The file as kept after games 1 to 5, and the games read this time.
  std::function<std::string(const std::string&)> file;
  std::function<std::vector<Record>()> games;
  size_t made;  // the games reviewed again
  bool changed;
  const char* problem;  // the start of the problem said, "" for none
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class Kept : public testing::TestWithParam<KeptCase> {};

TEST_P(Kept, OnlyTheGamesWithoutAFigureAreReviewed) {
  const KeptCase& c = GetParam();
  const Folded first = fold("", gamesUpTo(5));
  ASSERT_EQ(first.made, (std::vector<int>{1, 2, 3, 4, 5}));
  const Folded again = fold(c.file(first.text), c.games());
  EXPECT_EQ(again.made.size(), c.made);
  EXPECT_EQ(again.changed, c.changed);
  EXPECT_EQ(again.problem.substr(0, std::string(c.problem).size()), c.problem) << again.problem;
  // Whatever was kept, every game has its own figure (4 none), as if made
  // afresh.
  const std::vector<Record> games = c.games();
  for (size_t i = 0; i < games.size(); ++i) {
    const int n = games[i].finalYou;
    SCOPED_TRACE(n);
    ASSERT_EQ(again.figures[i].has_value(), n != 4);
    if (n != 4) {
      EXPECT_EQ(again.figures[i]->hands, 10);
      EXPECT_NEAR(again.figures[i]->points, n, 1e-4);
      EXPECT_NEAR(again.figures[i]->chance, n / 1000.0, 1e-6);
    }
  }
  // What is kept now reads back whole: nothing is made a third time.
  const Folded third = fold(again.text, games);
  EXPECT_TRUE(third.made.empty());
  EXPECT_FALSE(third.changed);
  EXPECT_EQ(third.problem, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Kept,
    testing::Values(
        KeptCase{"asKept", [](const std::string& t) { return t; }, [] { return gamesUpTo(5); }, 0,
                 false, ""},
        KeptCase{"missing", [](const std::string&) { return std::string(); },
                 [] { return gamesUpTo(5); }, 5, true, ""},
        KeptCase{"aRecordAddedSince", [](const std::string& t) { return t; },
                 [] { return gamesUpTo(6); }, 1, true, ""},
        // A game whose record changed since (its score) is another game: it
        // is reviewed again and its old figure dropped.
        KeptCase{"stale", [](const std::string& t) { return t; },
                 [] {
                   std::vector<Record> g = gamesUpTo(5);
                   g[2].finalComputer = 99;
                   return g;
                 },
                 1, true, ""},
        // Two records of one game (a copy under another name) tie on their
        // fingerprint: one review, one figure for both.
        KeptCase{"oneGameRecordedTwice", [](const std::string&) { return std::string(); },
                 [] {
                   std::vector<Record> g = gamesUpTo(5);
                   g.push_back(g[2]);
                   return g;
                 },
                 5, true, ""},
        KeptCase{"aRecordGone", [](const std::string& t) { return t; }, [] { return gamesUpTo(3); },
                 0, true, ""},
        KeptCase{"anotherVersion",
                 [](const std::string& t) { return "cribbage-coach-figures 2" + t.substr(24); },
                 [] { return gamesUpTo(5); }, 5, true, "line 1: not "},
        // A line that does not read costs its own game only.
        KeptCase{"aCorruptLine",
                 [](const std::string& t) {
                   std::string bad = t;
                   const std::string line = lineOf(t, 3);
                   bad.replace(bad.find(line), line.size() - 1, line.substr(0, 17) + "x 1.0 0.5");
                   return bad;
                 },
                 [] { return gamesUpTo(5); }, 1, true, "line 3: not a number of hands"},
        KeptCase{"cutShort", [](const std::string& t) { return t.substr(0, t.size() - 3); },
                 [] { return gamesUpTo(5); }, 1, true, "line 6: cut short"},
        KeptCase{"aNegativeFigure",
                 [](const std::string& t) {
                   std::string bad = t;
                   const size_t at = bad.find(' ', bad.find('\n') + 1);
                   bad.insert(bad.find(' ', at + 1) + 1, "-");
                   return bad;
                 },
                 [] { return gamesUpTo(5); }, 1, true, "line 2: not the points"},
        KeptCase{"aGameTwice", [](const std::string& t) { return t + lineOf(t, 2); },
                 [] { return gamesUpTo(5); }, 0, true, "a game's figure given twice"}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// The file read a block at a time reads as the whole text does, wherever
// the blocks end: within a line, at its end, within the version line.
class InParts : public testing::TestWithParam<size_t> {};

TEST_P(InParts, ReadsAsTheWholeText) {
  const Folded first = fold("", gamesUpTo(5));
  std::string bad = first.text;
  bad.insert(bad.find('\n', bad.find('\n') + 1) + 1, std::string(300, 'f') + "\n");
  for (const std::string& text : {first.text, bad, bad.substr(0, bad.size() - 4)}) {
    records::CoachFigures whole, parts;
    const std::string problem = whole.read(text);
    parts.begin(text.size());
    for (size_t at = 0; at < text.size(); at += GetParam())
      parts.feed(std::string_view(text).substr(at, GetParam()));
    EXPECT_EQ(parts.finish(), problem);
    EXPECT_EQ(parts.text(true), whole.text(true));
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, InParts, testing::Values(1, 7, 25, 64, 65536));

// A text kept part way through the records (a long history reviewed for
// the first time) loses none of the figures not reached yet.
// A figure made now is the one the file gives back at the next run: the
// statistics of the run that reviewed a game and of every run after it are
// the same to the last digit (and the browser's, made from the same kept
// text, the same as the desktop's).
struct MadeCase {
  const char* name;
  CoachFigure made;
};

void PrintTo(const MadeCase& c, std::ostream* os) { *os << c.name; }

class MadeAsRead : public testing::TestWithParam<MadeCase> {};

TEST_P(MadeAsRead, TheFigureMadeIsTheOneReadBack) {
  const MadeCase& c = GetParam();
  const Record game = numbered(1);
  records::CoachFigures kept;
  const auto made =
      records::figureOf(kept, game, [&](const Record&) { return std::optional(c.made); });
  records::CoachFigures next;
  ASSERT_EQ(next.read(kept.text()), "");
  bool found = false;
  const auto read = next.find(records::fingerprint(game), found);
  ASSERT_TRUE(found && read && made);
  EXPECT_EQ(*made, *read);
  EXPECT_GE(made->points, 0);
  EXPECT_GE(made->chance, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, MadeAsRead,
    testing::Values(MadeCase{"manyDecimals", {9, 12.542133333333, 0.056856123456}},
                    MadeCase{"roundsUpToTheNextWhole", {9, 0.99999, 0.9999996}},
                    MadeCase{"belowZeroByRounding", {10, -1e-9, -1e-12}},
                    MadeCase{"large", {60, 1234.567891, 3.12345678}}),
    [](const testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.name); });

TEST(FiguresKeptPartWay, KeepTheGamesNotReachedYet) {
  const Folded first = fold("", gamesUpTo(5));
  records::CoachFigures kept;
  ASSERT_EQ(kept.read(first.text), "");
  const std::vector<Record> two = gamesUpTo(2);
  for (const Record& r : two) records::figureOf(kept, r, nullptr);
  EXPECT_EQ(kept.text(true), first.text);
  EXPECT_EQ(countOf(kept.text(), "\n"), 3);  // the version and the two reached
}

// Every part of a game the review reads is in its fingerprint: a record
// changed in any of them is reviewed again.
TEST(Fingerprint, EachChangeOfTheGameChangesIt) {
  Record base = numbered(8);
  records::Hand h;
  h.dealer = Side::Computer;
  h.hasDeal = h.hasThrows = true;
  h.dealtYou = {records::Card{5, 3}, records::Card{5, 2}, records::Card{6, 1},
                records::Card{7, 4}, records::Card{1, 3}, records::Card{2, 3}};
  h.dealtComputer = {records::Card{9, 3},  records::Card{9, 2},  records::Card{10, 1},
                     records::Card{11, 4}, records::Card{12, 3}, records::Card{13, 3}};
  h.cribYou = {records::Card{1, 3}, records::Card{2, 3}};
  h.cribComputer = {records::Card{12, 3}, records::Card{13, 3}};
  h.starter = records::Card{3, 4};
  h.play.push_back({records::PlayEvent::Kind::Lay, Side::You, records::Card{5, 3}, 5, 0});
  h.showYou = 8;
  h.showComputer = 4;
  h.showCrib = 5;
  h.scoreYou = 8;
  h.scoreComputer = 9;
  base.hands.push_back(h);
  const std::vector<std::pair<const char*, std::function<void(Record&)>>> changes = {
      {"started", [](Record& r) { r.started += "1"; }},
      {"opponent", [](Record& r) { r.opponent = "expert"; }},
      {"winner", [](Record& r) { r.winner = Side::Computer; }},
      {"a card dealt", [](Record& r) { r.hands[0].dealtComputer[0].suit = 2; }},
      {"a card thrown",
       [](Record& r) {
         r.hands[0].cribYou[1] = records::Card{6, 1};
       }},
      {"the starter",
       [](Record& r) {
         r.hands[0].starter = records::Card{3, 1};
       }},
      {"a card laid",
       [](Record& r) {
         r.hands[0].play[0].card = records::Card{5, 2};
       }},
      {"the dealer", [](Record& r) { r.hands[0].dealer = Side::You; }},
      {"a count", [](Record& r) { r.hands[0].showCrib = 6; }},
      {"a score", [](Record& r) { r.hands[0].scoreComputer = 10; }},
      {"a hand more", [](Record& r) { r.hands.push_back(r.hands[0]); }},
  };
  const uint64_t print = records::fingerprint(base);
  for (const auto& [what, change] : changes) {
    Record r = base;
    change(r);
    EXPECT_NE(records::fingerprint(r), print) << what;
  }
  EXPECT_EQ(records::fingerprint(Record(base)), print);
}

TEST(FiguresFile, InTheDataFolder) {
  files::ScratchDir dir;
  records::FiguresFile file(dir.path());
  std::string text = "x";
  EXPECT_EQ(file.load(text), "");  // none yet: no problem
  EXPECT_EQ(text, "");
  ASSERT_EQ(file.keep("cribbage-coach-figures 1\n"), "");
  EXPECT_EQ(file.load(text), "");
  EXPECT_EQ(text, "cribbage-coach-figures 1\n");
  // Read from the file a block at a time, the figures are those kept.
  const Folded first = fold("", gamesUpTo(5));
  ASSERT_EQ(file.keep(first.text), "");
  records::CoachFigures kept;
  EXPECT_EQ(file.loadInto(kept), "");
  EXPECT_EQ(kept.text(true), first.text);
  // A folder where the file should be is a problem said, not a file.
  files::ScratchDir other;
  ASSERT_EQ(records::makePrivateDir(other.path() + "/coach-figures"), "");
  EXPECT_NE(records::FiguresFile(other.path()).load(text), "");
}

// A place of its own for the figures (the page's storage) gives them as
// the file does, and its failure as the problem with no figures.
TEST(FiguresStore, AStoreOfItsOwnReadsAsTheFile) {
  struct Memory : records::FiguresStore {
    std::string kept, problem;
    std::string load(std::string& text) override {
      text = kept;
      return problem;
    }
    std::string keep(const std::string& text) override {
      kept = text;
      return "";
    }
  } memory;
  const Folded first = fold("", gamesUpTo(5));
  ASSERT_EQ(memory.keep(first.text), "");
  records::CoachFigures kept;
  EXPECT_EQ(memory.loadInto(kept), "");
  EXPECT_EQ(kept.text(true), first.text);
  memory.problem = "the storage is closed";
  EXPECT_EQ(memory.loadInto(kept), "the storage is closed");
  EXPECT_EQ(kept.size(), 0u);
}

// ---- the trend shown -----------------------------------------------------

records::Progress progressOf(int games, const std::set<int>& noFigure = {}) {
  records::ProgressFolder folder;
  for (int i = 1; i <= games; ++i)
    folder.add(numbered(i), noFigure.count(i) ? std::nullopt : std::optional(figureOfGame(i)));
  return folder.progress().at("classic");
}

TEST(TrendShown, LinesFitAndSayDashWhereThereIsNothing) {
  const std::vector<std::string> lines = records::progressLines(progressOf(12, {1, 2}));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 59u) << line;
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "  Progress                   last 10   last 50       all");
  EXPECT_EQ(lines[2], "    Share won                  50.0%         -     50.0%");
  EXPECT_EQ(lines[4], "    Given up a game             7.50         -      7.50");
}

TEST(TrendShown, JsonIsNullWhereThereIsNoFigure) {
  std::map<std::string, records::OpponentStats> stats;
  stats["classic"].finished = 3;
  stats["expert"].games = 1;  // an unfinished game only
  std::map<std::string, records::Progress> progress;
  progress["classic"] = progressOf(3, {1, 2, 3});
  const auto j = nlohmann::json::parse(records::statsJson(stats, progress, 0));
  const auto& p = j["opponents"]["classic"]["progress"];
  EXPECT_TRUE(p["last_10"].is_null());
  EXPECT_TRUE(p["last_50"].is_null());
  EXPECT_EQ(p["all"]["games"], 3);
  EXPECT_EQ(p["all"]["reviewed"], 0);
  EXPECT_TRUE(p["all"]["points_given_up_a_game"].is_null());
  EXPECT_TRUE(p["all"]["chance_given_up_a_game"].is_null());
  EXPECT_TRUE(p["chart"][0]["points_given_up"].is_null());
  EXPECT_EQ(p["games_a_point"], 1);
  EXPECT_TRUE(j["opponents"]["expert"]["progress"]["all"].is_null());
  EXPECT_EQ(j["opponents"]["expert"]["progress"]["chart"].size(), 0u);
  // The charts: a gap (null) for a stretch without a game reviewed, and no
  // chart over time without a finished game nor of the phases without a
  // hand.
  const auto charts = nlohmann::json::parse(records::chartsJson(stats, progress));
  EXPECT_EQ(charts["classic"]["share"]["values"].size(), 3u);
  EXPECT_TRUE(charts["classic"]["given_up"]["values"][0].is_null());
  EXPECT_TRUE(charts["classic"]["given_up"]["overall"].is_null());
  EXPECT_TRUE(charts["expert"]["share"].is_null());
  EXPECT_TRUE(charts["expert"]["given_up"].is_null());
  EXPECT_TRUE(charts["expert"]["phase"].is_null());
}

// ---- the page -------------------------------------------------------------

// The page's elements, checked as XML would be: every tag closed in order,
// void ones closed by "/>".
std::string unbalanced(const std::string& html) {
  std::vector<std::string> open;
  for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
    if (html.compare(at, 2, "<!") == 0) continue;
    const size_t end = html.find('>', at);
    if (end == std::string::npos) return "a tag not ended";
    const std::string tag = html.substr(at + 1, end - at - 1);
    if (!tag.empty() && tag.back() == '/') continue;
    const std::string name =
        tag.substr(tag[0] == '/', tag.find_first_of(" />", 1) - (tag[0] == '/'));
    if (tag[0] != '/') {
      open.push_back(name);
    } else {
      if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
      open.pop_back();
    }
  }
  return open.empty() ? "" : "<" + open.back() + "> not closed";
}

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct PageCase {
  const char* name;
  int games;
  int charts;  // the figures drawn
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class Page : public testing::TestWithParam<PageCase> {};

TEST_P(Page, WellFormedWithLegendsAndNoFixedWidth) {
  const PageCase& c = GetParam();
  std::map<std::string, records::OpponentStats> stats;
  std::map<std::string, records::Progress> progress;
  if (c.games > 0) {
    stats["classic"].games = stats["classic"].finished = c.games;
    stats["classic"].hands = 9;
    stats["classic"].you = {2.5, 7.25, 4.0};
    stats["classic"].computer = {3.0, 8.0, 0.0};
    progress["classic"] = progressOf(c.games, {3});
  }
  if (c.games == 1) {
    // A game given up nothing, but for the rounding of the review's sums.
    records::ProgressFolder folder;
    folder.add(numbered(1), CoachFigure{10, -1e-9, -1e-12});
    progress = folder.progress();
  }
  const std::string html = records::statsHtml(stats, progress, 0);
  EXPECT_EQ(unbalanced(html), "");
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width"), std::string::npos);
  // Each chart has its legend in words, and nothing is wider than the
  // phone: the charts are scaled to the width, no element has a width of
  // its own beyond the hidden pattern's 0.
  EXPECT_EQ(countOf(html, "<figure>"), c.charts);
  EXPECT_EQ(countOf(html, "<ul class=\"legend\">"), c.charts);
  EXPECT_EQ(countOf(html, "<svg viewBox=\"0 0 360 200\""), c.charts);
  EXPECT_EQ(countOf(html, "<svg width="), 1);
  EXPECT_EQ(countOf(html, "svg{display:block;width:100%;height:auto"), 1);
  EXPECT_EQ(html.find("-0.0"), std::string::npos);
  // The computer's bars are hatched, not only of another colour.
  if (c.charts == 3) {
    EXPECT_NE(html.find("class=\"computer\""), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, Page,
                         testing::Values(PageCase{"none", 0, 0}, PageCase{"one", 1, 3},
                                         PageCase{"sixty", 60, 3}, PageCase{"many", 450, 3}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
