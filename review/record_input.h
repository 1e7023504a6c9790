// The review's input from a game record (records/record.h), and the record
// of a game played out between two strategies: the one place where a record
// becomes the plain description the review reads.
#pragma once

#include <string>
#include <string_view>

#include "records/record.h"
#include "review/review.h"

namespace review {

// The game of a record read by records::readRecord: every hand as far as it
// went, the scores before each hand (the score line of the hand before), the
// final scores (the end line, or the last score of a game left unfinished).
GameInput fromRecord(const records::Record& record);

// A record's text (records::readRecord reads it back) for a game played out,
// as review::playRecordedGame gives it: every card laid with what it pegged,
// the GO and last card points, the heels, the three counts of the show and
// the score after every hand, the game stopping the moment a side reaches
// 121 (a game played to its end and stopped short of the eighth card was
// won by the GO after its last card). The opponent must be "classic" or "expert"; started is the
// time stamp of the game line.
std::string recordOf(const GameInput& game, std::string_view started);

// Reads and converts a record's text; throws InputError with the reader's
// problem ("line N: ...").
GameInput readRecordText(std::string_view text);

}  // namespace review
