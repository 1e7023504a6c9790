#include "review/report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace review {

namespace {

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  va_list args, again;
  va_start(args, fmt);
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
  std::vsnprintf(out.data(), out.size() + 1, fmt, again);
  va_end(again);
  return out;
}

std::string cards(const Card* c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + cardText(c[i]);
  return s;
}

std::string cards(const std::vector<Card>& c) {
  return cards(c.data(), static_cast<int>(c.size()));
}

const char* measureName(Measure m) { return m == Measure::Points ? "points" : "win"; }

std::string percent(double chance) { return format("%.1f%%", 100 * chance); }

// A figure of a decision in its measure.
std::string figure(double v, Measure m) {
  return m == Measure::Points ? format("%+.2f", v) : percent(v);
}
std::string lost(double v, Measure m) {
  return m == Measure::Points ? format("%.2f", v) : format("%.1f points of chance", 100 * v);
}

// The words for the side reviewed: the player, or a computer reviewed in a
// game of the arena.
struct Words {
  const char* subject;  // "You"
  const char* whose;    // "Your"
  const char* own;      // "your crib"
  const char* other;    // "the computer's crib"
};
Words wordsFor(Side s) {
  if (s == Side::You) return {"You", "Your", "your crib", "the computer's crib"};
  return {"The computer", "The computer's", "the computer's crib", "your crib"};
}
std::string cribOwner(const GameReview& g, bool ownCrib) {
  const Words w = wordsFor(g.side);
  return ownCrib ? w.own : w.other;
}
std::string title(const GameReview& g) {
  const std::string who = g.opponent.empty() ? "" : " (" + g.opponent + ")";
  if (g.side == Side::Computer) return "Review of the computer's decisions" + who + " in a game";
  return "Review of a game" + (g.opponent.empty() ? "" : " against " + g.opponent);
}

double rounded(double v) { return std::round(v * 1e4) / 1e4; }

nlohmann::json cardList(const Card* c, int n) {
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < n; ++i) a.push_back(cardText(c[i]));
  return a;
}

nlohmann::json scores(const int s[2]) { return {{"you", s[0]}, {"computer", s[1]}}; }

std::string escape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else if (ch == '&')
      out += "&amp;";
    else if (ch == '"')
      out += "&quot;";
    else
      out += ch;
  }
  return out;
}

}  // namespace

// ---- words at the table -------------------------------------------------------

std::string discardHint(const DiscardOption& o, bool ownCrib, Measure measure) {
  if (measure == Measure::WinChance) return format("wins %.0f%% of the time", 100 * o.win);
  const double crib = std::fabs(o.crib);
  return format("keeps %.1f expected, %.1f to %s crib", o.hand, crib, ownCrib ? "your" : "my");
}

std::string playHint(const PlayOption& o, Measure measure) {
  if (measure == Measure::WinChance) return format("wins %.0f%% of the time", 100 * o.value);
  if (std::fabs(o.value) < 0.05) return "even in the rest of the play";
  return format("%.1f more to %s in the rest of the play", std::fabs(o.value),
                o.value > 0 ? "you than to me" : "me than to you");
}

// ---- text -----------------------------------------------------------------------

