/*
 * Folds finished games one at a time into running figures for each opponent, then turns those into
 * chart series, bars and lines of text. ProgressFolder::add keeps the totals, a ring of the newest
 * games and the chart's stretches; progress() copies them out as Progress values, working out the
 * shares won at that point. The chart and text functions read only a Progress or an OpponentStats
 * and keep no state. Games must be added in the order played, since the ring, the stretches and
 * the game numbers all follow the order of the calls.
 */
#include "records/stats_trend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace records {

namespace {

// Each game counts towards games and won, but the coach's sums grow only with reviewed, so the
// means divide by the games that fed them. The share is not touched here; progress() sets it once
// the counts are complete.
void addTo(TrendWindow& w, bool won, bool reviewed, int hands, double points, double chance) {
  ++w.games;
  if (won) ++w.won;
  if (!reviewed) return;
  ++w.reviewed;
  w.hands += hands;
  w.points += points;
  w.chance += chance;
}

// The same rule for a stretch of the chart. The caller sets first, as only it knows the game's
// number.
void addTo(ChartPoint& p, bool won, bool reviewed, int hands, double points, double chance) {
  ++p.games;
  if (won) ++p.won;
  if (!reviewed) return;
  ++p.reviewed;
  p.hands += hands;
  p.points += points;
  p.chance += chance;
}

}  // namespace

std::optional<double> TrendWindow::pointsAGame() const {
  if (reviewed == 0) return std::nullopt;
  return points / reviewed;
}

// Guarded by hands, not reviewed, because hands is the divisor here.
std::optional<double> TrendWindow::pointsAHand() const {
  if (hands == 0) return std::nullopt;
  return points / hands;
}

std::optional<double> TrendWindow::chanceAGame() const {
  if (reviewed == 0) return std::nullopt;
  return chance / reviewed;
}

void ProgressFolder::add(const Record& r, const std::optional<CoachFigure>& figure) {
  // A game with a move taken back is counted apart, in no share won.
  if (!r.finished || r.tookBack()) return;
  auto found = running_.find(r.opponent);
  if (found == running_.end()) found = running_.emplace(r.opponent, Running{}).first;
  Running& t = found->second;
  Game g;
  g.won = r.winner == Side::You;
  if (figure) {
    g.reviewed = true;
    g.hands = figure->hands;
    g.points = figure->points;
    g.chance = figure->chance;
  }
  // Written before finished goes up, so game 1 takes slot 0 and game 51 takes slot 0 again,
  // pushing out the oldest.
  t.last[t.finished % 50] = g;
  ++t.finished;
  addTo(t.all, g.won, g.reviewed, g.hands, g.points, g.chance);
  // finished has already gone up, so a stretch's first game is numbered from 1.
  if (t.open.games == 0) t.open.first = t.finished;
  addTo(t.open, g.won, g.reviewed, g.hands, g.points, g.chance);
  // A stretch joins the chart only when full; until then it stays in open.
  if (t.open.games < t.gamesAPoint) return;
  t.chart.push_back(t.open);
  t.open = ChartPoint{};
  if (static_cast<int>(t.chart.size()) < kChartPoints) return;
  // A hundred stretches full: two by two into fifty twice as long.
  std::vector<ChartPoint> merged;
  // The chart holds exactly 100 stretches here, an even number, so none is left without a partner.
  // p starts as a copy of the earlier one and keeps its first: games 1 and 2 become one stretch
  // with first 1 and games 2.
  for (size_t i = 0; i + 1 < t.chart.size(); i += 2) {
    ChartPoint p = t.chart[i];
    const ChartPoint& q = t.chart[i + 1];
    p.games += q.games;
    p.won += q.won;
    p.reviewed += q.reviewed;
    p.hands += q.hands;
    p.points += q.points;
    p.chance += q.chance;
    merged.push_back(p);
  }
  t.chart = std::move(merged);
  // open was emptied just above, so no stretch is half filled when the length changes. The first
  // merge comes at game 100 and the next at game 200.
  t.gamesAPoint *= 2;
}

// Works on copies and leaves the running state alone, so it can be called between two adds.
std::map<std::string, Progress> ProgressFolder::progress() const {
  std::map<std::string, Progress> out;
  for (const auto& [name, running] : running_) {
    const Running& t = running;
    Progress p;
    p.all = t.all;
    p.all.share = wilson(p.all.won, p.all.games);
    const auto lastOf = [&t](int n) {
      TrendWindow w;
      // n must be at most 50 and at most finished, or the loop would read overwritten slots or a
      // negative index. With 53 finished and n = 10, i runs from 42 + 1 to 52: slots 43 to 49,
      // then 0 to 2.
      for (int i = t.finished - n; i < t.finished; ++i) {
        const Game& g = t.last[i % 50];
        addTo(w, g.won, g.reviewed, g.hands, g.points, g.chance);
      }
      w.share = wilson(w.won, w.games);
      return w;
    };
    if (t.finished >= 10) p.last10 = lastOf(10);
    if (t.finished >= 50) p.last50 = lastOf(50);
    p.gamesAPoint = t.gamesAPoint;
    p.chart = t.chart;
    // The unfilled stretch goes into the copy only. add leaves at most 99 full ones, so the chart
    // has at most 100 marks.
    if (t.open.games > 0) p.chart.push_back(t.open);
    out.emplace(name, std::move(p));
  }
  return out;
}

