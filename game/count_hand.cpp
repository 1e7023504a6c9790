// The count of a hand or the crib at the show, announced step by step on the
// message line with the running total.
#include <algorithm>
#include <string>

#include "game/announce.h"
#include "game/choices.h"
#include "ui/input.h"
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

}  // namespace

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