std::string textReport(const GameReview& g) {
  std::string out;
  const Words w = wordsFor(g.side);
  out += title(g);
  out += format(": you %d, computer %d%s\n", g.finalScore[0], g.finalScore[1],
                g.finished ? "" : " (not finished)");
  out += format("Given up: %.2f points in the discards, %.2f in the play", g.discardGivenUp,
                g.playGivenUp);
  if (g.winGivenUp > 0)
    out += format("; %.1f points of the chance to win near the end", 100 * g.winGivenUp);
  out += "\n";

  for (const HandReview& h : g.hands) {
    out += format(
        "\nHand %d, %s; you %d, computer %d. %s chance to win %s, after the hand %s (%+.1f)\n",
        h.number, h.dealer == Side::You ? "your crib" : "the computer's crib", h.scoreBefore[0],
        h.scoreBefore[1], w.whose, percent(h.winBefore).c_str(), percent(h.winAfter).c_str(),
        100 * (h.winAfter - h.winBefore));
    if (h.hasDiscard) {
      const DiscardReview& d = h.discard;
      out += "  Discard from " + cards(d.six, 6) + " to " + cribOwner(g, d.ownCrib);
      out += d.measure == Measure::WinChance ? ", ranked by the chance to win (the end is near)\n"
                                             : "\n";
      out += d.measure == Measure::WinChance
                 ? "    rank  keep         throw   hand    crib    play   total    win\n"
                 : "    rank  keep         throw   hand    crib    play   total\n";
      for (const DiscardOption& o : d.options) {
        out += format("    %4d  %s  %s  %5.2f  %+6.2f  %+6.2f  %6.2f", o.rank,
                      cards(o.keep, 4).c_str(), cards(o.thrown, 2).c_str(), o.hand, o.crib, o.play,
                      o.total);
        if (d.measure == Measure::WinChance) out += format("  %5.1f%%", 100 * o.win);
        out += o.chosen ? (g.side == Side::You ? "  <- yours\n" : "  <- chosen\n") : "\n";
      }
      const DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
      if (d.givenUp > 0)
        out += format("  %s threw %s: rank %d of 15, %s given up\n", w.subject,
                      cards(mine.thrown, 2).c_str(), mine.rank, lost(d.givenUp, d.measure).c_str());
      else
        out += format("  %s threw %s: the best\n", w.subject, cards(mine.thrown, 2).c_str());
    }
    for (const PlayDecision& p : h.plays) {
      out += format("  Card %d of the play, count %d", p.cardNumber, p.count);
      if (!p.meld.empty()) out += " (" + cards(p.meld) + ")";
      out += p.measure == Measure::WinChance ? ", by the chance to win:" : ":";
      for (const PlayOption& o : p.options)
        out += " " + cardText(o.card) + " " + figure(o.value, p.measure) + (o.chosen ? "*" : "");
      if (p.givenUp > 0)
        out += format("; laid %s, %s given up\n",
                      cardText(p.options[static_cast<size_t>(p.chosen)].card).c_str(),
                      lost(p.givenUp, p.measure).c_str());
      else
        out += p.chosen == 0 ? "; the best\n" : "; as good as the best\n";
    }
    if (h.hasDiscard && !h.playComplete) out += "  (the play is not all in the record)\n";
    for (const OwnCount& c : h.ownCounts) {
      out += format("  You counted %d for your %s, which makes %d", c.claimed,
                    c.crib ? "crib" : "hand", c.counted);
      if (c.claimed > c.counted)
        out += ": corrected\n";
      else if (c.claimed < c.counted)
        out +=
            format(": %d missed%s\n", c.counted - c.claimed, c.taken ? ", taken by muggins" : "");
      else
        out += ": right\n";
    }
    out += format("  Given up this hand: %.2f in the discard, %.2f in the play", h.discardGivenUp,
                  h.playGivenUp);
    if (h.winGivenUp > 0) out += format(", %.1f points of the chance to win", 100 * h.winGivenUp);
    out += "\n";
  }

  if (!g.costliest.empty()) {
    out += "\nThe costliest decisions:\n";
    for (const CostlyDecision& c : g.costliest) {
      const HandReview* h = nullptr;
      for (const HandReview& x : g.hands)
        if (x.number == c.hand) h = &x;
      if (!h) continue;
      if (c.discard) {
        const DiscardOption& mine = h->discard.options[static_cast<size_t>(h->discard.chosen)];
        const DiscardOption& best = h->discard.options.front();
        out += format("  hand %d, the discard: threw %s for %s, %s given up\n", c.hand,
                      cards(mine.thrown, 2).c_str(), cards(best.thrown, 2).c_str(),
                      lost(c.givenUp, c.measure).c_str());
      } else {
        const PlayDecision& p = h->plays[static_cast<size_t>(c.play)];
        out += format("  hand %d, card %d of the play: %s for %s, %s given up\n", c.hand,
                      p.cardNumber, cardText(p.options[static_cast<size_t>(p.chosen)].card).c_str(),
                      cardText(p.options.front().card).c_str(), lost(c.givenUp, c.measure).c_str());
      }
    }
  }
  return out;
}

// ---- JSON -----------------------------------------------------------------------

