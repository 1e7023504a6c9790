// The companion switched off: the browser page keeps no records or settings
// of the game's own (the page has its own storage for that), so the game
// there carries none of the file code. Every hook does nothing.
#include "game/companion.h"

namespace game {

namespace {
records::Settings& settings() {
  static records::Settings s;
  return s;
}
}  // namespace

records::Settings startCompanion(const Options& options) {
  records::Settings& s = settings();
  s = records::Settings{};
  s.opponent = options.opponent == Opponent::Expert ? "expert" : "classic";
  if (!options.pace.empty()) s.pace = options.pace;
  if (options.mute) s.sound = false;
  if (options.coach) s.coach = true;
  return s;
}
bool keepingRecords() { return false; }
const std::string& gameRecordText() {
  static const std::string none;
  return none;
}
bool recordingGame() { return false; }
const records::Settings& currentSettings() { return settings(); }
void storeSettings(const records::Settings& s) { settings() = s; }
std::vector<std::string> statisticsLines(int* skipped) {
  if (skipped) *skipped = 0;
  return {};
}
void recordGameStart(const GameState&) {}
void recordDeal(const GameState&) {}
void recordThrows(const GameState&) {}
void recordStarter(const GameState&) {}
void recordHeels(const GameState&) {}
void recordLay(const GameState&, int) {}
void recordGo(const GameState&, bool) {}
void recordLast(const GameState&, bool) {}
void recordShow(const GameState&, int) {}
void recordHandEnd(const GameState&) {}
void recordGameEnd(const GameState&, bool) {}
void recordStop(const GameState&) {}

std::string recordInPlay(std::string&) { return ""; }
void continueRecord(const std::string&, const std::string&) {}
void startResumeKeeping(const std::string&) {}
void stopResumeKeeping() {}
void keepResumePosition(const GameState&) {}
void forgetResumePosition() {}
void waitForResumeFiles() {}
std::string resumeRecordText(const std::string&, const std::string&, const std::string&) {
  return "";
}
Resumed readResumePosition(const std::string&) {
  Resumed r;
  r.none = true;
  r.problem = r.shortProblem = "no data folder is kept";
  return r;
}
void complainOnceAbout(const std::string&, const std::string&) {}
}  // namespace game
