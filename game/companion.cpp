#include "game/companion.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>

#include "game/choices.h"
#include "records/record.h"
#include "records/stats.h"
#include "records/store.h"

namespace game {

namespace {

struct Companion {
  std::string dataDir;       // "" when nothing is kept
  std::string settingsPath;  // "" when settings are not kept
  records::Settings stored, current;
  // The game in play.
  bool recording = false;
  std::string path;  // its file in games/
  records::Writer writer;
  int hand = 0;
  // One message the first time a write fails; then no more tries.
  bool recordsFailed = false, settingsFailed = false;
};

Companion& companion() {
  static Companion c;
  return c;
}

// The problems said so far (a folder that cannot be made is said once, for
// the records and the position kept for resuming alike).
std::set<std::string>& problemsSaid() {
  static std::set<std::string> said;
  return said;
}

void complainOnce(bool& said, const std::string& what, const std::string& problem) {
  if (said) return;
  said = true;
  if (!problemsSaid().insert(problem).second) return;
  std::cerr << "cribbage: " << what << problem << " (the game goes on without it)" << std::endl;
}

records::Card cardOfNumber(int number);
records::Card cardAt(const GameState& gs, int position) {
  return cardOfNumber(gs.cardNumber[position]);
}

records::Side sideOf(bool computer) {
  return computer ? records::Side::Computer : records::Side::You;
}

// Card numbers run 13 to a suit in the order hearts, diamonds, clubs,
// spades; records name the suits in the order C D H S.
records::Card cardOfNumber(int number) {
  static constexpr int kSuit[5] = {0, 2, 1, 0, 3};
  const int suit = (number - 1) / 13 + 1;
  return {number - 13 * (suit - 1), kSuit[suit]};
}

std::string localTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  const long offset = tm.tm_gmtoff / 60;
  char zone[32];
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', std::labs(offset) / 60,
                std::labs(offset) % 60);
  return std::string(buf) + zone;
}

// The record so far, whole, to its file.
void flush() {
  Companion& c = companion();
  if (!c.recording || c.recordsFailed || c.path.empty()) return;
  if (std::string p = records::writeWhole(c.path, c.writer.text()); !p.empty()) {
    complainOnce(c.recordsFailed, "the game is not recorded: ", p);
  }
}

bool on() { return companion().recording; }

}  // namespace

records::Settings startCompanion(const Options& options) {
  Companion& c = companion();
  c = Companion{};
  problemsSaid().clear();
  c.dataDir = options.dataDir;
  c.settingsPath = options.settingsPath;
  if (!c.settingsPath.empty()) {
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(c.settingsPath, ec)) {
      std::string problem = records::readSmallFile(c.settingsPath, 4096, text);
      if (problem.empty()) problem = records::parseSettings(text, c.stored);
      if (!problem.empty())
        std::cerr << "cribbage: the settings in " << c.settingsPath << " are skipped: " << problem
                  << std::endl;
    }
  }
  c.current = c.stored;
  // Without settings kept the command line's opponent (the default one
  // included) is the opponent.
  if (options.opponentGiven || c.settingsPath.empty())
    c.current.opponent = options.opponent == Opponent::Expert ? "expert" : "classic";
  if (!options.pace.empty()) c.current.pace = options.pace;
  if (options.mute) c.current.sound = false;
  if (options.coach) c.current.coach = true;
  return c.current;
}

bool keepingRecords() { return !companion().dataDir.empty(); }

const std::string& gameRecordText() { return companion().writer.text(); }
bool recordingGame() { return companion().recording; }

const records::Settings& currentSettings() { return companion().current; }

void storeSettings(const records::Settings& settings) {
  Companion& c = companion();
  c.current = settings;
  if (c.settingsPath.empty() || c.settingsFailed || settings == c.stored) return;
  std::string p =
      records::makePrivateDir(std::filesystem::path(c.settingsPath).parent_path().string());
  if (p.empty()) p = records::writeWhole(c.settingsPath, records::settingsText(settings));
  if (!p.empty()) {
    complainOnce(c.settingsFailed, "the settings are not kept: ", p);
    return;
  }
  c.stored = settings;
}

std::vector<std::string> statisticsLines(int* skipped) {
  const records::Loaded loaded = records::loadRecords(companion().dataDir);
  if (skipped) *skipped = static_cast<int>(loaded.problems.size());
  return records::statsLines(records::computeStats(loaded.games));
}

void recordGameStart(const GameState& gs) {
  Companion& c = companion();
  c.recording = false;
  c.path.clear();
  c.writer = records::Writer();
  const std::string started = localTimeStamp();
  if (!c.dataDir.empty() && !c.recordsFailed) {
    const std::string games = c.dataDir + "/games";
    std::string p = records::makePrivateDir(c.dataDir);
    if (p.empty()) p = records::makePrivateDir(games);
    if (!p.empty())
      complainOnce(c.recordsFailed, "the game is not recorded: ", p);
    else
      c.path = games + "/" + records::newRecordName(games, started);
  }
  // The coach reads the game in play from memory, kept on disk or not.
  if (c.path.empty() && !c.current.coach) return;
  c.writer = records::Writer();
  c.writer.game(started, gs.opponent == Opponent::Expert ? "expert" : "classic");
  c.hand = 0;
  c.recording = true;
  flush();
}