std::string jsonReport(const GameReview& g) {
  using nlohmann::json;
  json doc;
  doc["review"] = 1;
  doc["side"] = sideName(g.side);
  doc["opponent"] = g.opponent;
  doc["finished"] = g.finished;
  doc["final_score"] = scores(g.finalScore);
  doc["given_up"] = {{"discard", rounded(g.discardGivenUp)},
                     {"play", rounded(g.playGivenUp)},
                     {"total", rounded(g.discardGivenUp + g.playGivenUp)},
                     {"win_chance", rounded(g.winGivenUp)}};
  json hands = json::array();
  for (const HandReview& h : g.hands) {
    json jh;
    jh["number"] = h.number;
    jh["dealer"] = sideName(h.dealer);
    jh["score_before"] = scores(h.scoreBefore);
    jh["score_after"] = scores(h.scoreAfter);
    jh["win_chance"] = {{"before", rounded(h.winBefore)},
                        {"after", rounded(h.winAfter)},
                        {"change", rounded(h.winAfter - h.winBefore)}};
    if (!h.ownCounts.empty()) {
      json counts = json::array();
      for (const OwnCount& c : h.ownCounts)
        counts.push_back({{"what", c.crib ? "crib" : "hand"},
                          {"claimed", c.claimed},
                          {"counted", c.counted},
                          {"missed", std::max(0, c.counted - c.claimed)},
                          {"taken", c.taken}});
      jh["own_counts"] = counts;
    }
    if (h.hasDiscard) {
      const DiscardReview& d = h.discard;
      json jd;
      jd["cards"] = cardList(d.six, 6);
      jd["crib"] = d.ownCrib ? "you" : "computer";
      jd["measure"] = measureName(d.measure);
      json options = json::array();
      for (const DiscardOption& o : d.options) {
        json jo = {{"rank", o.rank},
                   {"keep", cardList(o.keep, 4)},
                   {"throw", cardList(o.thrown, 2)},
                   {"hand", rounded(o.hand)},
                   {"crib", rounded(o.crib)},
                   {"play", rounded(o.play)},
                   {"total", rounded(o.total)},
                   {"chosen", o.chosen}};
        if (d.measure == Measure::WinChance) jo["win"] = rounded(o.win);
        options.push_back(jo);
      }
      jd["options"] = options;
      jd["chosen_rank"] = d.options[static_cast<size_t>(d.chosen)].rank;
      jd["given_up"] = rounded(d.givenUp);
      jd["points_given_up"] = rounded(d.pointsGivenUp);
      jh["discard"] = jd;
    } else {
      jh["discard"] = nullptr;
    }
    json plays = json::array();
    for (const PlayDecision& p : h.plays) {
      json jp;
      jp["card_number"] = p.cardNumber;
      jp["count"] = p.count;
      jp["meld"] = cardList(p.meld.data(), static_cast<int>(p.meld.size()));
      jp["measure"] = measureName(p.measure);
      json options = json::array();
      for (const PlayOption& o : p.options)
        options.push_back(
            {{"card", cardText(o.card)}, {"value", rounded(o.value)}, {"chosen", o.chosen}});
      jp["options"] = options;
      jp["chosen"] = cardText(p.options[static_cast<size_t>(p.chosen)].card);
      jp["best"] = cardText(p.options.front().card);
      jp["given_up"] = rounded(p.givenUp);
      plays.push_back(jp);
    }
    jh["plays"] = plays;
    jh["play_complete"] = h.playComplete;
    jh["given_up"] = {{"discard", rounded(h.discardGivenUp)},
                      {"play", rounded(h.playGivenUp)},
                      {"win_chance", rounded(h.winGivenUp)}};
    hands.push_back(jh);
  }
  doc["hands"] = hands;
  json costly = json::array();
  for (const CostlyDecision& c : g.costliest) {
    json jc = {{"hand", c.hand},
               {"kind", c.discard ? "discard" : "play"},
               {"measure", measureName(c.measure)},
               {"given_up", rounded(c.givenUp)}};
    if (!c.discard)
      for (const HandReview& h : g.hands)
        if (h.number == c.hand) jc["card_number"] = h.plays[static_cast<size_t>(c.play)].cardNumber;
    costly.push_back(jc);
  }
  doc["costliest"] = costly;
  return doc.dump(2) + "\n";
}

// ---- HTML -------------------------------------------------------------------------

