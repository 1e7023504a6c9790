// cribbage.js: the game in a browser page (index.html beside it), on the
// browser's backend, with the page as its host: the page keeps the records
// and the position to resume, shows the table beside the canvas and makes
// the choices of opponent and pace there.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "game/host_page.h"
#include "game/startup.h"
#include "game/take_back.h"
#include "platform/web/web_backend.h"
#include "save/save_files.h"

// The calls into the page: its hooks, handed to the module as Module.page
// (page/main.js). The game's files are plain ASCII.
EM_JS(void, crib_page_table, (int player, int computer, int crib, const char* opponent),
      { Module.page.table(player, computer, crib, UTF8ToString(opponent)); });
EM_JS(void, crib_page_position_kept, (const char* save, const char* companion, const char* record),
      {
        Module.page.positionKept(UTF8ToString(save), UTF8ToString(companion), UTF8ToString(record));
      });
EM_JS(void, crib_page_record_kept, (const char* name, const char* text),
      { Module.page.recordKept(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, crib_page_opponent, (char* name, int size),
      { stringToUTF8(Module.page.opponent(), name, size); });
EM_JS(void, crib_page_pace, (char* pace, int size),
      { stringToUTF8(Module.page.pace(), pace, size); });
// Bit 0: the player counts their own hand and crib; bit 1: muggins; bit 2:
// take-backs.
EM_JS(int, crib_page_counting, (), { return Module.page.counting(); });
EM_JS(void, crib_page_count_asked, (bool asked), { Module.page.countAsked(asked); });
// The game in words for the page's mirror (docs/web.md, "The game in
// words"): Module.narrate(kind, text, presses), when the page has set it.
// A hand's or the commands' presses come as lines NAME TAB KEY TAB X TAB Y.
EM_JS(void, crib_page_narrate, (const char* kind, const char* text), {
  if (!Module.narrate) return;
  var k = UTF8ToString(kind), t = UTF8ToString(text), list = new Array();
  if (k == 'hand' || k == 'commands') {
    list = t.split('\n').filter(function(l) { return l; }).map(function(l) {
      var f = l.split('\t');
      return {name : f[0], key : f[1], x : +f[2], y : +f[3]};
    });
    t = "";
  }
  Module.narrate(k, t, list);
});
EM_JS(void, crib_page_offer_download, (const char* name, const uint8_t* data, int size),
      { Module.page.offerDownload(UTF8ToString(name), HEAPU8.slice(data, data + size)); });

namespace {

class Page : public game::PageHost {
 public:
  // The page shows its number pad while the game asks for a count.
  void countAsked(bool asked) override { crib_page_count_asked(asked); }
  // Kept by the page (IndexedDB) for a Resume after a reload.
  void recordKept(const std::string& name, const std::string& text) override {
    crib_page_record_kept(name.c_str(), text.c_str());
  }
  void positionKept(const std::string& save, const std::string& companion,
                    const std::string& record) override {
    crib_page_position_kept(save.c_str(), companion.c_str(), record.c_str());
  }
  // Shown beside the canvas: the scores, who holds the crib (-1 not known
  // yet, 0 the player, 1 the computer) and the opponent's name.
  void tableChanged(const ui::TableStatus& table) override {
    crib_page_table(table.playerScore, table.computerScore, table.crib, table.opponent.c_str());
  }
  void narrate(const narration::Event& event) override {
    crib_page_narrate(narration::kindName(event.kind), event.text.c_str());
  }
  // The saved position is offered as a download.
  void fileSaved(const std::string& path) override {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return;
    std::string bytes;
    char block[512];
    for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) bytes.append(block, n);
    std::fclose(in);
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    crib_page_offer_download(name.c_str(), reinterpret_cast<const uint8_t*>(bytes.data()),
                             static_cast<int>(bytes.size()));
  }
  // The page's choices, by name ("classic", "expert"; "normal", "quick").
  std::string opponentChoice() override {
    char name[32] = {};
    crib_page_opponent(name, sizeof name);
    return name;
  }
  // Read as each hand begins; the page's choices of counting (count your
  // own hand, muggins) and of take-backs are taken up with it, for the
  // hand's counts and prompts.
  std::string paceChoice() override {
    game::SettingsKeeper& kept = settings();
    records::Settings s = kept.current();
    const int counting = crib_page_counting();
    s.countYourself = (counting & 1) != 0;
    s.muggins = (counting & 2) != 0;
    s.takeBacks = (counting & 4) != 0;
    kept.store(s);
    game::offerTakeBacks(s.takeBacks);
    char pace[16] = {};
    crib_page_pace(pace, sizeof pace);
    return pace;
  }
};

Page& page() {
  static Page host;
  return host;
}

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

game::Host& game::defaultHost() { return page(); }

int main() {
  game::setHost(&page());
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
    return game::opponentNamed(page().opponentChoice()).value_or(game::kDefaultOpponent);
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