void recordDeal(const GameState& gs) {
  if (!on()) return;
  Companion& c = companion();
  c.writer.hand(++c.hand, sideOf(gs.computerCrib == 1));
  std::array<records::Card, 6> you{}, computer{};
  for (int k = 0; k < 6; ++k) {
    computer[k] = cardAt(gs, 1 + k);
    you[k] = cardAt(gs, 7 + k);
  }
  c.writer.dealt(records::Side::You, you);
  c.writer.dealt(records::Side::Computer, computer);
}

void recordThrows(const GameState& gs) {
  if (!on()) return;
  // cribCards 1 and 2 the computer's, 3 and 4 the player's, as card numbers.
  records::Writer& w = companion().writer;
  w.crib(records::Side::You, cardOfNumber(gs.cribCards[3]), cardOfNumber(gs.cribCards[4]));
  w.crib(records::Side::Computer, cardOfNumber(gs.cribCards[1]), cardOfNumber(gs.cribCards[2]));
}

void recordStarter(const GameState& gs) {
  if (on()) companion().writer.starter(cardAt(gs, 13));
}

void recordHeels(const GameState& gs) {
  if (on()) companion().writer.heels(sideOf(gs.computerCrib == 1), 2);
}

void recordLay(const GameState& gs, int position) {
  if (!on()) return;
  // What the card pegs: the pairs, runs and fifteens the play is about to
  // announce, and two for thirty-one.
  const scoring::PegScores scores = peggingScores(gs);
  int points = gs.meldCount == 31 ? 2 : 0;
  for (int i = 0; i < scores.count; ++i) points += scores.items[i].points;
  // The slot is already empty: the card is read from the deck tables.
  static constexpr int kSuit[5] = {0, 2, 1, 0, 3};
  const records::Card card{gs.cardRank[position], kSuit[gs.cardSuit[position]]};
  companion().writer.lay(sideOf(gs.computerTurn == 1), card, gs.meldCount, points);
}

void recordGo(const GameState&, bool computer) {
  if (on()) companion().writer.go(sideOf(computer), 1);
}

void recordLast(const GameState&, bool computer) {
  if (on()) companion().writer.last(sideOf(computer), 1);
}

void recordShow(const GameState& gs, int firstPosition) {
  if (!on()) return;
  companion().writer.show(firstPosition == 9   ? "crib"
                          : firstPosition == 5 ? "you"
                                               : "computer",
                          gs.pegPoints);
}

void recordHandEnd(const GameState& gs) {
  if (!on()) return;
  companion().writer.score(gs.playerScore, gs.computerScore);
  flush();
}

void recordGameEnd(const GameState& gs, bool computerWon) {
  if (!on()) return;
  Companion& c = companion();
  c.writer.score(gs.playerScore, gs.computerScore);
  const int loser = computerWon ? gs.playerScore : gs.computerScore;
  c.writer.end(sideOf(computerWon), gs.playerScore, gs.computerScore, loser < 91);
  flush();
  c.recording = false;
}

void recordStop(const GameState& gs) {
  if (!on()) return;
  Companion& c = companion();
  // A score line closes the hand only when it has begun; between hands the
  // last one already has its score.
  const std::string& t = c.writer.text();
  const size_t lastLine = t.rfind('\n', t.size() - 2);
  const bool scored = t.compare(lastLine + 1, 6, "score ") == 0 || c.hand == 0;
  if (!scored) c.writer.score(gs.playerScore, gs.computerScore);
  flush();
  c.recording = false;
}

std::string recordInPlay(std::string& text) {
  Companion& c = companion();
  if (!c.recording || c.recordsFailed) return "";
  text = c.writer.text();
  return std::filesystem::path(c.path).filename().string();
}

void continueRecord(const std::string& name, const std::string& text) {
  Companion& c = companion();
  c.recording = false;
  if (c.dataDir.empty() || c.recordsFailed || name.empty()) return;
  const std::string games = c.dataDir + "/games";
  std::string p = records::makePrivateDir(c.dataDir);
  if (p.empty()) p = records::makePrivateDir(games);
  if (!p.empty()) {
    complainOnce(c.recordsFailed, "the game is not recorded: ", p);
    return;
  }
  c.path = games + "/" + name;
  c.writer = records::Writer(text);
  c.hand = 0;
  for (size_t at = 0; (at = text.find("\nhand ", at)) != std::string::npos; ++at) ++c.hand;
  c.recording = true;
  flush();
}

void complainOnceAbout(const std::string& what, const std::string& problem) {
  bool said = false;
  complainOnce(said, what, problem);
}

}  // namespace game
