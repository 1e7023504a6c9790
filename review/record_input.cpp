/*
 * Converts between a game record and the review's input, both ways. Reading takes over cards, lays
 * and claims hand by hand and carries the last written score forward as the next hand's starting
 * score. Writing copies no points: a Scorer replays the hands in order, works out each award again
 * and stops once a side reaches 121, since the order of awards decides who wins. Its score runs on
 * from hand to hand, so one Scorer serves the whole game.
 */
#include "review/record_input.h"

#include <algorithm>
#include <array>

#include "scoring/score_core.h"

namespace review {

namespace {

Side sideOf(records::Side s) { return s == records::Side::You ? Side::You : Side::Computer; }
records::Side recordSide(Side s) {
  return s == Side::You ? records::Side::You : records::Side::Computer;
}

// Rank 0 in the first card stands for cards the record does not give; the others are not looked
// at.
template <size_t N>
bool given(const std::array<records::Card, N>& cards) {
  return cards[0].rank != 0;
}

}  // namespace

GameInput fromRecord(const records::Record& record) {
  GameInput game;
  game.opponent = record.opponent;
  int score[2] = {0, 0};
  for (const records::Hand& h : record.hands) {
    HandInput in;
    in.number = h.number;
    in.dealer = sideOf(h.dealer);
    in.scoreBefore[0] = score[0];
    in.scoreBefore[1] = score[1];
    const std::array<records::Card, 6>* dealt[2] = {&h.dealtYou, &h.dealtComputer};
    const std::array<records::Card, 2>* thrown[2] = {&h.cribYou, &h.cribComputer};
    for (int s = 0; s < 2; ++s) {
      if (given(*dealt[s])) {
        in.hasDealt[s] = true;
        for (int i = 0; i < 6; ++i) in.dealt[s][i] = (*dealt[s])[i];
      }
      if (given(*thrown[s])) {
        in.hasThrown[s] = true;
        for (int i = 0; i < 2; ++i) in.thrown[s][i] = (*thrown[s])[i];
      }
    }
    if (h.starter) {
      in.starter = *h.starter;
      in.hasStarter = true;
    }
    // Only the cards laid are kept; the points for a go or a last card are worked out again from
    // the counts when a record is written.
    for (const records::PlayEvent& e : h.play)
      if (e.kind == records::PlayEvent::Kind::Lay)
        in.lays.push_back(Lay{sideOf(e.who), e.card, e.count});
    in.playedOut = h.complete();
    if (h.claimYou && h.showYou)
      in.ownCounts.push_back({false, h.claimYou->points, *h.showYou, h.claimYou->taken});
    if (h.claimCrib && h.showCrib)
      in.ownCounts.push_back({true, h.claimCrib->points, *h.showCrib, h.claimCrib->taken});
    // Without both scores the running score stays as it was, and the next hand starts from that
    // older one.
    if (h.scoreYou && h.scoreComputer) {
      score[0] = *h.scoreYou;
      score[1] = *h.scoreComputer;
    }
    game.hands.push_back(std::move(in));
  }
  game.finished = record.finished;
  // An unfinished game has no end to quote, so the last score carried forward stands in.
  game.finalScore[0] = record.finished ? record.finalYou : score[0];
  game.finalScore[1] = record.finished ? record.finalComputer : score[1];
  return game;
}

GameInput readRecordText(std::string_view text) {
  const records::ReadResult r = records::readRecord(text);
  if (!r.ok)
    throw InputError((r.line ? "line " + std::to_string(r.line) + ": " : std::string()) +
                     r.problem);
  return fromRecord(r.record);
}

namespace {

scoring::FiveCards fiveOf(const Card (&four)[4], Card starter) {
  scoring::FiveCards f{};
  for (int i = 0; i < 5; ++i) {
    const Card c = i < 4 ? four[i] : starter;
    f.rank[i] = c.rank;
    f.suit[i] = c.suit;
    f.value[i] = c.value();
  }
  return f;
}

// The four a side kept: the six dealt less the two thrown, in the order dealt.
void keptOf(const HandInput& h, int s, Card (&out)[4]) {
  // The test on n keeps out within its four places when a thrown card is not among the six dealt.
  int n = 0;
  for (const Card& c : h.dealt[s])
    if (!(c == h.thrown[s][0]) && !(c == h.thrown[s][1]) && n < 4) out[n++] = c;
}

// Writes the events of the hands, adding every point to the score, until a
// side reaches 121.
class Scorer {
 public:
  // playedOut: the game was played to its end (a side reached 121).
  Scorer(records::Writer& w, bool playedOut) : w_(w), playedOut_(playedOut) {}
  bool won() const { return score_[0] >= 121 || score_[1] >= 121; }
  int score(int s) const { return score_[s]; }
  // The score stops at 121: 4 points at 120 add 1, though the line written still says 4.
  void add(Side s, int points) { score_[at(s)] = std::min(121, score_[at(s)] + points); }

