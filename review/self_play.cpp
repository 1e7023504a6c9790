#include "review/self_play.h"

namespace review {

namespace {

// Passes every decision to the strategy and writes down what the side saw
// and did. The arena asks both sides for their discards before the play
// and asks a side for every card it lays, a lone card included.
class Recording : public scoring::Strategy {
 public:
  Recording(scoring::Strategy& inner, Side side, GameInput& game)
      : inner_(inner), side_(side), game_(game) {}
  const char* name() const override { return inner_.name(); }

  scoring::DiscardChoice discard(const scoring::DiscardView& view) override {
    const int s = at(side_);
    if (game_.hands.empty() || game_.hands.back().hasDealt[s]) {
      HandInput h;
      h.number = static_cast<int>(game_.hands.size()) + 1;
      game_.hands.push_back(h);
    }
    HandInput& h = game_.hands.back();
    h.dealer = view.ownCrib ? side_ : other();
    h.scoreBefore[s] = view.ownScore;
    h.scoreBefore[at(other())] = view.opponentScore;
    std::copy(view.cards, view.cards + 6, h.dealt[s]);
    h.hasDealt[s] = true;
    const scoring::DiscardChoice d = inner_.discard(view);
    h.thrown[s][0] = view.cards[d.first];
    h.thrown[s][1] = view.cards[d.second];
    h.hasThrown[s] = true;
    return d;
  }

  int play(const scoring::PlayView& view) override {
    const int choice = inner_.play(view);
    HandInput& h = game_.hands.back();
    h.starter = view.starter;
    h.hasStarter = true;
    const Card c = view.hand[choice];
    h.lays.push_back(Lay{side_, c, view.count + c.value()});
    return choice;
  }

 private:
  Side other() const { return side_ == Side::You ? Side::Computer : Side::You; }
  scoring::Strategy& inner_;
  Side side_;
  GameInput& game_;
};

}  // namespace

GameInput playRecordedGame(scoring::Strategy& you, scoring::Strategy& computer, uint64_t seed,
                           bool youDealFirst, scoring::GameResult* result) {
  return playRecordedGame(you, computer, seed, scoring::Seat::Player, youDealFirst, result);
}

GameInput playRecordedGame(scoring::Strategy& a, scoring::Strategy& b, uint64_t seed,
                           scoring::Seat aSeat, bool aDealsFirst, scoring::GameResult* result,
                           std::vector<scoring::HandRecord>* log) {
  GameInput game;
  const bool aIsYou = aSeat == scoring::Seat::Player;
  game.opponent = (aIsYou ? b : a).name();
  Recording ra(a, aIsYou ? Side::You : Side::Computer, game),
      rb(b, aIsYou ? Side::Computer : Side::You, game);
  // The log gives every hand's starter, the one a game won by the heels
  // turned before anyone laid a card.
  std::vector<scoring::HandRecord> own;
  std::vector<scoring::HandRecord>& hands = log ? *log : own;
  const size_t first = hands.size();
  const scoring::GameResult r = scoring::playGame(ra, rb, seed, aSeat, aDealsFirst, &hands);
  for (size_t i = 0; i < game.hands.size() && first + i < hands.size(); ++i) {
    game.hands[i].starter = hands[first + i].starter;
    game.hands[i].hasStarter = true;
  }
  // The result's scores are a's and b's; the game's are by seat.
  game.finalScore[0] = r.score[aIsYou ? 0 : 1];
  game.finalScore[1] = r.score[aIsYou ? 1 : 0];
  game.finished = true;
  if (result) *result = r;
  return game;
}

}  // namespace review
