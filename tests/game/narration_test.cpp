// The game in words: the names of the cards, the messages of a whole hand
// told once each and in order with the hand, the count and the show beside
// them, the end of a game, and the commands each kind of prompt takes, each
// press doing what the screen takes there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/initialz.h"
#include "game/announce.h"
#include "game/hand.h"
#include "game/host_desktop.h"
#include "game/pages.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "tests/support/fake_speaker.h"
#include "tests/support/files.h"
#include "tools/headless_session.h"
#include "ui/buttons.h"
#include "ui/control.h"
#include "ui/input.h"
#include "ui/narration.h"
#include "ui/screen.h"

namespace {

using narration::Event;
using narration::Kind;

// What the host is told, in order.
struct Heard : game::DesktopHost {
  std::vector<Event> events;
  void narrate(const Event& event) override { events.push_back(event); }
  std::vector<std::string> of(Kind kind) const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (e.kind == kind)
        out.push_back(narration::pressesOf(e).empty() ? e.text : narration::describe(e));
    return out;
  }
  std::string firstText(Kind kind) const {
    for (const Event& e : events)
      if (e.kind == kind) return e.text;
    return "";
  }
  // Where the first event of this kind and text is; events.size() if none.
  size_t at(Kind kind, const std::string& text, size_t from = 0) const {
    for (size_t i = from; i < events.size(); ++i)
      if (events[i].kind == kind && events[i].text == text) return i;
    return events.size();
  }
};

// What the narration told a test directly (the listener is a plain function).
std::vector<Event>* hearing = nullptr;
void overheard(const Event& e) {
  if (hearing) hearing->push_back(e);
}
void listenInto(std::vector<Event>& heard) {
  hearing = &heard;
  narration::setListener(&overheard);
}

// ---- card names ----------------------------------------------------------------

TEST(CardNames, EveryRankOfEverySuit) {
  const char* const ranks[] = {"Ace", "2", "3",  "4",    "5",     "6",   "7",
                               "8",   "9", "10", "Jack", "Queen", "King"};
  const char* const suits[] = {"hearts", "diamonds", "clubs", "spades"};  // the game's 1 to 4
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      EXPECT_EQ(narration::cardName(rank, suit),
                std::string(ranks[rank - 1]) + " of " + suits[suit - 1]);
  // Nothing outside the pack reads as one of its cards.
  for (auto [rank, suit] : {std::pair{0, 1}, {14, 1}, {1, 0}, {1, 5}})
    EXPECT_EQ(narration::cardName(rank, suit), "a card");
}

TEST(Sentences, TheScoresAndTheCrib) {
  struct Case {
    int player, computer, crib;
    const char* said;
  };
  for (const Case& c :
       {Case{0, 0, -1, "You 0, computer 0."}, Case{45, 62, 0, "You 45, computer 62. Your crib."},
        Case{120, 7, 1, "You 120, computer 7. The computer's crib."}})
    EXPECT_EQ(narration::scoresSentence(c.player, c.computer, c.crib), c.said);
}

// ---- a whole hand, through the game's host ---------------------------------------

// The game from its start with these script lines, its host listening.
struct Played {
  Heard host;
  platform::Headless backend;
  explicit Played(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) backend.addScriptLine(l);
    game::setHost(&host);
    game::runGame(backend, game::Options{});
    game::setHost(nullptr);
    platform::setHost(nullptr);
  }
};

// The hand of tests/replays/hand_player_crib.script: the player's crib,
// a GO from the player, refused cards at the count of 27, the show and the
// crib, up to the next hand's first question.
std::vector<std::string> aWholeHand() {
  std::vector<std::string> lines{"time 10:00:02.00", "key n", "key c", "key 1", "key 2"};
  for (int i = 0; i < 4; ++i)
    for (const char* k : {"key 1", "key 2", "key 3", "key 4", "key g"}) lines.emplace_back(k);
  lines.emplace_back("key 1");
  return lines;
}

