// The count of a hand or the crib at the show, announced step by step on the
// message line with the running total.
#include <algorithm>
#include <string>

#include "game/announce.h"
#include "game/choices.h"
#include "game/host.h"
#include "ui/input.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace game {

namespace {

constexpr int messageRow = ui::kMessageRow;
constexpr int eraseWidth = 27;
const char* const nothingText = "Sorry, this hand counts nothing...";

bool isRunText(scoring::Combination kind) {
  using scoring::Combination;
  return kind == Combination::RunOfFive || kind == Combination::RunOfFour ||
         kind == Combination::RunOfThree;
}

// Adds the points, shows the text with the running total, waits for the
// player and blanks the announcement again.
void announceScore(GameState& gs, const scoring::Announcement& a) {
  gs.pegPoints = static_cast<i16>(gs.pegPoints + a.points);
  ui::locateText(messageRow, 1);
  ui::printText(a.text);
  ui::printNumber(gs.pegPoints, ui::Ending::Zone);
  ui::printText(isRunText(a.kind) ? "  " : " ");
  ui::waitForContinue(gs.lastKey);

  // The text and the total's sign and digits; the blanks printed after them
  // need no erasing.
  const std::string number = ui::formatNumber(gs.pegPoints);
  const int shown = static_cast<int>(std::char_traits<char>::length(a.text) + number.size() - 1);
  ui::locateText(messageRow, 1);
  ui::printText(std::string(static_cast<size_t>(std::max(eraseWidth, shown)), ' '));
}

constexpr char askText[] = "What do you count? ";
constexpr int askColumn = 1 + static_cast<int>(sizeof askText) - 1;

}  // namespace

int askPlayersCount(GameState& gs) {
  // The host knows while the game asks (a question ended by Esc or a
  // restore ends the game there, which the host sees for itself).
  host().countAsked(true);
  ui::locateText(messageRow, 1);
  ui::printText(std::string(ui::kMessageWidth, ' '));
  ui::locateText(messageRow, 1);
  ui::printText(askText);
  std::string digits;
  ui::readKey();  // a key typed before the question does not answer it
  for (;;) {
    const std::string key = ui::readKey();
    if (key.empty()) {
      ui::idleForInput();
      continue;
    }
    if (key == ui::kEsc) ui::escapeEnds();
    const std::string before = digits;
    if (key == "\r") {
      if (!digits.empty()) break;
    } else if (key == "\b") {
      if (!digits.empty()) digits.pop_back();
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      // At most two digits and at most 29; a first 0 gives way to the next.
      const std::string next = digits == "0" ? key : digits + key;
      if (std::stoi(next) <= 29) digits = next;
    }
    if (digits != before) {
      ui::locateText(messageRow, askColumn);
      ui::printText(digits + std::string(2 - digits.size(), ' '));
    }
  }
  host().countAsked(false);
  gs.lastKey = "\r";
  ui::locateText(messageRow, 1);
  ui::printText(std::string(static_cast<size_t>(askColumn + 1), ' '));
  const int claimed = std::stoi(digits);
  return claimed == 19 ? 0 : claimed;
}

void tellPlayersCount(int claimed, int counted, bool muggins) {
  ui::locateText(messageRow - 1, 1);
  ui::printText(std::string(ui::kMessageWidth, ' '));
  ui::locateText(messageRow - 1, 1);
  const std::string said = "You counted " + std::to_string(claimed);
  if (claimed == counted) {
    ui::printText(said + ". That is right.");
  } else if (claimed > counted) {
    ui::printText(said + ", but it counts " + std::to_string(counted) + ".");
  } else if (muggins) {
    ui::printText(said + ". ");
    ui::printText("Muggins! I take " + std::to_string(counted - claimed) + ".");
  } else {
    ui::printText(said + " and missed " + std::to_string(counted - claimed) + ".");
  }
}

void countHand(GameState& gs) {
  gs.pegPoints = 0;
  ui::locateText(messageRow, 1);
  ui::printText(std::string(ui::kMessageWidth, ' '));

  scoring::Announcements list;
  scoring::countShow(fiveCardsAt(gs), countingCrib(gs), list);
  for (int i = 0; i < list.count; ++i) announceScore(gs, list.items[i]);

  if (gs.pegPoints == 0) {
    ui::locateText(messageRow, 1);
    ui::printText(nothingText);
    ui::delaySeconds(2);
    ui::locateText(messageRow, 1);
    ui::printText(std::string(std::char_traits<char>::length(nothingText), ' '));
  }
}

}  // namespace game
