// cribbage: the game in a window.
#include "game/game_state.h"
#include "game/startup.h"
#include "platform/sdl_backend.h"

int main() {
  static platform::SdlBackend backend;
  static game::GameState gs;
  platform::setHost(&backend);
  try {
    return game::startUp(gs);
  } catch (const platform::HostStop& stop) {
    return stop.status;
  }
}
