// The statistics as a page: the figures of each opponent, the progress over
// the last 10, the last 50 and all games, and three charts drawn in inline
// SVG (no script, no library). Every mark is told apart by its shape or its
// fill as well as its colour, every chart has its legend and its units in
// words, and the page fits a phone's 390 CSS pixels without scrolling
// sideways: the charts scale to the width.
#include <cmath>
#include <cstdio>

#include "records/stats_trend.h"

namespace records {

namespace {

// Makes text fit for element content and for double-quoted attributes. Going character by
// character means the ampersands it writes are not escaped a second time.
std::string escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string num(double v, int decimals) {
  // Values that would round to zero become a plain 0 first: with 2 decimals the limit is 0.005, so
  // -0.004 prints as "0.00".
  if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // never "-0.00"
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The scale is applied before rounding: 0.125 with 1 decimal, scale 100 and unit "%" gives
// "12.5%". The unit is written as it stands, without escaping. A plain double passed in becomes a
// filled optional, so it does not turn into the dash.
std::string cell(const std::optional<double>& v, int decimals, double scale = 1,
                 const char* unit = "") {
  if (!v) return "<td>-</td>";
  return "<td>" + num(*v * scale, decimals) + unit + "</td>";
}

// The chart's frame: 360 by 200 units, the plot inside the margins.
constexpr double kW = 360, kH = 200, kLeft = 44, kRight = 10, kTop = 12, kBottom = 36;

double xAt(size_t i, size_t n) {
  // A single point sits in the middle of the plot, at 44 + 306 / 2 = 197. This branch also keeps n
  // - 1 below from being 0, or from wrapping round when n is 0.
  if (n <= 1) return kLeft + (kW - kLeft - kRight) / 2;
  // Spreads the points from edge to edge: with 4 of them, 102 units apart, they stand at 44, 146,
  // 248 and 350.
  return kLeft + (kW - kLeft - kRight) * static_cast<double>(i) / static_cast<double>(n - 1);
}
// SVG counts y downwards, hence the 1 - v / top: the value top lands at 12, half of it at 88 and 0
// on the axis at 164. top must be above 0, and a larger value would be drawn above the plot.
double yAt(double v, double top) { return kTop + (kH - kTop - kBottom) * (1 - v / top); }

// Opens an svg element that the caller has to close. The id ties the title to the drawing for
// screen readers, so it must be unique on the page. The viewBox repeats kW and kH as literal
// numbers and has to change with them.
std::string svgStart(const std::string& id, const std::string& title) {
  return "<svg viewBox=\"0 0 360 200\" role=\"img\" aria-labelledby=\"" + id +
         "\" xmlns=\"http://www.w3.org/2000/svg\"><title id=\"" + id + "\">" + escape(title) +
         "</title>";
}

// The axes, with the figure's ticks on the left and the games below.
std::string axes(double top, const std::vector<double>& ticks, const char* unit, int decimals,
                 const std::string& yTitle, const std::string& xLeft, const std::string& xRight,
                 const std::string& xTitle) {
  std::string s;
  for (const double t : ticks) {
    const std::string y = num(yAt(t, top), 1);
    s += "<line x1=\"" + num(kLeft, 0) + "\" y1=\"" + y + "\" x2=\"" + num(kW - kRight, 0) +
         "\" y2=\"" + y + "\" class=\"grid\"/>";
    // The label's baseline lies 4 units below the grid line, which sets the digits about level
    // with it, and its end stops 4 units short of the plot.
    s += "<text x=\"" + num(kLeft - 4, 0) + "\" y=\"" + num(yAt(t, top) + 4, 1) +
         "\" text-anchor=\"end\">" + num(t, decimals) + unit + "</text>";
  }
  s += "<line x1=\"" + num(kLeft, 0) + "\" y1=\"" + num(kH - kBottom, 0) + "\" x2=\"" +
       num(kW - kRight, 0) + "\" y2=\"" + num(kH - kBottom, 0) + "\" class=\"axis\"/>";
  s += "<text x=\"" + num(kLeft, 0) + "\" y=\"" + num(kH - kBottom + 14, 0) + "\">" +
       escape(xLeft) + "</text>";
  s += "<text x=\"" + num(kW - kRight, 0) + "\" y=\"" + num(kH - kBottom + 14, 0) +
       "\" text-anchor=\"end\">" + escape(xRight) + "</text>";
  s += "<text x=\"" + num((kLeft + kW - kRight) / 2, 0) + "\" y=\"" + num(kH - 4, 0) +
       "\" text-anchor=\"middle\">" + escape(xTitle) + "</text>";
  // Turned about its own anchor point, (10, 88), so the title reads upwards and stays centred on
  // the plot's height.
  s += "<text x=\"10\" y=\"" + num((kTop + kH - kBottom) / 2, 0) +
       "\" text-anchor=\"middle\" transform=\"rotate(-90 10 " + num((kTop + kH - kBottom) / 2, 0) +
       ")\">" + escape(yTitle) + "</text>";
  return s;
}

// A mark of the series: a circle or a square, hollow or filled.
std::string mark(const char* shape, double x, double y) {
  // Only the first letter counts: "circle" gives a circle, other words a square. Both are 7 units
  // across and centred on the point, so the two shapes carry the same weight.
  if (shape[0] == 'c')
    return "<circle cx=\"" + num(x, 1) + "\" cy=\"" + num(y, 1) + "\" r=\"3.5\" class=\"mark\"/>";
  return "<rect x=\"" + num(x - 3.5, 1) + "\" y=\"" + num(y - 3.5, 1) +
         "\" width=\"7\" height=\"7\" class=\"mark\"/>";
}

// A line through the values given (a gap where there is none), its marks,
// and the dashed line of the value over all games.
std::string series(const std::vector<std::optional<double>>& values, double top, const char* shape,
                   const std::optional<double>& overall) {
  std::string s, path;
  bool open = false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i]) {
      // Ends the current stretch, so the next value starts with a move instead of a line. Values
      // at places 0, 2 and 3 give "M L" only between 2 and 3; the one at 0 gets no line and shows
      // by its mark alone.
      open = false;
      continue;
    }
    // The place comes from the index in the whole list, gaps included, so a missing value does not
    // pull the later ones to the left.
    path +=
        (open ? " L" : " M") + num(xAt(i, values.size()), 1) + " " + num(yAt(*values[i], top), 1);
    open = true;
  }
  if (overall) {
    const std::string y = num(yAt(*overall, top), 1);
    s += "<line x1=\"" + num(kLeft, 0) + "\" y1=\"" + y + "\" x2=\"" + num(kW - kRight, 0) +
         "\" y2=\"" + y + "\" class=\"overall\"/>";
  }
  // Each step was written with a space in front; substr drops the first one. With no values at all
  // there is no path element.
  if (!path.empty()) s += "<path d=\"" + path.substr(1) + "\" class=\"line\"/>";
  // SVG paints in document order, so the marks come last to lie on top of both the series and the
  // dashed line.
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i]) s += mark(shape, xAt(i, values.size()), yAt(*values[i], top));
  return s;
}

