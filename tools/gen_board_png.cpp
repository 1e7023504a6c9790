// Draws the cribbage board with the game's own code on the headless screen
// and writes it as a PNG: gen_board_png [path], docs/board.png by default.
#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/initialz.h"
#include "platform/headless.h"
#include "tools/headless_session.h"
#include "ui/screen.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "docs/board.png";
  tools::HeadlessSession session;
  ui::setGameColours();
  board::buildCardBack();
  board::drawBoard();
  if (!platform::writePng(platform::host().frame, path)) {
    std::fprintf(stderr, "gen_board_png: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
