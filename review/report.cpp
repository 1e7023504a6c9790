/*
 * Turns a finished GameReview into words: a plain text report, a JSON document and an HTML page,
 * plus short hints for use at the table. The three reports walk the same path, from the game's
 * totals through each hand's discard and plays, and share the sentence builders and the legend, so
 * a change of wording there shows in all of them. Ranks, values and amounts given up are read from
 * the review as they stand. The code relies on every options list being sorted best first, with
 * chosen an index into that order. No state is kept between calls.
 */
#include "review/report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "scoring/score_core.h"

namespace review {

namespace {

// The attribute has the compiler check the arguments against the format string. It stands on a
// declaration of its own because GCC does not accept it after the parameter list of a definition.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  va_list args, again;
  va_start(args, fmt);
  // The first vsnprintf only measures, and it uses up args, so the second pass needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, args);
  va_end(args);
  // A negative length means a formatting error; it becomes an empty string instead of a huge
  // size_t.
  std::string out(static_cast<size_t>(length > 0 ? length : 0), '\0');
  // The extra one is room for the terminating zero, which lands on the string's own terminator.
  // Without it the last character would be cut off.
  std::vsnprintf(out.data(), out.size() + 1, fmt, again);
  va_end(again);
  return out;
}

// Gives the cards with single spaces between them, as in "2S 9D", and an empty string when n is 0.
// The caller must make sure that c holds at least n cards.
std::string cards(const Card* c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + cardText(c[i]);
  return s;
}

std::string cards(const std::vector<Card>& c) {
  return cards(c.data(), static_cast<int>(c.size()));
}

// These names are values in the JSON report, so programs that read it depend on them.
const char* measureName(Measure m) { return m == Measure::Points ? "points" : "win"; }

// A figure of a decision in its measure, as the tables show it: "+0.50",
// "62.4%".
std::string figure(double v, Measure m) {
  // Points carry a plus sign when above zero because they can fall either way; a chance is a plain
  // percentage with no sign.
  return m == Measure::Points ? figureText(v, 2, true) : chanceText(v);
}

// The words for the side reviewed: the player, or a computer reviewed in a
// game of the arena.
struct Words {
  const char* subject;  // "You"
  const char* whose;    // "Your"
  const char* own;      // "your crib"
  const char* other;    // "the computer's crib"
  const char* less;     // "your points less the computer's"
};
// The members point to string literals, so a Words may be copied and kept freely. "Own" and
// "other" are seen from the side reviewed, while "you" in the texts is the player throughout.
Words wordsFor(Side s) {
  if (s == Side::You)
    return {"You", "Your", "your crib", "the computer's crib", "your points less the computer's"};
  return {"The computer", "The computer's", "the computer's crib", "your crib",
          "the computer's points less yours"};
}
// With the computer reviewed, ownCrib true gives "the computer's crib" and false gives "your
// crib".
std::string cribOwner(const GameReview& g, bool ownCrib) {
  const Words w = wordsFor(g.side);
  return ownCrib ? w.own : w.other;
}
// The opponent's name goes in as it is, so the HTML report must escape the result. With "expert"
// the titles read "Review of a game against expert" and "Review of the computer's decisions
// (expert) in a game"; an empty name leaves its part out.
std::string title(const GameReview& g) {
  const std::string who = g.opponent.empty() ? "" : " (" + g.opponent + ")";
  if (g.side == Side::Computer) return "Review of the computer's decisions" + who + " in a game";
  return "Review of a game" + (g.opponent.empty() ? "" : " against " + g.opponent);
}

// Four decimals keep the JSON short yet finer than the printed figures: a chance of 0.62437 is
// stored as 0.6244, where the text shows 62.4%.
double rounded(double v) { return std::round(v * 1e4) / 1e4; }

nlohmann::json cardList(const Card* c, int n) {
  // Starting from an explicit array makes an empty list come out as [] and not as null.
  nlohmann::json a = nlohmann::json::array();
  for (int i = 0; i < n; ++i) a.push_back(cardText(c[i]));
  return a;
}

// The index order is fixed: 0 is the player and 1 the computer, whichever side is reviewed.
nlohmann::json scores(const int s[2]) { return {{"you", s[0]}, {"computer", s[1]}}; }

// Works character by character in one pass, so the & of an entity just written is not escaped
// again. The double quote is covered too, which lets the result stand inside a double-quoted
// attribute.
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

// ---- figures and sentences -------------------------------------------------------

std::string figureText(double v, int decimals, bool sign) {
  const double scale = std::pow(10.0, decimals);
  // Rounding comes before the test for zero and the choice of sign, so both go by the figure as it
  // will be printed. With two decimals -0.004 rounds to negative zero, is set to plain 0 and
  // prints "0.00".
  double r = std::round(v * scale) / scale;
  // NaN and the infinities also become 0, so a report never shows "nan" or "inf".
  if (r == 0 || !std::isfinite(r)) r = 0;  // no "-0.00", and no "+0.00" either
  // Only figures above zero use the "+" format; a negative one brings its own minus, and zero
  // stays bare.
  return format(sign && r > 0 ? "%+.*f" : "%.*f", decimals, r);
}

std::string pointsText(double v) { return figureText(v, 2) + " points"; }

// Takes the chance as a fraction from 0 to 1: 0.6243 becomes "62.4%". A difference of two chances
// goes through here as well.
std::string chanceText(double chance) { return figureText(100 * chance, 1) + "%"; }

// The amount must be in the unit of m: 0.5 is "0.50 points" under Points, while 0.002 is "0.2% of
// the chance to win" under WinChance.
std::string givenUpText(double v, Measure m) {
  return m == Measure::Points ? pointsText(v) : chanceText(v) + " of the chance to win";
}

// Works out afresh what a card pegs when laid on the meld of p. It serves for any option, laid or
// not, so the reports can show the gain at once of cards that stayed in the hand.
int peggedAtOnce(const PlayDecision& p, Card card) {
  // Eight places are enough for the play, where two hands of four cards are laid.
  int ranks[8], n = 0;
  for (const Card& c : p.meld)
    if (n < 7) ranks[n++] = c.rank;
  // The card laid must come last, since the scoring call looks at the end of the row.
  ranks[n++] = card.rank;
  const int count = p.count + card.value();
  // A card that would take the count past 31 cannot be laid, so it pegs nothing.
  if (count > 31) return 0;
  scoring::PegScores pegs;
  scoring::scoreLastCard(ranks, n, count, pegs);
  // The 2 points for exactly 31 are added here, on top of whatever scoreLastCard finds. On a count
  // of 21 a card worth 10 makes 31 and starts from 2.
  int points = count == 31 ? 2 : 0;
  for (int i = 0; i < pegs.count; ++i) points += pegs.items[static_cast<size_t>(i)].points;
  return points;
}

namespace {

// The figures of a way to discard: at length for the way chosen ("the four
// hold 10.30 points on average, the two give the computer's crib 6.90, and
// the four are worth -1.04 in the play: 2.37 points in all"), in short for
// the best one beside it ("8.48 on average, 4.78 to the computer's crib,
// -0.80 in the play: 2.90 points in all").
std::string discardFigures(const DiscardOption& o, const std::string& crib, Measure m, bool full) {
  // The size is shown without its sign because the words "bring" and "give" carry the direction:
  // -6.90 to the computer's crib reads "give the computer's crib 6.90".
  const std::string thrown = figureText(std::fabs(o.crib), 2);
  std::string s =
      full ? "the four hold " + pointsText(o.hand) + " on average, the two " +
                 (o.crib >= 0 ? "bring " + crib + " " + thrown : "give " + crib + " " + thrown) +
                 ", and the four are worth " + figureText(o.play, 2, true) + " in the play: "
           : figureText(o.hand, 2) + " on average, " + thrown + " to " + crib + ", " +
                 figureText(o.play, 2, true) + " in the play: ";
  // The total is rounded by itself, not added up from the printed parts, so it may differ from
  // them in the last digit: 10.30 - 6.90 - 1.04 makes 2.36, while the total can read 2.37.
  s += pointsText(o.total) + " in all";
  if (m == Measure::WinChance) s += ", and a chance to win of " + chanceText(o.win);
  return s;
}

// What a card laid brings: at length for the card laid ("it pegged 2
// points at once and the rest of the play brought -2.14 (your points less
// the computer's): -0.14 in all"), in short for the best one ("0 at once,
// -0.29 in all").
std::string playFigures(const PlayDecision& p, const PlayOption& o, const char* less, bool full) {
  // The value of an option includes what the card pegs at once; this part is worked out separately
  // so that the sentence can split the two.
  const int now = peggedAtOnce(p, o.card);
  const std::string pegged = std::to_string(now) + (now == 1 ? " point" : " points");
  // A chance to win cannot be split into "at once" and "the rest", so here the pegging is only
  // mentioned beside it, and less is not used.
  if (p.measure == Measure::WinChance)
    return (full ? "it pegged " + pegged + " at once, leaving a chance to win of "
                 : pegged + " at once, a chance to win of ") +
           chanceText(o.value);
  // The short form leaves out the rest of the play and the words in less, as the long form for the
  // card laid has already explained them.
  if (!full) return pegged + " at once, " + figureText(o.value, 2, true) + " in all";
  return "it pegged " + pegged + " at once and the rest of the play brought " +
         figureText(o.value - now, 2, true) + " (" + less + "): " + figureText(o.value, 2, true) +
         " in all";
}

}  // namespace

std::string discardSentence(const DiscardReview& d, Side side) {
  // A discard without a known choice gives no sentence. The test must come before the indexing
  // below, since -1 turned into a size_t would be far out of range.
  if (d.chosen < 0 || d.options.empty()) return "";
  const Words w = wordsFor(side);
  const std::string crib = d.ownCrib ? w.own : w.other;
  const DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
  const DiscardOption& best = d.options.front();
  std::string s = std::string(w.subject) + " kept " + cards(mine.keep, 4) + " and threw " +
                  cards(mine.thrown, 2) + ": " + discardFigures(mine, crib, d.measure, true) + ".";
  // Three cases follow: index 0 is the best itself, a later index with nothing given up is a tie
  // with it, and only the rest get the comparison with the best.
  if (d.chosen == 0) return s + " That was the best.";
  if (d.givenUp <= 0)
    return s + " That is as good as the best, to throw " + cards(best.thrown, 2) + ".";
  s += " The best was to keep " + cards(best.keep, 4) + " and throw " + cards(best.thrown, 2) +
       ": " + discardFigures(best, crib, d.measure, false) + ". " + w.subject + " gave up " +
       givenUpText(d.givenUp, d.measure) + ".";
  // The ranking no longer follows the points here, so the way called best may show a lower total
  // than the way chosen; this remark tells the reader why.
  if (d.measure == Measure::WinChance) s += " (Near the end the chance to win decides.)";
  return s;
}

// Built like discardSentence, with the same guard and the same three cases. A count of 0 means the
// card opened a new run of the count, hence "led" and no mention of a count.
std::string playSentence(const PlayDecision& p, Side side) {
  if (p.chosen < 0 || p.options.empty()) return "";
  const Words w = wordsFor(side);
  const PlayOption& mine = p.options[static_cast<size_t>(p.chosen)];
  const PlayOption& best = p.options.front();
  std::string s = std::string(w.subject) + (p.count == 0 ? " led " : " laid ") +
                  cardText(mine.card) +
                  (p.count == 0 ? "" : " on a count of " + std::to_string(p.count)) + ": " +
                  playFigures(p, mine, w.less, true) + ".";
  if (p.chosen == 0) return s + " That was the best.";
  // The best card is still named in a tie, so the reader sees which other card would have done as
  // well.
  if (p.givenUp <= 0) return s + " That is as good as the best, " + cardText(best.card) + ".";
  return s + " The best was " + cardText(best.card) + ": " + playFigures(p, best, w.less, false) +
         ". " + w.subject + " gave up " + givenUpText(p.givenUp, p.measure) + ".";
}

std::string chanceSentence(const HandReview& h, Side side) {
  const double change = h.winAfter - h.winBefore;
  // The printed text decides whether there was a change, not the raw number: a shift of 0.0004
  // prints as "0.0%" and is called no change, where a test against zero would have given "0.0%
  // less".
  const std::string by = chanceText(std::fabs(change));
  return std::string(wordsFor(side).whose) + " chance to win was " + chanceText(h.winBefore) +
         " as the hand began and " + chanceText(h.winAfter) + " after it" +
         (by == "0.0%" ? " (no change)." : " (" + by + (change > 0 ? " more)." : " less)."));
}

// The terms repeat the column headings and marks that the reports write out themselves, so a
// heading or mark changed there must be changed here too. Two terms have a second reader:
// htmlReport recognises "<-" at the start and "*" and replaces them with its own marks.
std::vector<LegendEntry> legend(Side side) {
  const Words w = wordsFor(side);
  const bool you = side == Side::You;
  return {
      {"hand",
       "what the four cards kept score on average at the show, over all 46 starters they "
       "can get (points)"},
      {"crib", std::string("what the two cards thrown bring to the crib on average: + in ") +
                   w.own + ", - in " + w.other + " (points)"},
      {"play",
       "what the four cards kept are worth in the play, against an average four "
       "(points)"},
      {"total",
       "hand + crib + play: what a way to discard is worth in all (points); the ways are "
       "ranked by it"},
      {"win",
       "near the end of the game, the chance to win after a way to discard or a card "
       "laid; then the ways and the cards are ranked by it instead"},
      {"rank", "1 is the best; ways as good as the best share rank 1"},
      {"card values", std::string("after each card that could be laid, what it pegs at once and "
                                  "the rest of the play bring from it on, ") +
                          w.less + " (points), or near the end the chance to win"},
      {"given up",
       "how much less the choice made is worth than the best one: in points, or near "
       "the end in % of the chance to win (a chance of 62.4% falling to 62.2% gives "
       "up 0.2% of the chance to win)"},
      {you ? "<- yours" : "<- chosen",
       std::string("the way ") + (you ? "you" : "the computer") + " discarded"},
      {"*", std::string("the card ") + (you ? "you" : "the computer") + " laid"},
  };
}

// ---- words at the table -------------------------------------------------------

std::string discardHint(const DiscardOption& o, bool ownCrib, Measure measure) {
  // The computer speaks to the player here, whatever side a review might look at: "my" is the
  // computer's and "your" the player's. Whole percents are enough for a hint.
  if (measure == Measure::WinChance) return "wins " + figureText(100 * o.win, 0) + "% of the time";
  // The crib figure is shown as a size only; whose crib it goes to tells the player whether that
  // helps or hurts.
  return "keeps " + figureText(o.hand, 1) + " points, gives " + figureText(std::fabs(o.crib), 1) +
         " to " + (ownCrib ? "your" : "my") + " crib";
}

// The value is read from the player's point of view: above zero the player gains, below zero the
// computer does, and the sign is turned so that the number spoken is positive.
std::string playHint(const PlayOption& o, Measure measure) {
  if (measure == Measure::WinChance)
    return "wins " + figureText(100 * o.value, 0) + "% of the time";
  // Less than 0.05 would print as 0.0 with one decimal, so this catches the cases that would read
  // "0.0 points more".
  if (std::fabs(o.value) < 0.05) return "we peg about even from here on";
  return o.value > 0 ? "you peg " + figureText(o.value, 1) + " points more than I do from here on"
                     : "I peg " + figureText(-o.value, 1) + " points more than you from here on";
}

// ---- text -----------------------------------------------------------------------

namespace {

// Words wrapped to lines of at most width columns, each begun with indent
// (the first with first).
std::string wrapped(const std::string& words, const std::string& first, const std::string& indent,
                    size_t width = 78) {
  std::string out, line = first;
  size_t at = 0;
  // Tells whether the current line holds a word yet; its length cannot tell, since first and
  // indent already fill part of it.
  bool empty = true;
  while (at < words.size()) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(at, end - at);
    at = end + 1;
    // Two spaces in a row give an empty word, which is dropped, so runs of spaces shrink to one.
    if (word.empty()) continue;
    // The test is skipped for the first word of a line. A word longer than the width thus stands
    // on a line of its own, and no line is written with only the indent.
    if (!empty && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = indent;
      empty = true;
    }
    line += (empty ? "" : " ") + word;
    empty = false;
  }
  // The last line is always written, so empty words still give first and a line break.
  return out + line + "\n";
}

std::string handLine(const GameReview& g, const HandReview& h) {
  return format("Hand %d, %s; you %d, computer %d. ", h.number,
                h.dealer == Side::You ? "your crib" : "the computer's crib", h.scoreBefore[0],
                h.scoreBefore[1]) +
         chanceSentence(h, g.side);
}

// Points and chances are different units and are never added together; the chance is named only
// when some was given up. There is no full stop at the end, since the callers add what follows.
std::string summaryLine(const GameReview& g) {
  std::string s = "Given up: " + pointsText(g.discardGivenUp) + " in the discards, " +
                  figureText(g.playGivenUp, 2) + " in the play";
  if (g.winGivenUp > 0) s += "; " + givenUpText(g.winGivenUp, Measure::WinChance) + " near the end";
  return s;
}

// The same split of units as summaryLine, for a single hand.
std::string handGivenUp(const HandReview& h) {
  std::string s = "Given up this hand: " + pointsText(h.discardGivenUp) + " in the discard, " +
                  figureText(h.playGivenUp, 2) + " in the play";
  if (h.winGivenUp > 0) s += ", " + givenUpText(h.winGivenUp, Measure::WinChance);
  return s;
}

// "hand 5, the discard: you threw 2S 9D; the best was to throw 9D TD"
std::string costlyWords(const GameReview& g, const HandReview& h, const CostlyDecision& c) {
  const std::string who = g.side == Side::You ? "you" : "the computer";
  if (c.discard) {
    // Unlike discardSentence this does not test chosen, so a costly decision must point to a hand
    // whose choice is known.
    const DiscardOption& mine = h.discard.options[static_cast<size_t>(h.discard.chosen)];
    return format("hand %d, the discard: ", c.hand) + who + " threw " + cards(mine.thrown, 2) +
           "; the best was to throw " + cards(h.discard.options.front().thrown, 2);
  }
  // c.play is an index into the plays of the hand, not the card's number in the play; that number
  // is read from the decision found there.
  const PlayDecision& p = h.plays[static_cast<size_t>(c.play)];
  return format("hand %d, card %d of the play: ", c.hand, p.cardNumber) + who + " laid " +
         cardText(p.options[static_cast<size_t>(p.chosen)].card) + "; the best was " +
         cardText(p.options.front().card);
}

// Searches by the hand's number and not by position, so the list need not begin at hand 1. Gives
// null when there is no such hand, and the callers then leave the entry out. The pointer is into g
// and lasts only as long as g.
const HandReview* handOf(const GameReview& g, int number) {
  for (const HandReview& h : g.hands)
    if (h.number == number) return &h;
  return nullptr;
}

// A figure right-aligned in width columns.
std::string column(const std::string& figure, int width) {
  // A figure wider than the column is not cut; it pushes the rest of its row to the right.
  return format("%*s", width, figure.c_str());
}

}  // namespace

