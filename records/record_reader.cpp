// The reader of a record: every line checked, every count recounted with
// the scoring core, and a game that cannot have happened refused at its
// line.
#include "records/record.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>

#include "scoring/score_core.h"

namespace records {

namespace {

// The words of a line, split at single blanks, without an allocation: an
// empty word (two blanks, a blank at either end) is noted and refused as a
// malformed line. Every word is counted; no line of a record has more than
// kMax, and a line with more is refused by its count before any is read.
struct Words {
  static constexpr size_t kMax = 10;
  const char* line = nullptr;
  // Where each word starts and how long it is: a line is shorter than 256
  // characters. Left unset beyond count (no line-by-line clearing), never
  // read there.
  uint8_t start[kMax], length[kMax];
  size_t count = 0;
  bool anyEmpty = false;
  size_t size() const { return count; }
  std::string_view operator[](size_t i) const { return {line + start[i], length[i]}; }
};
static_assert(kMaxLineBytes < 256);

// Reads the line of text starting at at, up to its line end (every record
// ends in one): where it ends, whether it is plain text (0x20 to 0x7e), and
// its words. One pass over the characters for all three.
Words scanLine(std::string_view text, size_t at, size_t& end, bool& plain) {
  Words out;
  out.line = text.data() + at;
  size_t start = at;
  for (size_t i = at;; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\n') {
      if (i == start) out.anyEmpty = true;
      if (out.count < Words::kMax) {
        // Offsets past 255 only in a line refused as too long.
        out.start[out.count] = static_cast<uint8_t>(start - at);
        out.length[out.count] = static_cast<uint8_t>(i - start);
      }
      ++out.count;
      start = i + 1;
      if (c == '\n') {
        end = i;
        return out;
      }
    } else if (c < 0x20 || c > 0x7e) {
      plain = false;
    }
  }
}

// A small non-negative number written plainly: digits only, no sign, no
// leading zero, at most limit.
std::optional<int> number(std::string_view text, int limit) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > limit)
    return std::nullopt;
  return value;
}

std::optional<Side> side(std::string_view word) {
  if (word == "you") return Side::You;
  if (word == "computer") return Side::Computer;
  return std::nullopt;
}

// The one piece of plain sense that joins a line to the rest: a problem,
// at the line being read unless it names another.
struct Problem {
  std::string what;
  int line = 0;
};

// The scoring core's five cards at the show: four and the starter. Its
// suits only need to be told apart.
scoring::FiveCards fiveOf(const std::array<Card, 4>& four, Card starter) {
  scoring::FiveCards f{};
  for (int i = 0; i < 5; ++i) {
    const Card c = i < 4 ? four[i] : starter;
    f.rank[i] = c.rank;
    f.suit[i] = c.suit;
    f.value[i] = cardValue(c);
  }
  return f;
}

// A problem's words joined, out of line: the many refusals then cost the
// page's module little code.
[[gnu::noinline]] Problem say(std::initializer_list<std::string_view> parts, int line = 0) {
  Problem p{{}, line};
  for (std::string_view part : parts) p.what += part;
  return p;
}
[[gnu::noinline]] std::string num(int n) { return std::to_string(n); }

