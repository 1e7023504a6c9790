// cribbage.js: the game in a browser page (index.html beside it).
#include <cstdio>
#include <string>
#include <utility>

#include "game/companion.h"
#include "game/startup.h"
#include "platform/web/web_backend.h"
#include "save/save_files.h"

namespace {

// The files chosen with the page's Restore control, read with the same care
// as R reads RIRO.SAV. When they restore they become RIRO.SAV and its
// companion in the current directory, where the restarted game (and a later
// R) finds them; otherwise nothing is written and the game goes on.
// The record a resumed game goes on in, for the game started again.
game::ResumeRecord& continued() {
  static game::ResumeRecord record;
  return record;
}

platform::RestoreAnswer takeRestore(const platform::RestoreRequest& request) {
  const std::string* companion = request.companion ? &*request.companion : nullptr;
  const std::string companionName =
      companion ? request.companionName : game::companionPath(request.saveName);
  const game::Loaded loaded =
      game::readSavedGame(request.save, companion, request.saveName, companionName);
  if (!loaded.ok) return {false, "Not restored: " + loaded.problem};
  // The page's Resume: the record kept with the position is read as the
  // desktop reads its resume folder's third file.
  game::ResumeRecord record;
  if (request.record) {
    record = game::readResumeRecord(*request.record, request.save, loaded.game.gs.opponent,
                                    "the record kept with it");
    if (!record.ok) return {false, "Not restored: " + record.problem};
  }

  const std::string companionFile = game::companionPath(game::kSaveFile);
  game::SaveOutcome outcome;
  if (loaded.game.exact) {
    outcome = game::writeSaveFiles(
        {game::SaveFile{companionFile, *companion}, game::SaveFile{game::kSaveFile, request.save}});
  } else {
    // A companion that does not belong to the new save is no use beside it.
    outcome = game::writeSaveFile(game::kSaveFile, request.save);
    if (outcome.ok()) std::remove(companionFile.c_str());
  }
  if (!outcome.ok())
    return {false, "Not restored: " + outcome.path + ": " + game::errorWords(outcome.err)};

  continued() = record;
  if (loaded.game.exact)
    return {true, "Restored from " + request.saveName + " and " + companionName + "."};
  const std::string why =
      companion ? companionName + " does not go with it" : "without " + companionName;
  return {true, "Restored from " + request.saveName + " alone (" + why +
                    "): the same table, but later shuffles differ."};
}

}  // namespace

int main() {
  static platform::WebBackend backend;
  backend.setRestoreHandler(&takeRestore);
  // The black window is on the page before the rest of the start: the
  // choices the page keeps and the game's own setting up come after it.
  // (A page without its canvas fails here and again, with its message, as
  // the game opens its screen.)
  static_cast<void>(backend.openScreen());
  game::Options options;
  // The page's choice of opponent plays the first game, and each new one
  // (game::playMatch asks again). A restore from the page plays against the
  // opponent its companion names; a save restored alone, against the choice.
  const auto chosen = [&] {
    return game::opponentNamed(backend.opponentChoice()).value_or(game::kDefaultOpponent);
  };
  options.opponent = chosen();
  int status = game::runGame(backend, options);
  // A restore chosen on the page ends the game where it was; it starts
  // again in the saved position, as with --restore.
  while (backend.restartRequested()) {
    options.restore = true;
    options.restoreFile = game::kSaveFile;
    options.opponent = chosen();
    const game::ResumeRecord record = std::exchange(continued(), {});
    options.continuedRecordName = record.name;
    options.continuedRecordText = record.text;
    status = game::runGame(backend, options);
  }
  // The page says so and offers to start again; there is no terminal to
  // return to.
  backend.finish(status);
  return status;
}