std::string textReport(const GameReview& g) {
  std::string out = title(g);
  out += format(": you %d, computer %d%s\n", g.finalScore[0], g.finalScore[1],
                g.finished ? "" : " (not finished)");
  out += summaryLine(g) + "\n";
  out += "\nHow to read it:\n";
  // The term takes 2 + 12 + 1 = 15 columns, the same as the 15 spaces of the indent, so wrapped
  // meanings line up under their first word.
  for (const LegendEntry& e : legend(g.side))
    out += wrapped(e.meaning, format("  %-12s ", e.term.c_str()), std::string(15, ' '));

  for (const HandReview& h : g.hands) {
    out += "\n" + wrapped(handLine(g, h), "", "  ");
    if (h.hasDiscard) {
      const DiscardReview& d = h.discard;
      out += "  Discard from " + cards(d.six, 6) + " to " + cribOwner(g, d.ownCrib);
      out += d.measure == Measure::WinChance ? ", ranked by the chance to win (the end is near)\n"
                                             : "\n";
      out += d.measure == Measure::WinChance
                 ? "    rank  keep         throw   hand    crib    play   total    win\n"
                 : "    rank  keep         throw   hand    crib    play   total\n";
      for (const DiscardOption& o : d.options) {
        // The figures are placed under the headings above by fixed widths: four cards take 11
        // columns and two take 5. Change a width and its heading together.
        out += format("    %4d  %s  %s  ", o.rank, cards(o.keep, 4).c_str(),
                      cards(o.thrown, 2).c_str()) +
               column(figureText(o.hand, 2), 5) + "  " + column(figureText(o.crib, 2, true), 6) +
               "  " + column(figureText(o.play, 2, true), 6) + "  " +
               column(figureText(o.total, 2), 6);
        // The win column follows the measure of this discard, not of the game, so the tables of
        // one report can differ in width.
        if (d.measure == Measure::WinChance) out += "  " + column(chanceText(o.win), 6);
        out += o.chosen ? (g.side == Side::You ? "  <- yours\n" : "  <- chosen\n") : "\n";
      }
      out += wrapped(discardSentence(d, g.side), "  ", "  ");
    }
    for (const PlayDecision& p : h.plays) {
      std::string line = format("Card %d of the play, count %d", p.cardNumber, p.count);
      if (!p.meld.empty()) line += " (" + cards(p.meld) + ")";
      line += p.measure == Measure::WinChance ? ", by the chance to win:" : ":";
      // Every card that could be laid is listed with its value, and a star marks the one laid, as
      // in "5H +0.50*".
      for (const PlayOption& o : p.options)
        line += " " + cardText(o.card) + " " + figure(o.value, p.measure) + (o.chosen ? "*" : "");
      if (p.givenUp > 0)
        line += "; laid " + cardText(p.options[static_cast<size_t>(p.chosen)].card) + ", " +
                givenUpText(p.givenUp, p.measure) + " given up";
      else
        line += p.chosen == 0 ? "; the best" : "; as good as the best";
      out += "  " + line + "\n";
      out += wrapped(playSentence(p, g.side), "    ", "    ");
    }
    // Shown only for a hand with a discard; a hand without one gets no remark about its play.
    if (h.hasDiscard && !h.playComplete) out += "  (the play is not all in the record)\n";
    // A claim of 6 where the cards make 8 reads "2 missed"; a claim above the count reads
    // "corrected" and gives no difference.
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
    out += "  " + handGivenUp(h) + "\n";
  }

  if (!g.costliest.empty()) {
    out += "\nThe costliest decisions:\n";
    for (const CostlyDecision& c : g.costliest)
      if (const HandReview* h = handOf(g, c.hand))
        out +=
            "  " + costlyWords(g, *h, c) + "; " + givenUpText(c.givenUp, c.measure) + " given up\n";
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
  // The total adds the points of the discards and the play before rounding. The chance to win
  // stays a figure of its own, as a fraction: 0.002 here is 0.2% in the texts.
  doc["given_up"] = {{"discard", rounded(g.discardGivenUp)},
                     {"play", rounded(g.playGivenUp)},
                     {"total", rounded(g.discardGivenUp + g.playGivenUp)},
                     {"win_chance", rounded(g.winGivenUp)}};
  doc["summary"] = summaryLine(g);
  json terms = json::array();
  for (const LegendEntry& e : legend(g.side))
    terms.push_back({{"term", e.term}, {"meaning", e.meaning}});
  doc["legend"] = terms;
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
    jh["says"] = chanceSentence(h, g.side);
    if (!h.ownCounts.empty()) {
      json counts = json::array();
      // A claim above the count would make the difference negative, so missed stops at 0; claimed
      // and counted still show by how much it was over.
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
      // The rank can be 1 although the choice is not the first option, since ways as good as the
      // best share it. The indexing has no guard, so hasDiscard must imply a valid chosen.
      jd["chosen_rank"] = d.options[static_cast<size_t>(d.chosen)].rank;
      jd["given_up"] = rounded(d.givenUp);
      jd["points_given_up"] = rounded(d.pointsGivenUp);
      jd["says"] = discardSentence(d, g.side);
      jh["discard"] = jd;
    } else {
      // The key is written as null rather than left out, so every hand in the document has it.
      jh["discard"] = nullptr;
    }
    json plays = json::array();
    // Each play needs a valid chosen and at least one option, because both are read below without
    // a test.
    for (const PlayDecision& p : h.plays) {
      json jp;
      jp["card_number"] = p.cardNumber;
      jp["count"] = p.count;
      // A meld with no cards, when the card was led, becomes an empty array.
      jp["meld"] = cardList(p.meld.data(), static_cast<int>(p.meld.size()));
      jp["measure"] = measureName(p.measure);
      json options = json::array();
      for (const PlayOption& o : p.options)
        options.push_back({{"card", cardText(o.card)},
                           {"value", rounded(o.value)},
                           {"pegged", peggedAtOnce(p, o.card)},
                           {"chosen", o.chosen}});
      jp["options"] = options;
      jp["chosen"] = cardText(p.options[static_cast<size_t>(p.chosen)].card);
      jp["best"] = cardText(p.options.front().card);
      jp["given_up"] = rounded(p.givenUp);
      jp["says"] = playSentence(p, g.side);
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
    // Only plays get a card_number. When no hand carries the number, the key is simply left out.
    if (!c.discard)
      for (const HandReview& h : g.hands)
        if (h.number == c.hand) jc["card_number"] = h.plays[static_cast<size_t>(c.play)].cardNumber;
    costly.push_back(jc);
  }
  doc["costliest"] = costly;
  // The library's default object type keeps its keys sorted, so the output is in alphabetical
  // order and not in the order assigned above. dump throws if a string, such as the opponent's
  // name, is not valid UTF-8.
  return doc.dump(2) + "\n";
}

// ---- HTML -------------------------------------------------------------------------

namespace {

std::string htmlCard(Card c) {
  // The empty first entry lets the suit codes 1 to 4 index the table directly; the code is not
  // checked, so it must be in that range.
  static const char* suitSign[] = {"", "&#9829;", "&#9830;", "&#9827;",
                                   "&#9824;"};  // hearts diamonds clubs spades
  // Cards are written with one character for the rank, so T is turned into "10" for the eye, while
  // the title keeps the short form used in the text.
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
  const int width = 640, height = 260, left = 56, right = 20, top = 16, bottom = 40;
  // One point for the start of each hand and one more for the end of the game.
  const size_t points = g.hands.size() + 1;
  // The plot is 640 - 56 - 20 = 564 wide, so six hands, with seven points, stand 94 apart. With no
  // hands there is a single point, and the test avoids a division by zero.
  const double step =
      points > 1 ? static_cast<double>(width - left - right) / static_cast<double>(points - 1) : 0;
  auto x = [&](size_t i) { return left + step * static_cast<double>(i); };
  // SVG counts y downwards, so the chance is turned over: 1 lies at 16, 0.5 at 118 and 0 at 220.
  auto y = [&](double chance) { return top + (1 - chance) * (height - top - bottom); };
  std::string s = format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"100%%\" viewBox=\"0 0 %d "
      "%d\" role=\"img\" aria-label=\"The chance to win hand by hand\">",
      width, height);
  s += format(
      "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#f8f8f0\" stroke=\"#888\"/>", left,
      top, width - left - right, height - top - bottom);
  for (int pct = 0; pct <= 100; pct += 25) {
    const double yy = y(pct / 100.0);
    s += format("<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\" stroke=\"#ccc\"%s/>", left, yy,
                width - right, yy, pct == 50 ? " stroke-dasharray=\"4 3\" stroke=\"#888\"" : "");
    s += format("<text x=\"%d\" y=\"%.1f\" font-size=\"16\" text-anchor=\"end\">%d%%</text>",
                left - 6, yy + 6, pct);
  }
  std::string line;
  for (size_t i = 0; i < points; ++i) {
    // The last point has no hand of its own and takes the chance after the last hand; a game with
    // no hands shows an even 0.5.
    const double chance = i < g.hands.size() ? g.hands[i].winBefore
                                             : (g.hands.empty() ? 0.5 : g.hands.back().winAfter);
    line += format("%.1f,%.1f ", x(i), y(chance));
  }
  s += "<polyline fill=\"none\" stroke=\"#1050b0\" stroke-width=\"3\" points=\"" + line + "\"/>";
  // A second pass over the same points, because SVG paints in order and the dots must lie on top
  // of the line. The choice of chance must stay the same as in the loop above, or the dots would
  // leave the line.
  for (size_t i = 0; i < points; ++i) {
    const double chance = i < g.hands.size() ? g.hands[i].winBefore
                                             : (g.hands.empty() ? 0.5 : g.hands.back().winAfter);
    const std::string label = i < g.hands.size() ? std::to_string(g.hands[i].number) : "end";
    s += format(
        "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"5\" fill=\"#1050b0\"><title>%s: "
        "%s</title></circle>",
        x(i), y(chance), label.c_str(), chanceText(chance).c_str());
    s += format("<text x=\"%.1f\" y=\"%d\" font-size=\"16\" text-anchor=\"middle\">%s</text>", x(i),
                height - bottom + 24, label.c_str());
  }
  s += "</svg>";
  return s;
}

}  // namespace

