// Hints: the sentence each gives for a position, that the Hint command picks
// the hint by the phase, and that a hint changes nothing in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/hints.h"
#include "game/kept_settings.h"
#include "game/options.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "tools/headless_session.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {

// A card number from its rank and suit (1 hearts .. 4 spades).
int card(int rank, int suit) { return 13 * (suit - 1) + rank; }

// The sentence on the message line: every print of row 27 after the line
// was cleared, joined.
std::string hintSentence(const platform::Headless& backend) {
  std::string sentence;
  for (const auto& line : backend.lines()) {
    if (line.rfind("text 27 ", 0) != 0) continue;
    const auto open = line.find('"');
    const std::string text = line.substr(open + 1, line.size() - open - 2);
    if (text == std::string(59, ' ')) {
      sentence.clear();
    } else {
      sentence += text;
    }
  }
  return sentence;
}

bool sameGame(const game::GameState& a, const game::GameState& b) {
  return a.cardNumber == b.cardNumber && a.cardSuit == b.cardSuit && a.cardRank == b.cardRank &&
         a.cardValue == b.cardValue && a.cribCards == b.cribCards &&
         a.playedCards == b.playedCards && a.legalPlays == b.legalPlays &&
         a.countPositions == b.countPositions && a.computerCrib == b.computerCrib &&
         a.playerScore == b.playerScore && a.computerScore == b.computerScore &&
         a.playerRearPeg == b.playerRearPeg && a.computerRearPeg == b.computerRearPeg &&
         a.pegPoints == b.pegPoints && a.meldCount == b.meldCount &&
         a.playedCount == b.playedCount && a.meldStart == b.meldStart &&
         a.computerSaidGo == b.computerSaidGo && a.playerSaidGo == b.playerSaidGo &&
         a.computerTurn == b.computerTurn && a.cardX == b.cardX && a.cardY == b.cardY &&
         a.cardIndex == b.cardIndex && a.lastKey == b.lastKey && a.gamePhase == b.gamePhase &&
         a.gamesStarted == b.gamesStarted;
}

struct DiscardCase {
  const char* name;
  std::vector<int> six;  // card numbers at positions 7 to 12
  int computerCrib;
  int laidAway;  // slot already thrown to the crib, 0 for none
  const char* sentence;
};

TEST(HintDiscard, SuggestsTheComputersChoiceForThePlayersSixCards) {
  const DiscardCase cases[] = {
      // 6 9 7 K 8 2: keep the run 6-7-8-9 with its two fifteens.
      {"run kept",
       {card(6, 1), card(9, 2), card(7, 3), card(13, 4), card(8, 1), card(2, 2)},
       0,
       0,
       "I suggest discarding 4 and 6 "},
      {"one already laid away",
       {card(6, 1), card(9, 2), card(7, 3), card(13, 4), card(8, 1), card(2, 2)},
       0,
       4,
       "I suggest discarding 4 and 6 "},
      // 5 5 J Q 2 9: the pair of fives with the two court cards scores 10.
      {"fives kept",
       {card(5, 1), card(2, 2), card(11, 3), card(5, 4), card(12, 1), card(9, 3)},
       1,
       0,
       "I suggest discarding 2 and 6 "},
  };
  for (const DiscardCase& c : cases) {
    SCOPED_TRACE(c.name);
    tools::HeadlessSession s;
    game::startCompanion({});  // the hints without the coach, whatever ran before
    game::GameState gs;
    for (int i = 0; i < 6; ++i) game::decodeCard(gs, 7 + i, c.six[i]);
    gs.computerCrib = static_cast<game::i16>(c.computerCrib);
    gs.gamePhase = game::Phase::Deal;
    if (c.laidAway) gs.cardNumber[6 + c.laidAway] = game::emptySlot;
    const game::GameState before = gs;
    s.backend.addScriptLine("key c");
    game::hintDiscard(gs);
    EXPECT_EQ(hintSentence(s.backend), c.sentence);
    EXPECT_TRUE(sameGame(gs, before));
  }
}