namespace {

// A figure in words, never "-0.0".
std::string decimal(double v, int decimals) {
  // The limit is half a unit of the last decimal: with one decimal, -0.04 becomes 0 instead of
  // printing a minus sign.
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string gamesWords(const Progress& p, size_t i) {
  // An empty chart gives empty words, which overTime relies on when it asks for index 0.
  if (i >= p.chart.size()) return "";
  const ChartPoint& c = p.chart[i];
  return c.games == 1
             ? "game " + std::to_string(c.first)
             : "games " + std::to_string(c.first) + " to " + std::to_string(c.first + c.games - 1);
}

ChartSeries overTime(const Progress& p, const char* title, const char* yTitle) {
  ChartSeries c;
  c.title = title;
  c.yTitle = yTitle;
  c.xTitle = "finished games, in the order played";
  c.firstWords = gamesWords(p, 0);
  c.lastWords = gamesWords(p, p.chart.empty() ? 0 : p.chart.size() - 1);
  return c;
}

}  // namespace

ChartSeries shareSeries(const Progress& p) {
  ChartSeries c = overTime(p, "Share won over time", "share won");
  // Each mark: the share won of the 10 games up to it (of the stretches
  // that hold them), fewer at the start.
  const int k = p.gamesAPoint;
  // Stretches needed to hold 10 games, rounded up: 10 at k = 1, 5 at k = 2, 3 at k = 4, 2 at k =
  // 8.
  const size_t w = static_cast<size_t>(k >= 10 ? 1 : (10 + k - 1) / k);
  for (size_t i = 0; i < p.chart.size(); ++i) {
    int games = 0, won = 0;
    // The test comes before the subtraction because size_t would wrap below zero. With w = 10,
    // mark 3 sums from 0 and mark 12 from 3.
    for (size_t j = i + 1 >= w ? i + 1 - w : 0; j <= i; ++j) {
      games += p.chart[j].games;
      won += p.chart[j].won;
    }
    // Divides summed counts instead of averaging shares, so a short last stretch weighs only as
    // much as its games.
    c.values.push_back(games > 0 ? std::optional<double>(100.0 * won / games) : std::nullopt);
  }
  c.top = 100;
  c.ticks = {0, 50, 100};
  c.unit = "%";
  if (p.all.games > 0) c.overall = 100 * p.all.share.value;
  c.legend = k >= 10 ? "share won of the " + std::to_string(k) + " games of each stretch, per cent"
                     : "share won of the last 10 games up to each mark (fewer at the start), per "
                       "cent";
  if (c.overall) c.overallLegend = "all games: " + decimal(*c.overall, 1) + " per cent won";
  return c;
}

ChartSeries givenUpSeries(const Progress& p) {
  ChartSeries c = overTime(p, "Points given up a game over time", "points a game");
  double top = 1;
  for (const ChartPoint& s : p.chart) {
    if (s.reviewed == 0) {
      // The gap still takes a place in values, keeping marks in step with the stretches.
      c.values.push_back(std::nullopt);
      continue;
    }
    c.values.push_back(s.points / s.reviewed);
    top = std::max(top, s.points / s.reviewed);
  }
  // A round top: 1, 2, 5, 10, 20, 50 ... points.
  const double steps[3] = {1, 2, 5};
  double round = 1;
  // i % 3 picks the step and i / 3, in whole numbers, the power of ten. A top of 7.3 passes 2 and
  // 5 and stops at 10; a top of 1 never enters the loop.
  for (int i = 1; round < top; ++i) round = steps[i % 3] * std::pow(10.0, i / 3);
  c.top = round;
  c.ticks = {0, round / 2, round};
  c.decimals = round < 4 ? 1 : 0;
  c.overall = p.all.pointsAGame();
  c.legend = p.gamesAPoint == 1 ? "points given up in each game reviewed (lower is better)"
                                : "points given up a game, in each stretch of " +
                                      std::to_string(p.gamesAPoint) + " games (lower is better)";
  if (c.overall)
    c.overallLegend = "all games reviewed: " + decimal(*c.overall, 2) + " points a game";
  c.note =
      "Points given up: what your discards and cards laid cost against the coach's best "
      "choices, in points. A game the coach has not reviewed leaves a gap.";
  return c;
}

PhaseBars phaseBars(const OpponentStats& s) {
  PhaseBars b;
  const double you[3] = {s.you.play, s.you.hand, s.you.crib};
  const double them[3] = {s.computer.play, s.computer.hand, s.computer.crib};
  double top = 5;
  for (int i = 0; i < 3; ++i) {
    b.you[i] = you[i];
    b.computer[i] = them[i];
    top = std::max({top, you[i], them[i]});
  }
  // Rounds up to a multiple of 5: 12.3 gives 15 and 10 stays 10. Starting from 5 keeps the scale
  // above zero when every mean is 0.
  b.top = std::ceil(top / 5) * 5;
  b.ticks = {0, b.top / 2, b.top};
  b.note = "Mean points a hand over " + std::to_string(s.hands) +
           " hands played out: the play (his heels included), the hand in the show, and the crib "
           "over the hands that side dealt.";
  return b;
}

std::string opponentTitle(const std::string& name) {
  if (name == "expert") return "Against the expert";
  if (name == "classic") return "Against the classic computer";
  return "Against the " + name;
}

namespace {

// A figure in a column of 10, "-" where there is none. A figure that rounds
// to nothing is written without its sign.
std::string column(const std::optional<double>& value, const char* fmt, double scale = 1) {
  char buf[32];
  if (!value) {
    std::snprintf(buf, sizeof buf, "%10s", "-");
  } else {
    double v = *value * scale;
    // Tested after scaling, on the number to be printed: a chance of -0.0001 times 100 is -0.01
    // and keeps its sign.
    if (v > -0.005 && v < 0.005) v = 0;
    std::snprintf(buf, sizeof buf, fmt, v);
  }
  return buf;
}

// of is a plain function pointer, so the lambdas passed in can capture nothing.
std::string row(const std::string& label, const std::optional<TrendWindow>& a,
                const std::optional<TrendWindow>& b, const std::optional<TrendWindow>& c,
                std::optional<double> (*of)(const TrendWindow&), const char* fmt,
                double scale = 1) {
  std::string line = label;
  if (line.size() < 26) line.append(26 - line.size(), ' ');
  // A window that is absent and a window without the figure both end as "-".
  for (const auto* w : {&a, &b, &c}) line += column(*w ? of(**w) : std::nullopt, fmt, scale);
  return line;
}

}  // namespace

std::vector<std::string> progressLines(const Progress& p) {
  std::vector<std::string> lines;
  const std::optional<TrendWindow> all = p.all;
  std::string head = "  Progress";
  // The heading must not be longer than 26, as the subtraction is unsigned. The three titles after
  // it are 10 wide each, matching column.
  head.append(26 - head.size(), ' ');
  lines.push_back(head + "   last 10   last 50       all");
  lines.push_back(row(
      "    Games finished", p.last10, p.last50, all,
      [](const TrendWindow& w) { return std::optional<double>(w.games); }, "%10.0f"));
  // Nine places and the per cent sign make up the column's 10.
  lines.push_back(row(
      "    Share won", p.last10, p.last50, all,
      [](const TrendWindow& w) { return std::optional<double>(w.share.value); }, "%9.1f%%", 100));
  lines.push_back(row(
      "    Games reviewed", p.last10, p.last50, all,
      [](const TrendWindow& w) { return std::optional<double>(w.reviewed); }, "%10.0f"));
  lines.push_back(row(
      "    Given up a game", p.last10, p.last50, all,
      [](const TrendWindow& w) { return w.pointsAGame(); }, "%10.2f"));
  lines.push_back(row(
      "    Given up a hand", p.last10, p.last50, all,
      [](const TrendWindow& w) { return w.pointsAHand(); }, "%10.2f"));
  lines.push_back(row(
      "    Chance given up a game", p.last10, p.last50, all,
      [](const TrendWindow& w) { return w.chanceAGame(); }, "%10.2f", 100));
  lines.push_back("  Given up: points your choices cost against the coach's");
  lines.push_back("  best; the chance in points of the chance to win.");
  return lines;
}

std::vector<std::string> statsLines(
    const std::map<std::string, OpponentStats>& stats,
    const std::map<std::string, Progress>& progress,
    const std::function<std::string(const std::string& name)>& title) {
  if (stats.empty()) return statsLines(stats, title);
  std::vector<std::string> lines;
  for (const auto& [name, s] : stats) {
    if (!lines.empty()) lines.push_back("");
    // A map of one makes the other overload write this opponent alone, so the progress can follow
    // directly beneath.
    std::map<std::string, OpponentStats> one;
    one.emplace(name, s);
    for (std::string& line : statsLines(one, title)) lines.push_back(std::move(line));
    // An opponent without progress keeps its table lines alone; a name found only in progress is
    // not printed.
    if (const auto found = progress.find(name); found != progress.end())
      for (std::string& line : progressLines(found->second)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace records
