// cribbage: the game in a window.
//
//   cribbage [OPTIONS]   (the table of options is in game/options.cpp)
//
// --verbose says on stderr how the window is drawn and, when there is no
// sound device, that the game plays silently. Otherwise a normal start
// prints nothing.
#include <iostream>

#include "game/host_desktop.h"
#include "game/options.h"
#include "game/startup.h"
#include "platform/sdl_backend.h"
#include "platform/sdl_quit.h"
#include "records/store.h"
#include "tools/review_command.h"
#include "tools/stats_command.h"

int main(int argc, char** argv) {
  // The command line is read before any window opens.
  game::Options options = game::parseOptions(argc, argv);
  // The window keeps its records and settings in the XDG folders unless
  // told otherwise.
  if (options.dataDir.empty()) {
    options.dataDir = records::defaultDataDir();
    options.settingsPath = records::defaultSettingsPath();
  }
  switch (options.action) {
    case game::Options::Action::Help:
      std::cout << game::usageText("cribbage");
      return 0;
    case game::Options::Action::Version:
      std::cout << game::versionText();
      return 0;
    case game::Options::Action::Usage:
      std::cerr << "cribbage: " << options.error << "\n" << game::usageText("cribbage");
      return 2;
    case game::Options::Action::Stats:
      return tools::printStatistics(options, options.dataDir, "cribbage");
    case game::Options::Action::Review:
      return tools::printReview(options, options.dataDir, "cribbage");
    case game::Options::Action::Play:
      break;
  }
  // Before SDL starts any thread.
  platform::catchQuitSignals();
  // The records, the settings and the position to resume are kept in the
  // data folder.
  static game::DesktopHost host;
  game::setHost(&host);
  static platform::SdlBackend backend;
  backend.setVerbose(options.verbose);
  return game::runGame(backend, options);
}