TEST(HintDiscard, TheCribSidesAreExchangedForThePlayer) {
  // 9S QS 6H 3C 5C 10C: into the player's own crib go the 9 and 6 (a
  // fifteen); into the computer's, the queen and the 3.
  const std::vector<int> six = {card(9, 4), card(12, 4), card(6, 1),
                                card(3, 3), card(5, 3),  card(10, 3)};
  const char* expected[2] = {"I suggest discarding 1 and 3 ", "I suggest discarding 2 and 4 "};
  for (int crib = 0; crib <= 1; ++crib) {
    SCOPED_TRACE(crib);
    tools::HeadlessSession s;
    game::startCompanion({});  // the hints without the coach, whatever ran before
    game::GameState gs;
    for (int i = 0; i < 6; ++i) game::decodeCard(gs, 7 + i, six[i]);
    gs.computerCrib = static_cast<game::i16>(crib);
    s.backend.addScriptLine("key c");
    game::hintDiscard(gs);
    EXPECT_EQ(hintSentence(s.backend), expected[crib]);
  }
}

struct PlayCase {
  const char* name;
  std::vector<int> hand;  // card numbers at positions 5 to 8, ascending rank; 99 laid
  std::vector<int> meld;  // ranks of the cards of the current meld, in order
  int meldCount;
  const char* sentence;
};

TEST(HintPlay, NamesTheCardTheComputerWouldPlay) {
  const int laid = game::emptySlot;
  const PlayCase cases[] = {
      {"nothing fits",
       {card(9, 1), card(10, 2), laid, card(13, 4)},
       {10, 10},
       25,
       "You have no choice but to GO"},
      {"only one fits",
       {card(2, 1), card(9, 2), card(12, 3), laid},
       {10, 10, 9},
       29,
       "You have no choice but to play card 1 "},
      {"one card left, whatever it scores",
       {laid, laid, laid, card(6, 1)},
       {9},
       9,
       "You have no choice but to play card 4 "},
      {"leading: lowest that is not a five",
       {card(5, 1), card(5, 2), card(9, 3), card(13, 4)},
       {},
       0,
       "I suggest playing card 3 "},
      {"the run before the fifteen",
       {card(5, 1), card(7, 2), card(10, 3), laid},
       {4, 6},
       10,
       "I suggest playing card 1 "},
      {"fifteen before a pair",
       {card(3, 1), card(6, 2), card(9, 3), card(12, 4)},
       {9},
       9,
       "I suggest playing card 2 "},
      {"pair, else lowest",
       {card(3, 1), card(7, 2), laid, laid},
       {8, 7},
       15,
       "I suggest playing card 2 "},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.name);
    tools::HeadlessSession s;
    game::startCompanion({});  // the hints without the coach, whatever ran before
    game::GameState gs;
    gs.gamePhase = game::Phase::Meld;
    // Cards of an earlier meld, then the current meld, laid from the
    // computer's hand (positions 1 to 4) and the crib positions as stand-ins.
    int played = 0;
    game::decodeCard(gs, 13, card(5, 2));  // an earlier meld's five
    gs.playedCards[++played] = 13;
    gs.meldStart = static_cast<game::i16>(played + 1);
    for (size_t i = 0; i < c.meld.size(); ++i) {
      const int position = 9 + static_cast<int>(i);
      game::decodeCard(gs, position, card(c.meld[i], 3));
      gs.playedCards[++played] = static_cast<game::i16>(position);
    }
    gs.playedCount = static_cast<game::i16>(played);
    gs.meldCount = static_cast<game::i16>(c.meldCount);
    for (int i = 0; i < 4; ++i) {
      if (c.hand[i] == laid) {
        game::decodeCard(gs, 5 + i, card(1, 1));
        gs.cardNumber[5 + i] = game::emptySlot;
      } else {
        game::decodeCard(gs, 5 + i, c.hand[i]);
      }
    }
    gs.legalPlays = {0, 1, 2, 3, 4};  // the computer's list stays as it is
    const game::GameState before = gs;
    s.backend.addScriptLine("key c");
    game::hintPlay(gs);
    EXPECT_EQ(hintSentence(s.backend), c.sentence);
    EXPECT_TRUE(sameGame(gs, before));
  }
}

