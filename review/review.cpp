/*
 * Turns the description of a game into rankings of the decisions one side made. reviewGame walks
 * the hands in order, tests the cards, and hands each discard to rankDiscards and each card laid
 * with a choice to rankPlays, both of which take their values from one ExpertStrategy. To reach
 * the decisions of the play, the lays are run through the scoring rules, and a lay that breaks
 * them ends the whole review with an InputError. What the decisions gave up is summed by hand and
 * by game, with points and chances to win kept apart because the two cannot be added.
 * summarizeHand then picks from a finished hand without valuing anything again.
 */
#include "review/review.h"

#include <algorithm>

#include "records/record.h"
#include "scoring/discard_choice.h"
#include "scoring/strategies/expert.h"
#include "scoring/strategies/hand_value.h"
#include "scoring/strategies/match.h"
#include "scoring/strategies/play_estimate.h"
#include "scoring/strategies/play_rules.h"
#include "scoring/strategies/win_table.h"

#if !defined(__EMSCRIPTEN__)
#include "review/search_threads.h"
#endif

namespace review {

namespace {}  // namespace

bool asGoodAs(double best, double value, Measure m) {
  // Less than half the last figure shown: the text shows points to the
  // hundredth and the chance to win to a tenth of a point of percent. The
  // expert's chances near the end carry a preference of at most 3e-4 for
  // the line that pegs more among lines equally sure to win, which this
  // leaves out too.
  const double behind = best - value;
  // A discard worth 8.296 beside a best of 8.300 is 0.004 behind and counts as equal; one worth
  // 8.29 does not. For chances, 0.6240 against 0.6236 is 0.04 percent behind and equal, while
  // 0.6234 is not. A value above best gives a negative difference and so is always as good.
  return m == Measure::Points ? behind < 0.005 : 100 * behind < 0.05;
}

namespace {

// The seats of the play: the player sits in the player's seat.
constexpr int kYouSeat = static_cast<int>(scoring::Seat::Player);
constexpr int kComputerSeat = static_cast<int>(scoring::Seat::Computer);
// Sides index the arrays of the input and the review, seats index those of the play state. The two
// numberings are kept apart: use at() for the first and seatOf() for the second.
int seatOf(Side s) { return s == Side::You ? kYouSeat : kComputerSeat; }

std::string handLabel(const HandInput& h) { return "hand " + std::to_string(h.number) + ": "; }

// The kept four as the arena holds them: by rank, equal ranks by suit.
void sortKept(Card* four) {
  std::sort(four, four + 4, [](const Card& x, const Card& y) {
    return x.rank != y.rank ? x.rank < y.rank : x.suit < y.suit;
  });
}

// The four a side kept: its six less the two it threw.
void keptOf(const HandInput& h, int side, Card out[4]) {
  // With both thrown cards among the six, exactly four remain. If one of them was never dealt,
  // five remain, and the fifth throws before it could be written past the end of out.
  int n = 0;
  for (const Card& c : h.dealt[side]) {
    if (c == h.thrown[side][0] || c == h.thrown[side][1]) continue;
    if (n == 4) throw InputError(handLabel(h) + "the cards thrown are not among the cards dealt");
    out[n++] = c;
  }
  if (n != 4) throw InputError(handLabel(h) + "the cards thrown are not among the cards dealt");
  sortKept(out);
}

// One set of bits covers both hands and the starter, so a card held by both sides, or a starter
// that is also in a hand, is caught as well as a repeat within one hand. Whether the thrown cards
// belong to the six is left to keptOf and reviewDiscard.
void checkCards(const HandInput& h) {
  uint64_t seen = 0;
  auto add = [&](Card c) {
    if (c.rank < 1 || c.rank > 13 || c.suit < 1 || c.suit > 4)
      throw InputError(handLabel(h) + "a card out of range");
    // The range test has to come first: the shift relies on the index of a real card.
    const uint64_t bit = 1ull << c.index();
    if (seen & bit) throw InputError(handLabel(h) + cardText(c) + " is dealt twice");
    seen |= bit;
  };
  for (int s = 0; s < 2; ++s)
    if (h.hasDealt[s])
      for (const Card& c : h.dealt[s]) add(c);
  if (h.hasStarter) add(h.starter);
  for (int s = 0; s < 2; ++s)
    if (h.hasThrown[s] && (h.thrown[s][0] == h.thrown[s][1] || !h.hasDealt[s]))
      throw InputError(handLabel(h) + "the cards thrown are not among the cards dealt");
}

Side otherSide(Side s) { return s == Side::You ? Side::Computer : Side::You; }

// The view is built from the reviewed side's place: own and opponent scores swap with who, and
// ownCrib is true when that side dealt. The thrown cards are turned into indexes into the six,
// which is how rankDiscards knows the choice.
DiscardReview reviewDiscard(const HandInput& h, Side who, scoring::ExpertStrategy& expert) {
  const int you = at(who);
  scoring::DiscardView view;
  std::copy(h.dealt[you], h.dealt[you] + 6, view.cards);
  view.ownCrib = h.dealer == who;
  view.ownScore = h.scoreBefore[you];
  view.opponentScore = h.scoreBefore[at(otherSide(who))];
  int first = -1, second = -1;
  for (int i = 0; i < 6; ++i) {
    if (view.cards[i] == h.thrown[you][0]) first = i;
    if (view.cards[i] == h.thrown[you][1]) second = i;
  }
  if (first < 0 || second < 0)
    throw InputError(handLabel(h) + "the cards thrown are not among the cards dealt");
  return rankDiscards(view, first, second, expert);
}

// Plays the hand's cards through the rules of the play and reviews each
// card the side laid with more than one card to choose from.
void reviewPlay(const HandInput& h, Side who, scoring::ExpertStrategy& expert, HandReview& out) {
  Card kept[2][4], thrown[2][2];  // by seat
  for (Side side : {Side::You, Side::Computer}) {
    const int seat = seatOf(side);
    keptOf(h, at(side), kept[seat]);
    thrown[seat][0] = h.thrown[at(side)][0];
    thrown[seat][1] = h.thrown[at(side)][1];
  }
  const int dealer = seatOf(h.dealer);
  scoring::PlayState ps;
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 4; ++i) ps.rank[s][i] = kept[s][i].rank;
    // One bit for each slot of kept, set while the card is still held. The slots must therefore
    // keep their order through the whole play.
    ps.left[s] = 0xF;
  }
  ps.score[kYouSeat] = static_cast<int16_t>(h.scoreBefore[at(Side::You)]);
  ps.score[kComputerSeat] = static_cast<int16_t>(h.scoreBefore[at(Side::Computer)]);
  // The dealer's two points for a jack can end the game before a card is laid; the play is then
  // complete with no decisions.
  if (h.starter.rank == 11) {  // his heels
    scoring::peg(ps, dealer, 2);
    if (ps.over) {
      out.playComplete = true;
      return;
    }
  }
  scoring::startPlay(ps, dealer);
  Card played[8];
  int playedBy[8];
  int meldStart = 0;
  size_t next = 0;
  for (;;) {
    // Gives the seat that must lay next, or a negative number once the play is over. The input has
    // to agree with that seat.
    const int seat = scoring::settle(ps);
    if (seat < 0) break;
    // playComplete stays false here, and the decisions found so far are kept.
    if (next == h.lays.size()) return;  // the input stops here
    const Lay& lay = h.lays[next++];
    const std::string where =
        handLabel(h) + "card " + std::to_string(ps.playedCount + 1) + " of the play, ";
    if (seatOf(lay.by) != seat)
      throw InputError(where + cardText(lay.card) + " laid by " + sideName(lay.by) +
                       " out of turn");
    int slot = -1;
    for (int i = 0; i < 4; ++i)
      if ((ps.left[seat] >> i & 1) && kept[seat][i] == lay.card) slot = i;
    if (slot < 0)
      throw InputError(where + cardText(lay.card) + " is not in the hand of " + sideName(lay.by));
    if (!scoring::playable(ps, seat, slot))
      throw InputError(where + cardText(lay.card) + " takes the count past 31");
    // At a count of 25, a six must be recorded as 31. A count of -1 means none was given, and
    // nothing is compared.
    if (lay.count >= 0 && lay.count != ps.count + lay.card.value())
      throw InputError(where + "the count is " + std::to_string(ps.count + lay.card.value()) +
                       ", not " + std::to_string(lay.count));
    // An empty meld means this card opens a new count, so its place in played is where the meld
    // starts. This must be set before the view is built and before the card is laid.
    if (ps.meldLength == 0) meldStart = ps.playedCount;

    if (seat == seatOf(who)) {
      int legal = 0;
      for (int i = 0; i < 4; ++i)
        if ((ps.left[seat] >> i & 1) && scoring::playable(ps, seat, i)) ++legal;
      // A forced card is no decision: it is checked and laid like the others but leaves no entry
      // in plays.
      if (legal > 1) {
        int where[4] = {};
        const scoring::PlayView pv = scoring::arenaPlayView(
            ps, seat, dealer, kept, thrown, h.starter, played, playedBy, meldStart, where);
        // slot counts the kept four, laid cards included, while the view's hand has its own count,
        // so the card is looked up again there.
        int chosen = -1;
        for (int i = 0; i < pv.handCount; ++i)
          if (pv.hand[i] == lay.card) chosen = i;
        PlayDecision d = rankPlays(pv, chosen, expert);
        out.plays.push_back(std::move(d));
      }
    }
    // Recorded before the call to lay, while playedCount is still this card's own index.
    played[ps.playedCount] = lay.card;
    playedBy[ps.playedCount] = seat;
    scoring::lay(ps, slot);
  }
  if (next != h.lays.size()) throw InputError(handLabel(h) + "cards laid after the play was over");
  out.playComplete = true;
}