// Reads one record line by line, keeping what the next line may be.
class Reader {
 public:
  explicit Reader(std::span<const std::string_view> opponents) : opponents_(opponents) {}
  void take(std::string_view line, const Words& w, int number) {
    // A score short of the points before it is where a game was stopped in
    // the middle of pegging them: the record's last line, never followed.
    if (shortScoreLine_) throw Problem{shortScore_, shortScoreLine_};
    lineNumber_ = number;
    eventBefore_ = event_;
    event_ = {};
    if (line.empty()) throw Problem{"an empty line"};
    if (w.anyEmpty) throw Problem{"a malformed line (words are separated by one blank)"};
    if (ended_) throw Problem{"a line after the end of the game"};
    const std::string_view key = w[0];
    if (!haveGame_) {
      if (key != "game") throw Problem{"the second line is not the game line"};
      gameLine(w);
      return;
    }
    if (key == "game") throw Problem{"a second game line"};
    // A claim is followed by its count, and a count that fell short with
    // muggins by the computer's points (or by the score of a game stopped
    // before it pegged them, the record's last line).
    if (claimed_ && key != "show") throw Problem{"a claim not followed by its count"};
    if (mugginsDue_ && key != "muggins") {
      if (key != "score") throw say({"the count fell short and no muggins follows"});
      mugginsDue_ = 0;
      scoreLine(w);
      if (!shortScoreLine_) {
        shortScore_ = "the muggins never pegged, and the game goes on after it";
        shortScoreLine_ = lineNumber_;
      }
      return;
    }
    if (key == "hand") return handLine(w);
    if (key == "score") return scoreLine(w);
    if (key == "end") return endLine(w);
    if (rec_.hands.empty()) throw Problem{"'" + std::string(key) + "' before the first hand"};
    Hand& h = rec_.hands.back();
    if (h.scoreYou) throw Problem{"'" + std::string(key) + "' after the hand's score"};
    if (reached121()) throw say({"'", key, "' after a side reached 121"});
    if (key == "dealt") return dealtLine(h, w);
    if (key == "crib") return cribLine(h, w);
    if (key == "starter") return starterLine(h, w);
    if (key == "heels") return heelsLine(h, w);
    if (key == "lay") return layLine(h, w);
    if (key == "go" || key == "last") return pointLine(h, w);
    if (key == "show") return showLine(h, w);
    if (version2_ && key == "claim") return claimLine(h, w);
    if (version2_ && key == "muggins") return mugginsLine(h, w);
    if (version3_ && key == "take-back") return takeBackLine(h, w);
    throw Problem{"an unknown line '" + std::string(key) + "'"};
  }

  // Claims and muggins lines are of version 2; version 3 adds take-backs.
  void version2() { version2_ = true; }
  void version3() { version2_ = version3_ = true; }

  Record finish() {
    if (!haveGame_) throw Problem{"no game line"};
    if (score121Line_ && !ended_)
      throw Problem{"a side at 121 and no end line after the score", score121Line_};
    return std::move(rec_);
  }

 private:
  static void expect(const Words& w, size_t n, std::string_view form) {
    if (w.size() != n) throw Problem{"a malformed line (the form is '" + std::string(form) + "')"};
  }
  static void word(std::string_view got, std::string_view want, std::string_view form) {
    if (got != want) throw Problem{"a malformed line (the form is '" + std::string(form) + "')"};
  }
  static Side sideOf(std::string_view w) {
    auto s = side(w);
    if (!s) throw Problem{"'" + std::string(w) + "' is neither you nor computer"};
    return *s;
  }
  static Card cardOf(std::string_view w) {
    auto c = parseCard(w);
    if (!c) throw Problem{"'" + std::string(w) + "' is not a card"};
    return *c;
  }
  static int numberOf(std::string_view w, int limit) {
    auto n = number(w, limit);
    if (!n)
      throw Problem{"'" + std::string(w) + "' is not a number from 0 to " + std::to_string(limit)};
    return *n;
  }

  static int at(Side s) { return s == Side::You ? 0 : 1; }
  bool reached121() const { return sum_[0] >= 121 || sum_[1] >= 121; }
  // Points an event pegged: the sum goes no further than 121, where the
  // game ends.
  void add(Side s, int points) {
    event_ = {s, points, sum_[at(s)]};
    sum_[at(s)] = std::min(121, sum_[at(s)] + points);
  }
  // A card's place in the set of the hand's cards laid.
  static uint64_t bit(Card c) { return uint64_t{1} << c.index(); }
  bool laid(Card c) const { return (laidCards_ & bit(c)) != 0; }
  // The side's kept cards not yet laid.
  bool holdsAny(Side s) const {
    for (const Card& c : kept_[at(s)])
      if (!laid(c)) return true;
    return false;
  }
  bool canLay(Side s) const {
    for (const Card& c : kept_[at(s)])
      if (!laid(c) && running_ + cardValue(c) <= 31) return true;
    return false;
  }
  // Whose card is next: a count is led by the side that did not lay the
  // last card before it (the side without the crib first); then the sides
  // take turns, a side that cannot lay passing, while a card fits.
  Side turn(const Hand& h) const {
    if (meldLength_ == 0) {
      const Side leads = lastBy_ ? other(*lastBy_) : other(h.dealer);
      return holdsAny(leads) ? leads : other(leads);
    }
    return canLay(other(*lastBy_)) ? other(*lastBy_) : *lastBy_;
  }
  void newCount() {
    running_ = 0;
    meldLength_ = 0;
  }
  void heelsPaid() const {
    if (heelsDue_) throw Problem{"the jack turned without the dealer's heels"};
  }

