/*
 * Folds game records into counts and sums for each opponent, then turns these into shares, means
 * and lines of text. Adding a record only accumulates; the figures are worked out on a copy when
 * asked for, so they can be taken between two adds without disturbing the sums. Records must be
 * added in playing order, since the streaks and the first of equal best hands depend on it. The
 * text table reads the finished figures alone.
 */
#include "records/stats.h"

#include <cmath>
#include <cstdio>

namespace records {

Share wilson(int successes, int trials) {
  if (trials <= 0) return {};
  // The standard normal's 97.5% point: 2.5% is left out at either end, which gives the 95%
  // interval.
  const double z = 1.959963984540054;
  const double n = trials, p = static_cast<double>(successes) / n;
  const double denom = 1 + z * z / n;
  const double centre = (p + z * z / (2 * n)) / denom;
  const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom;
  // One win in two games gives 0.5 with an interval of about 0.095 to 0.905. With no wins centre
  // and half are equal on paper, so the clamps keep rounding from pushing a bound just past 0 or
  // 1.
  return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void StatsFolder::add(const Record& r) {
  auto found = running_.find(r.opponent);
  if (found == running_.end()) found = running_.emplace(r.opponent, Running{}).first;
  Running& t = found->second;
  OpponentStats& s = t.stats;
  // Leaves before the streaks, hands and counts are touched: a game with take-backs neither
  // lengthens nor breaks a winning streak.
  if (r.tookBack()) {
    OpponentStats::TakeBacks& apart = s.takeBacks;
    ++apart.games;
    if (r.finished) ++apart.finished, ++(r.winner == Side::You ? apart.won : apart.lost);
    return;
  }
  ++s.games;
  if (r.finished) {
    ++s.finished;
    const bool won = r.winner == Side::You;
    if (won) {
      ++s.won;
      ++s.currentStreak;
      s.longestStreak = std::max(s.longestStreak, s.currentStreak);
    } else {
      ++s.lost;
      s.currentStreak = 0;
    }
    if (r.skunk) ++(won ? s.skunksGiven : s.skunksTaken);
  }
  // Runs for unfinished games too, so an opponent can have hands and means while finished is still
  // 0.
  for (const Hand& h : r.hands) {
    // Every count you gave that was shown, the hand finished or not.
    const auto claimed = [&s](const std::optional<Claim>& claim, const std::optional<int>& shown) {
      if (!claim || !shown) return;
      ++s.countsClaimed;
      if (claim->points == *shown) ++s.countsRight;
      s.mugginsTaken += claim->taken;
    };
    claimed(h.claimYou, h.showYou);
    claimed(h.claimCrib, h.showCrib);
    s.pointsMissed += h.pointsMissed();
    // The optional show counts below are read without a test of their own, so this check has to
    // stay ahead of them. Claims and missed points are added before it and so include hands broken
    // off.
    if (!h.complete()) continue;
    ++s.hands;
    for (int i = 0; i < 2; ++i) {
      const Side side = i == 0 ? Side::You : Side::Computer;
      t.play[i] += h.playPoints(side);
      t.hand[i] += i == 0 ? *h.showYou : *h.showComputer;
    }
    // The crib's points go to the dealer alone, which is why cribs are counted by side and not
    // taken from hands.
    const int d = h.dealer == Side::You ? 0 : 1;
    t.crib[d] += *h.showCrib;
    ++(d == 0 ? s.cribsYou : s.cribsComputer);
    // Starting from -1, even a hand worth 0 becomes the best one. A hand without a starter is
    // passed over, as its five cards could not be listed.
    if (*h.showYou > s.bestHand && h.starter) {
      s.bestHand = *h.showYou;
      s.bestHandCards.clear();
      for (const Card& c : h.kept(Side::You)) s.bestHandCards += cardText(c) + " ";
      s.bestHandCards += cardText(*h.starter);
    }
  }
}

std::map<std::string, OpponentStats> StatsFolder::figures() const {
  std::map<std::string, OpponentStats> out;
  for (const auto& [name, t] : running_) {
    OpponentStats s = t.stats;
    s.share = wilson(s.won, s.finished);
    // A sum over nothing becomes 0.0 here; whoever shows the mean has to look at the count to tell
    // it from a real 0.
    auto mean = [](long sum, int n) { return n > 0 ? static_cast<double>(sum) / n : 0.0; };
    s.you = {mean(t.play[0], s.hands), mean(t.hand[0], s.hands), mean(t.crib[0], s.cribsYou)};
    s.computer = {mean(t.play[1], s.hands), mean(t.hand[1], s.hands),
                  mean(t.crib[1], s.cribsComputer)};
    out.emplace(name, std::move(s));
  }
  return out;
}

std::map<std::string, OpponentStats> computeStats(const std::vector<Record>& games) {
  StatsFolder folder;
  for (const Record& r : games) folder.add(r);
  return folder.figures();
}

namespace {

std::string format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<std::string> statsLines(const std::map<std::string, OpponentStats>& stats,
                                    const std::function<std::string(const std::string&)>& titleOf) {
  std::vector<std::string> lines;
  if (stats.empty()) {
    lines.push_back("No games recorded yet.");
    return lines;
  }
  bool first = true;
  for (const auto& [name, s] : stats) {
    if (!first) lines.push_back("");
    first = false;
    std::string title = titleOf ? titleOf(name) : "Against the " + name;
    lines.push_back(title);
    lines.push_back(pad("  Games finished", 22) + std::to_string(s.finished) + "  (won " +
                    std::to_string(s.won) + ", lost " + std::to_string(s.lost) + ", unfinished " +
                    std::to_string(s.games - s.finished) + ")");
    if (s.finished > 0)
      lines.push_back(pad("  Share won", 22) + format("%.1f%%  (95%%: %.1f%% to %.1f%%)",
                                                      100 * s.share.value, 100 * s.share.low,
                                                      100 * s.share.high));
    else
      lines.push_back(pad("  Share won", 22) + "-");
    if (s.takeBacks.games > 0)
      lines.push_back(pad("  With take-backs", 22) + std::to_string(s.takeBacks.finished) +
                      "  (won " + std::to_string(s.takeBacks.won) + ", lost " +
                      std::to_string(s.takeBacks.lost) + ", unfinished " +
                      std::to_string(s.takeBacks.games - s.takeBacks.finished) + ")");
    lines.push_back(pad("  Skunks", 22) + "given " + std::to_string(s.skunksGiven) + ", taken " +
                    std::to_string(s.skunksTaken));
    // The column words are spaced to the 8, 6 and 6 characters of the number formats below, so a
    // change to one needs the other.
    lines.push_back(pad("  A hand (" + std::to_string(s.hands) + ")", 22) + "    play  hand  crib");
    lines.push_back(pad("    You", 22) +
                    format("%8.2f%6.2f%6.2f", s.you.play, s.you.hand, s.you.crib));
    lines.push_back(pad("    Computer", 22) +
                    format("%8.2f%6.2f%6.2f", s.computer.play, s.computer.hand, s.computer.crib));
    lines.push_back(pad("  Best hand", 22) +
                    (s.bestHand < 0 ? std::string("-")
                                    : std::to_string(s.bestHand) + "  (" + s.bestHandCards + ")"));
    // Only a player who counted their own hands sees how it went.
    if (s.countsClaimed > 0)
      lines.push_back(pad("  Your counts", 22) + std::to_string(s.countsClaimed) + ", " +
                      std::to_string(s.countsRight) + " right, " + std::to_string(s.pointsMissed) +
                      " points missed");
    lines.push_back(pad("  Winning streak", 22) + "now " + std::to_string(s.currentStreak) +
                    ", longest " + std::to_string(s.longestStreak));
  }
  return lines;
}

}  // namespace records
