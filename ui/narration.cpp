// The game in words (ui/narration.h).
#include "ui/narration.h"

#include <algorithm>
#include <array>
#include <utility>

namespace narration {

namespace {

constexpr int kMessageRow = 27;
constexpr int kMessageWidth = 59;
constexpr int kKinds = 8;

// Rows that carry no text to read: the numbers over the cards and the GO
// label (24), the Yes and No buttons (25), the command buttons (29).
bool pictureRow(int row) { return row == 24 || row == 25 || row >= 28 || row < 1; }

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Runs of blanks made one, none at either end.
std::string tidy(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out.push_back(c);
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Text written on one row since it was last told: pieces side by side are
// one text, pieces apart are kept apart by a blank.
struct Pending {
  std::string text;
  int end = 0;    // the column after the last piece
  int order = 0;  // when its first piece was printed
  bool fresh = false;
  void add(int column, std::string_view piece, int& clock) {
    if (!fresh) {
      order = ++clock;
      text.clear();
    }
    if (fresh && column != end) text += ' ';
    text += piece;
    end = column + static_cast<int>(piece.size());
    fresh = true;
  }
};

struct State {
  std::function<void(const Event&)> listener;
  int quiet = 0;
  int clock = 0;
  std::array<Pending, kMessageRow + 1> rows;
  std::string lastMessage;
  bool pausedSinceMessage = true;
  std::array<std::string, kKinds> text, told;
  std::vector<Press> hand, toldHand, commands, toldCommands;
};

State& state() {
  static State s;
  return s;
}

void tell(Kind kind, std::string text, std::vector<Press> presses = {}) {
  if (state().listener) state().listener(Event{kind, std::move(text), std::move(presses)});
}

void flush() {
  State& s = state();
  for (Kind kind : {Kind::Scores, Kind::Starter}) {
    std::string& now = s.text[static_cast<int>(kind)];
    std::string& was = s.told[static_cast<int>(kind)];
    if (now != was) tell(kind, was = now);
  }
  if (s.hand != s.toldHand) tell(Kind::Hand, "", s.toldHand = s.hand);
  for (Kind kind : {Kind::Count, Kind::Show}) {
    std::string& now = s.text[static_cast<int>(kind)];
    std::string& was = s.told[static_cast<int>(kind)];
    if (now != was) tell(kind, was = now);
  }
  // The texts in the order they were printed.
  std::vector<int> rows;
  for (int row = 1; row <= kMessageRow; ++row)
    if (s.rows[row].fresh) rows.push_back(row);
  std::sort(rows.begin(), rows.end(),
            [&](int a, int b) { return s.rows[a].order < s.rows[b].order; });
  for (int row : rows) {
    Pending& p = s.rows[row];
    p.fresh = false;
    std::string words = tidy(p.text);
    if (words.empty()) continue;
    if (row != kMessageRow) {
      tell(Kind::Note, std::move(words));
    } else if (words != s.lastMessage || s.pausedSinceMessage) {
      // The same prompt asked again after a key it refused is not news.
      s.lastMessage = words;
      s.pausedSinceMessage = false;
      tell(Kind::Message, std::move(words));
    }
  }
  if (s.commands != s.toldCommands) tell(Kind::Commands, "", s.toldCommands = s.commands);
}

}  // namespace

const char* kindName(Kind kind) {
  static const char* const kNames[kKinds] = {"message", "note",  "hand", "scores",
                                             "starter", "count", "show", "commands"};
  return kNames[static_cast<int>(kind)];
}

std::string pressLines(const std::vector<Press>& presses) {
  std::string out;
  for (const Press& p : presses)
    out += p.name + '\t' + p.key + '\t' + std::to_string(p.x) + '\t' + std::to_string(p.y) + '\n';
  return out;
}

std::string describe(const Event& event) {
  std::string line = std::string("narrate ") + kindName(event.kind);
  if (event.kind != Kind::Hand && event.kind != Kind::Commands)
    return line + " \"" + event.text + '"';
  const char* between = " ";
  for (const Press& p : event.presses) {
    line += between + p.key + '@' + std::to_string(p.x) + ',' + std::to_string(p.y) + " \"" +
            p.name + '"';
    between = "; ";
  }
  return line;
}

std::string cardName(int rank, int suit) {
  static const char* const kCourt[] = {"Jack", "Queen", "King"};
  static const char* const kSuits[] = {"hearts", "diamonds", "clubs", "spades"};
  if (rank < 1 || rank > 13 || suit < 1 || suit > 4) return "a card";
  const std::string name = rank == 1 ? "Ace" : rank > 10 ? kCourt[rank - 11] : std::to_string(rank);
  return name + " of " + kSuits[suit - 1];
}

std::string scoresSentence(int playerScore, int computerScore, int crib) {
  std::string s =
      "You " + std::to_string(playerScore) + ", computer " + std::to_string(computerScore) + ".";
  if (crib == 0) s += " Your crib.";
  if (crib == 1) s += " The computer's crib.";
  return s;
}

std::string listOf(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

std::string countSentence(int count, const std::vector<std::string>& cards) {
  const std::string head = "Count " + std::to_string(count);
  return cards.empty() ? head : head + ": " + listOf(cards);
}

Press cardPress(int slot, std::string name) {
  // The player's cards are 73 pixels wide at a pitch of 78, from x 5, y 250
  // to 360.
  return {std::move(name), std::to_string(slot), 41 + 78 * (slot - 1), 305};
}

Press commandPress(const char* key) {
  struct Button {
    char key;
    const char* name;
    int x, y;
  };
  static constexpr Button kButtons[] = {
      {'G', "GO", 342, 374},        {'H', "Hint", 52, 455},     {'Q', "Quit", 169, 455},
      {'S', "Save", 289, 455},      {'R', "Restore", 409, 455}, {'C', "Continue", 68, 455},
      {'P', "Play Game", 188, 455}, {'Y', "Yes", 66, 391},      {'N', "No", 154, 391},
  };
  for (const Button& b : kButtons)
    if (b.key == key[0]) return {b.name, std::string(1, b.key), b.x, b.y};
  return {key, key, 0, 0};
}

Press rowButton(std::string name, std::string key, int column, int chars) {
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const int left = 8 * column - 12, width = 63 + 8 * (chars - 6);
  return {std::move(name), std::move(key), left + width / 2, 391};
}

void setListener(std::function<void(const Event&)> listener) {
  state().listener = std::move(listener);
}

void reset() { state() = State{}; }

void printed(int row, int column, std::string_view text) {
  State& s = state();
  if (s.quiet > 0 || pictureRow(row) || column > kMessageWidth) return;
  Pending& p = s.rows[row];
  // A text begun at the left edge takes the row's place; blanks there rub
  // out what was not read yet. Elsewhere on the message line is an echo of
  // the answer typed, not a new message.
  if (column == 1) {
    p.fresh = false;
    p.text.clear();
    if (!blank(text)) p.add(column, text, s.clock);
  } else if (!blank(text)) {
    if (row == kMessageRow && !p.fresh) return;
    p.add(column, text, s.clock);
  }
}

Quiet::Quiet() { ++state().quiet; }
Quiet::~Quiet() { --state().quiet; }

void paused() {
  state().commands.clear();
  state().pausedSinceMessage = true;
  flush();
}

void waiting() { flush(); }

Offer::Offer(std::vector<Press> commands) {
  state().commands = std::move(commands);
  flush();
}
Offer::~Offer() { state().commands.clear(); }

void setText(Kind kind, std::string text) {
  state().text[static_cast<int>(kind)] = std::move(text);
}
void setHand(std::vector<Press> cards) { state().hand = std::move(cards); }

}  // namespace narration
