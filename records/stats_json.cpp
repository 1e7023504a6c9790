// The statistics as one JSON object (its fields: docs/records.md). Kept apart
// from the rest of the library: only the programs' --stats --json need it.
#include <nlohmann/json.hpp>

#include "records/stats.h"

namespace records {

// ordered_json writes the fields in the order they are set here, where the plain json type would
// sort them by name.
std::string statsJson(const std::map<std::string, OpponentStats>& stats, int skipped) {
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["skipped"] = skipped;
  // Set to an empty object explicitly: a default value would be written as null when there are no
  // opponents.
  nlohmann::ordered_json opponents = nlohmann::ordered_json::object();
  for (const auto& [name, s] : stats) {
    auto means = [](const SideMeans& m) {
      nlohmann::ordered_json o;
      o["play"] = m.play;
      o["hand"] = m.hand;
      o["crib"] = m.crib;
      return o;
    };
    nlohmann::ordered_json o;
    o["games"] = s.games;
    o["finished"] = s.finished;
    o["unfinished"] = s.games - s.finished;
    o["won"] = s.won;
    o["lost"] = s.lost;
    // The library takes a braced list of pairs that each begin with a string as an object, not as
    // an array.
    o["share_won"] = {{"value", s.share.value}, {"low", s.share.low}, {"high", s.share.high}};
    o["skunks_given"] = s.skunksGiven;
    o["skunks_taken"] = s.skunksTaken;
    o["hands"] = s.hands;
    o["cribs_you"] = s.cribsYou;
    o["cribs_computer"] = s.cribsComputer;
    o["means"] = {{"you", means(s.you)}, {"computer", means(s.computer)}};
    // null keeps "no hand yet" apart from a best hand of 0 points.
    if (s.bestHand >= 0)
      o["best_hand"] = {{"points", s.bestHand}, {"cards", s.bestHandCards}};
    else
      o["best_hand"] = nullptr;
    o["streak"] = {{"current", s.currentStreak}, {"longest", s.longestStreak}};
    opponents[name] = o;
  }
  j["opponents"] = opponents;
  return j.dump(2) + "\n";
}

}  // namespace records
