// The statistics as one JSON object (its fields: docs/records.md). Kept apart
// from the rest of the library: only the programs' --stats --json need it.
#include <nlohmann/json.hpp>

#include "records/stats.h"

namespace records {

std::string statsJson(const std::map<std::string, OpponentStats>& stats, int skipped) {
  nlohmann::ordered_json j;
  j["version"] = 1;
  j["skipped"] = skipped;
  nlohmann::ordered_json opponents = nlohmann::ordered_json::object();
  for (const auto& [name, s] : stats) {
    // A figure over no games or hands is no figure: null, never a 0 that
    // reads as a certain one.
    auto figure = [](double value, int over) {
      return over > 0 ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
    };
    auto means = [&](const SideMeans& m, int hands, int cribs) {
      nlohmann::ordered_json o;
      o["play"] = figure(m.play, hands);
      o["hand"] = figure(m.hand, hands);
      o["crib"] = figure(m.crib, cribs);
      return o;
    };
    nlohmann::ordered_json o;
    o["games"] = s.games;
    o["finished"] = s.finished;
    o["unfinished"] = s.games - s.finished;
    o["won"] = s.won;
    o["lost"] = s.lost;
    if (s.finished > 0)
      o["share_won"] = {{"value", s.share.value}, {"low", s.share.low}, {"high", s.share.high}};
    else
      o["share_won"] = nullptr;
    o["take_backs"] = {{"games", s.takeBacks.games},
                       {"finished", s.takeBacks.finished},
                       {"won", s.takeBacks.won},
                       {"lost", s.takeBacks.lost}};
    o["skunks_given"] = s.skunksGiven;
    o["skunks_taken"] = s.skunksTaken;
    o["hands"] = s.hands;
    o["cribs_you"] = s.cribsYou;
    o["cribs_computer"] = s.cribsComputer;
    o["means"] = {{"you", means(s.you, s.hands, s.cribsYou)},
                  {"computer", means(s.computer, s.hands, s.cribsComputer)}};
    if (s.bestHand >= 0)
      o["best_hand"] = {{"points", s.bestHand}, {"cards", s.bestHandCards}};
    else
      o["best_hand"] = nullptr;
    o["streak"] = {{"current", s.currentStreak}, {"longest", s.longestStreak}};
    o["counting"] = {{"counts", s.countsClaimed},
                     {"right", s.countsRight},
                     {"missed", s.pointsMissed},
                     {"taken", s.mugginsTaken}};
    opponents[name] = o;
  }
  j["opponents"] = opponents;
  return j.dump(2) + "\n";
}

}  // namespace records