namespace {

std::string htmlCard(Card c) {
  static const char* suitSign[] = {"", "&#9829;", "&#9830;", "&#9827;",
                                   "&#9824;"};  // hearts diamonds clubs spades
  const std::string rank = cardText(c).substr(0, 1) == "T" ? "10" : cardText(c).substr(0, 1);
  const bool red = c.suit == 1 || c.suit == 2;
  return format("<span class=\"card%s\" title=\"%s\">%s<br>%s</span>", red ? " red" : "",
                cardText(c).c_str(), rank.c_str(), suitSign[c.suit]);
}

std::string htmlCards(const Card* c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += htmlCard(c[i]);
  return s;
}

// The chance to win before each hand and at the end, as a line.
std::string winChart(const GameReview& g) {
  const int width = 640, height = 240, left = 48, right = 16, top = 16, bottom = 32;
  const size_t points = g.hands.size() + 1;
  const double step =
      points > 1 ? static_cast<double>(width - left - right) / static_cast<double>(points - 1) : 0;
  auto x = [&](size_t i) { return left + step * static_cast<double>(i); };
  auto y = [&](double chance) { return top + (1 - chance) * (height - top - bottom); };
  std::string s = format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
      "role=\"img\" aria-label=\"The chance to win hand by hand\">",
      width, height, width, height);
  s += format(
      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#f8f8f0\" stroke=\"#888\"/>", left,
      top, width - left - right, height - top - bottom);
  for (int pct = 0; pct <= 100; pct += 25) {
    const double yy = y(pct / 100.0);
    s += format("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ccc\"%s/>", left, yy,
                width - right, yy, pct == 50 ? " stroke-dasharray=\"4 3\" stroke=\"#888\"" : "");
    s += format("<text x=\"%d\" y=\"%.1f\" font-size=\"11\" text-anchor=\"end\">%d%%</text>",
                left - 4, yy + 4, pct);
  }
  std::string line;
  for (size_t i = 0; i < points; ++i) {
    const double chance = i < g.hands.size() ? g.hands[i].winBefore
                                             : (g.hands.empty() ? 0.5 : g.hands.back().winAfter);
    line += format("%.1f,%.1f ", x(i), y(chance));
  }
  s += "<polyline fill=\"none\" stroke=\"#1050b0\" stroke-width=\"2\" points=\"" + line + "\"/>";
  for (size_t i = 0; i < points; ++i) {
    const double chance = i < g.hands.size() ? g.hands[i].winBefore
                                             : (g.hands.empty() ? 0.5 : g.hands.back().winAfter);
    const std::string label = i < g.hands.size() ? std::to_string(g.hands[i].number) : "end";
    s += format(
        "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" fill=\"#1050b0\"><title>%s: "
        "%.1f%%</title></circle>",
        x(i), y(chance), label.c_str(), 100 * chance);
    s += format("<text x=\"%.1f\" y=\"%d\" font-size=\"11\" text-anchor=\"middle\">%s</text>", x(i),
                height - bottom + 16, label.c_str());
  }
  s += "</svg>";
  return s;
}

}  // namespace

