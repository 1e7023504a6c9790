// The host of the run, and the game's calls to the companion it keeps.
#include "game/host.h"

namespace game {

namespace {
Host*& installed() {
  static Host* host = nullptr;
  return host;
}
}  // namespace

Host& host() { return installed() ? *installed() : defaultHost(); }
void setHost(Host* host) { installed() = host; }

records::Settings startCompanion(const Options& options) {
  host().complaints().forgetSaid();
  return host().settings().start(options);
}
bool keepingRecords() {
#ifdef __EMSCRIPTEN__
  // The browser's module has the page's host only, which keeps no data
  // folder: known here, the game's own statistics and options pages stay
  // out of the module, which must stay small.
  return false;
#else
  return host().settings().keepingRecords();
#endif
}
const records::Settings& currentSettings() { return host().settings().current(); }
void storeSettings(const records::Settings& settings) { host().settings().store(settings); }

std::vector<std::string> statisticsLines(int* skipped) {
  return host().statistics().lines(skipped);
}

void startResumeKeeping(const std::string& dataDir) { host().positions().start(dataDir); }
void stopResumeKeeping() { host().positions().stop(); }
void keepResumePosition(const GameState& gs) { host().positions().keep(gs); }
void forgetResumePosition() { host().positions().forget(); }
void waitForResumeFiles() { host().positions().waitForFiles(); }
Resumed readResumePosition(const std::string& dataDir) { return host().positions().read(dataDir); }

void complainOnceAbout(const std::string& what, const std::string& problem) {
  host().complaints().once(what, problem);
}

}  // namespace game
