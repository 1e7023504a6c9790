// cribbage-review.js: the statistics and the coach's review for the browser
// page, in a module of its own that the page runs in a worker
// (review_worker.js), so that neither the game's download nor its pauses
// carry them. The page hands it the records it keeps, as the desktop's
// `--stats --json` and `--review --json|--html` read them from files.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "records/record.h"
#include "records/stats.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"

namespace {

struct Kept {
  records::StatsFolder stats;  // each record folded in as it comes
  int skipped = 0;
  std::string out;  // the text last returned
};

Kept& kept() {
  static Kept k;
  return k;
}

const char* give(std::string text) {
  kept().out = std::move(text);
  return kept().out.c_str();
}

}  // namespace

extern "C" {

// Forgets the records handed over.
EMSCRIPTEN_KEEPALIVE void crib_records_clear() { kept() = Kept{}; }

// One record's text, in the order the games were played: "" when it reads,
// otherwise the reader's problem ("line N: ..."), and the record is skipped.
EMSCRIPTEN_KEEPALIVE const char* crib_records_add(const char* text) {
  const records::ReadResult r = records::readRecord(text);
  if (!r.ok) {
    ++kept().skipped;
    return give((r.line ? "line " + std::to_string(r.line) + ": " : "") + r.problem);
  }
  kept().stats.add(r.record);
  return give("");
}

// The statistics of the records handed over, as `--stats --json` prints them.
EMSCRIPTEN_KEEPALIVE const char* crib_stats_json() {
  return give(records::statsJson(kept().stats.figures(), kept().skipped));
}

// The review of a record: form 0 the JSON document of `--review --json`, 1
// the same for its last hand alone (the coach's page after a hand), 2 the
// page of `--html`. A record that cannot be reviewed gives "!" and the
// reason.
EMSCRIPTEN_KEEPALIVE const char* crib_review(const char* text, int form) {
  try {
    review::GameInput game = review::readRecordText(text);
    if (form == 1 && game.hands.size() > 1)
      game.hands.erase(game.hands.begin(), game.hands.end() - 1);
    const review::GameReview r = review::reviewGame(game);
    return give(form == 2 ? review::htmlReport(r) : review::jsonReport(r));
  } catch (const std::exception& e) {
    return give(std::string("!") + e.what());
  }
}

}  // extern "C"