  void gameLine(const Words& w) {
    constexpr std::string_view form = "game STARTED opponent NAME";
    expect(w, 4, form);
    word(w[2], "opponent", form);
    if (std::find(opponents_.begin(), opponents_.end(), w[3]) == opponents_.end()) {
      std::string known;
      for (size_t i = 0; i < opponents_.size(); ++i)
        known += (i == 0                       ? ""
                  : i + 1 == opponents_.size() ? " or "
                                               : ", ") +
                 std::string(opponents_[i]);
      throw Problem{"the opponent is none of " + known};
    }
    // The time as written: digits, '-', ':', 'T', '+' and the like only.
    for (char c : w[1])
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '+' ||
            c == '.'))
        throw Problem{"the game's start is not a time"};
    rec_.hands.reserve(16);  // a game mostly takes eight to twelve hands
    rec_.started = std::string(w[1]);
    rec_.opponent = std::string(w[3]);
    haveGame_ = true;
  }

  void handLine(const Words& w) {
    constexpr std::string_view form = "hand N dealer you|computer";
    expect(w, 4, form);
    word(w[2], "dealer", form);
    const int n = numberOf(w[1], 1000);
    if (n != static_cast<int>(rec_.hands.size()) + 1)
      throw Problem{"hand " + std::to_string(n) + " out of turn"};
    if (reached121()) throw Problem{"a new hand after a side reached 121"};
    if (!rec_.hands.empty() && !rec_.hands.back().complete())
      throw Problem{"a new hand before the last one was counted and scored"};
    Hand h;
    h.number = n;
    h.dealer = sideOf(w[3]);
    // The crib passes over after every hand.
    if (!rec_.hands.empty() && rec_.hands.back().dealer == h.dealer)
      throw Problem{"the same dealer two hands running"};
    h.play.reserve(16);  // eight cards, the GOs and the last card, mostly
    rec_.hands.push_back(std::move(h));
    laidCount_ = 0;
    laidCards_ = dealtCards_ = 0;
    newCount();
    lastBy_.reset();
    thirtyOne_ = lastCard_ = heelsDue_ = false;
    playOver_ = false;
  }

  // The card was dealt to a side in this hand.
  bool seen(Card c) const { return (dealtCards_ & bit(c)) != 0; }

  void dealtLine(Hand& h, const Words& w) {
    expect(w, 8, "dealt you|computer C C C C C C");
    const Side s = sideOf(w[1]);
    bool& done = s == Side::You ? dealtYou_ : dealtComputer_;
    if (h.number != dealtHand_) dealtYou_ = dealtComputer_ = false, dealtHand_ = h.number;
    if (done) throw Problem{"a second deal for " + std::string(sideWord(s))};
    std::array<Card, 6> cards{};
    uint64_t these = 0;
    for (int i = 0; i < 6; ++i) {
      cards[i] = cardOf(w[2 + i]);
      // Dealt to the other side, or earlier on this line.
      if (seen(cards[i]) || (these & bit(cards[i])) != 0)
        throw Problem{cardText(cards[i]) + " dealt twice"};
      these |= bit(cards[i]);
    }
    (s == Side::You ? h.dealtYou : h.dealtComputer) = cards;
    dealtCards_ |= these;
    done = true;
    h.hasDeal = dealtYou_ && dealtComputer_;
  }

  void cribLine(Hand& h, const Words& w) {
    expect(w, 4, "crib you|computer C C");
    if (!h.hasDeal) throw Problem{"a throw to the crib before both deals"};
    const Side s = sideOf(w[1]);
    bool& done = s == Side::You ? thrownYou_ : thrownComputer_;
    if (h.number != thrownHand_) thrownYou_ = thrownComputer_ = false, thrownHand_ = h.number;
    if (done) throw Problem{"a second throw for " + std::string(sideWord(s))};
    const Card a = cardOf(w[2]), b = cardOf(w[3]);
    const auto& dealt = s == Side::You ? h.dealtYou : h.dealtComputer;
    for (Card c : {a, b})
      if (std::find(dealt.begin(), dealt.end(), c) == dealt.end())
        throw Problem{cardText(c) + " thrown but not dealt to " + std::string(sideWord(s))};
    if (a == b) throw Problem{cardText(a) + " thrown twice"};
    (s == Side::You ? h.cribYou : h.cribComputer) = {a, b};
    // What the side kept is settled here: the play and the show ask often.
    kept_[at(s)] = h.kept(s);
    done = true;
    h.hasThrows = thrownYou_ && thrownComputer_;
  }

  void starterLine(Hand& h, const Words& w) {
    expect(w, 2, "starter C");
    if (!h.hasThrows) throw Problem{"the starter before both throws"};
    if (h.starter) throw Problem{"a second starter"};
    const Card c = cardOf(w[1]);
    if (seen(c)) throw Problem{"the starter " + cardText(c) + " was dealt"};
    h.starter = c;
    heelsDue_ = c.rank == 11;
  }

  void heelsLine(Hand& h, const Words& w) {
    expect(w, 3, "heels you|computer 2");
    if (!h.starter || h.starter->rank != 11) throw Problem{"heels without a jack turned"};
    if (h.heels || !h.play.empty()) throw Problem{"heels out of place"};
    if (sideOf(w[1]) != h.dealer) throw Problem{"heels for the side without the crib"};
    if (numberOf(w[2], 2) != 2) throw Problem{"heels are 2 points"};
    h.heels = 2;
    heelsDue_ = false;
    add(h.dealer, 2);
  }

  void layLine(Hand& h, const Words& w) {
    constexpr std::string_view form = "lay you|computer C count N points P";
    expect(w, 7, form);
    word(w[3], "count", form);
    word(w[5], "points", form);
    if (!h.starter) throw Problem{"a card laid before the starter"};
    if (playOver_) throw Problem{"a card laid after the last card"};
    heelsPaid();
    const Side s = sideOf(w[1]);
    const Card c = cardOf(w[2]);
    const auto& kept = kept_[at(s)];
    if (std::find(kept.begin(), kept.end(), c) == kept.end())
      throw Problem{cardText(c) + " laid but not held by " + std::string(sideWord(s))};
    if (laid(c)) throw Problem{cardText(c) + " laid twice"};
    const int count = numberOf(w[4], 31);
    if (count != running_ + cardValue(c))
      throw Problem{"the count " + std::to_string(count) + " does not follow"};
    if (s != turn(h)) throw say({cardText(c), " laid out of turn"});
    meldRanks_[meldLength_++] = c.rank;
    scoring::PegScores pegs;
    scoring::scoreLastCard(meldRanks_, meldLength_, count, pegs);
    int points = count == 31 ? 2 : 0;
    for (int i = 0; i < pegs.count; ++i) points += pegs.items[i].points;
    const int written = numberOf(w[6], 29);
    if (written != points)
      throw say({cardText(c), " at ", num(count), " pegs ", num(points), ", not ", num(written)});
    h.play.push_back({PlayEvent::Kind::Lay, s, c, count, points});
    laidCards_ |= bit(c);
    add(s, points);
    ++laidCount_;
    lastBy_ = s;
    running_ = count;
    thirtyOne_ = count == 31;
    // Thirty-one takes the place of the GO: the count starts again.
    if (thirtyOne_) newCount();
  }

  void pointLine(Hand& h, const Words& w) {
    const bool last = w[0] == "last";
    expect(w, 4, last ? "last you|computer points 1" : "go you|computer points 1");
    word(w[2], "points", last ? "last you|computer points 1" : "go you|computer points 1");
    if (!h.starter || playOver_) throw Problem{"'" + std::string(w[0]) + "' out of place"};
    heelsPaid();
    const Side s = sideOf(w[1]);
    if (numberOf(w[3], 1) != 1) throw Problem{"a GO or last card is 1 point"};
    if (last) {
      if (laidCount_ != 8) throw Problem{"last card before all eight were laid"};
      if (thirtyOne_) throw Problem{"last card after thirty-one on the eighth card"};
    } else {
      // The point for the GO: neither side can lay another card on the
      // count, and the eighth card would have the last card's point.
      if (meldLength_ == 0) throw Problem{"a GO with no card laid on the count"};
      if (laidCount_ == 8) throw Problem{"a GO after the eighth card (the last card's point)"};
      for (Side side : {Side::You, Side::Computer})
        if (canLay(side)) throw say({"a GO while ", sideWord(side), " can still lay a card"});
    }
    if (s != *lastBy_)
      throw say({last ? "the last card's" : "the GO's", " point for ", sideWord(s),
                 ", who did not lay the last card"});
    h.play.push_back({last ? PlayEvent::Kind::Last : PlayEvent::Kind::Go, s, {}, 0, 1});
    add(s, 1);
    newCount();
    if (last) playOver_ = lastCard_ = true;
  }

  // The count the show comes to next: the side without the crib first, the
  // crib last.
  static std::string_view nextShow(const Hand& h) {
    if (!(h.dealer == Side::You ? h.showComputer : h.showYou)) return sideWord(other(h.dealer));
    if (!(h.dealer == Side::You ? h.showYou : h.showComputer)) return sideWord(h.dealer);
    if (!h.showCrib) return "crib";
    throw Problem{"a fourth show"};
  }

  void claimLine(Hand& h, const Words& w) {
    constexpr std::string_view form = "claim you|crib points C muggins yes|no";
    expect(w, 6, form);
    word(w[2], "points", form);
    word(w[4], "muggins", form);
    if (w[1] != "you" && w[1] != "crib") throw Problem{"a claim is for you or crib"};
    if (w[1] == "crib" && h.dealer != Side::You) throw Problem{"a claim for the computer's crib"};
    if (laidCount_ != 8) throw Problem{"a claim before the play was over"};
    if (w[1] != nextShow(h)) throw say({"claim ", w[1], " out of turn"});
    const int points = numberOf(w[3], 29);
    if (w[5] != "yes" && w[5] != "no") throw Problem{"muggins is neither yes nor no"};
    claimed_ = Claim{points, w[5] == "yes", 0};
    (w[1] == "you" ? h.claimYou : h.claimCrib) = *claimed_;
  }

  // The player's move taken back: the record goes on from the prompt it
  // was made at, so a discard is taken back before the throws and a card
  // of the play where the player is to lay one.
  void takeBackLine(Hand& h, const Words& w) {
    constexpr std::string_view form = "take-back hand N discard|play K";
    const bool play = w.size() == 5;
    expect(w, play ? 5 : 4, form);
    word(w[1], "hand", form);
    word(w[3], play ? "play" : "discard", form);
    if (numberOf(w[2], 1000) != h.number) throw Problem{"a take-back for another hand"};
    const int k = play ? numberOf(w[4], 8) : 0;
    // A discard between the deals and the throws; a card of the play where
    // it is your turn to lay the next card and one of yours fits.
    const bool inPlace = play ? h.starter && !playOver_ && !heelsDue_ && k == laidCount_ + 1 &&
                                    turn(h) == Side::You && canLay(Side::You)
                              : h.hasDeal && !h.cribYou[0].rank && !h.cribComputer[0].rank;
    if (!inPlace)
      throw Problem{play ? "a card taken back out of place" : "a discard taken back out of place"};
    h.takeBacks.push_back(k);
  }

  void mugginsLine(Hand& h, const Words& w) {
    constexpr std::string_view form = "muggins computer points P";
    expect(w, 4, form);
    word(w[1], "computer", form);
    word(w[2], "points", form);
    const int p = numberOf(w[3], 29);
    if (!mugginsDue_) throw Problem{"a muggins without a count that fell short"};
    if (p != mugginsDue_) throw say({"the muggins is ", num(mugginsDue_), ", not ", num(p)});
    Claim& c = *(h.showCrib ? h.claimCrib : h.claimYou);
    c.taken = p;
    mugginsDue_ = 0;
    add(Side::Computer, p);
  }

  void showLine(Hand& h, const Words& w) {
    expect(w, 4, "show you|computer|crib points P");
    word(w[2], "points", "show you|computer|crib points P");
    if (laidCount_ != 8) throw Problem{"a show before the play was over"};
    if (!thirtyOne_ && !lastCard_) throw Problem{"a show before the last card's point"};
    playOver_ = true;
    const int p = numberOf(w[3], 29);
    std::optional<int>* slot = nullptr;
    const std::string_view want = nextShow(h);
    if (w[1] != want) throw Problem{"show " + std::string(w[1]) + " out of turn"};
    slot = w[1] == "you" ? &h.showYou : w[1] == "computer" ? &h.showComputer : &h.showCrib;
    const bool crib = w[1] == "crib";
    const Side counted = crib ? h.dealer : *side(w[1]);
    const int points =
        scoring::showTotal(fiveOf(crib ? h.crib() : kept_[at(counted)], *h.starter), crib);
    if (p != points)
      throw say({crib            ? "the crib"
                 : w[1] == "you" ? "your hand"
                                 : "the computer's hand",
                 " counts ", num(points), ", not ", num(p)});
    *slot = p;
    if (!claimed_) return add(counted, p);
    // The player pegs the claim, never more than the cards make; with
    // muggins the computer pegs what a claim fell short of.
    const Claim c = *claimed_;
    claimed_.reset();
    add(counted, std::min(c.points, p));
    if (c.muggins && c.points < p && !reached121()) mugginsDue_ = p - c.points;
  }

  void scoreLine(const Words& w) {
    constexpr std::string_view form = "score you N computer N";
    expect(w, 5, form);
    word(w[1], "you", form);
    word(w[3], "computer", form);
    if (rec_.hands.empty()) throw Problem{"a score before the first hand"};
    Hand& h = rec_.hands.back();
    if (h.scoreYou) throw Problem{"a second score for the hand"};
    const int you = numberOf(w[2], 121), computer = numberOf(w[4], 121);
    if (you < lastYou_ || computer < lastComputer_) throw Problem{"a score lower than before"};
    if (you == 121 && computer == 121) throw Problem{"both sides at 121"};
    // The score is the sum of every point before it, short only where the
    // game was stopped while the last event's points were being pegged.
    if (you != sum_[0] || computer != sum_[1]) {
      const Problem problem = say({"the score you ", num(you), ", computer ", num(computer),
                                   " is not the sum of the points before it (you ", num(sum_[0]),
                                   ", computer ", num(sum_[1]), ")"});
      const int pegging = eventBefore_.points > 0 ? at(eventBefore_.who) : -1;
      const int score[2] = {you, computer};
      bool shortOfIt = pegging >= 0 && score[1 - pegging] == sum_[1 - pegging] &&
                       score[pegging] >= eventBefore_.sumBefore && score[pegging] < sum_[pegging];
      if (!shortOfIt) throw problem;
      shortScore_ = problem.what + ", and the game goes on after it";
      shortScoreLine_ = lineNumber_;
    }
    if (you == 121 || computer == 121) score121Line_ = lineNumber_;
    h.scoreYou = you;
    h.scoreComputer = computer;
    lastYou_ = you;
    lastComputer_ = computer;
  }

  void endLine(const Words& w) {
    constexpr std::string_view form = "end winner you|computer you N computer N skunk yes|no";
    expect(w, 9, form);
    word(w[1], "winner", form);
    word(w[3], "you", form);
    word(w[5], "computer", form);
    word(w[7], "skunk", form);
    if (rec_.hands.empty() || !rec_.hands.back().scoreYou) throw Problem{"the end before a score"};
    const Side winner = sideOf(w[2]);
    const int you = numberOf(w[4], 121), computer = numberOf(w[6], 121);
    if (w[8] != "yes" && w[8] != "no") throw Problem{"skunk is neither yes nor no"};
    const bool skunk = w[8] == "yes";
    if (you != lastYou_ || computer != lastComputer_)
      throw Problem{"the end does not agree with the last score"};
    const int won = winner == Side::You ? you : computer,
              lost = winner == Side::You ? computer : you;
    if (won != 121 || lost >= 121) throw Problem{"the winner does not have 121"};
    if (skunk != (lost < 91)) throw Problem{"the skunk does not agree with the loser's score"};
    rec_.finished = true;
    rec_.winner = winner;
    rec_.finalYou = you;
    rec_.finalComputer = computer;
    rec_.skunk = skunk;
    ended_ = true;
  }

  // The points of one line: who pegged them, how many, and that side's sum
  // before them.
  struct Event {
    Side who = Side::You;
    int points = 0;
    int sumBefore = 0;
  };

  Record rec_;
  bool haveGame_ = false, ended_ = false;
  bool version2_ = false, version3_ = false;
  std::optional<Claim> claimed_;  // a claim waiting for its count
  int mugginsDue_ = 0;            // the computer's points for a count that fell short
  bool dealtYou_ = false, dealtComputer_ = false, thrownYou_ = false, thrownComputer_ = false;
  int dealtHand_ = 0, thrownHand_ = 0;
  // The play: cards laid in the hand, the count and the ranks laid on it,
  // who laid the last card, and how the play ended.
  int laidCount_ = 0, running_ = 0;
  std::array<Card, 4> kept_[2] = {};         // you, the computer: settled by each side's throw
  uint64_t dealtCards_ = 0, laidCards_ = 0;  // the hand's cards dealt and laid, by bit()
  int meldRanks_[8] = {};
  int meldLength_ = 0;
  std::optional<Side> lastBy_;
  bool thirtyOne_ = false, lastCard_ = false, heelsDue_ = false;
  bool playOver_ = false;
  int lastYou_ = 0, lastComputer_ = 0;
  // Every point so far, you and the computer, each at most 121.
  int sum_[2] = {0, 0};
  Event event_, eventBefore_;                    // the points of this line, and of the line before
  std::span<const std::string_view> opponents_;  // the names a game line may give
  int lineNumber_ = 0;
  int shortScoreLine_ = 0, score121Line_ = 0;
  std::string shortScore_;
};

}  // namespace