// The legend beside a chart, each entry with the mark it stands for.
std::string legendItem(const std::string& swatch, const std::string& words) {
  // The swatch is markup and goes in untouched, while the words are plain text and are escaped
  // here; callers must not escape them beforehand.
  return "<li><svg viewBox=\"0 0 24 12\" class=\"swatch\" aria-hidden=\"true\" "
         "xmlns=\"http://www.w3.org/2000/svg\">" +
         swatch + "</svg> " + escape(words) + "</li>";
}

// These swatches repeat the shapes of mark() at the centre of a 24 by 12 box, (12, 6). A change of
// size or shape there has to be made here as well, or the legend no longer matches the chart.
const char* kMarkCircle = "<circle cx=\"12\" cy=\"6\" r=\"3.5\" class=\"mark\"/>";
const char* kMarkSquare = "<rect x=\"8.5\" y=\"2.5\" width=\"7\" height=\"7\" class=\"mark\"/>";
const char* kMarkOverall = "<line x1=\"0\" y1=\"6\" x2=\"24\" y2=\"6\" class=\"overall\"/>";

// A chart over time: its axes, its line of marks and its legend.
std::string overTimeChart(const std::string& id, const ChartSeries& c, const char* shape,
                          const char* swatch) {
  // shape and swatch are passed separately and must name the same mark. The texts of the series go
  // in raw, since axes, svgStart and legendItem do the escaping.
  std::string s = "<figure>" + svgStart(id, c.title);
  s += axes(c.top, c.ticks, c.unit.c_str(), c.decimals, c.yTitle, c.firstWords, c.lastWords,
            c.xTitle);
  s += series(c.values, c.top, shape, c.overall);
  s += "</svg><figcaption><ul class=\"legend\">";
  s += legendItem(swatch, c.legend);
  // Follows the same test as series(), so the dashed line and its legend entry appear or stay away
  // together.
  if (c.overall) s += legendItem(kMarkOverall, c.overallLegend);
  s += "</ul>";
  if (!c.note.empty()) s += "<p class=\"note\">" + escape(c.note) + "</p>";
  s += "</figcaption></figure>\n";
  return s;
}

