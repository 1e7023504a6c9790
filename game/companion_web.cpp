// The browser's companion: the page keeps the records, the settings and the
// position to resume in its own storage, so the game there carries none of
// the file code. The records are written by the shared hooks
// (game/recording.cpp) and handed to the page at the end of every hand; the
// position to resume at every prompt, as the texts of the three files the
// desktop keeps in its resume folder. The statistics, the review and the
// settings are the page's, beside the canvas: the game offers none of its
// own pages here.
#include "game/companion.h"
#include "game/recording.h"
#include "game/restore.h"
#include "platform/platform.h"
#include "records/store.h"
#include "save/save_format.h"

namespace game {

namespace {
records::Settings& settings() {
  static records::Settings s;
  return s;
}
// The texts last handed over: the same prompt asked again hands nothing.
std::string& lastKept() {
  static std::string text;
  return text;
}
}  // namespace

records::Settings startCompanion(const Options& options) {
  records::Settings& s = settings();
  s = records::Settings{};
  s.opponent = options.opponent == Opponent::Expert ? "expert" : "classic";
  if (!options.pace.empty()) s.pace = options.pace;
  if (options.mute) s.sound = false;
  if (options.coach) s.coach = true;
  if (options.countYourself) s.countYourself = true;
  if (options.muggins) s.muggins = true;
  return s;
}
bool keepingRecords() { return false; }
const records::Settings& currentSettings() { return settings(); }
void storeSettings(const records::Settings& s) { settings() = s; }
std::vector<std::string> statisticsLines(int* skipped) {
  if (skipped) *skipped = 0;
  return {};
}

std::optional<std::string> placeNewRecord(const std::string& started) {
  // A page plays one game at a time: the second it began names it.
  return records::recordName(started, 1);
}
bool placeContinuedRecord(const std::string&) { return true; }
void keepRecord(RecordInPlay& record) {
  if (!record.name.empty()) platform::host().recordKept(record.name, record.writer.text());
}

void startResumeKeeping(const std::string&) {}
void stopResumeKeeping() {}
void keepResumePosition(const GameState& gs) {
  const std::string save = saveFileText(gs);
  const std::string companion = companionText(gs, currentMachine(), save);
  std::string recordText;
  const std::string recordName = recordInPlay(recordText);
  const std::string record = resumeRecordText(save, recordName, recordText);
  if (lastKept() == save + companion + record) return;
  lastKept() = save + companion + record;
  platform::host().positionKept(save, companion, record);
}
void forgetResumePosition() {
  lastKept().clear();
  platform::host().positionKept("", "", "");
}
void waitForResumeFiles() {}
Resumed readResumePosition(const std::string&) {
  Resumed r;
  r.none = true;
  r.problem = r.shortProblem = "no data folder is kept";
  return r;
}
void complainOnceAbout(const std::string&, const std::string&) {}
}  // namespace game
