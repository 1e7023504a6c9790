// What the game needs of the place it runs in, beyond the screen, the keys,
// the tones and the clock of its backend: where the player's settings, the
// records and the position to resume are kept; what is shown beside the
// table; the choices made there. The desktop's host keeps everything in the
// data folder (game/host_desktop.h); the page's hands it to the page, which
// keeps it and shows it beside the canvas (game/host_page.h). The program
// sets its host once at start-up, before runGame.
#pragma once

#include <string>

#include "game/companion.h"
#include "ui/narration.h"
#include "ui/screen.h"

namespace game {

class Host {
 public:
  virtual ~Host() = default;

  // The companion, kept where this host keeps it.
  virtual SettingsKeeper& settings() = 0;
  virtual StatisticsKeeper& statistics() = 0;
  virtual RecordKeeper& records() = 0;
  virtual PositionKeeper& positions() = 0;
  virtual Complaints& complaints() = 0;

  // The scores, the crib or the opponent changed.
  virtual void tableChanged(const ui::TableStatus& /*table*/) {}
  // The game in words (ui/narration.h), as it happens: for a player who
  // does not see the screen.
  virtual void narrate(const narration::Event& /*event*/) {}
  // The game has just written the file at path in full (a saved position).
  // A host without a file system of the player's hands it to the player.
  virtual void fileSaved(const std::string& /*path*/) {}
  // Who the player chose outside the game to play the next game, by the
  // opponent's name (state/opponent.h), or "" for no choice, which keeps the
  // opponent there is. A name the game does not know stands for the default.
  virtual std::string opponentChoice() { return ""; }
  // The pace chosen outside the game: "normal", "quick", or "" for no
  // choice, which keeps the pace there is. Read as each hand begins.
  virtual std::string paceChoice() { return ""; }
  // The game asks for the player's own count (true), and has it or has
  // stopped asking (false): a host with a touch screen offers a number pad.
  virtual void countAsked(bool /*asked*/) {}
};

// The host of this run: the one set, or else the program's own
// (defaultHost). setHost(nullptr) goes back to that.
Host& host();
void setHost(Host* host);
// The host a program has when it sets none (the tests): the desktop's in
// the desktop build (game/host_desktop.cpp), the page's in the browser's
// (its program entry).
Host& defaultHost();

}  // namespace game
