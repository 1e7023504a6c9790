#include "records/stats_trend.h"

#include <cstdio>

namespace records {

namespace {

void addTo(TrendWindow& w, bool won, bool reviewed, int hands, double points, double chance) {
  ++w.games;
  if (won) ++w.won;
  if (!reviewed) return;
  ++w.reviewed;
  w.hands += hands;
  w.points += points;
  w.chance += chance;
}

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
  t.last[t.finished % 50] = g;
  ++t.finished;
  addTo(t.all, g.won, g.reviewed, g.hands, g.points, g.chance);
  if (t.open.games == 0) t.open.first = t.finished;
  addTo(t.open, g.won, g.reviewed, g.hands, g.points, g.chance);
  if (t.open.games < t.gamesAPoint) return;
  t.chart.push_back(t.open);
  t.open = ChartPoint{};
  if (static_cast<int>(t.chart.size()) < kChartPoints) return;
  // A hundred stretches full: two by two into fifty twice as long.
  std::vector<ChartPoint> merged;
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
  t.gamesAPoint *= 2;
}

std::map<std::string, Progress> ProgressFolder::progress() const {
  std::map<std::string, Progress> out;
  for (const auto& [name, running] : running_) {
    const Running& t = running;
    Progress p;
    p.all = t.all;
    p.all.share = wilson(p.all.won, p.all.games);
    const auto lastOf = [&t](int n) {
      TrendWindow w;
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
    if (t.open.games > 0) p.chart.push_back(t.open);
    out.emplace(name, std::move(p));
  }
  return out;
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
    if (v > -0.005 && v < 0.005) v = 0;
    std::snprintf(buf, sizeof buf, fmt, v);
  }
  return buf;
}

std::string row(const std::string& label, const std::optional<TrendWindow>& a,
                const std::optional<TrendWindow>& b, const std::optional<TrendWindow>& c,
                std::optional<double> (*of)(const TrendWindow&), const char* fmt,
                double scale = 1) {
  std::string line = label;
  if (line.size() < 26) line.append(26 - line.size(), ' ');
  for (const auto* w : {&a, &b, &c}) line += column(*w ? of(**w) : std::nullopt, fmt, scale);
  return line;
}

}  // namespace

std::vector<std::string> progressLines(const Progress& p) {
  std::vector<std::string> lines;
  const std::optional<TrendWindow> all = p.all;
  std::string head = "  Progress";
  head.append(26 - head.size(), ' ');
  lines.push_back(head + "   last 10   last 50       all");
  lines.push_back(row(
      "    Games finished", p.last10, p.last50, all,
      [](const TrendWindow& w) { return std::optional<double>(w.games); }, "%10.0f"));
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
    std::map<std::string, OpponentStats> one;
    one.emplace(name, s);
    for (std::string& line : statsLines(one, title)) lines.push_back(std::move(line));
    if (const auto found = progress.find(name); found != progress.end())
      for (std::string& line : progressLines(found->second)) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace records
