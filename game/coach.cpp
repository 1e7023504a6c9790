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

scoring::ExpertStrategy& expert() {
  static scoring::ExpertStrategy e;
  return e;
}

// The figures, each as a double, into the printf format f.
template <typename... Figures>
std::string format(const char* f, Figures... figures) {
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
  for (size_t i = 0; i < n; ++i) {
    const std::string text = review::cardText(cards[i]);
    const bool red = text[1] == 'H' || text[1] == 'D';
    at(row, column, red ? ui::kRed : ui::kWhite, text);
    column += 3;
  }
  return column;
}

void discardLine(int row, const review::DiscardOption& o, review::Measure measure) {
  const int colour = o.chosen ? ui::kYellow : ui::kLightGrey;
  at(row, 1, colour, format(o.chosen ? "%2.0f*" : "%2.0f ", o.rank));
  int column = printCards(row, 5, o.keep, 4);
  printCards(row, column + 1, o.thrown, 2);
  std::string figures = format("%5.1f %+5.1f %+5.1f %6.1f", o.hand, o.crib, o.play, o.total);
  if (measure == review::Measure::WinChance) figures += format(" %3.0f%%", 100 * o.win);
  at(row, 25, colour, figures);
}

// The last hand of the record, reviewed; false when it does not read or was
// not played to its show.
bool reviewLastHand(review::HandReview& out) {
  if (!recordingGame()) return false;
  try {
    review::GameInput game = review::readRecordText(gameRecordText());
    if (game.hands.empty() || !game.hands.back().hasDealt[0] || game.hands.back().lays.size() < 8)
      return false;
    game.hands.erase(game.hands.begin(), game.hands.end() - 1);
    game.finalScore[0] = game.finalScore[1] = 0;
    game.finished = false;
    const review::GameReview r = review::reviewGame(game);
    out = r.hands.back();
    return out.hasDiscard;
  } catch (const std::exception&) {
    return false;
  }
}

std::string playLine(const review::PlayDecision& p) {
  std::string s =
      "Card " + std::to_string(p.cardNumber) + " of the play, count " + std::to_string(p.count);
  if (!p.meld.empty()) {
    s += " (";
    for (size_t i = 0; i < p.meld.size(); ++i) s += (i ? " " : "") + review::cardText(p.meld[i]);
    s += ")";
  }
  return s;
}

std::string givenUp(double value, review::Measure measure) {
  return measure == review::Measure::WinChance
             ? format("%.1f%% of the chance to win given up", 100 * value)
             : format("%.2f points given up", value);
}

}  // namespace

bool coachOn() { return currentSettings().coach; }

