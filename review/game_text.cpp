/*
 * Reads a game record into the review's input and writes such an input back as text. readGame
 * splits each line into words, lets LineReader check and convert them, and adds the event to the
 * latest hand; the first line that does not fit ends the reading with an InputError. Scores travel
 * between lines: a score line gives the next hand its score before play, and writeGame reverses
 * this.
 */
#include "review/game_text.h"

#include <sstream>
#include <vector>

namespace review {

namespace {

// Holds the words of the current line and its number for error messages. The accessors index words
// directly, so the word count must be checked before they are called.
struct LineReader {
  int number = 0;
  std::vector<std::string> words;

  [[noreturn]] void fail(const std::string& why) const {
    throw InputError("line " + std::to_string(number) + ": " + why);
  }
  // n includes the keyword, so expectWords(4) for a hand line reports that 'hand' takes 3 words.
  void expectWords(size_t n) const {
    if (words.size() != n) fail("'" + words[0] + "' takes " + std::to_string(n - 1) + " words");
  }
  Side side(size_t i) const {
    if (words[i] == "you") return Side::You;
    if (words[i] == "computer") return Side::Computer;
    fail("'" + words[i] + "' is neither you nor computer");
  }
  Card card(size_t i) const {
    Card c;
    if (!parseCard(words[i], c)) fail("'" + words[i] + "' is not a card");
    return c;
  }
  int number_(size_t i, int low, int high) const {
    const std::string& w = words[i];
    // Allowing digits only rules out signs, and the limit of four keeps std::stoi from
    // overflowing.
    if (w.empty() || w.size() > 4 || w.find_first_not_of("0123456789") != std::string::npos) fail("'" + w + "' is not a number");
    const int v = std::stoi(w);
    if (v < low || v > high) fail(w + " is out of range");
    return v;
  }
  void word(size_t i, const char* expected) const {
    if (words[i] != expected) fail("expected '" + std::string(expected) + "', not '" + words[i] + "'");
  }
};

}  // namespace

GameInput readGame(std::istream& in) {
  GameInput game;
  // The latest score read, carried from one hand to the next; the first hand starts at 0 to 0.
  int score[2] = {0, 0};
  LineReader r;
  std::string line;
  // Events belong to the hand opened last. The reference is used only within one line, since the
  // next hand line may move the vector's elements.
  auto hand = [&]() -> HandInput& {
    if (game.hands.empty()) r.fail("'" + r.words[0] + "' before the first hand");
    return game.hands.back();
  };
  while (std::getline(in, line)) {
    ++r.number;
    if (line.size() > 1000) r.fail("the line is too long");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    r.words.clear();
    for (std::string w; words >> w;) r.words.push_back(w);
    // Blank lines are skipped but already counted, so the numbers in messages match the file.
    if (r.words.empty()) continue;
    const std::string& what = r.words[0];
    if (what == "cribbage-record") {
      r.expectWords(2);
      if (r.words[1] != "1") r.fail("record version " + r.words[1] + " is not known");
    } else if (what == "game") {
      // Looks for the word "opponent" wherever it stands, so what comes before it is not checked.
      for (size_t i = 1; i + 1 < r.words.size(); ++i)
        if (r.words[i] == "opponent") game.opponent = r.words[i + 1];
    } else if (what == "hand") {
      r.expectWords(4);
      r.word(2, "dealer");
      HandInput h;
      h.number = r.number_(1, 1, 999);
      h.dealer = r.side(3);
      h.scoreBefore[0] = score[0];
      h.scoreBefore[1] = score[1];
      game.hands.push_back(h);
    } else if (what == "dealt") {
      r.expectWords(8);
      HandInput& h = hand();
      const int s = at(r.side(1));
      for (int i = 0; i < 6; ++i) h.dealt[s][i] = r.card(2 + static_cast<size_t>(i));
      h.hasDealt[s] = true;
    } else if (what == "crib") {
      r.expectWords(4);
      HandInput& h = hand();
      const int s = at(r.side(1));
      h.thrown[s][0] = r.card(2);
      h.thrown[s][1] = r.card(3);
      h.hasThrown[s] = true;
    } else if (what == "starter") {
      r.expectWords(2);
      HandInput& h = hand();
      h.starter = r.card(1);
      h.hasStarter = true;
    } else if (what == "lay") {
      // The points are optional because writeGame leaves them out; when present they are checked
      // for range and then dropped.
      if (r.words.size() != 5 && r.words.size() != 7) r.fail("'lay' takes a side, a card, its count and its points");
      r.word(3, "count");
      Lay lay;
      lay.by = r.side(1);
      lay.card = r.card(2);
      lay.count = r.number_(4, 1, 31);
      if (r.words.size() == 7) {
        r.word(5, "points");
        r.number_(6, 0, 121);
      }
      hand().lays.push_back(lay);
    } else if (what == "score" || what == "end") {
      // score you N computer N; end winner W you N computer N skunk yes|no
      const size_t at0 = what == "score" ? 1 : 3;
      // Both lines share "you N computer N", starting at word 1 in a score line and at word 3 in
      // an end line, after "end winner W".
      if (what == "score") {
        r.expectWords(5);
      } else {
        r.expectWords(9);
        r.word(1, "winner");
        // Called only for its check that the word names a side; the result is not kept.
        r.side(2);
        r.word(7, "skunk");
      }
      r.word(at0, "you");
      r.word(at0 + 2, "computer");
      score[0] = r.number_(at0 + 1, 0, 121);
      score[1] = r.number_(at0 + 3, 0, 121);
      if (what == "end") {
        // number_ caps scores at 121, so this demands exactly one winner: 121 to 121 is refused,
        // and so is 100 to 90.
        if ((score[0] >= 121) == (score[1] >= 121)) r.fail("a finished game has one side at 121");
        game.finished = true;
      }
      // Updated on score lines too, so an unfinished game keeps the last score it reached.
      game.finalScore[0] = score[0];
      game.finalScore[1] = score[1];
    }
    // Any other line (heels, go, last, show, and words added later) follows
    // from these or does not concern the review.
  }
  // getline stops the loop both at the end of the input and on a read error; only the latter sets
  // bad().
  if (in.bad()) throw InputError("the game could not be read");
  return game;
}

std::string writeGame(const GameInput& game) {
  std::ostringstream out;
  out << "cribbage-record 1\n";
  // The dash fills the place of the start time, which readGame skips.
  if (!game.opponent.empty()) out << "game - opponent " << game.opponent << "\n";
  for (const HandInput& h : game.hands) {
    out << "hand " << h.number << " dealer " << sideName(h.dealer) << "\n";
    for (Side s : {Side::You, Side::Computer})
      if (h.hasDealt[at(s)]) {
        out << "dealt " << sideName(s);
        for (const Card& c : h.dealt[at(s)]) out << ' ' << cardText(c);
        out << "\n";
      }
    for (Side s : {Side::You, Side::Computer})
      if (h.hasThrown[at(s)])
        out << "crib " << sideName(s) << ' ' << cardText(h.thrown[at(s)][0]) << ' ' << cardText(h.thrown[at(s)][1])
            << "\n";
    if (h.hasStarter) out << "starter " << cardText(h.starter) << "\n";
    for (const Lay& l : h.lays) out << "lay " << sideName(l.by) << ' ' << cardText(l.card) << " count " << l.count << "\n";
    // A hand does not hold its own score after play; that is the next hand's scoreBefore. If hand
    // 2 began at 12 to 8, "score you 12 computer 8" goes after hand 1. The last hand has no next
    // one, so its score comes from finalScore below.
    const HandInput* next = &h + 1;
    if (next < game.hands.data() + game.hands.size())
      out << "score you " << next->scoreBefore[0] << " computer " << next->scoreBefore[1] << "\n";
  }
  if (game.finished) {
    // Winner and skunk are worked out from the final scores: 121 to 90 is a skunk, 121 to 91 is
    // not.
    const bool youWon = game.finalScore[0] > game.finalScore[1];
    out << "end winner " << (youWon ? "you" : "computer") << " you " << game.finalScore[0] << " computer "
        << game.finalScore[1] << " skunk " << (std::min(game.finalScore[0], game.finalScore[1]) < 91 ? "yes" : "no")
        << "\n";
  } else if (!game.hands.empty()) {
    out << "score you " << game.finalScore[0] << " computer " << game.finalScore[1] << "\n";
  }
  return out.str();
}

}  // namespace review
