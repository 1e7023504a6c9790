// A speaker for the tests: records what the game would say aloud, or
// stands for speech that cannot be had (why).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/speech.h"

namespace testspeech {

struct Fake : speech::Speaker {
  std::shared_ptr<std::vector<std::string>> said = std::make_shared<std::vector<std::string>>();
  std::string why;
  std::string problem() const override { return why; }
  void say(const std::string& words) override { said->push_back(words); }
};

// A maker of fakes that all record into said.
inline auto recordingInto(const std::shared_ptr<std::vector<std::string>>& said) {
  return [said] {
    auto fake = std::make_unique<Fake>();
    fake->said = said;
    return std::unique_ptr<speech::Speaker>(std::move(fake));
  };
}

}  // namespace testspeech