// The chance to win of the side who with these scores, the coming hand
// dealt by dealer.
double chanceToWin(const int score[2], Side dealer, Side who) {
  const int mine = score[at(who)], other = score[at(otherSide(who))];
  if (mine >= scoring::gameHole) return 1;
  if (other >= scoring::gameHole) return 0;
  // Without the table of chances, an undecided game counts as even, so winBefore and winAfter show
  // no change between such hands.
  if (!scoring::winTableShipped()) return 0.5;
  return scoring::winChance(mine, other, dealer == who);
}

}  // namespace

DiscardReview rankDiscards(const scoring::DiscardView& view, int first, int second,
                           scoring::ExpertStrategy& expert) {
  DiscardReview r;
  r.view = view;
  std::copy(view.cards, view.cards + 6, r.six);
  r.ownCrib = view.ownCrib;
  r.measure = expert.discardsForWin(view) ? Measure::WinChance : Measure::Points;
  double values[15];
  expert.splitValues(view, values);
  r.chosen = -1;
  for (int row = 0; row < 15; ++row) {
    const scoring::Split& sp = scoring::splitTable[static_cast<size_t>(row)];
    DiscardOption o;
    // The split table numbers cards from 1, the six are indexed from 0.
    for (int i = 0; i < 4; ++i) o.keep[i] = r.six[sp.kept[i] - 1];
    for (int i = 0; i < 2; ++i) o.thrown[i] = r.six[sp.discarded[i] - 1];
    o.hand = scoring::keptExpectation(o.keep, o.thrown);
    const double crib = expert.cribTerm(o.thrown[0], o.thrown[1], r.ownCrib);
    // A crib worth 4.1 adds 4.1 when it is the side's own and takes 4.1 away when it is the
    // opponent's.
    o.crib = r.ownCrib ? crib : -crib;
    o.play = expert.playTerm(o.keep, r.ownCrib);
    o.total = o.hand + o.crib + o.play;
    // total is worked out in points under either measure, so that pointsGivenUp can be told even
    // when the ranking goes by the chance to win.
    o.value = values[row];
    if (r.measure == Measure::WinChance) o.win = values[row];
    const int a = sp.discarded[0] - 1, b = sp.discarded[1] - 1;
    // The two thrown may come in either order. An index of -1 matches no row, which leaves chosen
    // at -1.
    o.chosen = (a == first && b == second) || (a == second && b == first);
    r.options.push_back(o);
  }
  // Best first; among equals the row the expert tries first, which is the
  // one it keeps.
  std::stable_sort(
      r.options.begin(), r.options.end(),
      [](const DiscardOption& a, const DiscardOption& b) { return a.value > b.value + 1e-12; });
  // A rank is one more than the ways better by a figure that shows, so the
  // ways as good as the best share rank 1.
  for (size_t i = 0; i < r.options.size(); ++i) {
    // With values 8.300, 8.297 and 8.100 in points, the first two share rank 1 and the third gets
    // rank 3, as both others beat it by a visible figure.
    DiscardOption& o = r.options[i];
    o.rank = 1;
    for (const DiscardOption& other : r.options)
      if (!asGoodAs(other.value, o.value, r.measure)) ++o.rank;
    if (o.chosen) r.chosen = static_cast<int>(i);
  }
  if (r.chosen >= 0) {
    const DiscardOption& best = r.options.front();
    const DiscardOption& mine = r.options[static_cast<size_t>(r.chosen)];
    if (!asGoodAs(best.value, mine.value, r.measure)) r.givenUp = best.value - mine.value;
    // Unlike givenUp, this is not rounded away when small, and it can be negative when the ranking
    // is by chance to win, since the likeliest way to win may hold fewer points.
    r.pointsGivenUp = best.total - mine.total;
  }
  return r;
}