  // false once the game is won.
  bool hand(const HandInput& h) {
    w_.hand(h.number, recordSide(h.dealer));
    std::array<records::Card, 6> six{};
    for (Side s : {Side::You, Side::Computer}) {
      for (int i = 0; i < 6; ++i) six[i] = h.dealt[at(s)][i];
      w_.dealt(recordSide(s), six);
    }
    for (Side s : {Side::You, Side::Computer})
      w_.crib(recordSide(s), h.thrown[at(s)][0], h.thrown[at(s)][1]);
    // Nothing can score without a starter; true lets the caller write the score and go on.
    if (!h.hasStarter) return true;
    w_.starter(h.starter);
    if (h.starter.rank == 11) {
      w_.heels(recordSide(h.dealer), 2);
      add(h.dealer, 2);
      if (won()) return false;
    }
    int ranks[8], length = 0, count = 0;
    for (size_t i = 0; i < h.lays.size(); ++i) {
      const Lay& l = h.lays[i];
      // At 27 a card worth 5 would make 32, so the last to lay gets 1 and the 5 opens a new count.
      // The first card meets a count of 0 and cannot get here, which keeps i - 1 in range.
      if (count + l.card.value() > 31 || count == 31) {
        // The count starts again: a GO for the last to lay, unless 31.
        if (count != 31) {
          w_.go(recordSide(h.lays[i - 1].by), 1);
          add(h.lays[i - 1].by, 1);
          if (won()) return false;
        }
        count = 0;
        length = 0;
      }
      count += l.card.value();
      ranks[length++] = l.card.rank;
      scoring::PegScores pegs;
      scoring::scoreLastCard(ranks, length, count, pegs);
      // Reaching 31 pays its 2 here, on top of the pegs, so the restart after it pays no go.
      int points = count == 31 ? 2 : 0;
      for (int k = 0; k < pegs.count; ++k) points += pegs.items[k].points;
      w_.lay(recordSide(l.by), l.card, count, points);
      add(l.by, points);
      if (won()) return false;
    }
    if (h.lays.size() < 8) {
      // A game played to its end stops short of the eighth card only when
      // a side reaches 121: by a card (already over above) or by the GO
      // that follows the last card laid, neither side able to lay another.
      // A game left unfinished simply stops.
      if (!playedOut_ || h.lays.empty() || count == 31) return true;
      w_.go(recordSide(h.lays.back().by), 1);
      add(h.lays.back().by, 1);
      return !won();
    }
    if (count != 31) {
      w_.last(recordSide(h.lays.back().by), 1);
      add(h.lays.back().by, 1);
      if (won()) return false;
    }
    const Side pone = h.dealer == Side::You ? Side::Computer : Side::You;
    // The pone counts first: at 118 each, with 6 points in both hands, the pone wins and the
    // dealer's hand is never shown.
    for (Side s : {pone, h.dealer}) {
      Card four[4];
      keptOf(h, at(s), four);
      const int p = scoring::showTotal(fiveOf(four, h.starter), false);
      w_.show(records::sideWord(recordSide(s)), p);
      add(s, p);
      if (won()) return false;
    }
    const Card crib[4] = {h.thrown[0][0], h.thrown[0][1], h.thrown[1][0], h.thrown[1][1]};
    const int p = scoring::showTotal(fiveOf(crib, h.starter), true);
    w_.show("crib", p);
    add(h.dealer, p);
    return !won();
  }

 private:
  records::Writer& w_;
  bool playedOut_;
  int score_[2] = {0, 0};
};

}  // namespace

std::string recordOf(const GameInput& game, std::string_view started) {
  records::Writer w;
  w.game(started, game.opponent);
  Scorer scorer(w, game.finished);
  for (const HandInput& h : game.hands) {
    const bool goesOn = scorer.hand(h);
    // Written before the break, so that the winning hand has its score line too.
    w.score(scorer.score(0), scorer.score(1));
    if (!goesOn) break;
  }
  // The end line rests on the replayed score, not on game.finished; a loser at 90 is skunked, one
  // at 91 is not.
  if (scorer.won()) {
    const Side winner = scorer.score(0) >= 121 ? Side::You : Side::Computer;
    const int loser = scorer.score(winner == Side::You ? 1 : 0);
    w.end(recordSide(winner), scorer.score(0), scorer.score(1), loser < 91);
  }
  return w.text();
}

}  // namespace review
