// Reading a save as a whole: the seven lines judged, then the companion laid
// over them when it belongs to them, else the seven lines alone when they
// leave no doubt.
#include "save/save_format.h"

#include "save/companion_file.h"

// It only computes: outside namespace game, the page's module does not
// prepare it for a wait it never reaches.
namespace save_format {

using namespace game;

Loaded readSavedGame(std::string_view saveText, const std::string* companion,
                     const std::string& saveName, const std::string& companionName) {
  Loaded result;
  SevenLines lines{};
  if (std::string problem = parseSevenLines(saveText, saveName, lines); !problem.empty()) {
    result.problem = problem;
    return result;
  }
  Judged judged = judgeSevenLines(lines, saveName);
  if (!judged.problem.empty()) {
    result.problem = judged.problem;
    return result;
  }

  // The companion, when it is there and belongs to these seven lines.
  std::string companionProblem;
  if (companion == nullptr) {
    companionProblem = companionName + ": no such file";
  } else {
    Companion c;
    companionProblem = parseCompanion(*companion, companionName, c);
    if (companionProblem.empty() && c.saveDigest != digest(saveText, c.basis)) {
      companionProblem = companionName + " belongs to another save";
    }
    if (companionProblem.empty()) {
      GameState gs;
      companionProblem = applyCompanion(c, judged, companionName, gs);
      if (companionProblem.empty()) {
        result.ok = true;
        result.game.gs = gs;
        result.game.point = judged.point;
        result.game.exact = true;
        result.game.machine = c.machine;
        return result;
      }
    }
  }

  // The seven lines alone, when they leave no doubt.
  switch (completeFromSevenLines(judged)) {
    case Alone::Restored:
      result.ok = true;
      result.game.gs = judged.gs;
      result.game.point = judged.point;
      result.game.exact = false;
      result.game.saveName = saveName;
      if (companion != nullptr) {
        result.game.aloneBecause = companionProblem;
        result.game.companionNamed = opponentNamedIn(*companion);
      }
      return result;
    case Alone::Ambiguous:
      result.problem = companionProblem;  // the order of the count is not in the seven lines
      return result;
    case Alone::Impossible:
      break;
  }
  result.problem = saveName + ": not a position of the game";
  return result;
}

}  // namespace save_format
