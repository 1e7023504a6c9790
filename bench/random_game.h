// A whole game's worth of keys for the benches that play one: from the
// title (no instructions), random cards, GO and Continue, and N at every
// question, so the game runs on to its end.
#pragma once

#include <random>
#include <string>

#include "platform/headless.h"

namespace bench {

inline void addRandomGame(platform::Headless& backend, unsigned seed) {
  backend.addScriptLine("time 08:00:00.00");
  backend.addScriptLine("key n");
  std::mt19937 rng(seed);
  const char keys[] = {'1', '2', '3', '4', '5', '6', 'g', 'c', 'c'};
  for (int i = 0; i < 4000; ++i)
    backend.addScriptLine(std::string("key ") + (i % 50 == 49 ? 'n' : keys[rng() % sizeof keys]));
}

}  // namespace bench