// Its messages, each once and in order.
const std::vector<std::string>& theHandsMessages() {
  static const std::vector<std::string> messages = {
      "Shuffling Cards...",
      "What card do you wish to discard first to your crib?",
      "What other card do you wish to discard to your crib?",
      "OK, I will discard this one to your crib...",
      "and this one to your crib...",
      "OK, now cutting for the crib card...",
      "Not a bad cut, but not great either.",
      "I will play card 1",
      "What card do you want to play?",
      "I will play card 4",
      "Fifteen for two",
      "What card do you want to play?",
      "I will play card 2",
      // refused cards at 27 ask the same question again: not told again
      "What card do you want to play?",
      "GO ...(from player)",
      "I peg 1 for the GO.",
      "Start of a new meld.",
      "What card do you want to play?",
      "I will play card 3",
      "Fifteen for two",
      "What card do you want to play?",
      "You peg 1 for the last card.",
      "Time to count up our hands.",
      "Fifteen for 2",
      "Fifteen for 4",
      "Fifteen for 6",
      "Three of a kind for 12",
      "Computers Score = 12",
      "Fifteen for 2",
      "Fifteen for 4",
      "Fifteen for 6",
      "Players Score = 6",
      "Fifteen for 2",
      "Fifteen for 4",
      "Crib Score = 4",
      "Shuffling Cards...",
      "What card do you wish to discard first to my crib?",
  };
  return messages;
}

TEST(NarratedHand, EveryMessageOnceAndInOrder) {
  const Played run(aWholeHand());
  EXPECT_EQ(run.host.of(Kind::Message), theHandsMessages());
}

TEST(NarratedHand, TheHandTheTableAndTheShowBesideTheMessages) {
  const Played run(aWholeHand());
  const Heard& h = run.host;
  // The six dealt, then one fewer at each discard, named in the hand's order
  // with the press of each slot; then the four of the play.
  const std::vector<std::string> hands = h.of(Kind::Hand);
  ASSERT_GE(hands.size(), 4u);
  EXPECT_EQ(hands[0],
            "narrate hand 1@41,305 \"Ace of diamonds\"; 2@119,305 \"5 of clubs\"; 3@197,305 \"5 of "
            "hearts\"; 4@275,305 \"Jack of clubs\"; 5@353,305 \"8 of spades\"; 6@431,305 \"3 of "
            "spades\"");
  EXPECT_EQ(hands[1],
            "narrate hand 2@119,305 \"5 of clubs\"; 3@197,305 \"5 of hearts\"; 4@275,305 \"Jack "
            "of clubs\"; 5@353,305 \"8 of spades\"; 6@431,305 \"3 of spades\"");
  EXPECT_EQ(hands[3],
            "narrate hand 1@41,305 \"3 of spades\"; 2@119,305 \"5 of hearts\"; 3@197,305 \"8 of "
            "spades\"; 4@275,305 \"Jack of clubs\"");
  // The hand is told before the question asked of it.
  EXPECT_LT(h.at(Kind::Hand, h.firstText(Kind::Hand)),
            h.at(Kind::Message, "What card do you wish to discard first to your crib?"));
  EXPECT_LT(h.at(Kind::Starter, "Starter: 7 of hearts"),
            h.at(Kind::Message, "Not a bad cut, but not great either."));
  // Each card of the count as it is laid, and the count when the GO ends it.
  const std::vector<std::string> counts = h.of(Kind::Count);
  for (const char* c :
       {"Count 4: 4 of diamonds", "Count 15: 4 of diamonds, 3 of spades, 8 of diamonds",
        "Count 27: 4 of diamonds, 3 of spades, 8 of diamonds, 5 of hearts, 7 of diamonds",
        "Count 0", "Count 25: 8 of spades, 7 of spades, Jack of clubs"})
    EXPECT_NE(std::find(counts.begin(), counts.end(), c), counts.end()) << c;
  EXPECT_LT(h.at(Kind::Count, "Count 15: 4 of diamonds, 3 of spades, 8 of diamonds"),
            h.at(Kind::Message, "Fifteen for two"));
  // The hand being counted comes before its first step; the crib last.
  const size_t computers = h.at(Kind::Show,
                                "The computer's hand: 4 of diamonds, 7 of diamonds, 7 of spades, 8 "
                                "of diamonds. Starter: 7 of hearts");
  const size_t crib = h.at(
      Kind::Show,
      "Your crib: Ace of diamonds, 3 of hearts, 5 of clubs, King of hearts. Starter: 7 of hearts");
  EXPECT_LT(computers, h.at(Kind::Message, "Computers Score = 12"));
  EXPECT_LT(crib, h.at(Kind::Message, "Crib Score = 4"));
  EXPECT_LT(h.at(Kind::Message, "Players Score = 6"), crib);
  EXPECT_LT(h.at(Kind::Note, "Since it is your crib, I count up first."), computers + 2);
  // The texts of the table beside the message line, from the title to the
  // show: the meld's box is not among them (the count says it).
  const std::vector<std::string> notes = h.of(Kind::Note);
  const std::vector<std::string> fromTheCut(notes.begin() + 11, notes.end());
  EXPECT_EQ(
      fromTheCut,
      (std::vector<std::string>{
          "Lowest card drawn determines who gets the first RIRO.", "Now cutting for first crib....",
          "Yours", "Mine", "You have first RIRO.", "Since it is your crib, I count up first.",
          "And in your hand you count up...", "And in your crib you count up..."}));
  EXPECT_EQ(notes[10], "Do you wish instructions?");
  // The play's question takes GO; the discards' does not.
  const std::vector<std::string> commands = h.of(Kind::Commands);
  const std::string discards =
      "narrate commands H@52,455 \"Hint\"; S@289,455 \"Save\"; R@409,455 \"Restore\"; Q@169,455 "
      "\"Quit\"";
  const std::string play = "narrate commands G@342,374 \"GO\"; " + discards.substr(17);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), discards), 2);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), play), 5);
  // The scores as they are pegged, and the crib passing over.
  EXPECT_LT(h.at(Kind::Scores, "You 0, computer 2. Your crib."),
            h.at(Kind::Message, "I will play card 2"));
  EXPECT_NE(h.at(Kind::Scores, "You 11, computer 17. The computer's crib."), h.events.size());
}

