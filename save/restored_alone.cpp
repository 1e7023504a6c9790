// What the terminal says of a save restored without the companion that was
// beside it.
#include "save/save_format.h"

namespace game {

std::string restoredAloneText(const SavedGame& saved, Opponent opponent) {
  if (saved.exact || saved.aloneBecause.empty()) return "";
  std::string text = "Restored from " + saved.saveName + " alone: " + saved.aloneBecause +
                     "; later shuffles differ";
  if (saved.companionNamed && *saved.companionNamed != opponent)
    text += std::string("; the ") + nameOf(opponent) + " computer plays it now";
  return text;
}

}  // namespace game
