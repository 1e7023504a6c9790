// The page's companion (game/host_page.h).
#include "game/host_page.h"

#include "game/restore.h"
#include "records/store.h"
#include "save/companion_file.h"
#include "save/save_format.h"

namespace game {

// The keepers only store the reference to the page here, while it is still under construction; its
// virtual functions are reached later, when a keeper is asked to keep something.
PageHost::PageHost() : records_(*this), positions_(*this) {}

records::Settings PageHost::RunSettings::start(const Options& options) {
  // Back to the defaults first, so that a second start carries over nothing from the run before.
  settings_ = records::Settings{};
  settings_.opponent = nameOf(options.opponent);
  if (!options.pace.empty()) settings_.pace = options.pace;
  if (options.mute) settings_.sound = false;
  if (options.coach) settings_.coach = true;
  if (options.countYourself) settings_.countYourself = true;
  if (options.muggins) settings_.muggins = true;
  if (options.takeBacks) settings_.takeBacks = true;
  return settings_;
}

std::vector<std::string> PageHost::Statistics::lines(int* skipped) {
  if (skipped) *skipped = 0;
  return {};
}

std::optional<std::string> PageHost::Records::placeNew(const std::string& started) {
  // A page plays one game at a time: the second it began names it.
  return records::recordName(started, 1);
}

void PageHost::Records::keep(RecordInPlay& record) {
  // A record without a name has no key to be kept under, so nothing is handed over.
  if (!record.name.empty()) page_.recordKept(record.name, record.writer.text());
}

void PageHost::Positions::keep(const GameState& gs) {
  const std::string save = saveFileText(gs);
  const std::string companion = save_format::companionText(gs, currentMachine(), save);
  std::string recordText;
  const std::string recordName = recordInPlay(recordText);
  const std::string record = resumeRecordText(save, recordName, recordText);
  // The prompt asked again gives the same three texts, and the page is spared a second write.
  if (lastKept_ == save + companion + record) return;
  lastKept_ = save + companion + record;
  page_.positionKept(save, companion, record);
}

void PageHost::Positions::forget() {
  // Without this, the same position kept again after a forget would count as already handed over
  // and stay lost.
  lastKept_.clear();
  page_.positionKept("", "", "");
}

Resumed PageHost::Positions::read(const std::string&) {
  Resumed r;
  r.none = true;
  r.problem = r.shortProblem = "no data folder is kept";
  return r;
}

}  // namespace game