// ---- what is told of the screen's text ---------------------------------------------

std::vector<std::string> toldOf(const std::vector<Event>& heard) {
  std::vector<std::string> words;
  words.reserve(heard.size());
  for (const Event& e : heard)
    words.push_back(std::string(narration::kindName(e.kind)) + " " +
                    (narration::pressesOf(e).empty() ? e.text : narration::describe(e)));
  return words;
}

TEST(NarratedText, ToldInTheOrderPrintedOnceEach) {
  std::vector<Event> heard;
  tools::HeadlessSession s;
  listenInto(heard);
  ui::locateText(27, 1);
  ui::printText("First the message, ");
  ui::locateText(3, 5);
  ui::printText("then  a row above");
  ui::locateText(27, 20);
  ui::printText("and its end.");
  ui::locateText(24, 5);
  ui::printText("1");  // the numbers over the cards are part of the picture
  ui::locateText(21, 1);
  ui::printText("rubbed out before it could be read");
  ui::locateText(21, 1);
  ui::printText(std::string(59, ' '));
  ui::delaySeconds(1);
  ui::delaySeconds(1);  // nothing new: nothing told
  ui::locateText(3, 40);
  ui::printText("Later, beside it");  // only the new words
  ui::delaySeconds(1);
  EXPECT_EQ(toldOf(heard),
            (std::vector<std::string>{"message First the message, and its end.",
                                      "note then a row above", "note Later, beside it"}));
}

// The count typed at the show is an answer, not a message; a wait that
// names no commands takes none, whatever the wait before it took.
TEST(NarratedText, TheCountTypedIsNoMessageAndTakesNoCommand) {
  std::vector<Event> heard;
  tools::HeadlessSession s;
  listenInto(heard);
  game::GameState gs;
  for (const char* k : {"key c", "key 1", "key 2", "key enter"}) s.backend.addScriptLine(k);
  ui::continueButton();
  EXPECT_EQ(game::askPlayersCount(gs), 12);
  EXPECT_EQ(toldOf(heard),
            (std::vector<std::string>{"commands narrate commands C@68,455 \"Continue\"",
                                      "message What do you count?", "commands "}));
}

// ---- the end of a game -------------------------------------------------------------

