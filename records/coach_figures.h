// The coach's figure of each finished game, kept beside the records so that
// the statistics need not review every game again: what the player's
// choices gave up against the coach's best, in points and in the chance to
// win. A figure belongs to the game by a fingerprint of everything the
// review reads in its record, so a record rewritten since (or one whose
// figure was never kept) is simply reviewed again. The file is a cache:
// anything in it that does not read is left out and made again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

namespace records {

// The first line of the figures' file, with its layout version.
constexpr std::string_view kFiguresVersionLine = "cribbage-coach-figures 1";
// The file is refused beyond this size (about 400,000 games).
constexpr size_t kMaxFiguresBytes = 16 << 20;
// Its name in the data folder, beside games/.
constexpr std::string_view kFiguresFileName = "coach-figures";

struct CoachFigure {
  int hands = 0;      // the hands played out, as the statistics count them
  double points = 0;  // points given up in the choices weighed in points
  double chance = 0;  // the chance to win given up (0 to 1) in those weighed by it
  bool operator==(const CoachFigure&) const = default;
};

// A finished game's fingerprint: a 64-bit hash of what the review reads
// (the start, the opponent, every card dealt, thrown, turned and laid, the
// points and the scores, the end).
uint64_t fingerprint(const Record& game);

// The figures read from the file and those made since. A game the review
// could not follow is kept as one without a figure (nothing), so that it is
// not tried again every time.
class CoachFigures {
 public:
  // Takes the text of the file. A text of another version, or none, gives
  // no figures; a line that does not read is left out (its game is
  // reviewed again). Returns "" or the first problem, "line N: reason".
  std::string read(std::string_view text);
  // The same in parts, as a file is read: begin (with the file's size, to
  // make room), each part in order, then finish, which gives the problem.
  void begin(size_t bytes);
  void feed(std::string_view part);
  std::string finish();
  // The figure kept for the game with this fingerprint: found is false when
  // none is kept; a game kept without a figure gives nothing. A figure
  // looked up is one still in use: text() keeps it.
  std::optional<CoachFigure> find(uint64_t print, bool& found);
  void put(uint64_t print, std::optional<CoachFigure> figure);
  // Something was put, or a figure read was not looked up (its game is gone
  // or changed): the file is worth writing again.
  bool changed() const;
  // The file's text: the figures looked up or put since read, one a line,
  // in the order of their fingerprints; with unused, also those read and
  // not looked up yet (a text kept part way through the records).
  std::string text(bool unused = false) const;
  size_t size() const { return kept_.size() + added_.size(); }

 private:
  // 32 bytes a game: the figure's parts laid out without padding between.
  struct Kept {
    uint64_t print = 0;
    double points = 0, chance = 0;
    int32_t hands = 0;
    bool hasFigure = false;
    bool used = false;
    void set(const CoachFigure& f) {
      points = f.points;
      chance = f.chance;
      hands = f.hands;
    }
    std::optional<CoachFigure> figure() const {
      if (!hasFigure) return std::nullopt;
      return CoachFigure{hands, points, chance};
    }
  };
  std::vector<Kept> kept_;  // read, sorted by fingerprint
  std::vector<Kept> added_;
  bool rewrite_ = false;  // the text read had lines left out
  // Reading: the line not yet ended, the lines so far, the first problem.
  void takeLine(std::string_view line);
  std::string partial_;
  int line_ = 0;
  std::string first_;
  bool versionBad_ = false;
};

// The figure as the file keeps it: its points to 4 decimals, its chance
// to 6 (neither below 0).
CoachFigure asKept(const CoachFigure& f);

// The figure of a finished game (nothing for an unfinished one): the one
// kept, or else made by compute and kept, as the file would give it back.
std::optional<CoachFigure> figureOf(
    CoachFigures& kept, const Record& game,
    const std::function<std::optional<CoachFigure>(const Record&)>& compute);

// Where the figures' file is kept: the desktop's in the data folder
// (FiguresFile), the page's in its own storage, which derives its own.
class FiguresStore {
 public:
  virtual ~FiguresStore() = default;
  // The text kept, "" and no problem when there is none yet; "" or the
  // problem.
  virtual std::string load(std::string& text) = 0;
  // The text, kept whole or not at all; "" or the problem.
  virtual std::string keep(const std::string& text) = 0;
  // What is kept, read into kept (CoachFigures::read): "" or the problem,
  // of the store or of the text. A store may read it a part at a time.
  virtual std::string loadInto(CoachFigures& kept);
};

class FiguresFile : public FiguresStore {
 public:
  explicit FiguresFile(std::string dataDir);
  std::string load(std::string& text) override;
  std::string keep(const std::string& text) override;
  std::string loadInto(CoachFigures& kept) override;
  const std::string& path() const { return path_; }

 private:
  std::string dataDir_, path_;
};

}  // namespace records
