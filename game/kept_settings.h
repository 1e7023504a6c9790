// The settings kept from one run to the next (records/settings.h): the
// stored ones with the command line's choices over them. The desktop keeps
// them in the settings file; the page keeps its own beside the canvas, so
// that the game there has only the command line's.
#pragma once

#include "game/options.h"
#include "records/settings.h"

namespace game {

class SettingsKeeper {
 public:
  virtual ~SettingsKeeper() = default;
  // Sets up for a run (the data folder, the settings file) and returns the
  // settings in force.
  virtual records::Settings start(const Options& options) = 0;
  // Whether a data folder is in use (records kept, the statistics and
  // options pages offered).
  virtual bool keepingRecords() const = 0;
  virtual const records::Settings& current() const = 0;
  // The settings the player chose on the options page, kept for the next run.
  virtual void store(const records::Settings& settings) = 0;
};

// The game's calls, to its host's keeper (game/host.h). startCompanion also
// starts a run's failures afresh (game/complaints.h); runGame calls it.
records::Settings startCompanion(const Options& options);
bool keepingRecords();
// The settings in force and those stored; storing writes the settings file
// (a failure says so once and changes nothing else).
const records::Settings& currentSettings();
void storeSettings(const records::Settings& settings);

}  // namespace game
