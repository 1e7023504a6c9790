// The desktop's speech: the game's words said aloud through
// speech-dispatcher, whose client library (libspeechd.so.2, Debian's
// libspeechd2 of speech-dispatcher) is loaded when the game first speaks,
// so that the game builds and runs without it. Saying never waits: the
// words go to a thread of their own, which alone talks to the daemon, so a
// daemon that is slow or stuck holds up no prompt. Outside the game's
// namespaces: nothing here is ever on the stack of a wait.
#pragma once

#include <memory>
#include <string>

#include "ui/narration.h"

namespace speech {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Why nothing can be said ("" while it can): the library missing, the
  // daemon not reached.
  virtual std::string problem() const = 0;
  // The words, to be said after those before them; returns at once.
  virtual void say(const std::string& words) = 0;
};

// speech-dispatcher's client library loaded from library.
std::unique_ptr<Speaker> speechDispatcher(const char* library = "libspeechd.so.2");

// What is said of an event: each message and note as it is, the hand
// ("Your hand: ..."), the starter and the hand counted at the show; ""
// for the rest (the scores are in the messages that peg them, the
// commands in the questions).
std::string wordsOf(const narration::Event& event);

}  // namespace speech
