// The statistics of the games kept: computed from the records alone, so they
// survive anything that happened to the program.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "records/record.h"

namespace records {

// A share with its 95% (Wilson score) interval; all 0 for no games (the
// JSON gives null for it then, the table "-").
struct Share {
  double value = 0, low = 0, high = 0;
};
Share wilson(int successes, int trials);

struct SideMeans {
  double play = 0;  // points a hand from the play (his heels included)
  double hand = 0;  // the side's own hand in the show
  double crib = 0;  // the crib, over the hands the side dealt
};

struct OpponentStats {
  int games = 0;     // records read (finished or not)
  int finished = 0;  // with an end line
  int won = 0, lost = 0;
  Share share;  // of the finished games won
  int skunksGiven = 0, skunksTaken = 0;
  int hands = 0;  // hands played to the end (counted and scored)
  int cribsYou = 0, cribsComputer = 0;
  SideMeans you, computer;
  int bestHand = -1;  // your best hand in the show (-1: no hand yet; of equal ones the first)
  std::string bestHandCards;                 // its four cards and the starter, "5C 5D 5S JH 5H"
  int currentStreak = 0, longestStreak = 0;  // of won finished games, in order
  // Counting your own hand: the counts you gave, those right, the points
  // they missed and what the computer took of them by muggins.
  int countsClaimed = 0, countsRight = 0, pointsMissed = 0, mugginsTaken = 0;
  // The games in which you took a move back, counted apart: none of the
  // figures above holds them, so the share won is of games played as dealt.
  struct TakeBacks {
    int games = 0, finished = 0, won = 0, lost = 0;
  } takeBacks;
};

// The statistics folded one record at a time, in the order the games were
// played (the files' sorted names): a record may be dropped once added, and
// the figures of any number of games take the room of a few numbers.
class StatsFolder {
 public:
  void add(const Record& game);
  std::map<std::string, OpponentStats> figures() const;

 private:
  // An opponent's figures so far, with the sums its means come from.
  struct Running {
    OpponentStats stats;
    long play[2] = {0, 0}, hand[2] = {0, 0}, crib[2] = {0, 0};  // you, the computer
  };
  std::map<std::string, Running, std::less<>> running_;
};

// The same over records held at once.
std::map<std::string, OpponentStats> computeStats(const std::vector<Record>& games);

// The table the terminal and the statistics page show, one line per entry
// (no line ends), for the opponents present ("No games recorded yet." alone
// when there are none). Lines fit 59 columns. Each opponent's figures are
// headed by title(name) ("Against the expert"), by default "Against the
// NAME".
std::vector<std::string> statsLines(
    const std::map<std::string, OpponentStats>& stats,
    const std::function<std::string(const std::string& name)>& title = {});
// The same as one JSON object (docs/records.md); skipped is the number of
// records that did not read. In crib_records_json (records/stats_json.cpp).
std::string statsJson(const std::map<std::string, OpponentStats>& stats, int skipped);

}  // namespace records