std::string coachDiscardHint(const GameState& gs) {
  if (!coachOn()) return "";
  const review::DiscardReview d = review::rankDiscards(discardViewOf(gs, false), -1, -1, expert());
  const review::DiscardOption& best = d.options.front();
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
  if (!reviewLastHand(h)) return;
  const review::HandSummary s = review::summarizeHand(h);
  const review::DiscardReview& d = h.discard;
  clearTable();
  at(1, 1, ui::kWhite, "How that hand went");
  at(3, 1, ui::kGreen,
     "Hand " + std::to_string(h.number) + (d.ownCrib ? ", your crib" : ", my crib") + "; you " +
         std::to_string(h.scoreBefore[0]) + ", me " + std::to_string(h.scoreBefore[1]) +
         " before it.");
  at(5, 1, ui::kGreen, "You were dealt");
  printCards(5, 16, d.six, 6);
  at(6, 1, ui::kCyan, "    keep        throw    hand  crib  play  total");
  if (d.measure == review::Measure::WinChance) at(6, 54, ui::kCyan, "wins");
  int row = 7;
  for (const review::DiscardOption* o : s.bestDiscards) discardLine(row++, *o, d.measure);
  const bool amongBest = s.yourDiscard && std::find(s.bestDiscards.begin(), s.bestDiscards.end(),
                                                    s.yourDiscard) != s.bestDiscards.end();
  if (s.yourDiscard && !amongBest) discardLine(row++, *s.yourDiscard, d.measure);
  ++row;
  at(row++, 1, ui::kGreen,
     d.givenUp > 0 ? "Your discard: " + givenUp(d.givenUp, d.measure) + "."
                   : "Your discard was the best one.");
  row += 1;
  if (s.costliestPlay) {
    const review::PlayDecision& p = *s.costliestPlay;
    at(row++, 1, ui::kGreen, "The card you laid that cost most:");
    at(row++, 1, ui::kLightGrey, playLine(p));
    int column = 3;
    for (const review::PlayOption& o : p.options) {
      const review::Card c = o.card;
      column = printCards(row, column, &c, 1);
      const std::string v = p.measure == review::Measure::WinChance
                                ? format("%.0f%%", 100 * o.value)
                                : format("%+.2f", o.value);
      at(row, column, o.chosen ? ui::kYellow : ui::kLightGrey, v + (o.chosen ? "* " : "  "));
      column += static_cast<int>(v.size()) + 3;
    }
    row += 2;
    at(row++, 1, ui::kGreen,
       "You laid " + review::cardText(p.options[static_cast<size_t>(p.chosen)].card) + ": " +
           givenUp(p.givenUp, p.measure) + ".");
  } else if (!h.plays.empty()) {
    at(row++, 1, ui::kGreen, "Every card you laid was the best one.");
  } else {
    at(row++, 1, ui::kGreen, "No card you laid had a choice.");
  }
  row += 1;
  at(row, 1, ui::kGreen,
     format("Your chance to win: %.0f%% before the hand, %.0f%% after.", 100 * h.winBefore,
            100 * h.winAfter));
  ui::continueButton();
  clearTable();
}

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
  const bool cutShort = static_cast<size_t>(playedOut) < r.hands.size();
  at(3, 1, ui::kGreen,
     format("You %.0f, me %.0f, in %.0f ", r.finalScore[0], r.finalScore[1],
            static_cast<double>(playedOut)) +
         (playedOut == 1 ? "hand" : "hands") +
         (cutShort ? " and part of hand " + std::to_string(r.hands.back().number) + "." : "."));
  at(5, 1, ui::kGreen, format("Given up: %.2f points in the discards,", r.discardGivenUp));
  at(6, 1, ui::kGreen, format("          %.2f points in the play.", r.playGivenUp));
  int row = 7;
  if (r.winGivenUp > 0)
    at(row++, 1, ui::kGreen,
       format("Near the end: %.1f%% of the chance to win given up.", 100 * r.winGivenUp));
  ++row;
  if (r.costliest.empty()) {
    at(row++, 1, ui::kGreen, "Not one decision gave anything up.");
  } else {
    at(row++, 1, ui::kGreen, "The decisions that cost most:");
    for (const review::CostlyDecision& c : r.costliest) {
      if (row > 19) break;
      if (c.givenUp < (c.measure == review::Measure::WinChance ? 5e-5 : 5e-3))
        continue;  // nothing shown
      const review::HandReview& h = r.hands[static_cast<size_t>(c.hand - 1)];
      std::string what = "Hand " + std::to_string(c.hand) + ", ";
      if (c.discard) {
        what += "the discard";
      } else {
        const review::PlayDecision& p = h.plays[static_cast<size_t>(c.play)];
        what += "card " + std::to_string(p.cardNumber) + " of the play, count " +
                std::to_string(p.count);
      }
      at(row, 1, ui::kLightGrey, what + ":");
      at(row++, 44, ui::kYellow,
         c.measure == review::Measure::WinChance ? format("%.2f%% to win", 100 * c.givenUp)
                                                 : format("%.2f points", c.givenUp));
    }
  }
  // The chance to win hand by hand, as a row of bars on a grey scale of 0
  // to 100%.
  at(21, 1, ui::kCyan, "Your chance to win before each hand:");
  const int left = 8, top = 22 * 16 + 4, bottom = 26 * 16 + 12;
  for (size_t k = 0; k < r.hands.size() && k < 40; ++k) {
    const int x = left + static_cast<int>(k) * 11;
    const int height = static_cast<int>(std::lround((bottom - top) * r.hands[k].winBefore));
    ui::fillBox(x, top, x + 8, bottom, ui::kDarkGrey);
    if (height > 0) ui::fillBox(x, bottom - height, x + 8, bottom, ui::kLightGreen);
  }
  ui::continueButton();
  clearTable();
}

}  // namespace game
