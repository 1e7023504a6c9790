// The player's progress against each opponent: the share won and the
// coach's figure (records/coach_figures.h) over the last 10, the last 50
// and all finished games, and the same over time for the charts. Folded
// one game at a time in the order played: the last 50 games are kept in a
// ring and the charts in at most 100 stretches of games, so any number of
// games takes the room of a few hundred numbers.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/coach_figures.h"
#include "records/record.h"
#include "records/stats.h"

namespace records {

// Finished games taken together.
struct TrendWindow {
  int games = 0, won = 0;
  Share share;                    // of these games won
  int reviewed = 0;               // of them, those with the coach's figure
  int hands = 0;                  // the hands played out in those reviewed
  double points = 0, chance = 0;  // given up in those reviewed, summed
  // Means over the games reviewed; nothing when none was.
  std::optional<double> pointsAGame() const;
  std::optional<double> pointsAHand() const;
  std::optional<double> chanceAGame() const;  // 0 to 1
};

// One stretch of games in the charts.
struct ChartPoint {
  int first = 0;  // the number of its first game among the finished, from 1
  int games = 0, won = 0, reviewed = 0, hands = 0;
  double points = 0, chance = 0;
};

struct Progress {
  // Only once there are that many finished games: over fewer, the last 10
  // would be all of them.
  std::optional<TrendWindow> last10, last50;
  TrendWindow all;
  // The charts: stretches of gamesAPoint finished games each, in order (the
  // last may have fewer); a stretch a game up to 100 games, then twice as
  // long each time the stretches pass 100.
  int gamesAPoint = 1;
  std::vector<ChartPoint> chart;
};

constexpr int kChartPoints = 100;

class ProgressFolder {
 public:
  // Unfinished games are left out; figure is the game's coach's figure, if
  // it has one.
  void add(const Record& game, const std::optional<CoachFigure>& figure);
  std::map<std::string, Progress> progress() const;

 private:
  struct Game {
    bool won = false, reviewed = false;
    int hands = 0;
    double points = 0, chance = 0;
  };
  struct Running {
    Game last[50];
    int finished = 0;  // games folded; the newest is last[(finished - 1) % 50]
    TrendWindow all;
    int gamesAPoint = 1;
    std::vector<ChartPoint> chart;
    ChartPoint open;  // the stretch being filled
  };
  std::map<std::string, Running, std::less<>> running_;
};

// A chart over time as the statistics draw it, on the native page
// (statsHtml) and in the browser's "Your games" alike: its marks, its
// scale and every word of it. Its frame is 360 by 200 units (below).
struct ChartSeries {
  std::string title, yTitle, xTitle;
  std::string firstWords, lastWords;          // the games under its two ends
  std::vector<std::optional<double>> values;  // a mark a stretch; nothing leaves a gap
  double top = 1;                             // the value at the top of the chart
  std::vector<double> ticks;                  // the figures on its left, from 0 to top
  int decimals = 0;                           // of the ticks
  std::string unit;                           // after each tick: "%" or nothing
  std::optional<double> overall;              // over all games: the dashed line
  std::string legend, overallLegend;          // the words of the marks and of the line
  std::string note;                           // what the figure is, or nothing
};

// The share won (per cent): each mark the share of the 10 games up to it
// (fewer at the start), or of its stretch once stretches hold 10 or more.
ChartSeries shareSeries(const Progress& p);
// The points given up a game, a mark a stretch (a gap for one without a
// game reviewed), on a round top: 1, 2, 5, 10, 20 ... points.
ChartSeries givenUpSeries(const Progress& p);

// The points a hand by phase: the player's and the computer's mean points
// in the play, the hand and the crib, on a top a multiple of 5.
struct PhaseBars {
  double you[3] = {0, 0, 0}, computer[3] = {0, 0, 0};
  double top = 5;
  std::vector<double> ticks;
  std::string note;
};
PhaseBars phaseBars(const OpponentStats& s);
inline constexpr const char* kPhaseNames[3] = {"play", "hand", "crib"};

// The statistics' table with each opponent's progress after its lines
// ("No games recorded yet." alone when there are none). Lines fit 59
// columns. Each opponent is headed by title(name), as statsLines without
// progress heads it.
std::vector<std::string> statsLines(
    const std::map<std::string, OpponentStats>& stats,
    const std::map<std::string, Progress>& progress,
    const std::function<std::string(const std::string& name)>& title = {});
// The progress lines of one opponent.
std::vector<std::string> progressLines(const Progress& p);

// The same as one JSON object, each opponent with its "progress"
// (docs/records.md). In crib_records_json (records/stats_json.cpp).
std::string statsJson(const std::map<std::string, OpponentStats>& stats,
                      const std::map<std::string, Progress>& progress, int skipped);

// The charts of each opponent as one JSON object, for the browser's "Your
// games" (docs/web.md): { NAME: { "title", "share", "given_up", "phase" } },
// each chart null when it has nothing to draw. In crib_records_json.
std::string chartsJson(const std::map<std::string, OpponentStats>& stats,
                       const std::map<std::string, Progress>& progress);

// A page of its own (HTML, the charts in inline SVG, no script): the table,
// the progress and the charts of each opponent (records/stats_html.cpp).
std::string statsHtml(const std::map<std::string, OpponentStats>& stats,
                      const std::map<std::string, Progress>& progress, int skipped);

// "Against the expert", "Against the classic computer".
std::string opponentTitle(const std::string& name);

}  // namespace records
