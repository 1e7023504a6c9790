// The record hooks: one line of the record a call, the record handed to the
// host's keeper at the end of every hand and of the game.
#include "game/recording.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/choices.h"
#include "game/host.h"

namespace game {

namespace {

records::Side sideOf(bool computer) {
  return computer ? records::Side::Computer : records::Side::You;
}

// A record's card is the card of the game's number.
records::Card cardOfNumber(int number) { return records::Card::fromIndex(number - 1); }
// Positions count from 1, and so do card numbers, so number 1 becomes index 0. The slot must still
// be filled: recordLay can't use this, because its card has already left the slot.
records::Card cardAt(const GameState& gs, int position) {
  return cardOfNumber(gs.cardNumber[position]);
}

// One record serves all the hooks. It is built on first use and lives until the program ends, so
// its text outlasts the game.
RecordInPlay& recordInPlayNow() {
  static RecordInPlay r;
  return r;
}

// Passes the whole record, not just the new lines, and does nothing once recording is false. The
// keeper gets it by reference and may clear its name.
void flush() {
  RecordInPlay& r = recordInPlayNow();
  if (r.recording) host().records().keep(r);
}

bool on() { return recordInPlayNow().recording; }

}  // namespace

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Seconds east of UTC become minutes. The sign is printed apart, hence the absolute values:
  // -12600 s gives -210, printed as -03:30.
  const long offset = tm.tm_gmtoff / 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, offset < 0 ? '-' : '+',
                std::labs(offset) / 60, std::labs(offset) % 60);
  return buf;
}

const std::string& gameRecordText() { return recordInPlayNow().writer.text(); }
bool recordingGame() { return recordInPlayNow().recording; }

void recordGameStart(const GameState& gs) {
  RecordInPlay& r = recordInPlayNow();
  // The reset drops the last game's text and leaves recording false, so a refusal below keeps the
  // later hooks idle.
  r = RecordInPlay{};
  const std::string started = localTimeStamp();
  const std::optional<std::string> place = host().records().placeNew(started);
  // Only a missing value means no record. An empty name goes on, and the record is kept in memory.
  if (!place) return;
  r.name = *place;
  r.writer.game(started, nameOf(gs.opponent));
  // Must be set before flush, which tests it.
  r.recording = true;
  flush();
}

void recordDeal(const GameState& gs) {
  if (!on()) return;
  RecordInPlay& r = recordInPlayNow();
  r.writer.hand(r.writer.hands() + 1, sideOf(gs.computerCrib == 1));
  std::array<records::Card, 6> you{}, computer{};
  for (int k = 0; k < 6; ++k) {
    // The computer's six are at positions 1 to 6 and the player's at 7 to 12. This holds only
    // before the throws, as in play the hands sit at 1 to 4 and 5 to 8.
    computer[k] = cardAt(gs, 1 + k);
    you[k] = cardAt(gs, 7 + k);
  }
  r.writer.dealt(records::Side::You, you);
  r.writer.dealt(records::Side::Computer, computer);
}

void recordThrows(const GameState& gs) {
  if (!on()) return;
  // cribCards 1 and 2 the computer's, 3 and 4 the player's, as card numbers.
  records::Writer& w = recordInPlayNow().writer;
  w.crib(records::Side::You, cardOfNumber(gs.cribCards[3]), cardOfNumber(gs.cribCards[4]));
  w.crib(records::Side::Computer, cardOfNumber(gs.cribCards[1]), cardOfNumber(gs.cribCards[2]));
}

void recordStarter(const GameState& gs) {
  if (on()) recordInPlayNow().writer.starter(cardAt(gs, 13));
}

void recordHeels(const GameState& gs) {
  if (on()) recordInPlayNow().writer.heels(sideOf(gs.computerCrib == 1), 2);
}

