// cribbage-review.js: the statistics and the coach's review for the browser
// page, in a module of its own that the page runs in a worker
// (review_worker.js), so that neither the game's download nor its pauses
// carry them. The page hands it the records it keeps, as the desktop's
// `--stats --json` and `--review --json|--html` read them from files.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "records/coach_figures.h"
#include "records/record.h"
#include "records/stats.h"
#include "records/stats_trend.h"
#include "records/store.h"
#include "review/coach_figure.h"
#include "review/record_input.h"
#include "review/report.h"
#include "review/review.h"

namespace {

struct Kept {
  records::StatsFolder stats;  // each record folded in as it comes
  int skipped = 0;
  std::vector<std::string> candidates;  // the records to find the last finished game in
  std::string out;                      // the text last returned
};

Kept& kept() {
  static Kept k;
  return k;
}

const char* give(std::string text) {
  kept().out = std::move(text);
  return kept().out.c_str();
}

// The worker's figures are put whole in the page's storage (store.js,
// keepFigures): the text goes to the worker's script, which keeps the
// puts in order.
EM_JS(void, page_keep_figures, (const char* text), { Module.keepFigures(UTF8ToString(text)); });

// The coach's figures in the page's storage: the worker reads their text
// before the records are folded (storage is read asynchronously, the
// review is not) and hands it over; what is kept goes back the same way.
class PageFigures : public records::FiguresStore {
 public:
  // The text read from the page's storage.
  void given(std::string text) { text_ = std::move(text); }
  std::string load(std::string& text) override {
    text.clear();
    if (text_.size() > records::kMaxFiguresBytes) return "the coach's figures are too large";
    text = text_;
    return "";
  }
  std::string keep(const std::string& text) override {
    page_keep_figures(text.c_str());
    return "";
  }

 private:
  std::string text_;
};

// The statistics with the progress: each record folded in with its coach's
// figure, the one kept or else made now (the game reviewed) and kept.
struct Progressed {
  PageFigures store;
  records::CoachFigures figures;
  records::StatsFolder stats;
  records::ProgressFolder progress;
  int skipped = 0;
  int made = 0;  // figures made since the last keeping
};

Progressed& progressed() {
  static Progressed p;
  return p;
}

// A long history without figures is reviewed a game at a time and kept
// every so often, so that a page closed part way keeps what was made.
constexpr int kKeepEvery = 50;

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

// Begins the statistics with the progress: the text of the coach's figures
// the page keeps ("" for none). Returns "" or why some or all of it did not
// read (those figures are made again).
EMSCRIPTEN_KEEPALIVE const char* crib_progress_begin(const char* figures) {
  Progressed& p = progressed();
  p = Progressed{};
  p.store.given(figures);
  return give(p.store.loadInto(p.figures));
}

// One record's text, in the order played: "" when it reads and its figure
// was kept, "made" when its game was reviewed now, otherwise the reader's
// problem ("line N: ...") and the record is skipped. The figures made are
// kept every so often.
EMSCRIPTEN_KEEPALIVE const char* crib_progress_add(const char* text) {
  Progressed& p = progressed();
  const records::ReadResult r = records::readRecord(text);
  if (!r.ok) {
    ++p.skipped;
    return give((r.line ? "line " + std::to_string(r.line) + ": " : "") + r.problem);
  }
  bool made = false;
  p.stats.add(r.record);
  p.progress.add(r.record,
                 records::figureOf(p.figures, r.record, [&made](const records::Record& game) {
                   made = true;
                   return review::coachFigureOf(game);
                 }));
  if (made && ++p.made % kKeepEvery == 0) (void)p.store.keep(p.figures.text(true));
  return give(made ? "made" : "");
}

// The statistics of the records added since crib_progress_begin with each
// opponent's progress, as `--stats --json` prints them, and the charts
// (records::chartsJson): { "stats": ..., "charts": ... }. The figures are
// kept when they changed.
EMSCRIPTEN_KEEPALIVE const char* crib_progress_json() {
  Progressed& p = progressed();
  if (p.figures.changed()) (void)p.store.keep(p.figures.text());
  const auto stats = p.stats.figures();
  const auto progress = p.progress.progress();
  std::string json = records::statsJson(stats, progress, p.skipped);
  while (!json.empty() && json.back() == '\n') json.pop_back();
  return give("{\"stats\":" + json + ",\"charts\":" + records::chartsJson(stats, progress) + "}");
}

// What the page needs to know of a record, as JSON: whether it reads (and
// if not, "problem"), whether the game is finished and who won, the
// opponent, the hands begun and whether the last was played to its end.
EMSCRIPTEN_KEEPALIVE const char* crib_record_about(const char* text) {
  const records::ReadResult r = records::readRecord(text);
  nlohmann::json about;
  about["reads"] = r.ok;
  if (!r.ok) {
    about["problem"] = (r.line ? "line " + std::to_string(r.line) + ": " : "") + r.problem;
    return give(about.dump());
  }
  about["finished"] = r.record.finished;
  if (r.record.finished)
    about["winner"] = r.record.winner == records::Side::You ? "you" : "computer";
  else
    about["winner"] = nullptr;
  about["opponent"] = r.record.opponent;
  about["hands"] = r.record.hands.size();
  about["hand_complete"] = !r.record.hands.empty() && r.record.hands.back().complete();
  return give(about.dump());
}

// The records to choose the last finished game from, one at a time in the
// order played; crib_last_finished chooses and forgets them: the index of
// the chosen one, or -1 when none is a finished game.
EMSCRIPTEN_KEEPALIVE void crib_candidate_add(const char* text) {
  kept().candidates.emplace_back(text);
}
EMSCRIPTEN_KEEPALIVE int crib_last_finished() {
  const std::vector<std::string> texts = std::move(kept().candidates);
  kept().candidates.clear();
  const auto last = records::lastFinishedGame(
      texts.size(), [&](size_t i) -> std::optional<std::string> { return texts[i]; });
  return last ? static_cast<int>(last->index) : -1;
}

// The review of a record: form 0 the JSON document of `--review --json`, 1
// its last hand alone (the coach's page after a hand): { "review": that
// document, "summary": what "How that hand went" shows, as indexes into it:
// "best" and "yours" into the discard's options, "costliest" into the
// plays (-1: none) }, 2 the page of `--html`. A record that cannot be
// reviewed gives "!" and the reason.
EMSCRIPTEN_KEEPALIVE const char* crib_review(const char* text, int form) {
  try {
    review::GameInput game = review::readRecordText(text);
    if (form == 1 && game.hands.size() > 1)
      game.hands.erase(game.hands.begin(), game.hands.end() - 1);
    const review::GameReview r = review::reviewGame(game);
    if (form == 1) {
      nlohmann::json summary = {
          {"best", nlohmann::json::array()}, {"yours", -1}, {"costliest", -1}};
      if (!r.hands.empty()) {
        const review::HandReview& h = r.hands.back();
        const review::HandSummary s = review::summarizeHand(h);
        for (const review::DiscardOption* o : s.bestDiscards)
          summary["best"].push_back(o - h.discard.options.data());
        if (s.yourDiscard) summary["yours"] = s.yourDiscard - h.discard.options.data();
        if (s.costliestPlay) summary["costliest"] = s.costliestPlay - h.plays.data();
      }
      return give("{\"review\":" + review::jsonReport(r) + ",\"summary\":" + summary.dump() + "}");
    }
    return give(form == 2 ? review::htmlReport(r) : review::jsonReport(r));
  } catch (const std::exception& e) {
    return give(std::string("!") + e.what());
  }
}

}  // extern "C"