std::string shareChart(const std::string& id, const Progress& p) {
  return overTimeChart(id, shareSeries(p), "circle", kMarkCircle);
}

std::string givenUpChart(const std::string& id, const Progress& p) {
  return overTimeChart(id, givenUpSeries(p), "square", kMarkSquare);
}

// Draws three pairs of bars, you on the left and the computer on the right, on the same frame as
// the charts over time. The caller leaves it out when no hand was completed, as the means would
// then be zeros that stand for nothing.
std::string phaseChart(const std::string& id, const OpponentStats& s) {
  const PhaseBars b = phaseBars(s);
  const double top = b.top;
  std::string out = "<figure>" + svgStart(id, "Points a hand by phase");
  out += axes(top, b.ticks, "", 1, "points a hand", "", "", "the phase of the hand");
  const double band = (kW - kLeft - kRight) / 3;
  for (int i = 0; i < 3; ++i) {
    // A band is 102 units wide, and 0.15 + 0.32 + 0.06 + 0.32 of it is used, which leaves 0.15 on
    // the right as on the left. In the first band the bars start at about 59.3 and 98.1.
    const double x0 = kLeft + band * i + band * 0.15, bar = band * 0.32;
    for (int side = 0; side < 2; ++side) {
      const double v = side == 0 ? b.you[i] : b.computer[i];
      const double x = x0 + side * (bar + band * 0.06), y = yAt(v, top);
      // A rect grows downwards from its top edge, so the height is what remains to the axis: a
      // value of half the top starts at 88 and is 76 high.
      out += "<rect x=\"" + num(x, 1) + "\" y=\"" + num(y, 1) + "\" width=\"" + num(bar, 1) +
             "\" height=\"" + num(kH - kBottom - y, 1) + "\" class=\"" +
             (side == 0 ? "you" : "computer") + "\"/>";
      out += "<text x=\"" + num(x + bar / 2, 1) + "\" y=\"" + num(y - 3, 1) +
             "\" text-anchor=\"middle\">" + num(v, 1) + "</text>";
    }
    out += "<text x=\"" + num(kLeft + band * (i + 0.5), 1) + "\" y=\"" + num(kH - kBottom + 14, 0) +
           "\" text-anchor=\"middle\">" + kPhaseNames[i] + "</text>";
  }
  out += "</svg><figcaption><ul class=\"legend\">";
  out += legendItem("<rect x=\"4\" y=\"1\" width=\"16\" height=\"10\" class=\"you\"/>",
                    "you (solid bars)");
  out += legendItem("<rect x=\"4\" y=\"1\" width=\"16\" height=\"10\" class=\"computer\"/>",
                    "the computer (hatched bars)");
  out += "</ul><p class=\"note\">" + escape(b.note) + "</p></figcaption></figure>\n";
  return out;
}