std::string htmlReport(const GameReview& g) {
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Review of a "
      "game</title>\n<style>\n"
      "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff;max-width:60em}\n"
      "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em;border-bottom:1px solid #bbb}\n"
      "table{border-collapse:collapse;margin:.4em 0}td,th{padding:.15em .6em;text-align:right}\n"
      "th{background:#e8e8e0}tr.chosen{background:#ffe9a8}tr.best "
      "td:first-child{font-weight:bold}\n"
      ".card{display:inline-block;width:1.9em;height:2.5em;margin:1px;border:1px solid "
      "#555;border-radius:4px;"
      "background:#fff;text-align:center;font:bold 13px/1.15em "
      "serif;padding-top:.1em;box-sizing:border-box;color:#111}\n"
      ".card.red{color:#c00010}.lost{color:#b00000}.note{color:#555}\n"
      "td.opts{white-space:nowrap}td.opts:nth-child(4){text-align:left}.opt{display:inline-block;"
      "padding:2px 5px;margin-right:4px;"
      "border-radius:4px}.opt.chosen{background:#ffe9a8}\n"
      "</style></head><body>\n";
  const Words w = wordsFor(g.side);
  s += "<h1>" + escape(title(g));
  s += format(": you %d, computer %d%s</h1>\n", g.finalScore[0], g.finalScore[1],
              g.finished ? "" : " (not finished)");
  s += format("<p>Given up: <b>%.2f</b> points in the discards, <b>%.2f</b> in the play",
              g.discardGivenUp, g.playGivenUp);
  if (g.winGivenUp > 0)
    s += format("; %.1f points of the chance to win near the end", 100 * g.winGivenUp);
  s += ".</p>\n<h2>" + std::string(w.whose) + " chance to win before each hand</h2>\n" +
       winChart(g) + "\n";

  if (!g.costliest.empty()) {
    s += "<h2>The costliest "
         "decisions</h2>\n<table><tr><th>hand</th><th>decision</th><th>chosen</th><th>best</th>"
         "<th>given up</th></tr>\n";
    for (const CostlyDecision& c : g.costliest)
      for (const HandReview& h : g.hands) {
        if (h.number != c.hand) continue;
        if (c.discard) {
          s += format(
              "<tr><td>%d</td><td>discard</td><td>%s</td><td>%s</td><td "
              "class=\"lost\">%s</td></tr>\n",
              c.hand,
              htmlCards(h.discard.options[static_cast<size_t>(h.discard.chosen)].thrown, 2).c_str(),
              htmlCards(h.discard.options.front().thrown, 2).c_str(),
              lost(c.givenUp, c.measure).c_str());
        } else {
          const PlayDecision& p = h.plays[static_cast<size_t>(c.play)];
          s += format(
              "<tr><td>%d</td><td>card %d</td><td>%s</td><td>%s</td><td "
              "class=\"lost\">%s</td></tr>\n",
              c.hand, p.cardNumber, htmlCard(p.options[static_cast<size_t>(p.chosen)].card).c_str(),
              htmlCard(p.options.front().card).c_str(), lost(c.givenUp, c.measure).c_str());
        }
      }
    s += "</table>\n";
  }

  for (const HandReview& h : g.hands) {
    s += format(
        "<h2>Hand %d, %s</h2>\n<p>You %d, computer %d. %s chance to win %s, after the hand %s "
        "(%+.1f).</p>\n",
        h.number, h.dealer == Side::You ? "your crib" : "the computer's crib", h.scoreBefore[0],
        h.scoreBefore[1], w.whose, percent(h.winBefore).c_str(), percent(h.winAfter).c_str(),
        100 * (h.winAfter - h.winBefore));
    if (h.hasDiscard) {
      const DiscardReview& d = h.discard;
      const bool win = d.measure == Measure::WinChance;
      s += "<p>Discard from " + htmlCards(d.six, 6) + " to " + cribOwner(g, d.ownCrib) +
           (win ? " <span class=\"note\">(ranked by the chance to win: the end is near)</span>"
                : "") +
           "</p>\n";
      s += "<table><tr><th>rank</th><th>keep</th><th>throw</th><th>hand</th><th>crib</th><th>play</"
           "th><th>total</th>";
      s += win ? "<th>win</th></tr>\n" : "</tr>\n";
      for (size_t i = 0; i < d.options.size(); ++i) {
        const DiscardOption& o = d.options[i];
        s += format(
            "<tr "
            "class=\"%s%s\"><td>%d</td><td>%s</td><td>%s</td><td>%.2f</td><td>%+.2f</td><td>%+.2f</"
            "td>"
            "<td>%.2f</td>",
            o.chosen ? "chosen" : "", i == 0 ? " best" : "", o.rank, htmlCards(o.keep, 4).c_str(),
            htmlCards(o.thrown, 2).c_str(), o.hand, o.crib, o.play, o.total);
        s += win ? format("<td>%.1f%%</td></tr>\n", 100 * o.win) : "</tr>\n";
      }
      s += "</table>\n";
      const DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
      s +=
          d.givenUp > 0
              ? format("<p>%s throw: rank %d of 15, <span class=\"lost\">%s given up</span>.</p>\n",
                       w.whose, mine.rank, lost(d.givenUp, d.measure).c_str())
              : format("<p>%s throw: the best.</p>\n", w.whose);
    }
    if (!h.plays.empty()) {
      s += format(
          "<p>The cards %s laid with a choice, each with its value in the rest of the play:</p>\n",
          g.side == Side::You ? "you" : "the computer");
      s += "<table><tr><th>card</th><th>count</th><th>before it</th><th>the cards that could be "
           "laid (value)</th>"
           "<th>given up</th></tr>\n";
      for (const PlayDecision& p : h.plays) {
        std::string options;
        for (const PlayOption& o : p.options)
          options += format("<span class=\"opt%s\">%s %s</span>", o.chosen ? " chosen" : "",
                            htmlCard(o.card).c_str(), figure(o.value, p.measure).c_str());
        s += format(
            "<tr><td>%d</td><td>%d</td><td class=\"opts\">%s</td><td "
            "class=\"opts\">%s</td><td%s>%s</td></tr>\n",
            p.cardNumber, p.count,
            htmlCards(p.meld.data(), static_cast<int>(p.meld.size())).c_str(), options.c_str(),
            p.givenUp > 0 ? " class=\"lost\"" : "",
            p.givenUp > 0 ? lost(p.givenUp, p.measure).c_str() : "-");
      }
      s += "</table>\n";
    }
    s += format("<p class=\"note\">Given up this hand: %.2f in the discard, %.2f in the play",
                h.discardGivenUp, h.playGivenUp);
    if (h.winGivenUp > 0) s += format(", %.1f points of the chance to win", 100 * h.winGivenUp);
    s += ".</p>\n";
  }
  s += "<p class=\"note\">Values are the expert's: the kept four's mean show over the 46 starters, "
       "the crib "
       "table's value of the two thrown, its estimate of the play, and for each card laid the "
       "points for less the "
       "points against in the rest of the play. The highlighted row is the choice "
       "made.</p>\n</body></html>\n";
  return s;
}

}  // namespace review