PlayDecision rankPlays(const scoring::PlayView& pv, int chosen, scoring::ExpertStrategy& expert) {
  PlayDecision d;
  d.view = pv;
  d.cardNumber = pv.playedCount + 1;
  d.count = pv.count;
  for (int k = pv.meldStart; k < pv.playedCount; ++k) d.meld.push_back(pv.played[k]);
  d.measure = expert.playsForWin(pv) ? Measure::WinChance : Measure::Points;
  double values[4];
  expert.playValues(pv, values);
  // The expert's own rule picks the first option, so its value need not be the highest. If a
  // chosen card has a higher one, asGoodAs holds and givenUp stays 0.
  const int best = scoring::ExpertStrategy::bestByValue(pv, values);
  // The expert's card first, then the others by value (ties in the order
  // held).
  std::vector<int> order;
  order.push_back(best);
  // At a count of 25 only cards worth six or less are listed. A chosen card that cannot be laid is
  // thus not found, and d.chosen stays -1.
  for (int i = 0; i < pv.handCount; ++i)
    if (i != best && pv.count + pv.hand[i].value() <= 31) order.push_back(i);
  std::stable_sort(order.begin() + 1, order.end(),
                   [&](int a, int b) { return values[a] > values[b]; });
  d.chosen = -1;
  for (int i : order) {
    PlayOption o;
    o.card = pv.hand[i];
    o.value = values[i];
    o.chosen = i == chosen;
    if (o.chosen) d.chosen = static_cast<int>(d.options.size());
    d.options.push_back(o);
  }
  if (d.chosen >= 0) {
    const double best = d.options.front().value;
    const double mine = d.options[static_cast<size_t>(d.chosen)].value;
    if (!asGoodAs(best, mine, d.measure)) d.givenUp = best - mine;
  }
  return d;
}