TEST(NarratedGameEnd, TheWinnerTheSkunkAndTheQuestion) {
  for (bool computerWon : {false, true}) {
    std::vector<Event> heard;
    {
      tools::HeadlessSession s;
      listenInto(heard);
      game::GameState gs;
      gs.playerScore = computerWon ? 80 : 121;
      gs.computerScore = computerWon ? 121 : 80;
      s.backend.addScriptLine("key n");
      EXPECT_THROW(game::showGameEnd(gs, computerWon), ui::ProgramEnd);
    }
    std::vector<std::string> words;
    words.reserve(heard.size());
    for (const Event& e : heard)
      words.push_back(narration::pressesOf(e).empty() ? e.text : narration::describe(e));
    const std::vector<std::string> expected = {
        computerWon ? "I won." : "You won.",
        computerWon ? "In fact, I skunked you..." : "In fact, you skunked me..",
        "Want to play again?",
        "narrate commands Y@66,391 \"Yes\"; N@154,391 \"No\"",
        "Thanks for playing with me..",
        "",  // no command is taken once it is answered
    };
    EXPECT_EQ(words, expected) << computerWon;
  }
}

// ---- the commands of each kind of prompt -----------------------------------------

struct Prompt {
  const char* name;
  std::function<std::string()> wait;  // waits, returns what it took
  const char* commands;               // the keys told, in order
};

const Prompt kPrompts[] = {
    {"discard", [] { return ui::pollCommand(); }, "HSRQ"},
    {"play",
     [] {
       narration::goTaken();
       return ui::pollCommand();
     },
     "GHSRQ"},
    {"continue",
     [] {
       ui::continueButton();
       return std::string("C");
     },
     "C"},
    {"anyKey",
     [] {
       std::string k;
       ui::waitForContinue(k);
       return std::string("C");
     },
     "C"},
    {"yesNo",
     [] {
       std::string a;
       ui::askYesNo(a);
       return a;
     },
     "YN"},
    {"yesNoStatistics",
     [] {
       std::string a;
       ui::askYesNoOr(a, &game::kStatisticsButton, 1);
       return a;
     },
     "YNS"},
    {"pages",
     [] {
       std::string a;
       ui::pageButtons(a);
       return a;
     },
     "CP"},
};

class PromptCommands : public ::testing::TestWithParam<Prompt> {};

