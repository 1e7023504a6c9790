// The review's input as text: the lines of a game record that the review
// reads, one event per line, so that a record can be reviewed as it is and
// a game can be written for the review by any program.
//
//   cribbage-record 1                       (optional; another version is refused)
//   game STARTED opponent classic|expert
//   hand N dealer you|computer
//   dealt you|computer C C C C C C
//   crib you|computer C C
//   starter C
//   lay you|computer C count N points P
//   score you N computer N                  (after every hand)
//   end winner you|computer you N computer N skunk yes|no
//
// Cards are rank then suit: A23456789TJQK and CDHS ("TD", "5H"). Other
// lines of a record (heels, go, last, show) follow from these and are
// passed over, as are lines of words the reader does not know.
#pragma once

#include <istream>
#include <string>

#include "review/review.h"

namespace review {

// Throws InputError naming the line that does not read.
GameInput readGame(std::istream& in);
// The same lines, for readGame.
std::string writeGame(const GameInput& game);

}  // namespace review
