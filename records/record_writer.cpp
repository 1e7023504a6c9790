// The writer of a record: one line an event, in the order of the game
// (docs/records.md).
#include "records/record.h"

namespace records {

// A new record starts at the first version; claim() and takeBack() rewrite this line in place when
// they write something it does not cover.
Writer::Writer() { line(std::string(kVersionLine)); }

// Takes up a record already begun: hands_ and scored_ are worked out again from the text, so that
// later lines can be appended to it.
Writer::Writer(std::string text) : text_(std::move(text)) {
  // The leading line end ties the match to the start of a line, and ++at steps past the match so
  // that the next search does not find it again.
  for (size_t at = 0; (at = text_.find("\nhand ", at)) != std::string::npos; ++at) ++hands_;
  // The text ends in a line end, so the search for the one before the last line starts at size -
  // 2. Under two characters that subtraction would wrap around, hence the guard.
  const size_t lastLine =
      text_.size() < 2 ? std::string::npos : text_.rfind('\n', text_.size() - 2);
  scored_ = lastLine != std::string::npos && text_.compare(lastLine + 1, 6, "score ") == 0;
}

// Overwrites scored_ on each call, so it speaks of the last line alone.
void Writer::line(const std::string& l, bool score) {
  text_ += l;
  text_ += '\n';
  scored_ = score;
}

void Writer::game(std::string_view started, std::string_view opponent) {
  line("game " + std::string(started) + " opponent " + std::string(opponent));
}

void Writer::hand(int number, Side dealer) {
  // Counts the call; the number written is the caller's, and the Reader refuses one that does not
  // follow the hand before.
  ++hands_;
  line("hand " + std::to_string(number) + " dealer " + std::string(sideWord(dealer)));
}

void Writer::dealt(Side s, const std::array<Card, 6>& cards) {
  std::string l = "dealt " + std::string(sideWord(s));
  for (const Card& c : cards) l += " " + cardText(c);
  line(l);
}

void Writer::crib(Side s, Card first, Card second) {
  line("crib " + std::string(sideWord(s)) + " " + cardText(first) + " " + cardText(second));
}

void Writer::starter(Card card) { line("starter " + cardText(card)); }

void Writer::heels(Side dealer, int points) {
  line("heels " + std::string(sideWord(dealer)) + " " + std::to_string(points));
}

void Writer::lay(Side s, Card card, int count, int points) {
  line("lay " + std::string(sideWord(s)) + " " + cardText(card) + " count " +
       std::to_string(count) + " points " + std::to_string(points));
}

void Writer::go(Side s, int points) {
  line("go " + std::string(sideWord(s)) + " points " + std::to_string(points));
}

void Writer::last(Side s, int points) {
  line("last " + std::string(sideWord(s)) + " points " + std::to_string(points));
}

// Takes a word and not a Side, because the crib is counted too.
void Writer::show(std::string_view which, int points) {
  line("show " + std::string(which) + " points " + std::to_string(points));
}

void Writer::claim(std::string_view which, int points, bool muggins) {
  // Only a record with claims is of version 2: one without stays as every
  // earlier program reads it.
  if (text_.compare(0, kVersionLine.size() + 1, std::string(kVersionLine) + "\n") == 0)
    text_.replace(0, kVersionLine.size(), kVersionLine2);
  line("claim " + std::string(which) + " points " + std::to_string(points) + " muggins " +
       (muggins ? "yes" : "no"));
}

void Writer::takeBack(int hand, int card) {
  // Version 3 holds what version 2 may, and the take-backs.
  const size_t end = text_.find('\n');
  // Replaces the whole first line, whichever version it names, so a claim's version 2 is raised as
  // well. A later claim() finds no first-version line and leaves version 3 standing.
  if (text_.compare(0, end, kVersionLine3) != 0)
    text_.replace(0, end, kVersionLine3.data(), kVersionLine3.size());
  // Card 0 stands for the discard; otherwise it is the place in the hand's play, 1 for the first
  // card laid.
  line("take-back hand " + std::to_string(hand) +
       (card == 0 ? std::string(" discard") : " play " + std::to_string(card)));
}

void Writer::muggins(int points) { line("muggins computer points " + std::to_string(points)); }

void Writer::score(int you, int computer) {
  line("score you " + std::to_string(you) + " computer " + std::to_string(computer), true);
}

void Writer::end(Side winner, int you, int computer, bool skunk) {
  line("end winner " + std::string(sideWord(winner)) + " you " + std::to_string(you) +
       " computer " + std::to_string(computer) + " skunk " + (skunk ? "yes" : "no"));
}

// Replays the record through a Writer in the order the Reader demands, so the version line rises
// by itself at the first claim or take-back. Parts a stopped game never reached are skipped.
std::string recordText(const Record& r) {
  Writer w;
  w.game(r.started, r.opponent);
  for (const Hand& h : r.hands) {
    w.hand(h.number, h.dealer);
    // A side's cards not (yet) read are left at rank 0.
    if (h.dealtYou[0].rank) w.dealt(Side::You, h.dealtYou);
    if (h.dealtComputer[0].rank) w.dealt(Side::Computer, h.dealtComputer);
    // A discard taken back comes before the throws, a card of the play
    // before the card laid in its place.
    for (int k : h.takeBacks)
      if (k == 0) w.takeBack(h.number, 0);
    // Each side's throw is tested by itself, so a hand stopped between the two keeps the one it
    // has.
    if (h.cribYou[0].rank) w.crib(Side::You, h.cribYou[0], h.cribYou[1]);
    if (h.cribComputer[0].rank) w.crib(Side::Computer, h.cribComputer[0], h.cribComputer[1]);
    if (h.starter) w.starter(*h.starter);
    // Must come before any card: the Reader refuses a lay while a turned jack's heels are unpaid.
    if (h.heels) w.heels(h.dealer, h.heels);
    int laid = 0;
    // Sees laid by reference, so each call covers the places after the cards written so far. With
    // laid at 2, takenBack(3) writes just the take-backs of card 3.
    const auto takenBack = [&](int upTo) {
      for (int k : h.takeBacks)
        if (k > laid && k <= upTo) w.takeBack(h.number, k);
    };
    for (const PlayEvent& e : h.play) {
      if (e.kind == PlayEvent::Kind::Lay) {
        // Has to run before ++laid, or the place of this very card would no longer be above laid
        // and its take-back would be lost.
        takenBack(laid + 1);
        ++laid;
        w.lay(e.who, e.card, e.count, e.points);
      } else if (e.kind == PlayEvent::Kind::Go) {
        w.go(e.who, e.points);
      } else {
        w.last(e.who, e.points);
      }
    }
    takenBack(8);  // a game stopped at the prompt a card was taken back to
    // The side without the crib shows first, the dealer second, as nextShow() requires.
    const char* first = h.dealer == Side::You ? "computer" : "you";
    const char* second = h.dealer == Side::You ? "you" : "computer";
    const auto& firstShow = h.dealer == Side::You ? h.showComputer : h.showYou;
    const auto& secondShow = h.dealer == Side::You ? h.showYou : h.showComputer;
    const auto claimed = [&](const char* which, const std::optional<Claim>& claim) {
      if (claim) w.claim(which, claim->points, claim->muggins);
    };
    // The muggins follows the player's count that fell short.
    const auto taken = [&](const std::optional<Claim>& claim) {
      if (claim && claim->taken) w.muggins(claim->taken);
    };
    // The player's claim goes straight before the player's own count, which is the first show when
    // the computer deals and the second otherwise.
    if (h.dealer == Side::Computer) claimed("you", h.claimYou);
    if (firstShow) w.show(first, *firstShow);
    if (h.dealer == Side::Computer) taken(h.claimYou);
    if (h.dealer == Side::You) claimed("you", h.claimYou);
    if (secondShow) w.show(second, *secondShow);
    if (h.dealer == Side::You) taken(h.claimYou);
    claimed("crib", h.claimCrib);
    if (h.showCrib) w.show("crib", *h.showCrib);
    taken(h.claimCrib);
    // The Reader sets both scores together, so testing one is enough to read both.
    if (h.scoreYou) w.score(*h.scoreYou, *h.scoreComputer);
  }
  if (r.finished) w.end(r.winner, r.finalYou, r.finalComputer, r.skunk);
  return w.text();
}

}  // namespace records
