/*
 * Turns reviewed play into words and figures on the card table: hint sentences during a hand, a
 * page after a hand and a page after a game. The hints rank the choices straight from the game
 * state with one shared expert, while the pages read the game's record text, have it reviewed and
 * lay the result out by text row and column. A page reads the record before it clears the table,
 * so a record that does not read leaves the screen as it was. The printing helpers hand back the
 * next free row or column, which lets a page flow down around parts of varying length.
 */
#include "game/coach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/companion.h"
#include "game/opponent.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"
#include "scoring/strategies/expert.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace game {

namespace {

// Built at the first hint and kept from then on, so both hints use the same strategy object.
scoring::ExpertStrategy& expert() {
  static scoring::ExpertStrategy e;
  return e;
}

// The figures, each as a double, into the printf format f.
template <typename... Figures>
std::string format(const char* f, Figures... figures) {
  // Holds 119 characters and the closing zero; snprintf cuts longer text short. Since each figure
  // arrives as a double, f may use only floating conversions such as %.0f, even for whole numbers;
  // %d would be undefined.
  char buf[120];
  std::snprintf(buf, sizeof buf, f, static_cast<double>(figures)...);
  return buf;
}

// The card table cleared, the board beside it untouched.
void clearTable() { ui::fillBox(0, 0, 479, 479, ui::kBlack); }

void at(int row, int column, int colour, const std::string& text) {
  ui::setTextColour(colour);
  ui::locateText(row, column);
  ui::printText(text);
}

// Cards as the records write them, hearts and diamonds in red.
int printCards(int row, int column, const review::Card* cards, size_t n) {
  // The suit is read from the second character, so this relies on ranks one character wide. Each
  // card takes three columns, two for its text and one blank: four cards from column 5 return 17,
  // the column after that last blank.
  for (size_t i = 0; i < n; ++i) {
    const std::string text = review::cardText(cards[i]);
    const bool red = text[1] == 'H' || text[1] == 'D';
    at(row, column, red ? ui::kRed : ui::kWhite, text);
    column += 3;
  }
  return column;
}

// One row of the discard table. The rank with its mark fills columns 1 to 3, the four kept start
// at 5, the two thrown at 18 and the figures at 25. The heading in showHandCoach is spaced by hand
// to match, so a change of width here has to be made there too.
void discardLine(int row, const review::DiscardOption& o, review::Measure measure) {
  const int colour = o.chosen ? ui::kYellow : ui::kLightGrey;
  at(row, 1, colour, format(o.chosen ? "%2.0f*" : "%2.0f ", o.rank));
  const int thrownAt = printCards(row, 5, o.keep, 4);
  printCards(row, thrownAt + 1, o.thrown, 2);
  // Pads on the left to line the figures up at their right edge. A figure wider than its column is
  // printed whole and pushes the later ones to the right.
  auto column = [](const std::string& figure, size_t width) {
    return std::string(width > figure.size() ? width - figure.size() : 0, ' ') + figure;
  };
  std::string figures = column(review::figureText(o.hand, 1), 5) + " " +
                        column(review::figureText(o.crib, 1, true), 5) + " " +
                        column(review::figureText(o.play, 1, true), 5) + " " +
                        column(review::figureText(o.total, 1), 6);
  if (measure == review::Measure::WinChance) figures += " " + column(review::chanceText(o.win), 6);
  at(row, 25, colour, figures);
}

// The last hand of the record, reviewed; false when it does not read or was
// not played to its show.
bool reviewLastHand(review::HandReview& out) {
  // Eight lays are four cards from each side, so a hand that stopped during the play is turned
  // away. The check for no hands has to come first, because back() on an empty list is undefined.
  if (!recordingGame()) return false;
  try {
    review::GameInput game = review::readRecordText(gameRecordText());
    if (game.hands.empty() || !game.hands.back().hasDealt[0] || game.hands.back().lays.size() < 8)
      return false;
    // The scores where the record stops are the scores after this hand:
    // the chance to win after it is read from them.
    game.hands.erase(game.hands.begin(), game.hands.end() - 1);
    game.finished = false;
    const review::GameReview r = review::reviewGame(game);
    // One hand was left in the game, so the last review is that hand's. It is copied out even when
    // it has no discard and the result is false, so the caller may use out only after true.
    out = r.hands.back();
    return out.hasDiscard;
  } catch (const std::exception&) {
    return false;
  }
}

// Reads like "card 4, count 15 (7C 8H)"; the brackets are left out when the meld is empty.
std::string playLine(const review::PlayDecision& p) {
  std::string s = "card " + std::to_string(p.cardNumber) + ", count " + std::to_string(p.count);
  if (!p.meld.empty()) {
    s += " (";
    for (size_t i = 0; i < p.meld.size(); ++i) s += (i ? " " : "") + review::cardText(p.meld[i]);
    s += ")";
  }
  return s;
}

std::string givenUp(double value, review::Measure measure) {
  return review::givenUpText(value, measure) + " given up";
}

// Words wrapped to the card table's 59 columns.
std::vector<std::string> wrapped(const std::string& words) {
  const size_t width = 59;
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < words.size()) {
    size_t end = words.find(' ', pos);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(pos, end - pos);
    pos = end + 1;
    // The 1 is the blank between the line and the word: 50 characters and a word of 8 make 59 and
    // stay together, a word of 9 starts a new line. A word longer than 59 gets a line of its own
    // and is not split. Empty text gives no lines, so sayAt then returns its row unchanged.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The words from row on; the row after them.
int sayAt(int row, int colour, const std::string& words) {
  for (const std::string& line : wrapped(words)) at(row++, 1, colour, line);
  return row;
}

std::string cardList(const review::Card* cards, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += (i ? " " : "") + review::cardText(cards[i]);
  return s;
}

// A way to discard in the coach's words, the computer speaking: "3.8
// points on average, 4.8 to my crib, -1.0 in the play: -2.0 in all".
std::string discardWords(const review::DiscardOption& o, bool ownCrib, review::Measure m) {
  // The crib figure loses its sign because the words carry it: -4.8 is said as "4.8 to my crib".
  // The total keeps the sign, so the parts still add up: 3.8 - 4.8 - 1.0 = -2.0.
  std::string s = review::figureText(o.hand, 1) + " points on average, " +
                  review::figureText(std::fabs(o.crib), 1) +
                  (ownCrib ? " to your crib, " : " to my crib, ") +
                  review::figureText(o.play, 1, true) +
                  " in the play: " + review::figureText(o.total, 1) + " in all";
  if (m == review::Measure::WinChance) s += ", winning " + review::chanceText(o.win);
  return s;
}

// "You kept 7C 7H JH 2S: ... Best: keep 7C 7H 8H 2S: .... You gave up 5.18
// points."
std::string discardSaid(const review::DiscardReview& d) {
  // The options are in order of rank with the best in front, and chosen is an index among them. It
  // must be a real choice, since -1 would turn into a huge index; the hand page gets here only
  // after reviewLastHand has found a discard.
  const review::DiscardOption& mine = d.options[static_cast<size_t>(d.chosen)];
  const review::DiscardOption& best = d.options.front();
  std::string s =
      "You kept " + cardList(mine.keep, 4) + ": " + discardWords(mine, d.ownCrib, d.measure) + ".";
  if (d.chosen == 0) return s + " That was the best.";
  // A choice further down the list can still equal the first in worth, and then there is no better
  // discard to name.
  if (d.givenUp <= 0) return s + " As good as the best.";
  return s + " Best: keep " + cardList(best.keep, 4) + ": " +
         discardWords(best, d.ownCrib, d.measure) + ". You gave up " +
         review::givenUpText(d.givenUp, d.measure) + ".";
}

// What a card brought: "0 points at once, -1.99 in all".
std::string playWords(const review::PlayDecision& p, const review::PlayOption& o) {
  // The points pegged at once are shown next to the value of the whole choice, because a card that
  // scores now can still be worth less in all.
  const int now = review::peggedAtOnce(p, o.card);
  return std::to_string(now) + (now == 1 ? " point" : " points") + " at once, " +
         (p.measure == review::Measure::WinChance
              ? "winning " + review::chanceText(o.value)
              : review::figureText(o.value, 2, true) + " in all");
}

// Needs a decision with a chosen card, as chosen is used as an index. A count of 0 means the card
// opened a new run of the count, hence "led" instead of "laid".
std::string playSaid(const review::PlayDecision& p) {
  const review::PlayOption& mine = p.options[static_cast<size_t>(p.chosen)];
  const review::PlayOption& best = p.options.front();
  return "You " + std::string(p.count == 0 ? "led " : "laid ") + review::cardText(mine.card) +
         ": " + playWords(p, mine) + ". Best: " + review::cardText(best.card) + ", " +
         playWords(p, best) + ". You gave up " + review::givenUpText(p.givenUp, p.measure) + ".";
}

}  // namespace

// Asks the settings at every call, so a change takes effect at the next hint or hand page.
bool coachOn() { return currentSettings().coach; }

std::string coachDiscardHint(const GameState& gs) {
  if (!coachOn()) return "";
  const review::DiscardReview d = review::rankDiscards(discardViewOf(gs, false), -1, -1, expert());
  const review::DiscardOption& best = d.options.front();
  // Finds the two thrown cards among the six and names them by slot, counted from 1: cards at
  // indexes 1 and 4 give "Discard 2 and 5". The test on n keeps the writes inside the array.
  int slots[2] = {0, 0}, n = 0;
  for (int i = 0; i < 6 && n < 2; ++i)
    if (d.six[i] == best.thrown[0] || d.six[i] == best.thrown[1]) slots[n++] = i + 1;
  return "Discard " + std::to_string(slots[0]) + " and " + std::to_string(slots[1]) + ": " +
         review::discardHint(best, d.ownCrib, d.measure);
}

std::string coachPlayHint(const GameState& gs) {
  if (!coachOn()) return "";
  int positions[4];
  const scoring::PlayView view = playViewOf(gs, false, positions);
  const review::PlayDecision d = review::rankPlays(view, -1, expert());
  // With one card to lay there is nothing to advise. The test also covers an empty list, on which
  // front() below would be undefined.
  if (d.options.size() < 2) return "";
  for (int i = 0; i < view.handCount; ++i)
    if (view.hand[i] == d.options.front().card)
      return "Card " + std::to_string(positions[i] - 4) + ": " +
             review::playHint(d.options.front(), d.measure);
  return "";
}

void showHandCoach(GameState&) {
  if (!coachOn()) return;
  review::HandReview h;
  // Done before the table is cleared, so a hand that cannot be reviewed shows no page and leaves
  // the table alone.
  if (!reviewLastHand(h)) return;
  const review::HandSummary s = review::summarizeHand(h);
  const review::DiscardReview& d = h.discard;
  const bool win = d.measure == review::Measure::WinChance;
  clearTable();
  at(1, 1, ui::kWhite, "How that hand went");
  at(3, 1, ui::kGreen,
     "Hand " + std::to_string(h.number) + (d.ownCrib ? ", your crib" : ", my crib") + "; you " +
         std::to_string(h.scoreBefore[0]) + ", me " + std::to_string(h.scoreBefore[1]) +
         " before it.");
  at(4, 1, ui::kGreen, "You were dealt");
  printCards(4, 16, d.six, 6);
  at(5, 1, ui::kCyan, "    keep        throw    hand  crib  play  total");
  if (win) at(5, 52, ui::kCyan, "wins");
  int row = 6;
  for (const review::DiscardOption* o : s.bestDiscards) discardLine(row++, *o, d.measure);
  // The search compares pointers, not cards. When the player's discard is already among the best,
  // its row has been drawn there with the mark; otherwise it gets one more row below them.
  const bool amongBest = s.yourDiscard && std::find(s.bestDiscards.begin(), s.bestDiscards.end(),
                                                    s.yourDiscard) != s.bestDiscards.end();
  if (s.yourDiscard && !amongBest) discardLine(row++, *s.yourDiscard, d.measure);

  // The words of the page, counted first: the blank lines between its parts
  // go when they would push the legend into Continue.
  const review::PlayDecision* p = s.costliestPlay;
  const bool playWin = p && p->measure == review::Measure::WinChance;
  // From here on discardWords, and below it playWords, name these strings and hide the functions
  // of the same names, which cannot be called by plain name in the rest of this function.
  const std::string discardWords = discardSaid(d);
  const std::string playHeading = p ? "The card you laid that cost most, " + playLine(*p) + ":"
                                    : (h.plays.empty() ? "No card you laid had a choice."
                                                       : "Every card you laid was the best one.");
  const std::string playWords = p ? playSaid(*p) : "";
  // What the columns and the marks mean, at the foot of the page.
  std::string legend =
      "* your choice. In points: hand, the four kept on average at the show; crib, the two "
      "thrown, + to your crib, - to mine; play, the four in the play; total, all three; after "
      "a card, your points less mine from it on.";
  if (win || playWin) legend += " wins: your chance to win.";
  const int legendLines = static_cast<int>(wrapped(legend).size());
  // The 1 beside playWords is the single row that holds the card options. This sum must follow the
  // drawing below: a line added there and not counted here upsets the choice of gap.
  const int lines = static_cast<int>(wrapped(discardWords).size() + wrapped(playHeading).size() +
                                     (p ? 1 + wrapped(playWords).size() : 0)) +
                    1;  // the chance to win
  // The 3 stands for the blank lines before the discard, the play heading and the chance to win.
  // With row 10, 11 lines and a legend of 4 the sum is 28, so the gaps stay and the legend fills
  // rows 24 to 27. One line more makes 29 and all three gaps go.
  const int gap = row + lines + 3 + legendLines <= 28 ? 1 : 0;

  row = sayAt(row + gap, ui::kGreen, discardWords);
  row = sayAt(row + gap, ui::kGreen, playHeading);
  if (p) {
    int column = 3;
    for (const review::PlayOption& o : p->options) {
      const review::Card c = o.card;
      column = printCards(row, column, &c, 1);
      const std::string v =
          playWin ? review::chanceText(o.value) : review::figureText(o.value, 2, true);
      at(row, column, o.chosen ? ui::kYellow : ui::kLightGrey, v + (o.chosen ? "* " : "  "));
      // Steps over the value, its mark and two blanks, counting the mark as one column: "+1.25"
      // printed at column 6 puts the next card at 14.
      column += static_cast<int>(v.size()) + 3;
    }
    // The options were printed without moving row, so the 1 steps past them.
    row = sayAt(row + 1, ui::kGreen, playWords);
  }
  at(row + gap, 1, ui::kGreen,
     "Your chance to win: " + review::chanceText(h.winBefore) + " before the hand, " +
         review::chanceText(h.winAfter) + " after.");
  // The legend sits at the foot, ending on row 27, unless the text above reaches further down;
  // then it follows directly below that text.
  sayAt(std::max(row + gap + 1, 28 - legendLines), ui::kLightGrey, legend);
  ui::continueButton();
  clearTable();
}

// Does not ask coachOn, so whether the page appears is up to the caller. A record that cannot be
// read or reviewed ends it before anything is drawn.
void showGameReview(GameState&) {
  review::GameReview r;
  try {
    r = review::reviewGame(review::readRecordText(gameRecordText()));
  } catch (const std::exception&) {
    return;
  }
  clearTable();
  at(1, 1, ui::kWhite, "How that game went");
  // The hands counted as the statistics count them, played to the end of
  // the show; a game won before the crib's count ends in part of one more.
  const int playedOut = r.handsPlayedOut;
  // True only when the review holds more hands than were played out, so the list is not empty
  // where back() is used below.
  const bool cutShort = static_cast<size_t>(playedOut) < r.hands.size();
  at(3, 1, ui::kGreen,
     format("You %.0f, me %.0f, in %.0f ", r.finalScore[0], r.finalScore[1],
            static_cast<double>(playedOut)) +
         (playedOut == 1 ? "hand" : "hands") +
         (cutShort ? " and part of hand " + std::to_string(r.hands.back().number) + "." : "."));
  at(5, 1, ui::kGreen, "Given up: " + review::pointsText(r.discardGivenUp) + " in the discards,");
  at(6, 1, ui::kGreen, "          " + review::pointsText(r.playGivenUp) + " in the play.");
  int row = 7;
  if (r.winGivenUp > 0)
    at(row++, 1, ui::kGreen,
       "Near the end: " + givenUp(r.winGivenUp, review::Measure::WinChance) + ".");
  at(row++, 1, ui::kLightGrey, "(How much less your choices were worth than the best.)");
  ++row;
  if (r.costliest.empty()) {
    at(row++, 1, ui::kGreen, "Not one decision gave anything up.");
  } else {
    at(row++, 1, ui::kGreen, "The decisions that cost most:");
    for (const review::CostlyDecision& c : r.costliest) {
      // Row 20 starts the chart, so the list stops at 19. It begins at row 10, or at 11 when the
      // line about the end of the game is shown, which leaves room for ten or nine decisions.
      if (row > 19) break;
      // Amounts that would round to zero in print are passed over, for example 0.004 points.
      // Chances are fractions of 1, so their limit of 0.00005 is 0.005%. The row is not advanced,
      // so no blank line is left.
      if (c.givenUp < (c.measure == review::Measure::WinChance ? 5e-5 : 5e-3))
        continue;  // nothing shown
      // Hands are numbered from 1 here and need the 1 taken off, while c.play is already an index
      // from 0 and is used only when the decision is not a discard.
      const review::HandReview& h = r.hands[static_cast<size_t>(c.hand - 1)];
      std::string what = "Hand " + std::to_string(c.hand) + ", ";
      if (c.discard) {
        what += "the discard";
      } else {
        const review::PlayDecision& p = h.plays[static_cast<size_t>(c.play)];
        what += "card " + std::to_string(p.cardNumber) + " (count " + std::to_string(p.count) + ")";
      }
      at(row, 1, ui::kLightGrey, what + ":");
      at(row++, 30, ui::kYellow, review::givenUpText(c.givenUp, c.measure));
    }
  }
  // The chance to win hand by hand, as a row of bars on a grey scale of 0
  // to 100%.
  at(20, 1, ui::kCyan, "Your chance to win before each hand, a bar a hand");
  at(21, 1, ui::kCyan, "(a full bar is 100%, half a bar 50%):");
  const int left = 8, top = 22 * 16 + 4, bottom = 26 * 16 + 12;
  // Bars are 11 pixels apart, so the fortieth starts at 8 + 39 * 11 = 437 and ends at 445, inside
  // the table's 479. Later hands are not drawn.
  for (size_t k = 0; k < r.hands.size() && k < 40; ++k) {
    const int x = left + static_cast<int>(k) * 11;
    // The full height is 428 - 356 = 72 pixels, so a chance of 0.5 gives 36 and the green runs
    // from 392 down to 428. A chance below 1/144 rounds to 0 and leaves the grey bar bare.
    const int height = static_cast<int>(std::lround((bottom - top) * r.hands[k].winBefore));
    ui::fillBox(x, top, x + 8, bottom, ui::kDarkGrey);
    if (height > 0) ui::fillBox(x, bottom - height, x + 8, bottom, ui::kLightGreen);
  }
  ui::continueButton();
  clearTable();
}

}  // namespace game
