// The game in words (ui/narration.h).
#include "ui/narration.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace narration {

namespace {

constexpr int kMessageRow = 27;
constexpr int kMessageWidth = 59;
constexpr int kKinds = 8;

// Text that is part of a picture, not something to read: the numbers over
// the cards and the GO label (row 24), the Yes and No buttons (25), the
// command buttons (29), and the meld's box (from column 45 of rows 4 and 5,
// or 20 and 21), which is told as the count with its cards.
bool pictureText(int row, int column) {
  return row == 24 || row == 25 || row >= 28 || row < 1 ||
         (column >= 45 && (row == 4 || row == 5 || row == 20 || row == 21));
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Text written on one row since it was last told: pieces side by side are
// one text, pieces apart are kept apart by a blank.
struct Pending {
  char text[96];  // a row has 80 columns
  int length = 0;
  int end = 0;    // the column after the last piece
  int order = 0;  // when its first piece was printed
  bool fresh = false;
  void put(char c) {
    if (length < static_cast<int>(sizeof text)) text[length++] = c;
  }
  void add(int column, std::string_view piece, int& clock) {
    if (!fresh) {
      order = ++clock;
      length = 0;
    }
    if (fresh && column != end) put(' ');
    for (char c : piece) put(c);
    end = column + static_cast<int>(piece.size());
    fresh = true;
  }
  // The words: runs of blanks made one, none at either end.
  std::string words() const {
    char out[sizeof text];
    int n = 0;
    for (int i = 0; i < length; ++i)
      if (text[i] != ' ' || (n > 0 && out[n - 1] != ' ')) out[n++] = text[i];
    if (n > 0 && out[n - 1] == ' ') --n;
    return std::string(out, static_cast<size_t>(n));
  }
};

struct State {
  Listener listener = nullptr;
  bool go = false;  // the next offer takes GO
  int clock = 0;
  std::array<Pending, kMessageRow + 1> rows;
  std::string lastMessage;
  bool pausedSinceMessage = true;
  // The tables (the hand and the commands as their presses' lines) as
  // they are, and as last told.
  std::array<std::string, kKinds> text, told;
};

State theState;
State& state() { return theState; }

void tell(Kind kind, const std::string& text) {
  if (state().listener) state().listener(Event{kind, text});
}

// Tells a table that changed since it was last told.
void tellChanged(Kind kind) {
  State& s = state();
  const int k = static_cast<int>(kind);
  if (s.text[k] != s.told[k]) tell(kind, s.told[k] = s.text[k]);
}

void flush() {
  State& s = state();
  for (Kind kind : {Kind::Scores, Kind::Starter, Kind::Hand, Kind::Count, Kind::Show})
    tellChanged(kind);
  // The texts in the order they were printed.
  for (;;) {
    int row = 0;
    for (int r = 1; r <= kMessageRow; ++r)
      if (s.rows[r].fresh && (row == 0 || s.rows[r].order < s.rows[row].order)) row = r;
    if (row == 0) break;
    Pending& p = s.rows[row];
    p.fresh = false;
    const std::string words = p.words();
    if (words.empty()) continue;
    if (row != kMessageRow) {
      tell(Kind::Note, words);
    } else if (words != s.lastMessage || s.pausedSinceMessage) {
      // The same prompt asked again after a key it refused is not news.
      s.lastMessage = words;
      s.pausedSinceMessage = false;
      tell(Kind::Message, words);
    }
  }
  tellChanged(Kind::Commands);
}

std::string pressLine(const std::string& name, char key, int x, int y) {
  char tail[32];
  std::snprintf(tail, sizeof tail, "\t%c\t%d\t%d\n", key, x, y);
  return name + tail;
}

}  // namespace

const char* kindName(Kind kind) {
  static const char* const kNames[kKinds] = {"message", "note",  "hand", "scores",
                                             "starter", "count", "show", "commands"};
  return kNames[static_cast<int>(kind)];
}

std::vector<Press> pressesOf(const Event& event) {
  std::vector<Press> out;
  if (event.kind != Kind::Hand && event.kind != Kind::Commands) return out;
  size_t at = 0;
  while (at < event.text.size()) {
    const size_t end = event.text.find('\n', at);
    const std::string line = event.text.substr(at, end - at);
    at = end == std::string::npos ? event.text.size() : end + 1;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1), c = line.find('\t', b + 1);
    out.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1),
                   std::atoi(line.c_str() + b + 1), std::atoi(line.c_str() + c + 1)});
  }
  return out;
}

std::string describe(const Event& event) {
  std::string line = std::string("narrate ") + kindName(event.kind);
  if (event.kind != Kind::Hand && event.kind != Kind::Commands)
    return line + " \"" + event.text + '"';
  const char* between = " ";
  for (const Press& p : pressesOf(event)) {
    line += between + p.key + '@' + std::to_string(p.x) + ',' + std::to_string(p.y) + " \"" +
            p.name + '"';
    between = "; ";
  }
  return line;
}