std::string progressTable(const Progress& p) {
  // Put into an optional so that all three columns can be reached through one kind of pointer; the
  // local copy outlives the pointers, which are used only in this function.
  const std::optional<TrendWindow> all = p.all;
  const std::optional<TrendWindow>* windows[3] = {&p.last10, &p.last50, &all};
  std::string s =
      "<table class=\"trend\"><caption>Your progress: finished games</caption>"
      "<thead><tr><th scope=\"col\">figure</th><th scope=\"col\">last 10</th>"
      "<th scope=\"col\">last 50</th><th scope=\"col\">all</th></tr></thead><tbody>";
  // Each row hands in a lambda of its own type, hence the auto parameter. That lambda returns the
  // complete cell with its tags, and the label is written unescaped.
  const auto line = [&](const char* label, auto of) {
    s += "<tr><th scope=\"row\">";
    s += label;
    s += "</th>";
    // An absent window gets a dash without the lambda being called, so the lambdas may take the
    // window for granted.
    for (const auto* w : windows) s += *w ? of(**w) : std::string("<td>-</td>");
    s += "</tr>";
  };
  line("games", [](const TrendWindow& w) { return "<td>" + std::to_string(w.games) + "</td>"; });
  line("share won", [](const TrendWindow& w) { return cell(w.share.value, 1, 100, "%"); });
  line("games reviewed",
       [](const TrendWindow& w) { return "<td>" + std::to_string(w.reviewed) + "</td>"; });
  line("points given up a game", [](const TrendWindow& w) { return cell(w.pointsAGame(), 2); });
  line("points given up a hand", [](const TrendWindow& w) { return cell(w.pointsAHand(), 2); });
  // Scaled by 100 like the share but without a sign, because the row's label already names the
  // unit: 0.0312 shows as 3.12.
  line("chance to win given up a game, in points of the chance",
       [](const TrendWindow& w) { return cell(w.chanceAGame(), 2, 100); });
  s += "</tbody></table>\n<p class=\"note\">A column is shown once there are that many finished "
       "games. Points given up: what your choices cost against the coach's best, in points; "
       "near the end of a game the coach weighs the chance to win instead, given up in points "
       "of the chance to win (a point is one hundredth of the chance).</p>\n";
  return s;
}

std::string figuresTable(const OpponentStats& s) {
  std::string t = "<table class=\"figures\"><tbody>";
  // Unlike the helper in progressTable, this one escapes both label and value, so the rows below
  // pass plain text and no markup.
  const auto line = [&t](const std::string& label, const std::string& value) {
    t += "<tr><th scope=\"row\">" + escape(label) + "</th><td>" + escape(value) + "</td></tr>";
  };
  line("games finished", std::to_string(s.finished) + " (won " + std::to_string(s.won) + ", lost " +
                             std::to_string(s.lost) + ", unfinished " +
                             std::to_string(s.games - s.finished) + ")");
  line("share won", s.finished > 0
                        ? num(100 * s.share.value, 1) + "% (95%: " + num(100 * s.share.low, 1) +
                              "% to " + num(100 * s.share.high, 1) + "%)"
                        : "-");
  line("skunks",
       "given " + std::to_string(s.skunksGiven) + ", taken " + std::to_string(s.skunksTaken));
  line("best hand", s.bestHand < 0 ? std::string("-")
                                   : std::to_string(s.bestHand) + " (" + s.bestHandCards + ")");
  line("winning streak",
       "now " + std::to_string(s.currentStreak) + ", longest " + std::to_string(s.longestStreak));
  t += "</tbody></table>\n";
  return t;
}

}  // namespace

