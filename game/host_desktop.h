// The desktop's host: the window's and the headless driver's. Everything
// is kept in the data folder (--data-dir, or the XDG folders of the
// window): the settings file, the records in DATA/games/ (records/store.h)
// and the position to resume in DATA/resume/ (game/resume.cpp). Failures
// are said once on the terminal. With no data folder nothing is kept and
// the game is exactly as without a companion.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/host.h"
#include "game/speech.h"

namespace game {

// The settings file (game/companion.cpp).
class DesktopSettings : public SettingsKeeper {
 public:
  records::Settings start(const Options& options) override;
  bool keepingRecords() const override;
  const records::Settings& current() const override;
  void store(const records::Settings& settings) override;
};

// The records kept in the data folder.
class DesktopStatistics : public StatisticsKeeper {
 public:
  std::vector<std::string> lines(int* skipped) override;
};

// Each game's record, a file of DATA/games/ under a name of its own.
class DesktopRecords : public RecordKeeper {
 public:
  std::optional<std::string> placeNew(const std::string& started) override;
  bool placeContinued(const std::string& name) override;
  void keep(RecordInPlay& record) override;
};

// At every prompt the three files are written into the spare folder
// DATA/resume.next, which then changes places with DATA/resume in one step
// before the prompt waits (a kill finds that prompt's position or the one
// before, whole), and flushed to the disk on the keeper's thread, so the
// prompt never waits on the disk. A failure says so once on the terminal,
// the position kept so far goes, and the game goes on without it.
// DATA/resume.lock is held by the program keeping positions there: a
// second one keeps none. The keeper's thread also writes the records
// handed over (game/resume.cpp).
class DesktopPositions : public PositionKeeper {
 public:
  void start(const std::string& dataDir) override;
  void stop() override;
  void keep(const GameState& gs) override;
  void forget() override;
  void waitForFiles() override;
  Resumed read(const std::string& dataDir) override;
};
// A record's file for the keeper's thread: text written whole and flushed
// there, or (placedHere) the file the game put in place itself, flushed.
// False when no keeper runs: the caller writes it itself.
bool handRecordOver(const std::string& path, const std::string& text, bool placedHere);
// The first failure of the keeper's thread writing a record; "" when none.
std::string recordKeepingProblem();

// On standard error, each problem once a run.
class TerminalComplaints : public Complaints {
 public:
  void forgetSaid() override { said_.clear(); }
  void once(const std::string& what, const std::string& problem) override;

 private:
  std::set<std::string> said_;
};

class DesktopHost : public Host {
 public:
  SettingsKeeper& settings() override { return settings_; }
  StatisticsKeeper& statistics() override { return statistics_; }
  RecordKeeper& records() override { return records_; }
  PositionKeeper& positions() override { return positions_; }
  Complaints& complaints() override { return complaints_; }
  // With the Speak setting on, the game's words are said aloud
  // (game/speech.cpp); the speaker is made when the first words come.
  void narrate(const narration::Event& event) override;
  // Who says them: speech-dispatcher unless given (the tests' fake).
  void useSpeaker(std::function<std::unique_ptr<speech::Speaker>()> make) {
    makeSpeaker_ = std::move(make);
    speaker_.reset();
  }

 private:
  DesktopSettings settings_;
  DesktopStatistics statistics_;
  DesktopRecords records_;
  DesktopPositions positions_;
  TerminalComplaints complaints_;
  std::function<std::unique_ptr<speech::Speaker>()> makeSpeaker_;
  std::unique_ptr<speech::Speaker> speaker_;
};

}  // namespace game
