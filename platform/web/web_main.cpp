// cribbage.js: the game in a browser page (index.html beside it).
#include "game/startup.h"
#include "platform/web/web_backend.h"

int main() {
  static platform::WebBackend backend;
  const int status = game::runGame(backend);
  // The page says so and offers to start again; there is no terminal to
  // return to.
  backend.finish(status);
  return status;
}
