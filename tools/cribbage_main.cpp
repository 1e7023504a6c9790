// cribbage: the game in a window.
//
//   cribbage [--verbose]
//
// --verbose says on stderr how the window is drawn and, when there is no
// sound device, that the game plays silently. Otherwise a normal start
// prints nothing.
#include <cstdio>
#include <cstring>

#include "game/startup.h"
#include "platform/sdl_backend.h"
#include "platform/sdl_quit.h"

int main(int argc, char** argv) {
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0 || std::strcmp(argv[i], "-v") == 0) {
      verbose = true;
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf("usage: cribbage [--verbose]\n");
      return 0;
    } else {
      std::fprintf(stderr, "usage: cribbage [--verbose]\n");
      return 2;
    }
  }
  // Before SDL starts any thread.
  platform::catchQuitSignals();
  static platform::SdlBackend backend;
  static game::GameState gs;
  backend.setVerbose(verbose);
  platform::setHost(&backend);
  try {
    return game::startUp(gs);
  } catch (const platform::HostStop& stop) {
    return stop.status;
  }
}
