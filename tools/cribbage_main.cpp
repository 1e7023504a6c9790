// cribbage: the game in a window.
#include <iostream>

#include "game/options.h"
#include "game/startup.h"
#include "platform/sdl_backend.h"

int main(int argc, char** argv) {
  // The command line is read before any window opens.
  const game::Options options = game::parseOptions(argc, argv);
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
    case game::Options::Action::Play:
      break;
  }
  static platform::SdlBackend backend;
  return game::runGame(backend, options);
}
