// The page's host: the browser page keeps the records, the settings and the
// position to resume in its own storage and shows the table, the
// statistics and the review beside the canvas, so the game there carries
// none of the file code and offers none of its own pages. The records are
// written by the shared hooks (game/recording.h) and handed to the page at
// the end of every hand; the position to resume at every prompt, as the
// texts of the three files the desktop keeps in its resume folder.
//
// The calls into the page itself are the program entry's, which derives
// from this class; the tests derive a page of their own.
#pragma once

#include <string>

#include "game/host.h"

namespace game {

class PageHost : public Host {
 public:
  PageHost();

  // The record of the game in play so far, whole, under its name.
  virtual void recordKept(const std::string& name, const std::string& text) = 0;
  // The position to resume at this prompt, as the texts of RIRO.SAV, its
  // companion RIRO.RST and the record it goes on in (the resume folder's
  // third file); all empty: the game ended, nothing to resume.
  virtual void positionKept(const std::string& save, const std::string& companion,
                            const std::string& record) = 0;

  SettingsKeeper& settings() override { return settings_; }
  StatisticsKeeper& statistics() override { return statistics_; }
  RecordKeeper& records() override { return records_; }
  PositionKeeper& positions() override { return positions_; }
  Complaints& complaints() override { return complaints_; }

 private:
  // Only the command line's choices: the page applies its own.
  class RunSettings : public SettingsKeeper {
   public:
    records::Settings start(const Options& options) override;
    bool keepingRecords() const override { return false; }
    const records::Settings& current() const override { return settings_; }
    void store(const records::Settings& settings) override { settings_ = settings; }

   private:
    records::Settings settings_;
  };
  class Statistics : public StatisticsKeeper {
   public:
    std::vector<std::string> lines(int* skipped) override;
  };
  class Records : public RecordKeeper {
   public:
    explicit Records(PageHost& page) : page_(page) {}
    std::optional<std::string> placeNew(const std::string& started) override;
    bool placeContinued(const std::string&) override { return true; }
    void keep(RecordInPlay& record) override;

   private:
    PageHost& page_;
  };
  class Positions : public PositionKeeper {
   public:
    explicit Positions(PageHost& page) : page_(page) {}
    void start(const std::string&) override {}
    void stop() override {}
    void keep(const GameState& gs) override;
    void forget() override;
    void waitForFiles() override {}
    Resumed read(const std::string&) override;

   private:
    PageHost& page_;
    // The texts last handed over: the same prompt asked again hands nothing.
    std::string lastKept_;
  };
  // The page says what its storage could not keep; the game says nothing.
  class Silent : public Complaints {
   public:
    void forgetSaid() override {}
    void once(const std::string&, const std::string&) override {}
  };

  RunSettings settings_;
  Statistics statistics_;
  Records records_;
  Positions positions_;
  Silent complaints_;
};

}  // namespace game
