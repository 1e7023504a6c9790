// A short record the record tests share, written by the writer.
#pragma once

#include <string>

#include "records/record.h"

namespace sample {

// A short game: one hand played out, then a second hand stopped after the
// jack turned (his heels pegged for the dealer).
inline std::string sampleRecord() {
  using records::Card;
  using records::Side;
  records::Writer w;
  w.game("2026-12-24T20:15:03+01:00", "classic");
  w.hand(1, Side::You);
  w.dealt(Side::You, {Card{1, 2}, Card{5, 3}, Card{5, 1}, Card{11, 3}, Card{8, 4}, Card{3, 4}});
  w.dealt(Side::Computer,
          {Card{3, 1}, Card{4, 2}, Card{7, 2}, Card{7, 4}, Card{8, 2}, Card{13, 1}});
  w.crib(Side::You, Card{1, 2}, Card{5, 3});
  w.crib(Side::Computer, Card{3, 1}, Card{13, 1});
  w.starter(Card{7, 1});
  w.lay(Side::Computer, Card{4, 2}, 4, 0);
  w.lay(Side::You, Card{3, 4}, 7, 0);
  w.lay(Side::Computer, Card{8, 2}, 15, 2);
  w.lay(Side::You, Card{5, 1}, 20, 0);
  w.lay(Side::Computer, Card{7, 2}, 27, 0);
  w.go(Side::Computer, 1);
  w.lay(Side::You, Card{8, 4}, 8, 0);
  w.lay(Side::Computer, Card{7, 4}, 15, 2);
  w.lay(Side::You, Card{11, 3}, 25, 0);
  w.last(Side::You, 1);
  w.show("computer", 12);
  w.show("you", 6);
  w.show("crib", 4);
  w.score(11, 17);
  w.hand(2, Side::Computer);
  w.dealt(Side::You, {Card{9, 2}, Card{3, 2}, Card{9, 4}, Card{3, 4}, Card{6, 3}, Card{3, 1}});
  w.dealt(Side::Computer,
          {Card{2, 2}, Card{4, 4}, Card{11, 2}, Card{12, 1}, Card{12, 4}, Card{13, 1}});
  w.crib(Side::You, Card{9, 2}, Card{9, 4});
  w.crib(Side::Computer, Card{2, 2}, Card{4, 4});
  w.starter(Card{11, 4});
  w.heels(Side::Computer, 2);
  w.score(11, 19);
  return w.text();
}

}  // namespace sample