std::string htmlReport(const GameReview& g) {
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Review of a game</title>\n<style>\n"
      "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff;max-width:60em}\n"
      "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.6em;border-bottom:1px solid #bbb}\n"
      "table{border-collapse:collapse;margin:.4em 0}td,th{padding:.15em .6em;text-align:right}\n"
      "th{background:#e8e8e0}tr.chosen{background:#ffe9a8}tr.best "
      "td:first-child{font-weight:bold}\n"
      ".card{display:inline-block;width:1.9em;height:2.5em;margin:1px;border:1px solid "
      "#555;border-radius:4px;"
      "background:#fff;text-align:center;font:bold 13px/1.15em "
      "serif;padding-top:.1em;box-sizing:border-box;color:#111}\n"
      ".card.red{color:#c00010}.lost{color:#b00000}.note{color:#555}.mark{font-weight:bold}\n"
      "td.opts{white-space:nowrap}td.opts:nth-child(4){text-align:left}.opt{display:inline-block;"
      "padding:2px 5px;margin-right:4px;"
      "border-radius:4px}.opt.chosen{background:#ffe9a8}\n"
      "dl.legend{display:grid;grid-template-columns:max-content 1fr;gap:.2em "
      ".8em}dl.legend dt{font-weight:bold}dl.legend dd{margin:0}\n"
      "svg.chart{max-width:640px;height:auto;display:block}\n"
      "@media (max-width:40em){body{margin:.6em}td,th{padding:.1em .2em}"
      "table{font-size:.85em}.card{width:1.45em;height:2.1em;font-size:11px;margin:0}"
      "td.opts{white-space:normal}.opt{padding:1px 2px;margin-right:2px}"
      "dl.legend{grid-template-columns:1fr}dl.legend dd{margin:0 0 .4em .8em}}\n"
      "</style></head><body>\n";
  const Words w = wordsFor(g.side);
  const bool you = g.side == Side::You;
  // Texts that may hold a name are escaped and appended, not put into a format string, so a % in
  // them does no harm.
  s += "<h1>" + escape(title(g));
  s += format(": you %d, computer %d%s</h1>\n", g.finalScore[0], g.finalScore[1],
              g.finished ? "" : " (not finished)");
  s += "<p>" + escape(summaryLine(g)) + ".</p>\n";
  // What each figure and mark means, before the first of them.
  s += "<h2>How to read it</h2>\n<dl class=\"legend\">\n";
  for (const LegendEntry& e : legend(g.side)) {
    std::string term = escape(e.term);
    // The raw term is tested, since escaping has already turned its "<" into "&lt;". substr(3)
    // drops the arrow and the space: "<- yours" becomes a triangle and "yours".
    if (e.term.rfind("<-", 0) == 0)
      term = "&#9664; " + escape(e.term.substr(3)) + ", the highlighted row";
    if (e.term == "*") term = "*, the highlighted card";
    s += "<dt>" + term + "</dt><dd>" + escape(e.meaning) + "</dd>\n";
  }
  s += "</dl>\n<h2>" + std::string(w.whose) + " chance to win before each hand</h2>\n" +
       winChart(g) +
       "\n<p class=\"note\">A point for each hand, at the chance to win as it began (the hand's "
       "number below it), and one at the end; the dashed line is 50%, an even game.</p>\n";

  if (!g.costliest.empty()) {
    s += "<h2>The costliest decisions</h2>\n<table><tr><th>hand</th><th>decision</th><th>"
         "chosen</th><th>best</th><th>given up</th></tr>\n";
    for (const CostlyDecision& c : g.costliest) {
      const HandReview* h = handOf(g, c.hand);
      // A costly decision whose hand is not found gets no row; the table goes on with the next
      // one.
      if (!h) continue;
      if (c.discard) {
        // The strings behind these c_str() calls are temporaries that live until the whole
        // statement ends, which is just long enough for format to copy them.
        s += format(
            "<tr><td>%d</td><td>discard</td><td>%s</td><td>%s</td><td "
            "class=\"lost\">%s</td></tr>\n",
            c.hand,
            htmlCards(h->discard.options[static_cast<size_t>(h->discard.chosen)].thrown, 2).c_str(),
            htmlCards(h->discard.options.front().thrown, 2).c_str(),
            givenUpText(c.givenUp, c.measure).c_str());
      } else {
        const PlayDecision& p = h->plays[static_cast<size_t>(c.play)];
        s += format(
            "<tr><td>%d</td><td>card %d</td><td>%s</td><td>%s</td><td "
            "class=\"lost\">%s</td></tr>\n",
            c.hand, p.cardNumber, htmlCard(p.options[static_cast<size_t>(p.chosen)].card).c_str(),
            htmlCard(p.options.front().card).c_str(), givenUpText(c.givenUp, c.measure).c_str());
      }
    }
    s += "</table>\n";
  }

  for (const HandReview& h : g.hands) {
    s += format("<h2>Hand %d, %s</h2>\n<p>You %d, computer %d. ", h.number,
                h.dealer == Side::You ? "your crib" : "the computer's crib", h.scoreBefore[0],
                h.scoreBefore[1]) +
         escape(chanceSentence(h, g.side)) + "</p>\n";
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
        // The way chosen is marked in words as well as by its colour.
        s += format("<tr class=\"%s%s\"><td>%s%d</td><td>%s</td><td>%s</td>",
                    o.chosen ? "chosen" : "", i == 0 ? " best" : "",
                    o.chosen ? "<span class=\"mark\">&#9664;</span>&nbsp;" : "", o.rank,
                    htmlCards(o.keep, 4).c_str(), htmlCards(o.thrown, 2).c_str()) +
             "<td>" + figureText(o.hand, 2) + "</td><td>" + figureText(o.crib, 2, true) +
             "</td><td>" + figureText(o.play, 2, true) + "</td><td>" + figureText(o.total, 2) +
             "</td>";
        s += win ? "<td>" + chanceText(o.win) + "</td></tr>\n" : "</tr>\n";
      }
      s += "</table>\n";
      s += "<p class=\"says\">" + escape(discardSentence(d, g.side)) + "</p>\n";
    }
    if (!h.plays.empty()) {
      s += format(
          "<p>The cards %s laid with a choice, each with its value in the rest of the play:</p>\n",
          you ? "you" : "the computer");
      s += "<table><tr><th>card</th><th>count</th><th>before it</th><th>the cards that could be "
           "laid (value)</th>"
           "<th>given up</th></tr>\n";
      for (const PlayDecision& p : h.plays) {
        std::string options;
        for (const PlayOption& o : p.options)
          options += format("<span class=\"opt%s\">%s %s%s</span>", o.chosen ? " chosen" : "",
                            htmlCard(o.card).c_str(), figure(o.value, p.measure).c_str(),
                            o.chosen ? "<span class=\"mark\">*</span>" : "");
        // The meld and the options are ready-made HTML and must not be escaped again. With nothing
        // given up the cell shows "-" and loses its warning colour.
        s += format(
            "<tr><td>%d</td><td>%d</td><td class=\"opts\">%s</td><td "
            "class=\"opts\">%s</td><td%s>%s</td></tr>\n",
            p.cardNumber, p.count,
            htmlCards(p.meld.data(), static_cast<int>(p.meld.size())).c_str(), options.c_str(),
            p.givenUp > 0 ? " class=\"lost\"" : "",
            p.givenUp > 0 ? givenUpText(p.givenUp, p.measure).c_str() : "-");
      }
      s += "</table>\n<ul class=\"says\">\n";
      // The sentences come in a list after the table, joined to its rows by the card number.
      for (const PlayDecision& p : h.plays)
        s += format("<li>Card %d: ", p.cardNumber) + escape(playSentence(p, g.side)) + "</li>\n";
      s += "</ul>\n";
    }
    s += "<p class=\"note\">" + escape(handGivenUp(h)) + ".</p>\n";
  }
  s += "<p class=\"note\">The figures are the expert's own, as it weighs its own "
       "decisions.</p>\n</body></html>\n";
  return s;
}

}  // namespace review