void recordLay(const GameState& gs, int position) {
  if (!on()) return;
  // What the card pegs: the pairs, runs and fifteens the play is about to
  // announce, and two for thirty-one.
  const scoring::PegScores scores = peggingScores(gs);
  // Thirty-one is added to the other scores: a card that makes a pair and brings the count to 31
  // records 2 + 2 = 4.
  int points = gs.meldCount == 31 ? 2 : 0;
  for (int i = 0; i < scores.count; ++i) points += scores.items[i].points;
  // The slot is already empty: the card is read from the deck tables.
  const records::Card card{static_cast<int8_t>(gs.cardRank[position]),
                           static_cast<int8_t>(gs.cardSuit[position])};
  // computerTurn must still name the side that laid the card, so call this before the turn passes.
  recordInPlayNow().writer.lay(sideOf(gs.computerTurn == 1), card, gs.meldCount, points);
}

void recordGo(const GameState&, bool computer) {
  if (on()) recordInPlayNow().writer.go(sideOf(computer), 1);
}

void recordLast(const GameState&, bool computer) {
  if (on()) recordInPlayNow().writer.last(sideOf(computer), 1);
}

void recordShow(const GameState& gs, int firstPosition) {
  if (!on()) return;
  // pegPoints must already hold this show's total when the hook is called.
  recordInPlayNow().writer.show(firstPosition == 9   ? "crib"
                                : firstPosition == 5 ? "you"
                                                     : "computer",
                                gs.pegPoints);
}

void recordClaim(const GameState&, int firstPosition, int claimed, bool muggins) {
  if (on()) recordInPlayNow().writer.claim(firstPosition == 9 ? "crib" : "you", claimed, muggins);
}

void recordMuggins(const GameState& gs) {
  if (on()) recordInPlayNow().writer.muggins(gs.pegPoints);
}

void recordTakeBack(const std::string& text, int card) {
  if (!on()) return;
  RecordInPlay& r = recordInPlayNow();
  // Rebuilding the writer from text drops the later lines. The hand number is read afterwards, so
  // it comes from the restored text. Nothing goes to the keeper until the next flush.
  r.writer = records::Writer(text);
  r.writer.takeBack(r.writer.hands(), card);
}

void recordHandEnd(const GameState& gs) {
  if (!on()) return;
  recordInPlayNow().writer.score(gs.playerScore, gs.computerScore);
  flush();
}

void recordGameEnd(const GameState& gs, bool computerWon) {
  if (!on()) return;
  RecordInPlay& r = recordInPlayNow();
  r.writer.score(gs.playerScore, gs.computerScore);
  // The loser comes from the flag, not from comparing scores. A losing score of 90 sets the last
  // argument of end, 91 does not.
  const int loser = computerWon ? gs.playerScore : gs.computerScore;
  r.writer.end(sideOf(computerWon), gs.playerScore, gs.computerScore, loser < 91);
  flush();
  // Cleared only after flush, which would otherwise hand over nothing. The writer keeps its text.
  r.recording = false;
}

// Unlike recordGameEnd, this writes no end line, so no winner is recorded.
void recordStop(const GameState& gs) {
  if (!on()) return;
  RecordInPlay& r = recordInPlayNow();
  // A score line closes the hand only when it has begun; between hands the
  // last one already has its score.
  if (!r.writer.handScored()) r.writer.score(gs.playerScore, gs.computerScore);
  flush();
  r.recording = false;
}

std::string recordInPlay(std::string& text) {
  const RecordInPlay& r = recordInPlayNow();
  // A record kept in memory only also returns "", and text is then left untouched.
  if (!r.recording || r.name.empty()) return "";
  text = r.writer.text();
  return r.name;
}

void continueRecord(const std::string& name, const std::string& text) {
  RecordInPlay& r = recordInPlayNow();
  r = RecordInPlay{};
  // On either failure the record stays empty and recording false, so the resumed game's hooks do
  // nothing.
  if (name.empty() || !host().records().placeContinued(name)) return;
  r.name = name;
  r.writer = records::Writer(text);
  r.recording = true;
  flush();
}

}  // namespace game