CardWords cardWords(int rank, int suit) {
  static const char* const kRanks[] = {"Ace", "2", "3",  "4",    "5",     "6",   "7",
                                       "8",   "9", "10", "Jack", "Queen", "King"};
  static const char* const kSuits[] = {"hearts", "diamonds", "clubs", "spades"};
  CardWords w{};
  if (rank < 1 || rank > 13 || suit < 1 || suit > 4)
    std::snprintf(w.text, sizeof w.text, "a card");
  else
    std::snprintf(w.text, sizeof w.text, "%s of %s", kRanks[rank - 1], kSuits[suit - 1]);
  return w;
}

std::string cardName(int rank, int suit) { return cardWords(rank, suit).text; }

std::string scoresSentence(int playerScore, int computerScore, int crib) {
  char s[64];
  std::snprintf(s, sizeof s, "You %d, computer %d.%s", playerScore, computerScore,
                crib == 0   ? " Your crib."
                : crib == 1 ? " The computer's crib."
                            : "");
  return s;
}

PressLine cardPress(int slot, const char* name) {
  // The player's cards are 73 pixels wide at a pitch of 78, from x 5, y 250
  // to 360.
  PressLine line{};
  std::snprintf(line.text, sizeof line.text, "%s\t%d\t%d\t305\n", name, slot, 41 + 78 * (slot - 1));
  return line;
}

std::string commandPress(char key) {
  // The buttons' lines as the page takes them, with the middle of each.
  static const char* const kButtons[] = {
      "GO\tG\t342\t374\n",        "Hint\tH\t52\t455\n",     "Quit\tQ\t169\t455\n",
      "Save\tS\t289\t455\n",      "Restore\tR\t409\t455\n", "Continue\tC\t68\t455\n",
      "Play Game\tP\t188\t455\n", "Yes\tY\t66\t391\n",      "No\tN\t154\t391\n",
  };
  for (const char* line : kButtons)
    if (std::strchr(line, '\t')[1] == key) return line;
  return pressLine(std::string(1, key), key, 0, 0);
}

std::string rowButton(const std::string& name, char key, int column, int chars) {
  const int left = 8 * column - 12, width = 63 + 8 * (chars - 6);
  const size_t last = name.find_last_not_of(' ');
  return pressLine(name.substr(0, last + 1), key, left + width / 2, 391);
}

void setListener(Listener listener) { state().listener = listener; }

namespace {

void print(int row, int column, std::string_view text) {
  State& s = state();
  if (pictureText(row, column) || column > kMessageWidth) return;
  Pending& p = s.rows[row];
  // A text begun at the left edge takes the row's place; blanks there rub
  // out what was not read yet. Elsewhere on the message line is an echo of
  // the answer typed, not a new message.
  if (column == 1) {
    p.fresh = false;
    p.length = 0;
    if (!blank(text)) p.add(column, text, s.clock);
  } else if (!blank(text)) {
    if (row == kMessageRow && !p.fresh) return;
    p.add(column, text, s.clock);
  }
}

}  // namespace

void screenDid(Did what, int a, int b, int c, std::string_view text) {
  State& s = state();
  std::string& commands = s.text[static_cast<int>(Kind::Commands)];
  switch (what) {
    case Did::Reset:
      // Everything as at the start, field by field (a whole new record
      // costs the page's module more).
      for (Pending& p : s.rows) p = Pending{};
      for (int k = 0; k < kKinds; ++k) s.text[k].clear(), s.told[k].clear();
      s.listener = nullptr;
      s.go = false;
      s.clock = 0;
      s.lastMessage.clear();
      s.pausedSinceMessage = true;
      break;
    case Did::Print:
      print(a, b, text);
      break;
    case Did::Pause:
      commands.clear();
      s.pausedSinceMessage = true;
      flush();
      break;
    case Did::Wait:
      flush();
      break;
    case Did::Offer:
      commands.clear();
      if (s.go) commands += commandPress('G');
      s.go = false;
      for (char key : text) commands += commandPress(key);
      if (a) flush();
      break;
    case Did::Button:
      commands +=
          rowButton(std::string(1, static_cast<char>(a)).append(text), static_cast<char>(a), b, c);
      break;
    case Did::Ends:
      commands.clear();
      break;
    case Did::Go:
      s.go = true;
      break;
    case Did::Scores:
      s.text[static_cast<int>(Kind::Scores)] = scoresSentence(a, b, c);
      break;
  }
}

void setText(Kind kind, std::string text) {
  state().text[static_cast<int>(kind)] = std::move(text);
}
void setHand(std::string cards) { setText(Kind::Hand, std::move(cards)); }

}  // namespace narration
