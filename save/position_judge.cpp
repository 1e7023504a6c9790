// The judge of a saved position: every card and count of the seven lines
// must make a position the game can reach at the prompt they name.
#include "save/position_judge.h"

#include <algorithm>
#include <array>

#include "state/table_layout.h"

// The helpers of this file only compute, and are never on the stack during
// one of the game's waits: outside namespace game, whose functions the
// page's module instruments for those waits, they cost it less code.
namespace {

using namespace game;
using namespace save_format;

// Whether the GO flags at the player's turn fit the cards each side holds
// and the last card laid (deck position gs.cardIndex). A side says GO only
// when no card it holds fits the count; the player is asked again after a
// GO only once the computer has laid a card, and the computer's GO stands
// only while the player lays, or at a new count when its hand is empty.
bool goFlagsFit(const GameState& gs) {
  auto fits = [&](int first) {
    for (int p = first; p < first + 4; ++p)
      if (gs.cardNumber[p] != emptySlot && gs.meldCount + gs.cardValue[p] <= 31) return true;
    return false;
  };
  auto holds = [&](int first) {
    for (int p = first; p < first + 4; ++p)
      if (gs.cardNumber[p] != emptySlot) return true;
    return false;
  };
  const bool computerLaidLast = gs.cardIndex >= 1 && gs.cardIndex <= 4;
  if (gs.playerSaidGo == 1) return gs.meldCount > 0 && !fits(5) && computerLaidLast;
  if (gs.computerSaidGo == 1) {
    if (fits(1)) return false;
    return gs.meldCount > 0 ? !computerLaidLast : !holds(1);
  }
  // No GO: a count under way was last added to by the computer.
  return gs.meldCount == 0 || computerLaidLast;
}

// The rest of the record, filled in consistently where the seven lines say
// nothing that matters for the rest of the game.
void fillUnknown(GameState& gs, int firstUnknownPosition) {
  std::array<bool, 53> used{};
  for (int p = 1; p <= 26; ++p) {
    const int n = gs.cardNumber[p];
    if (realCard(n))
      used[n] = true;
    else if (p <= 13)
      used[cardOf(gs.cardSuit[p], gs.cardRank[p])] = true;
  }
  int next = 1;
  for (int p = firstUnknownPosition; p <= 52; ++p) {
    while (next <= 52 && used[next]) ++next;
    const int card = next <= 52 ? next++ : 1;
    const int suit = (card - 1) / 13 + 1, rank = card - 13 * (suit - 1);
    if (p >= 27) gs.cardNumber[p] = static_cast<i16>(card);
    gs.cardSuit[p] = static_cast<i16>(suit);
    gs.cardRank[p] = static_cast<i16>(rank);
    gs.cardValue[p] = static_cast<i16>(valueOf(rank));
  }
}

}  // namespace