TEST(HintCommand, TheKeyHGivesTheHintOfThePhaseAndTheButtonsReturn) {
  struct Case {
    const char* phase;
    const char* sentence;
  };
  const Case cases[] = {
      {"Deal", "I suggest discarding 4 and 6 "},
      {"Meld", "I suggest playing card 2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    tools::HeadlessSession s;
    game::startCompanion({});  // the hints without the coach, whatever ran before
    game::GameState gs;
    // Deal: 6 9 7 K 8 2 at 7 to 12. Meld: the player's hand at 5 to 8 is
    // A 5 K K and the meld holds a jack.
    const int six[] = {card(6, 1), card(9, 2), card(7, 3), card(13, 4), card(8, 1), card(2, 2)};
    const int four[] = {card(1, 1), card(5, 1), card(13, 1), card(13, 2)};
    if (std::string(c.phase) == "Deal") {
      for (int i = 0; i < 6; ++i) game::decodeCard(gs, 7 + i, six[i]);
    } else {
      for (int i = 0; i < 4; ++i) game::decodeCard(gs, 5 + i, four[i]);
    }
    game::decodeCard(gs, 1, card(11, 3));
    gs.playedCards[1] = 1;
    gs.playedCount = 1;
    gs.meldStart = 1;
    gs.meldCount = 10;
    gs.gamePhase = std::string(c.phase) == "Deal" ? game::Phase::Deal : game::Phase::Meld;
    s.backend.addScript("key h\nkey c\n");
    game::installCommands(gs);
    gs.lastKey = ui::pollCommand();
    EXPECT_EQ(gs.lastKey, "H");
    EXPECT_EQ(hintSentence(s.backend), c.sentence);
    // The command buttons were taken away for the Continue button and stand
    // again; the pointer stays where the player put it.
    const auto& lines = s.backend.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), R"(text 29 5 0 "H")"), lines.end());
    EXPECT_EQ(lines.back(), R"(text 29 36 2 "ave")");
    EXPECT_EQ(s.backend.pointerX(), 0);  // never moved by the game
    EXPECT_EQ(s.backend.pointerY(), 0);
  }
}

// The hint's Continue lies under the Hint button: the press that asked for
// the hint must leave it standing until a new click or a key.
TEST(HintCommand, AClickOnHintShowsTheHintUntilTheNextClickOrKey) {
  struct Case {
    const char* script;
    bool dismissed;  // the Continue button was chosen before the script ended
  };
  const Case cases[] = {
      {"press 50 455\nrelease\n", false},     {"press 50 455\nrelease\nclick 60 455\n", true},
      {"press 50 455\nkey c\n", true},        {"click 50 455\n", false},
      {"click 50 455\nclick 50 455\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    tools::HeadlessSession s;
    game::startCompanion({});  // the hints without the coach, whatever ran before
    game::GameState gs;
    const int six[] = {card(6, 1), card(9, 2), card(7, 3), card(13, 4), card(8, 1), card(2, 2)};
    for (int i = 0; i < 6; ++i) game::decodeCard(gs, 7 + i, six[i]);
    gs.gamePhase = game::Phase::Deal;
    game::installCommands(gs);
    s.backend.addScript(c.script);
    if (c.dismissed) {
      EXPECT_EQ(ui::pollCommand(), "H");
      EXPECT_EQ(s.backend.lines().back(), R"(text 29 36 2 "ave")");  // the buttons are back
    } else {
      EXPECT_THROW(ui::pollCommand(), platform::HostStop);
      EXPECT_EQ(hintSentence(s.backend), "I suggest discarding 4 and 6 ");
      EXPECT_EQ(ui::pixel(22, 455), 2);  // the Continue button still waits
      EXPECT_EQ(s.backend.lines().back(), "end script");
    }
  }
}

}  // namespace
