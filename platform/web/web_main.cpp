// cribbage.js: the game in a browser page (index.html beside it).
#include "game/game_state.h"
#include "game/startup.h"
#include "platform/web/web_backend.h"

int main() {
  static platform::WebBackend backend;
  static game::GameState gs;
  platform::setHost(&backend);
  int status = 0;
  try {
    status = game::startUp(gs);
  } catch (const platform::HostStop& stop) {
    status = stop.status;
  }
  // The page says so and offers to start again; there is no terminal to
  // return to.
  backend.finish(status);
  return status;
}