namespace save_format {

Judged judgeSevenLines(const SevenLines& s, const std::string& name) {
  Judged j;
  GameState& gs = j.gs;
  const std::string impossible = name + ": not a position of the game";
  auto fail = [&](const std::string& why) {
    j.problem = why;
    return j;
  };

  gs.cardIndex = static_cast<i16>(s.line1[0]);
  gs.computerCrib = static_cast<i16>(s.line1[1]);
  gs.meldCount = static_cast<i16>(s.line1[2]);
  gs.playedCount = static_cast<i16>(s.line1[3]);
  gs.computerSaidGo = static_cast<i16>(s.line1[4]);
  gs.playerSaidGo = static_cast<i16>(s.line1[5]);
  gs.playerScore = static_cast<i16>(s.line2[0]);
  gs.computerScore = static_cast<i16>(s.line2[1]);
  gs.playerRearPeg = static_cast<i16>(s.line2[2]);
  gs.computerRearPeg = static_cast<i16>(s.line2[3]);
  gs.computerTurn = static_cast<i16>(s.line2[4]);
  gs.gamesStarted = static_cast<i16>(s.line2[5]);
  for (int p = 1; p <= 26; ++p) gs.cardNumber[p] = static_cast<i16>(s.numbers[p]);
  for (int p = 1; p <= 13; ++p) {
    gs.cardSuit[p] = static_cast<i16>(s.suits[p]);
    gs.cardRank[p] = static_cast<i16>(s.ranks[p]);
    gs.cardValue[p] = static_cast<i16>(s.values[p]);
  }

  if (gs.playerScore > 121 || gs.computerScore > 121) return fail(name + ": a score above 121");
  if (gs.playerScore == 121 || gs.computerScore == 121)
    return fail(name + ": the game in it is over");
  if (gs.meldCount > 31) return fail(name + ": a count above 31");
  if (gs.computerCrib > 1 || gs.computerSaidGo > 1 || gs.playerSaidGo > 1 || gs.computerTurn > 1 ||
      gs.playedCount > 8 || gs.gamesStarted < 1) {
    return fail(name + ": a value out of range");
  }
  for (int p = 1; p <= 13; ++p) {
    if (s.suits[p] < 1 || s.suits[p] > 4 || s.ranks[p] < 1 || s.ranks[p] > 13 ||
        s.values[p] != valueOf(s.ranks[p])) {
      return fail(name + ": a value out of range");
    }
  }
  for (int p = 1; p <= 26; ++p) {
    if (!realCard(s.numbers[p]) && s.numbers[p] != emptySlot)
      return fail(name + ": a value out of range");
  }
  // Each side's pegs: both in the start holes before the first score, then
  // the rear one in 122 or behind the front one.
  const int scores[2] = {gs.playerScore, gs.computerScore};
  const int rears[2] = {gs.playerRearPeg, gs.computerRearPeg};
  for (int side = 0; side < 2; ++side) {
    const int score = scores[side], rear = rears[side];
    const bool ok = score == 0 ? rear == 123 : (rear == 122 || (rear >= 1 && rear < score));
    if (!ok) return fail(rear > 123 ? name + ": a value out of range" : impossible);
  }
  if (gs.computerSaidGo == 1 && gs.playerSaidGo == 1) return fail(impossible);

  std::array<bool, 53> seen{};
  auto take = [&](int card) {
    if (seen[card]) return false;
    seen[card] = true;
    return true;
  };

  if (gs.cardIndex == 12) {
    // The discards: the computer's six sorted by rank, the player's six as
    // dealt, at most one of them thrown already.
    if (gs.playedCount != 0 || gs.meldCount != 0 || gs.computerSaidGo != 0 || gs.playerSaidGo != 0)
      return fail(impossible);
    int thrownSlot = 0;
    for (int p = 1; p <= 26; ++p) {
      int card = s.numbers[p];
      if (card == emptySlot) {
        if (p < 7 || p > 12 || thrownSlot != 0) return fail(impossible);
        thrownSlot = p;
        card = cardOf(s.suits[p], s.ranks[p]);
      } else if (p <= 13 && card != cardOf(s.suits[p], s.ranks[p])) {
        return fail(name + ": the cards do not match their suits");
      }
      if (!take(card)) return fail(name + " holds a card twice");
    }
    for (int p = 1; p < 6; ++p)
      if (s.ranks[p] > s.ranks[p + 1]) return fail(impossible);
    gs.gamePhase = Phase::Deal;
    gs.meldStart = 1;
    j.point = thrownSlot == 0 ? SavePoint::FirstDiscard : SavePoint::SecondDiscard;
    if (thrownSlot != 0) j.thrown = cardOf(s.suits[thrownSlot], s.ranks[thrownSlot]);
    return j;
  }

  // The play, at the player's turn: 1 to 4 the computer's hand, 5 to 8 the
  // player's, 9 to 12 the crib, 13 the starter, 14 to 26 their copy.
  if (gs.cardIndex < 1 || gs.cardIndex > 13) return fail(name + ": a value out of range");
  if (gs.computerTurn != 0) return fail(impossible);
  for (int p = 1; p <= 13; ++p) {
    const int saved = s.numbers[13 + p];
    if (!realCard(saved)) return fail(impossible);
    if (s.numbers[p] == emptySlot) {
      if (p > 8) return fail(impossible);
      j.played.push_back(p);
    } else if (s.numbers[p] != saved) {
      return fail(impossible);
    }
    if (saved != cardOf(s.suits[p], s.ranks[p]))
      return fail(name + ": the cards do not match their suits");
    if (!take(saved)) return fail(name + " holds a card twice");
  }
  // Every hand and the crib sorted by rank, equal ranks by card.
  for (int first : {1, 5, 9}) {
    for (int p = first; p < first + 3; ++p) {
      const int a = s.ranks[p], b = s.ranks[p + 1];
      if (a > b || (a == b && s.numbers[13 + p] > s.numbers[14 + p])) return fail(impossible);
    }
  }
  const int n = static_cast<int>(j.played.size());
  if (n != gs.playedCount) return fail(impossible);
  bool playerHolds = false;
  for (int p = 5; p <= 8; ++p) playerHolds = playerHolds || s.numbers[p] != emptySlot;
  if (!playerHolds) return fail(impossible);
  if (n == 0) {
    // Nothing laid yet: the player leads, so the crib is the computer's.
    if (gs.cardIndex != 13 || gs.computerCrib != 1 || gs.meldCount != 0 || gs.computerSaidGo != 0 ||
        gs.playerSaidGo != 0) {
      return fail(impossible);
    }
  } else if (std::find(j.played.begin(), j.played.end(), gs.cardIndex) == j.played.end()) {
    return fail(impossible);  // the last card drawn is the last card laid
  }
  int total = 0;
  for (int p : j.played) total += s.values[p];
  if (gs.meldCount > total) return fail(impossible);
  if (!goFlagsFit(gs)) return fail(impossible);
  gs.gamePhase = Phase::Meld;
  j.point = SavePoint::PlayTurn;
  return j;
}

CardSpot lastCardDrawn(SavePoint point, int playedCount) {
  if (point == SavePoint::FirstDiscard) return {slotX(6), kPlayerRowY};
  if (point == SavePoint::SecondDiscard) return {kCribPileX[3], kMiddleRowY};
  if (playedCount == 0) return {kStarterX, kStarterY};
  return {playedX(playedCount), kMiddleRowY};
}

Alone completeFromSevenLines(Judged& j) {
  GameState& gs = j.gs;
  const CardSpot last = lastCardDrawn(j.point, gs.playedCount);
  gs.cardX = static_cast<i16>(last.x);
  gs.cardY = static_cast<i16>(last.y);
  if (j.point != SavePoint::PlayTurn) {
    // At the discards positions 14 to 26 are the pack's, decoded.
    for (int p = 14; p <= 26; ++p) {
      const int card = gs.cardNumber[p];
      gs.cardSuit[p] = static_cast<i16>((card - 1) / 13 + 1);
      gs.cardRank[p] = static_cast<i16>(card - 13 * (gs.cardSuit[p] - 1));
      gs.cardValue[p] = static_cast<i16>(valueOf(gs.cardRank[p]));
    }
    fillUnknown(gs, 27);
    if (j.point == SavePoint::SecondDiscard) gs.cribCards[3] = static_cast<i16>(j.thrown);
    return Alone::Restored;
  }
  std::vector<int> current;  // the current count's cards in the order laid
  if (!j.played.empty() && gs.meldCount > 0) {
    const int last = gs.cardIndex;
    const int target = gs.meldCount - gs.cardValue[last];
    if (target < 0) return Alone::Impossible;
    if (target > 0) {
      // Which of the other cards laid make up the rest of the count: known
      // only when exactly one card can.
      std::vector<int> others;
      for (int p : j.played)
        if (p != last) others.push_back(p);
      int matches = 0, single = 0, size = 0;
      for (unsigned mask = 1; mask < (1u << others.size()); ++mask) {
        int sum = 0, count = 0, one = 0;
        for (size_t k = 0; k < others.size(); ++k) {
          if (mask & (1u << k)) {
            sum += gs.cardValue[others[k]];
            ++count;
            one = others[k];
          }
        }
        if (sum == target) {
          ++matches;
          single = one;
          size = count;
        }
      }
      if (matches == 0) return Alone::Impossible;
      if (matches > 1 || size > 1) return Alone::Ambiguous;
      current.push_back(single);
    }
    current.push_back(last);
  }
  // The cards of finished counts lie face down and count for nothing more:
  // their order does not matter.
  int k = 0;
  for (int p : j.played) {
    if (std::find(current.begin(), current.end(), p) == current.end())
      gs.playedCards[++k] = static_cast<i16>(p);
  }
  gs.meldStart = static_cast<i16>(k + 1);
  for (int p : current) gs.playedCards[++k] = static_cast<i16>(p);
  for (int i = 1; i <= 4; ++i) gs.cribCards[i] = gs.cardNumber[8 + i];
  fillUnknown(gs, 14);
  return Alone::Restored;
}

}  // namespace save_format

namespace game {

SavePoint savePointOf(const GameState& gs) {
  if (gs.gamePhase == Phase::Meld) return SavePoint::PlayTurn;
  for (int p = 7; p <= 12; ++p)
    if (gs.cardNumber[p] == emptySlot) return SavePoint::SecondDiscard;
  return SavePoint::FirstDiscard;
}

}  // namespace game
