// The statistics as one JSON object (its fields: docs/records.md). Kept apart
// from the rest of the library: only the programs' --stats --json need it.
#include <nlohmann/json.hpp>

#include "records/stats.h"
#include "records/stats_trend.h"

namespace records {

namespace {

// Both branches name the JSON type because a number and nullptr have no common type for the
// conditional. Null keeps "no figure" apart from a real 0.
nlohmann::ordered_json maybe(const std::optional<double>& v) {
  return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json windowJson(const std::optional<TrendWindow>& w) {
  // An absent window and one over no games both come out as null, so a reader has a single case to
  // test.
  if (!w || w->games == 0) return nullptr;
  nlohmann::ordered_json o;
  o["games"] = w->games;
  o["won"] = w->won;
  o["share_won"] = w->share.value;
  o["reviewed"] = w->reviewed;
  o["hands_reviewed"] = w->hands;
  o["points_given_up_a_game"] = maybe(w->pointsAGame());
  o["points_given_up_a_hand"] = maybe(w->pointsAHand());
  o["chance_given_up_a_game"] = maybe(w->chanceAGame());
  return o;
}

nlohmann::ordered_json progressJson(const Progress& p) {
  nlohmann::ordered_json o;
  o["last_10"] = windowJson(p.last10);
  o["last_50"] = windowJson(p.last50);
  o["all"] = windowJson(p.all);
  // Made an array from the start, so that no points give [] and not null.
  nlohmann::ordered_json chart = nlohmann::ordered_json::array();
  for (const ChartPoint& c : p.chart) {
    nlohmann::ordered_json point;
    point["first"] = c.first;
    point["games"] = c.games;
    point["won"] = c.won;
    point["reviewed"] = c.reviewed;
    point["hands_reviewed"] = c.hands;
    // With no game reviewed the sums are 0 only because nothing was added; null stops that from
    // reading as play without a loss.
    point["points_given_up"] = c.reviewed > 0 ? nlohmann::ordered_json(c.points) : nullptr;
    point["chance_given_up"] = c.reviewed > 0 ? nlohmann::ordered_json(c.chance) : nullptr;
    chart.push_back(point);
  }
  o["games_a_point"] = p.gamesAPoint;
  o["chart"] = chart;
  return o;
}

// Carries over what the HTML page draws from the same ChartSeries, texts and scale included, so
// that a reader can draw the chart without working out ticks or wording again.
nlohmann::ordered_json seriesJson(const ChartSeries& c) {
  nlohmann::ordered_json o;
  o["title"] = c.title;
  o["y_title"] = c.yTitle;
  o["x_title"] = c.xTitle;
  o["first"] = c.firstWords;
  o["last"] = c.lastWords;
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  // Missing values stay in the list as null. Dropping them would shift the later ones, as a
  // value's index is its place along the chart.
  for (const auto& v : c.values) values.push_back(maybe(v));
  o["values"] = values;
  o["top"] = c.top;
  o["ticks"] = c.ticks;
  o["decimals"] = c.decimals;
  o["unit"] = c.unit;
  o["overall"] = maybe(c.overall);
  o["legend"] = c.legend;
  o["overall_legend"] = c.overallLegend;
  o["note"] = c.note;
  return o;
}

// The statistics without the progress, as an object: built once, never
// parsed back (the browser's module carries no JSON reader for it).
nlohmann::ordered_json statsObject(const std::map<std::string, OpponentStats>& stats, int skipped) {
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["skipped"] = skipped;
  // An explicit object, so that no opponents give {} and not null.
  nlohmann::ordered_json opponents = nlohmann::ordered_json::object();
  for (const auto& [name, s] : stats) {
    // A figure over no games or hands is no figure: null, never a 0 that
    // reads as a certain one.
    auto figure = [](double value, int over) {
      return over > 0 ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
    };
    // Play and hand are means over the hands, the crib over the side's own deals. After one
    // completed hand dealt by you, the computer has a play and a hand figure but null for its
    // crib.
    auto means = [&](const SideMeans& m, int hands, int cribs) {
      nlohmann::ordered_json o;
      o["play"] = figure(m.play, hands);
      o["hand"] = figure(m.hand, hands);
      o["crib"] = figure(m.crib, cribs);
      return o;
    };
    nlohmann::ordered_json o;
    o["games"] = s.games;
    o["finished"] = s.finished;
    o["unfinished"] = s.games - s.finished;
    o["won"] = s.won;
    o["lost"] = s.lost;
    if (s.finished > 0)
      o["share_won"] = {{"value", s.share.value}, {"low", s.share.low}, {"high", s.share.high}};
    else
      o["share_won"] = nullptr;
    o["take_backs"] = {{"games", s.takeBacks.games},
                       {"finished", s.takeBacks.finished},
                       {"won", s.takeBacks.won},
                       {"lost", s.takeBacks.lost}};
    o["skunks_given"] = s.skunksGiven;
    o["skunks_taken"] = s.skunksTaken;
    o["hands"] = s.hands;
    o["cribs_you"] = s.cribsYou;
    o["cribs_computer"] = s.cribsComputer;
    o["means"] = {{"you", means(s.you, s.hands, s.cribsYou)},
                  {"computer", means(s.computer, s.hands, s.cribsComputer)}};
    if (s.bestHand >= 0)
      o["best_hand"] = {{"points", s.bestHand}, {"cards", s.bestHandCards}};
    else
      o["best_hand"] = nullptr;
    o["streak"] = {{"current", s.currentStreak}, {"longest", s.longestStreak}};
    // Written even when the player gave no counts, as zeros; the text table leaves its line out in
    // that case.
    o["counting"] = {{"counts", s.countsClaimed},
                     {"right", s.countsRight},
                     {"missed", s.pointsMissed},
                     {"taken", s.mugginsTaken}};
    opponents[name] = o;
  }
  j["opponents"] = opponents;
  return j;
}

}  // namespace

// Gives the data of the charts by opponent name, in compact form. The three chart keys are present
// for each opponent, with null where the HTML page would leave the chart out.
std::string chartsJson(const std::map<std::string, OpponentStats>& stats,
                       const std::map<std::string, Progress>& progress) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [name, s] : stats) {
    nlohmann::ordered_json o;
    o["title"] = opponentTitle(name);
    const auto found = progress.find(name);
    // The same test as in statsHtml: an opponent missing from progress and one with an empty chart
    // both count as having nothing to draw.
    const bool over = found != progress.end() && !found->second.chart.empty();
    o["share"] = over ? seriesJson(shareSeries(found->second)) : nullptr;
    o["given_up"] = over ? seriesJson(givenUpSeries(found->second)) : nullptr;
    if (s.hands > 0) {
      const PhaseBars b = phaseBars(s);
      o["phase"] = {{"phases", kPhaseNames}, {"you", b.you},     {"computer", b.computer},
                    {"top", b.top},          {"ticks", b.ticks}, {"note", b.note}};
    } else {
      o["phase"] = nullptr;
    }
    j[name] = o;
  }
  return j.dump();
}

// Takes the object that the shorter overload prints and adds a progress entry to each opponent, so
// the two outputs agree in their other fields.
std::string statsJson(const std::map<std::string, OpponentStats>& stats,
                      const std::map<std::string, Progress>& progress, int skipped) {
  nlohmann::ordered_json j = statsObject(stats, skipped);
  // An opponent without a finished game has a progress of nulls.
  for (auto& entry : j["opponents"].items()) {
    const auto found = progress.find(entry.key());
    // value() refers to the element inside j, so the assignment changes the object that is printed
    // below, not a copy.
    entry.value()["progress"] = progressJson(found != progress.end() ? found->second : Progress{});
  }
  return j.dump(2) + "\n";
}

// For callers without progress: the opponents then have no "progress" key at all, which differs
// from the nulls of the overload above.
std::string statsJson(const std::map<std::string, OpponentStats>& stats, int skipped) {
  return statsObject(stats, skipped).dump(2) + "\n";
}

}  // namespace records
