// Shows the title screen and all twelve instruction pages with the game's
// own code on the headless screen, answering "Y" and then Continue on every
// page, and writes each screen as it waits for its answer as a PNG:
// title.png and page01.png to page12.png.
//
// Usage: gen_screens [directory]   (default docs)
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/initialz.h"
#include "game/title.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "docs";
  tools::HeadlessSession session;
  ui::setGameColours();
  board::buildCardBack();
  board::drawBoard();

  // Each snap is taken at the wait of the screen's buttons.
  session.backend.addScriptLine("snap " + dir + "/title.png");
  session.backend.addScriptLine("key y");
  for (int page = 1; page <= game::instructionPageCount(); ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "/page%02d.png", page);
    session.backend.addScriptLine("snap " + dir + name);
    session.backend.addScriptLine("key c");
  }

  game::GameState gs;
  try {
    game::showTitle(gs);
  } catch (const platform::HostStop& stop) {
    std::fprintf(stderr, "gen_screens: the screens did not run through (%d)\n", stop.status);
    return 1;
  }
  return 0;
}
