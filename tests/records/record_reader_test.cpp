// The reader of records: what the writer writes it takes back whole, and
// what does not follow, or cannot have happened, is refused with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "records/record.h"
#include "tests/records/sample_record.h"

namespace {

using records::Card;
using records::Side;
using sample::sampleRecord;

// A whole game as the game wrote it, won by the computer in the ninth
// hand's first count of the show.
std::string finishedRecord() {
  std::ifstream in(CRIB_SOURCE_DIR "/tests/fuzz/records_corpus/finished.rec");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Record, TheReaderTakesBackEverything) {
  records::Writer w;
  const std::string text = sampleRecord();
  const records::ReadResult r = records::readRecord(text);
  ASSERT_TRUE(r.ok) << r.line << ": " << r.problem;
  const records::Record& rec = r.record;
  EXPECT_EQ(rec.started, "2026-12-24T20:15:03+01:00");
  EXPECT_EQ(rec.opponent, "classic");
  ASSERT_EQ(rec.hands.size(), 2u);
  const records::Hand& h = rec.hands[0];
  EXPECT_EQ(h.dealer, Side::You);
  EXPECT_EQ(h.dealtComputer[5], (Card{13, 1}));
  EXPECT_EQ(h.cribComputer[1], (Card{13, 1}));
  EXPECT_EQ(*h.starter, (Card{7, 1}));
  ASSERT_EQ(h.play.size(), 10u);
  EXPECT_EQ(h.play[5].kind, records::PlayEvent::Kind::Go);
  EXPECT_EQ(h.play[6].count, 8);
  EXPECT_EQ(h.play[9].kind, records::PlayEvent::Kind::Last);
  EXPECT_EQ(h.playPoints(Side::Computer), 5);
  EXPECT_EQ(h.playPoints(Side::You), 1);
  EXPECT_EQ((h.kept(Side::You)),
            (std::array<Card, 4>{Card{5, 1}, Card{11, 3}, Card{8, 4}, Card{3, 4}}));
  EXPECT_TRUE(h.complete());
  EXPECT_EQ(*h.showComputer, 12);
  const records::Hand& h2 = rec.hands[1];
  EXPECT_EQ(h2.heels, 2);
  EXPECT_FALSE(h2.complete());
  EXPECT_EQ(h2.playPoints(Side::Computer), 2);
  EXPECT_FALSE(rec.finished);  // no end line: an unfinished game

  // With its end line the game is finished.
  const records::ReadResult f = records::readRecord(finishedRecord());
  ASSERT_TRUE(f.ok) << f.line << ": " << f.problem;
  EXPECT_TRUE(f.record.finished);
  EXPECT_EQ(f.record.winner, Side::Computer);
  EXPECT_EQ(f.record.finalYou, 57);
  EXPECT_TRUE(f.record.skunk);
  ASSERT_EQ(f.record.hands.size(), 9u);
  EXPECT_FALSE(f.record.hands.back().showYou);  // the game was over before
}

// Each case replaces one line of the sample (found by its start) or adds
// one; the reader must refuse it at that line.
TEST(Record, WhatDoesNotFollowIsRefused) {
  struct Case {
    const char* find;     // the line replaced ("" to append)
    const char* replace;  // the new line(s), without the last line end
    const char* problem;  // a piece of the reason
  };
  const Case cases[] = {
      {"cribbage-record 1", "cribbage-record 4", "another version"},
      {"cribbage-record 1", "RIRO", "not a game record"},
      {"game ", "game 2026 opponent grandmaster", "none of classic, yardstick, expert or beginner"},
      {"hand 1 ", "hand 2 dealer you", "out of turn"},
      {"dealt you", "dealt you AD 5C 5H JC 8S 3H", "dealt twice"},
      {"dealt you", "dealt you AD 5C 5H JC 8S ZZ", "not a card"},
      {"dealt you", "dealt you AD 5C 5H JC 8S", "malformed"},
      {"crib you", "crib you AD 4D", "not dealt"},
      {"crib you", "crib you AD AD", "thrown twice"},
      {"starter 7H", "starter 5C", "was dealt"},
      {"starter 7H", "heels you 2", "without a jack"},
      {"lay computer 4D", "lay computer 4D count 5 points 0", "does not follow"},
      {"lay computer 4D", "lay computer 5H count 5 points 0", "not held"},
      {"lay computer 4D", "lay computer 4D count 4 points 30", "0 to 29"},
      {"lay computer 4D", "lay computer 4D count 04 points 0", "not a number"},
      {"go computer", "go computer points 2", "0 to 1"},
      {"last you", "lay you JC count 10 points 0", "laid twice"},
      {"show computer", "show you points 6", "out of turn"},
      {"show computer", "show computer points 30", "0 to 29"},
      {"score you 11 computer 19", "score you 10 computer 19", "lower than before"},
      {"hand 2 ", "lay you JC count 10 points 0", "after the hand's score"},
      {"heels computer", "heels you 2", "without the crib"},
      {"", "end winner computer you 11 computer 19 skunk yes", "does not have 121"},
      {"", "score you 5 computer 5", "second score"},
      {"show crib", "show crib\tpoints 4", "plain text"},
      {"show crib", "show crib\x7fpoints 4", "plain text"},
      {"show crib", "show crib points 4 \xc3\xa9", "plain text"},
      // More words than any line has, as many as the longest line holds.
      {"show crib",
       "show crib points 4"
       " 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4"
       " 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4"
       " 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4 4",
       "malformed"},
      {"show crib", "show crib  points 4", "one blank"},
      {"show crib", "show crib points 4 ", "one blank"},
  };
  const std::string base = sampleRecord();
  for (const Case& c : cases) {
    std::string text = base;
    if (*c.find) {
      const size_t at = text.find(std::string("\n") + c.find) + 1;
      const size_t at0 = text.compare(0, std::strlen(c.find), c.find) == 0 ? 0 : at;
      const size_t end = text.find('\n', at0);
      text.replace(at0, end - at0, c.replace);
    } else {
      text += std::string(c.replace) + "\n";
    }
    const records::ReadResult r = records::readRecord(text);
    EXPECT_FALSE(r.ok) << c.replace;
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.replace << ": " << r.problem;
  }
}

// The text with the first line that starts with find replaced (removed
// when replace is null; appended when find is empty), and the number of
// that line.
std::pair<std::string, int> edited(std::string text, const char* find, const char* replace) {
  if (!*find) {
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return {text + replace + "\n", lines + 1};
  }
  size_t at = 0;
  int line = 1;
  while (text.compare(at, std::strlen(find), find) != 0) {
    at = text.find('\n', at);
    if (at == std::string::npos) return {"", 0};
    ++at;
    ++line;
  }
  const size_t end = text.find('\n', at);
  if (replace)
    text.replace(at, end - at, replace);
  else
    text.erase(at, end + 1 - at);
  return {text, line};
}

// Records that cannot have happened, each one line changed: the points
// are recounted from the cards, the score is their sum, the play follows
// its turns, the crib passes over and nothing goes on after 121. Each is
// refused at its line (the line changed, or the one offset from it).
TEST(Record, WhatCannotHaveHappenedIsRefusedAtItsLine) {
  struct Case {
    bool finished;        // the whole game, else the short sample
    const char* find;     // the start of the line changed ("" to append)
    const char* replace;  // the new line(s), or null to remove it
    int offset;           // the line refused, from the line changed
    const char* problem;  // a piece of the reason
  };
  const Case cases[] = {
      // Scores: never down, always the sum of the points before them.
      {false, "score you 11 computer 19", "score you 10 computer 19", 0, "lower than before"},
      {false, "score you 11 computer 17", "score you 11 computer 121", 0, "not the sum"},
      {false, "score you 11 computer 17", "score you 11 computer 16", 0, "not the sum"},
      {false, "score you 11 computer 17", "score you 13 computer 17", 0, "not the sum"},
      // The record's last score: short only of the last event's points.
      {false, "score you 11 computer 19", "score you 12 computer 19", 0, "not the sum"},
      {false, "score you 11 computer 19", "score you 11 computer 20", 0, "not the sum"},
      // Short of the crib's 4 as if stopped while they were pegged, but the
      // game goes on.
      {false, "score you 11 computer 17", "score you 9 computer 17", 0, "goes on after it"},
      {true, "score you 57 computer 121", "score you 57 computer 120", 0, "goes on after it"},
      // Every card laid and every count of the show recounted.
      {false, "lay computer 4D", "lay computer 4D count 4 points 9", 0, "4D at 4 pegs 0, not 9"},
      {false, "lay computer 8D", "lay computer 8D count 15 points 0", 0, "pegs 2, not 0"},
      {false, "show you", "show you points 29", 0, "your hand counts 6, not 29"},
      {false, "show computer", "show computer points 11", 0, "the computer's hand counts 12"},
      {false, "show crib", "show crib points 5", 0, "the crib counts 4, not 5"},
      // The play: turns, GO, the last card.
      {false, "lay you 3S", "lay computer 8D count 12 points 0", 0, "out of turn"},
      {false, "lay you 8S", "lay computer 7S count 7 points 0", 0, "out of turn"},
      {false, "lay computer 7D", "go you points 1", 0, "can still lay"},
      {false, "go computer", "go you points 1", 0, "did not lay the last card"},
      {false, "last you", "go you points 1", 0, "after the eighth card"},
      {false, "last you", "last computer points 1", 0, "did not lay the last card"},
      {false, "lay you 8S", "last you points 1", 0, "before all eight were laid"},
      {false, "last you", "show computer points 12", 0, "before the last card's point"},
      {false, "heels computer", "lay you 3D count 3 points 0", 0, "without the dealer's heels"},
      // The crib passes over.
      {false, "hand 2 ", "hand 2 dealer you", 0, "same dealer two hands running"},
      // Nothing after 121, and the game won there ends.
      {true, "score you 57 computer 121", "show you points 4\nscore you 57 computer 121", 0,
       "after a side reached 121"},
      {true, "end winner", "hand 10 dealer computer", 0, "after a side reached 121"},
      {true, "end winner", nullptr, -1, "no end line"},
  };
  for (const Case& c : cases) {
    const auto [text, line] =
        edited(c.finished ? finishedRecord() : sampleRecord(), c.find, c.replace);
    ASSERT_GT(line, 0) << c.find;
    const records::ReadResult r = records::readRecord(text);
    const std::string what = c.replace ? c.replace : std::string("no ") + c.find;
    EXPECT_FALSE(r.ok) << what;
    EXPECT_EQ(r.line, line + c.offset) << what << ": " << r.problem;
    EXPECT_NE(r.problem.find(c.problem), std::string::npos) << what << ": " << r.problem;
  }
}

// Whole games won every way a game can end, as the game and the arena
// write them: in the show, by the GO after the last card laid before the
// eighth, by the jack turned before any card (one point past 121, with a
// crib of four of a suit that the starter does not share earlier on).
TEST(Record, GamesWonEveryWayRead) {
  struct Case {
    const char* file;  // in the records corpus
    Side winner;
    int you, computer;
    const char* last;  // the last line before the score
  };
  const Case cases[] = {
      {"finished.rec", Side::Computer, 57, 121, "show computer points 3"},
      {"won_by_go.rec", Side::Computer, 91, 121, "go computer points 1"},
      {"won_by_heels.rec", Side::Computer, 87, 121, "heels computer 2"},
      // Played counting your own hands with muggins (a record of version 2).
      {"own_counts.rec", Side::Computer, 62, 121, "show computer points 8"},
  };
  for (const Case& c : cases) {
    std::ifstream in(std::string(CRIB_SOURCE_DIR "/tests/fuzz/records_corpus/") + c.file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const records::ReadResult r = records::readRecord(text);
    ASSERT_TRUE(r.ok) << c.file << ": line " << r.line << ": " << r.problem;
    EXPECT_TRUE(r.record.finished) << c.file;
    EXPECT_EQ(r.record.winner, c.winner) << c.file;
    EXPECT_EQ(r.record.finalYou, c.you) << c.file;
    EXPECT_EQ(r.record.finalComputer, c.computer) << c.file;
    const std::string tail = std::string(c.last) + "\nscore you " + std::to_string(c.you) +
                             " computer " + std::to_string(c.computer) + "\nend ";
    EXPECT_NE(text.find(tail), std::string::npos) << c.file;
  }
}

// A count is led by the side that did not lay the last card before it;
// with no card left, the lead passes back: after your GO, with the
// computer's four all laid, you lead your last card and peg the last card.
TEST(Record, ASideWithNoCardLeftPassesTheLead) {
  const std::string text =
      "cribbage-record 1\n"
      "game 2026-01-01T00:00:00+00:00 opponent classic\n"
      "hand 1 dealer you\n"
      "dealt you 6H 8H TD JH JS QS\n"
      "dealt computer 4C 5H 5C 9D TC QH\n"
      "crib you 6H 8H\n"
      "crib computer 4C 9D\n"
      "starter 3C\n"
      "lay computer TC count 10 points 0\n"
      "lay you TD count 20 points 2\n"
      "lay computer 5H count 25 points 0\n"
      "lay computer 5C count 30 points 2\n"
      "go computer points 1\n"
      "lay you JH count 10 points 0\n"
      "lay computer QH count 20 points 0\n"
      "lay you QS count 30 points 2\n"
      "go you points 1\n"
      "lay you JS count 10 points 0\n"
      "last you points 1\n"
      "show computer points 10\n"
      "show you points 8\n"
      "show crib points 4\n"
      "score you 18 computer 13\n";
  const records::ReadResult r = records::readRecord(text);
  ASSERT_TRUE(r.ok) << "line " << r.line << ": " << r.problem;
  EXPECT_TRUE(r.record.hands[0].complete());
}

// What a game stopped in the middle of pegging leaves (the window closed,
// a signal): the events are written as they happen, the score where it
// stood, short of the points being pegged. Such a record is the game's
// last word and reads, unfinished; a score short of more than the last
// event's points, or short for the other side, cannot have happened.
TEST(Record, AGameStoppedWhilePeggingReadsShortOfTheLastPointsAlone) {
  struct Case {
    bool finished;
    const char* find;     // the first line dropped with all after it
    const char* replace;  // the score line instead
    bool reads;
  };
  const Case cases[] = {
      // The crib's 4 not yet pegged.
      {false, "score you 11 computer 17", "score you 7 computer 17", true},
      // His heels not yet pegged.
      {false, "score you 11 computer 19", "score you 11 computer 17", true},
      // Hand 2: 6D's fifteen pegged (you 11), then 4H's pair (13) not yet.
      {true, "lay computer 4D count 19", "score you 9 computer 25", true},
      {true, "lay you 6H count 29", "score you 11 computer 25", true},
      {true, "lay you 6H count 29", "score you 12 computer 25", true},
      {true, "lay you 6H count 29", "score you 10 computer 25", false},
      {true, "lay you 6H count 29", "score you 11 computer 26", false},
  };
  for (const Case& c : cases) {
    const std::string whole = c.finished ? finishedRecord() : sampleRecord();
    const size_t at = whole.find(std::string("\n") + c.find);
    ASSERT_NE(at, std::string::npos) << c.find;
    const std::string text = whole.substr(0, at + 1) + c.replace + "\n";
    const records::ReadResult r = records::readRecord(text);
    EXPECT_EQ(r.ok, c.reads) << c.replace << ": line " << r.line << ": " << r.problem;
    if (c.reads) {
      EXPECT_FALSE(r.record.finished);
    } else {
      EXPECT_EQ(r.line, static_cast<int>(std::count(text.begin(), text.end(), '\n')));
      EXPECT_NE(r.problem.find("not the sum"), std::string::npos) << r.problem;
    }
  }
}

TEST(Record, ATextCutShortOrTooLargeIsRefused) {
  const std::string base = sampleRecord();
  EXPECT_FALSE(records::readRecord(base.substr(0, base.size() - 5)).ok);  // cut in a line
  EXPECT_FALSE(records::readRecord("").ok);
  EXPECT_FALSE(records::readRecord(std::string(records::kMaxRecordBytes + 1, '\n')).ok);
  EXPECT_FALSE(records::readRecord("cribbage-record 1\n").ok);  // no game line
  EXPECT_FALSE(
      records::readRecord(base + "end winner you you 121 computer 0 skunk yes\nhand 3 dealer you\n")
          .ok);
}

}  // namespace

// ---- the player's own counts (version 2) -------------------------------------

// The sample with lines put in around its first hand's three counts (each
// "" for none, several split by '\n') and the two score lines that follow:
// the first hand's, and the second's two more for the computer's heels.
struct Claims {
  const char* name;
  std::string beforeComputer, beforeYou, afterYou, beforeCrib, afterCrib;
  int you = 11, computer = 17;
  const char* problem = nullptr;  // a piece of the reason; nullptr when it reads
  const char* version = "cribbage-record 2";
};

std::string withClaims(const Claims& c) {
  std::string t = sampleRecord();
  auto around = [&](const std::string& line, const std::string& before, const std::string& after) {
    const size_t at = t.find("\n" + line + "\n") + 1;
    if (!after.empty()) t.insert(at + line.size() + 1, after + "\n");
    if (!before.empty()) t.insert(at, before + "\n");
  };
  around("show computer points 12", c.beforeComputer, "");
  around("show you points 6", c.beforeYou, c.afterYou);
  around("show crib points 4", c.beforeCrib, c.afterCrib);
  auto score = [&](const std::string& from, int you, int computer) {
    const size_t at = t.find(from);
    t.replace(at, from.size(),
              "score you " + std::to_string(you) + " computer " + std::to_string(computer));
  };
  score("score you 11 computer 17", c.you, c.computer);
  score("score you 11 computer 19", c.you, c.computer + 2);
  t.replace(0, t.find('\n'), c.version);
  return t;
}

TEST(Record, TheClaimedCountsPegByTheRule) {
  const Claims cases[] = {
      {"right", "", "claim you points 6 muggins no", "", "", ""},
      {"short: the claim is pegged", "", "claim you points 4 muggins no", "", "", "", 9},
      {"short with muggins: the computer pegs the rest", "", "claim you points 4 muggins yes",
       "muggins computer points 2", "", "", 9, 19},
      {"over: the count is pegged", "", "claim you points 9 muggins yes", "", "", ""},
      {"the crib, nothing claimed", "", "", "", "claim crib points 0 muggins yes",
       "muggins computer points 4", 7, 21},
      {"the claim pegs the claim, not the count", "", "claim you points 4 muggins no", "", "", "",
       11, 17, "not the sum"},
      {"short with muggins and no muggins", "", "claim you points 4 muggins yes", "", "", "", 9, 17,
       "no muggins follows"},
      {"a muggins of the wrong points", "", "claim you points 4 muggins yes",
       "muggins computer points 3", "", "", 9, 20, "the muggins is 2, not 3"},
      {"a muggins without a claim", "", "", "muggins computer points 2", "", "", 11, 19,
       "without a count that fell short"},
      {"a muggins with muggins off", "", "claim you points 4 muggins no",
       "muggins computer points 2", "", "", 9, 19, "without a count that fell short"},
      {"a muggins for a count over", "", "claim you points 9 muggins yes",
       "muggins computer points 3", "", "", 11, 20, "without a count that fell short"},
      {"a claim past 29", "", "claim you points 30 muggins no", "", "", "", 11, 17, "0 to 29"},
      {"a claim for the computer's hand", "claim computer points 12 muggins no", "", "", "", "", 11,
       17, "for you or crib"},
      {"a claim out of turn", "", "claim crib points 4 muggins no", "", "", "", 11, 17,
       "out of turn"},
      {"a claim before the play is over", "", "", "", "", "", 11, 17, "before the play was over"},
      {"two claims for one count", "",
       "claim you points 6 muggins no\nclaim you points 6 muggins no", "", "", "", 11, 17,
       "not followed by its count"},
      {"muggins neither yes nor no", "", "claim you points 6 muggins maybe", "", "", "", 11, 17,
       "neither yes nor no"},
      {"a claim in a record of version 1", "", "claim you points 6 muggins no", "", "", "", 11, 17,
       "unknown line", "cribbage-record 1"},
  };
  for (const Claims& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = withClaims(c);
    if (std::string(c.name) == "a claim before the play is over")
      text.insert(text.find("lay you JC"), "claim you points 6 muggins no\n");
    const records::ReadResult r = records::readRecord(text);
    if (c.problem) {
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.line << ": " << r.problem;
      continue;
    }
    ASSERT_TRUE(r.ok) << r.line << ": " << r.problem;
    // What was read is written back as it was.
    EXPECT_EQ(records::recordText(r.record), text);
  }
}

TEST(Record, TheClaimsAreReadBesideTheCounts) {
  const records::ReadResult r = records::readRecord(
      withClaims({"", "", "claim you points 4 muggins yes", "muggins computer points 2",
                  "claim crib points 3 muggins no", "", 8, 19}));
  ASSERT_TRUE(r.ok) << r.line << ": " << r.problem;
  const records::Hand& h = r.record.hands[0];
  EXPECT_EQ(h.claimYou, (records::Claim{4, true, 2}));
  EXPECT_EQ(h.claimCrib, (records::Claim{3, false, 0}));
  EXPECT_EQ(*h.showYou, 6);  // the cards' count stays beside the claim
  EXPECT_EQ(h.pointsMissed(), 3);
  EXPECT_FALSE(r.record.hands[1].claimYou);
}

TEST(Record, AGameStoppedBeforeTheMugginsEndsThere) {
  // The first hand stopped after the player's short count was pegged, the
  // computer's muggins not yet.
  std::string text = withClaims({"", "", "claim you points 4 muggins yes", "", "", ""});
  text = text.substr(0, text.find("show you points 6\n") + 18) + "score you 5 computer 17\n";
  const records::ReadResult r = records::readRecord(text);
  EXPECT_TRUE(r.ok) << r.line << ": " << r.problem;
  EXPECT_FALSE(records::readRecord(text + "hand 2 dealer computer\n").ok);
}

namespace {

// The sample as version 3 with take-back lines put in before the first
// line that starts with before.
std::string withTakeBack(const char* version, const char* before, const char* lines) {
  std::string t = sampleRecord();
  t.replace(0, t.find('\n'), version);
  t.insert(t.find(std::string("\n") + before) + 1, std::string(lines) + "\n");
  return t;
}

}  // namespace

TEST(Record, AMoveIsTakenBackOnlyWhereItWasMade) {
  // Hand 1: the computer leads 4D, you lay 3S, 5H, then after the GO 8S
  // and JC; hand 2 is stopped after the jack turned.
  struct Case {
    const char* name;
    const char* before;  // the take-back lines come before this line
    const char* lines;
    std::vector<int> hand1, hand2;  // the take-backs read
    const char* problem = nullptr;
    const char* version = "cribbage-record 3";
  };
  const Case cases[] = {
      {"a discard", "crib you", "take-back hand 1 discard", {0}, {}},
      {"both discards, one after the other",
       "crib you",
       "take-back hand 1 discard\ntake-back hand 1 discard",
       {0, 0},
       {}},
      {"the first card laid", "lay you 3S", "take-back hand 1 play 2", {2}, {}},
      {"a card twice, then the next",
       "lay you 5H",
       "take-back hand 1 play 4\ntake-back hand 1 play 4",
       {4, 4},
       {}},
      {"the lead after a GO", "lay you 8S", "take-back hand 1 play 6", {6}, {}},
      {"a discard in the hand stopped", "crib you 9D", "take-back hand 2 discard", {}, {0}},
      {"for another hand",
       "crib you AD",
       "take-back hand 2 discard",
       {},
       {},
       "a take-back for another hand"},
      {"a discard after the throws",
       "starter 7H",
       "take-back hand 1 discard",
       {},
       {},
       "a discard taken back out of place"},
      {"a card before the starter",
       "crib you AD",
       "take-back hand 1 play 1",
       {},
       {},
       "taken back out of place"},
      {"a card at the computer's turn",
       "lay computer 4D",
       "take-back hand 1 play 1",
       {},
       {},
       "a card taken back out of place"},
      {"a card laid before",
       "lay you 3S",
       "take-back hand 1 play 1",
       {},
       {},
       "a card taken back out of place"},
      {"a card other than the next",
       "lay you 3S",
       "take-back hand 1 play 3",
       {},
       {},
       "a card taken back out of place"},
      {"a card after the last",
       "show computer",
       "take-back hand 1 play 8",
       {},
       {},
       "taken back out of place"},
      {"a card before the heels",
       "heels computer",
       "take-back hand 2 play 1",
       {},
       {},
       "a card taken back out of place"},
      {"neither discard nor play", "crib you", "take-back hand 1 throw", {}, {}, "malformed"},
      {"a card without its number", "lay you 3S", "take-back hand 1 play", {}, {}, "malformed"},
      {"in a record of version 2",
       "crib you",
       "take-back hand 1 discard",
       {},
       {},
       "unknown line",
       "cribbage-record 2"},
      {"in a record of version 1",
       "crib you",
       "take-back hand 1 discard",
       {},
       {},
       "unknown line",
       "cribbage-record 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = withTakeBack(c.version, c.before, c.lines);
    const records::ReadResult r = records::readRecord(text);
    if (c.problem) {
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.line << ": " << r.problem;
      continue;
    }
    ASSERT_TRUE(r.ok) << r.line << ": " << r.problem;
    EXPECT_EQ(r.record.hands[0].takeBacks, c.hand1);
    EXPECT_EQ(r.record.hands[1].takeBacks, c.hand2);
    EXPECT_TRUE(r.record.tookBack());
    // What was read is written back as it was.
    EXPECT_EQ(records::recordText(r.record), text);
  }
  EXPECT_FALSE(records::readRecord(sampleRecord()).record.tookBack());
}