// The records' two letters, the one spelling of a card.
std::string cardText(Card c) {
  // The guard lets error messages and reports name an empty or bad card without passing it on to
  // the records.
  if (c.rank < 1 || c.rank > 13 || c.suit < 1 || c.suit > 4) return "??";
  return records::cardText(c);
}

// out is left as it was when the text is not a card.
bool parseCard(const std::string& text, Card& out) {
  const std::optional<Card> card = records::parseCard(text);
  if (card) out = *card;
  return card.has_value();
}

const char* sideName(Side s) { return s == Side::You ? "you" : "computer"; }

GameReview reviewGame(const GameInput& game, Side who) {
#if defined(__EMSCRIPTEN__)
  // The page's review worker has no threads.
  return reviewGame(game, who, nullptr);
#else
  return reviewGame(game, who, &SearchThreads::shared());
#endif
}

GameReview reviewGame(const GameInput& game, Side who, scoring::SideBySide* threads) {
  GameReview g;
  g.side = who;
  g.opponent = game.opponent;
  g.finished = game.finished;
  g.finalScore[0] = game.finalScore[0];
  g.finalScore[1] = game.finalScore[1];
  // One expert serves every decision of the game, searching on the threads given.
  scoring::ExpertStrategy expert;
  expert.searchOn(threads);
  for (size_t k = 0; k < game.hands.size(); ++k) {
    const HandInput& h = game.hands[k];
    // Runs before anything is valued, so the later steps can rely on cards in range and without
    // repeats.
    checkCards(h);
    HandReview r;
    r.number = h.number;
    r.dealer = h.dealer;
    r.ownCounts = h.ownCounts;
    for (int s = 0; s < 2; ++s) {
      r.scoreBefore[s] = h.scoreBefore[s];
      // The input holds no score after a hand: it is read from the start of the next hand, or from
      // the final score for the last one.
      r.scoreAfter[s] =
          k + 1 < game.hands.size() ? game.hands[k + 1].scoreBefore[s] : game.finalScore[s];
    }
    r.winBefore = chanceToWin(r.scoreBefore, h.dealer, who);
    const Side nextDealer = h.dealer == Side::You ? Side::Computer : Side::You;
    if (k + 1 < game.hands.size()) {
      r.winAfter = chanceToWin(r.scoreAfter, game.hands[k + 1].dealer, who);
    } else if (game.finished) {
      r.winAfter = game.finalScore[at(who)] > game.finalScore[at(otherSide(who))] ? 1 : 0;
    } else {
      // For a record that stops early, the chance is taken as if the next hand were about to begin
      // with the deal passed over.
      r.winAfter = chanceToWin(r.scoreAfter, nextDealer, who);
    }
    if (h.hasDealt[at(who)] && h.hasThrown[at(who)]) {
      r.hasDiscard = true;
      // What was given up goes to the sum of its own measure: points to discardGivenUp, chances to
      // winGivenUp, which the plays share.
      r.discard = reviewDiscard(h, who, expert);
      (r.discard.measure == Measure::Points ? r.discardGivenUp : r.winGivenUp) += r.discard.givenUp;
    }
    // The play can be followed only with both hands, both discards and the starter known. A hand
    // lacking any of these is accepted as long as it has no lays.
    if (h.hasStarter && h.hasDealt[0] && h.hasDealt[1] && h.hasThrown[0] && h.hasThrown[1]) {
      reviewPlay(h, who, expert, r);
      for (const PlayDecision& d : r.plays)
        (d.measure == Measure::Points ? r.playGivenUp : r.winGivenUp) += d.givenUp;
    } else if (!h.lays.empty()) {
      throw InputError(handLabel(h) +
                       "cards laid without both hands, their discards and the starter");
    }
    if (h.playedOut) ++g.handsPlayedOut;
    g.discardGivenUp += r.discardGivenUp;
    g.playGivenUp += r.playGivenUp;
    g.winGivenUp += r.winGivenUp;
    g.hands.push_back(std::move(r));
  }

  // Two lists, because 0.3 points and a chance of 0.3 cannot be put in one order.
  std::vector<CostlyDecision> points, chances;
  for (const HandReview& r : g.hands) {
    auto add = [&](bool discard, int play, Measure m, double givenUp) {
      if (givenUp <= 0) return;
      (m == Measure::Points ? points : chances)
          .push_back(CostlyDecision{r.number, discard, play, m, givenUp});
    };
    if (r.hasDiscard) add(true, -1, r.discard.measure, r.discard.givenUp);
    for (size_t i = 0; i < r.plays.size(); ++i)
      add(false, static_cast<int>(i), r.plays[i].measure, r.plays[i].givenUp);
  }
  for (auto* list : {&points, &chances}) {
    std::stable_sort(
        list->begin(), list->end(),
        [](const CostlyDecision& a, const CostlyDecision& b) { return a.givenUp > b.givenUp; });
    // The limit holds for each list: seven costly decisions in points and two in chances leave
    // seven entries, five and then two. Equal costs keep the order of the game.
    if (list->size() > 5) list->resize(5);
    g.costliest.insert(g.costliest.end(), list->begin(), list->end());
  }
  return g;
}

// The summary holds pointers into hand, so hand must outlive it and its options and plays must not
// be changed meanwhile.
HandSummary summarizeHand(const HandReview& hand) {
  HandSummary s;
  if (hand.hasDiscard) {
    const DiscardReview& d = hand.discard;
    for (size_t i = 0; i < d.options.size() && i < 3; ++i) s.bestDiscards.push_back(&d.options[i]);
    // Set whenever a choice is known, so it may point to the same option as an entry of
    // bestDiscards.
    if (d.chosen >= 0) s.yourDiscard = &d.options[static_cast<size_t>(d.chosen)];
  }
  // Points first: a chance to win given up near the end counts after them.
  for (const PlayDecision& p : hand.plays) {
    if (p.givenUp <= 0) continue;
    // A play that gave up 0.05 of the chance to win is replaced by a later one that gave up 0.02
    // points, never the other way round. Between equal costs in one measure the earlier play
    // stays.
    const PlayDecision* c = s.costliestPlay;
    if (!c || (p.measure == c->measure && p.givenUp > c->givenUp) ||
        (p.measure == Measure::Points && c->measure == Measure::WinChance))
      s.costliestPlay = &p;
  }
  return s;
}

}  // namespace review