ReadResult readRecord(std::string_view text, std::span<const std::string_view> opponents) {
  ReadResult r;
  if (text.size() > kMaxRecordBytes) {
    r.problem = "the record is too large";
    return r;
  }
  if (text.empty()) {
    r.problem = "the record is empty";
    return r;
  }
  if (text.back() != '\n') {
    r.problem = "the record is cut short (no line end at its end)";
    return r;
  }
  Reader reader(opponents);
  int number = 0;
  size_t at = 0;
  try {
    while (at < text.size()) {
      size_t end = 0;
      bool plain = true;
      const Words w = scanLine(text, at, end, plain);
      const std::string_view line = text.substr(at, end - at);
      at = end + 1;
      ++number;
      if (line.size() > kMaxLineBytes) throw Problem{"a line too long"};
      if (!plain) throw Problem{"a character that is not plain text"};
      if (number == 1) {
        if (line == kVersionLine2 || line == kVersionLine3) {
          line == kVersionLine2 ? reader.version2() : reader.version3();
          continue;
        }
        if (line.rfind("cribbage-record ", 0) == 0 && line != kVersionLine)
          throw Problem{"a record of another version ('" + std::string(line) + "')"};
        if (line != kVersionLine)
          throw Problem{"not a game record (the first line is not '" + std::string(kVersionLine) +
                        "')"};
        continue;
      }
      reader.take(line, w, number);
    }
    r.record = reader.finish();
  } catch (const Problem& p) {
    r.line = p.line ? p.line : number;
    r.problem = p.what;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace records
