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
  w.dealt(Side::You, {Card{1, 1}, Card{5, 0}, Card{5, 2}, Card{11, 0}, Card{8, 3}, Card{3, 3}});
  w.dealt(Side::Computer,
          {Card{3, 2}, Card{4, 1}, Card{7, 1}, Card{7, 3}, Card{8, 1}, Card{13, 2}});
  w.crib(Side::You, Card{1, 1}, Card{5, 0});
  w.crib(Side::Computer, Card{3, 2}, Card{13, 2});
  w.starter(Card{7, 2});
  w.lay(Side::Computer, Card{4, 1}, 4, 0);
  w.lay(Side::You, Card{3, 3}, 7, 0);
  w.lay(Side::Computer, Card{8, 1}, 15, 2);
  w.lay(Side::You, Card{5, 2}, 20, 0);
  w.lay(Side::Computer, Card{7, 1}, 27, 0);
  w.go(Side::Computer, 1);
  w.lay(Side::You, Card{8, 3}, 8, 0);
  w.lay(Side::Computer, Card{7, 3}, 15, 2);
  w.lay(Side::You, Card{11, 0}, 25, 0);
  w.last(Side::You, 1);
  w.show("computer", 12);
  w.show("you", 6);
  w.show("crib", 4);
  w.score(11, 17);
  w.hand(2, Side::Computer);
  w.dealt(Side::You, {Card{9, 1}, Card{3, 1}, Card{9, 3}, Card{3, 3}, Card{6, 0}, Card{3, 2}});
  w.dealt(Side::Computer,
          {Card{2, 1}, Card{4, 3}, Card{11, 1}, Card{12, 2}, Card{12, 3}, Card{13, 2}});
  w.crib(Side::You, Card{9, 1}, Card{9, 3});
  w.crib(Side::Computer, Card{2, 1}, Card{4, 3});
  w.starter(Card{11, 3});
  w.heels(Side::Computer, 2);
  w.score(11, 19);
  return w.text();
}

}  // namespace sample