// Builds the whole page in one string, with its style inside. The hatch pattern is defined once in
// an svg of no size at the top, and the bars of class computer refer to it by its id, so removing
// that block would cost them their fill.
std::string statsHtml(const std::map<std::string, OpponentStats>& stats,
                      const std::map<std::string, Progress>& progress, int skipped) {
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>"
      "<title>Your games</title>\n<style>\n"
      "body{font-family:sans-serif;margin:0 auto;padding:.75em;color:#222;background:#fff;"
      "max-width:46em;overflow-wrap:break-word}\n"
      "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em;border-bottom:1px solid #bbb}\n"
      "table{border-collapse:collapse;margin:.4em 0;width:100%}caption{text-align:left;"
      "font-weight:bold;padding:.2em 0}\n"
      "td,th{padding:.2em .4em;text-align:right;border-bottom:1px solid #ddd}"
      "th[scope=row],thead th:first-child{text-align:left;font-weight:normal}table.figures "
      "td{text-align:left}\n"
      "figure{margin:1em 0}svg{display:block;width:100%;height:auto;max-width:36em}"
      "svg text{font-size:11px;fill:#222}\n"
      ".grid{stroke:#ddd;stroke-width:1}.axis{stroke:#444;stroke-width:1}"
      ".line{fill:none;stroke:#1f4e9a;stroke-width:2}.mark{fill:#1f4e9a;stroke:#fff;"
      "stroke-width:1}\n"
      ".overall{stroke:#8a4b00;stroke-width:1.5;stroke-dasharray:5 3}"
      ".you{fill:#1f4e9a}.computer{fill:url(#hatch);stroke:#8a4b00;stroke-width:1}\n"
      "ul.legend{list-style:none;padding:0;margin:.3em 0}ul.legend li{margin:.2em 0}"
      "svg.swatch{display:inline-block;width:2em;height:1em;vertical-align:middle}\n"
      ".note{color:#555;font-size:.9em}\n"
      "</style></head><body>\n"
      "<svg width=\"0\" height=\"0\" style=\"position:absolute\" aria-hidden=\"true\" "
      "xmlns=\"http://www.w3.org/2000/svg\"><defs><pattern id=\"hatch\" width=\"6\" "
      "height=\"6\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
      "<rect width=\"6\" height=\"6\" fill=\"#fff\"/><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" "
      "stroke=\"#8a4b00\" stroke-width=\"3\"/></pattern></defs></svg>\n"
      "<h1>Your games</h1>\n";
  if (stats.empty()) s += "<p>No games recorded yet.</p>\n";
  if (skipped > 0)
    s += "<p class=\"note\">" + std::to_string(skipped) +
         (skipped == 1 ? " record did not read and is" : " records did not read and are") +
         " left out.</p>\n";
  int n = 0;
  for (const auto& [name, st] : stats) {
    ++n;
    // Numbered instead of built from the name, which keeps the name's characters out of the ids:
    // the first opponent's charts are o1-share, o1-given and o1-phase.
    const std::string id = "o" + std::to_string(n);
    s += "<section><h2>" + escape(opponentTitle(name)) + "</h2>\n" + figuresTable(st);
    const auto found = progress.find(name);
    // An opponent may be missing from progress or have an empty chart; both get the sentence
    // below, so the two charts over time are not drawn without points.
    if (found != progress.end() && !found->second.chart.empty()) {
      s += progressTable(found->second);
      s += shareChart(id + "-share", found->second);
      s += givenUpChart(id + "-given", found->second);
    } else {
      s += "<p>No finished game yet: the progress and its charts come with the first.</p>\n";
    }
    // Asked apart from the progress, since completed hands of an unfinished game count too: this
    // chart can appear under an opponent with no finished game.
    if (st.hands > 0) s += phaseChart(id + "-phase", st);
    s += "</section>\n";
  }
  s += "</body></html>\n";
  return s;
}

}  // namespace records
