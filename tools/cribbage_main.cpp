// cribbage: the game in a window.
#include "game/startup.h"
#include "platform/sdl_backend.h"

int main() {
  static platform::SdlBackend backend;
  return game::runGame(backend);
}