// The commands told at the prompt, each press given once as its key and
// once as its click, and what the prompt took from each.
TEST_P(PromptCommands, EachPressIsTakenAsTheScreenTakesIt) {
  const Prompt& prompt = GetParam();
  std::vector<Event> heard;
  {
    tools::HeadlessSession s;
    listenInto(heard);
    s.backend.addScriptLine("key x");  // no command of most: the prompt waits on
    s.backend.addScriptLine(std::string("key ") +
                            static_cast<char>(std::tolower(prompt.commands[0])));
    prompt.wait();
  }
  std::vector<narration::Press> told;
  for (const Event& e : heard)
    if (e.kind == Kind::Commands && !e.text.empty()) told = narration::pressesOf(e);
  std::string keys;
  for (const auto& p : told) keys += p.key;
  ASSERT_EQ(keys, prompt.commands);
  for (const narration::Press& press : told) {
    for (bool click : {false, true}) {
      tools::HeadlessSession s;
      s.backend.addScriptLine(
          click ? "click " + std::to_string(press.x) + " " + std::to_string(press.y)
                : "key " + std::string(1, static_cast<char>(std::tolower(press.key[0]))));
      EXPECT_EQ(prompt.wait(), press.key) << press.name << (click ? " clicked" : " typed");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptCommands, ::testing::ValuesIn(kPrompts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PromptCommands, APauseTakesNoneAndACardIsItsSlotsKeyAndClick) {
  std::vector<Event> heard;
  tools::HeadlessSession s;
  listenInto(heard);
  narration::setHand(std::string(narration::cardPress(1, "Ace of spades").text) +
                     narration::cardPress(6, "King of hearts").text);
  s.backend.addScriptLine("key c");
  ui::continueButton();
  ui::delaySeconds(1);
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].kind, Kind::Hand);
  EXPECT_EQ(heard[2].kind, Kind::Commands);
  EXPECT_TRUE(heard[2].text.empty());
  // Each card's click lands on that card of the play's prompt.
  for (const narration::Press& card : narration::pressesOf(heard[0])) {
    tools::HeadlessSession t;
    t.backend.addScriptLine("click " + std::to_string(card.x) + " " + std::to_string(card.y));
    EXPECT_EQ(ui::pollCommand(), card.key);
  }
}

// ---- the desktop's speech ----------------------------------------------------------

namespace spoken {

// The hand played on the desktop's host with this speaker, --speak or not.
struct Run {
  game::DesktopHost host;
  platform::Headless backend;
  std::string errors;  // what the game said on standard error
  Run(std::function<std::unique_ptr<speech::Speaker>()> speaker, bool speak) {
    for (const std::string& l : aWholeHand()) backend.addScriptLine(l);
    host.useSpeaker(std::move(speaker));
    game::Options options;
    options.speak = speak;
    std::stringstream err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    game::setHost(&host);
    game::runGame(backend, options);
    game::setHost(nullptr);
    platform::setHost(nullptr);
    std::cerr.rdbuf(old);
    errors = err.str();
  }
  bool playedToTheEnd() const { return backend.lines().back() == "end script"; }
};

// What was said that is one of the hand's messages.
std::vector<std::string> messagesIn(const std::vector<std::string>& said) {
  const std::vector<std::string>& all = theHandsMessages();
  std::vector<std::string> out;
  std::copy_if(said.begin(), said.end(), std::back_inserter(out), [&](const std::string& w) {
    return std::find(all.begin(), all.end(), w) != all.end();
  });
  return out;
}

}  // namespace spoken

TEST(Speak, EveryMessageIsSaidOnceInOrderWithTheCards) {
  auto said = std::make_shared<std::vector<std::string>>();
  const spoken::Run run(testspeech::recordingInto(said), true);
  EXPECT_TRUE(run.playedToTheEnd());
  EXPECT_EQ(spoken::messagesIn(*said), theHandsMessages());
  // The hand as dealt, by slot, and the starter, among the words said.
  EXPECT_NE(std::find(said->begin(), said->end(),
                      "Your hand: 1, Ace of diamonds, 2, 5 of clubs, 3, 5 of hearts, 4, Jack of "
                      "clubs, 5, 8 of spades, 6, 3 of spades"),
            said->end());
  EXPECT_NE(std::find(said->begin(), said->end(), "Starter: 7 of hearts"), said->end());
  EXPECT_EQ(run.errors, "");
}

TEST(Speak, OffSaysNothing) {
  auto said = std::make_shared<std::vector<std::string>>();
  const spoken::Run run(testspeech::recordingInto(said), false);
  EXPECT_TRUE(run.playedToTheEnd());
  EXPECT_TRUE(said->empty());
}

TEST(Speak, WithoutTheLibraryItIsSaidOnceAndTheGamePlaysOn) {
  const spoken::Run silent([] { return speech::speechDispatcher("libspeechd-not-here.so.2"); },
                           false);
  const spoken::Run run([] { return speech::speechDispatcher("libspeechd-not-here.so.2"); }, true);
  EXPECT_EQ(run.errors,
            "cribbage: speech: libspeechd-not-here.so.2 (speech-dispatcher) is not installed (the "
            "game goes on without it)\n");
  EXPECT_EQ(run.backend.lines(), silent.backend.lines());
  EXPECT_TRUE(run.playedToTheEnd());
}

// The library loaded for real: a stand-in that writes what it is told, and
// one whose daemon hangs on the first words, which holds up no prompt.
TEST(Speak, TheLibrarySaysItInTurnAndAStuckDaemonHoldsUpNothing) {
  files::ScratchDir dir;
  const std::string log = dir.path() + "/said";
  setenv("CRIB_FAKE_SPEECHD_LOG", log.c_str(), 1);
  {
    const spoken::Run run([] { return speech::speechDispatcher(CRIB_FAKE_SPEECHD); }, true);
    EXPECT_TRUE(run.playedToTheEnd());
    EXPECT_EQ(run.errors, "");
  }
  // The speaking thread says the last words in its own time: wait for them
  // (the guard only stops a hang).
  const std::string last = theHandsMessages().back();
  std::vector<std::string> said;
  for (int guard = 0; guard < 600000; ++guard) {
    said.clear();
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) said.push_back(line);
    if (!said.empty() && said.back() == last) break;
    std::this_thread::yield();
  }
  EXPECT_EQ(spoken::messagesIn(said), theHandsMessages());

  setenv("CRIB_FAKE_SPEECHD_STUCK", "1", 1);
  const spoken::Run stuck([] { return speech::speechDispatcher(CRIB_FAKE_SPEECHD); }, true);
  unsetenv("CRIB_FAKE_SPEECHD_STUCK");
  unsetenv("CRIB_FAKE_SPEECHD_LOG");
  EXPECT_TRUE(stuck.playedToTheEnd());
  EXPECT_EQ(stuck.errors, "");
}

}  // namespace
