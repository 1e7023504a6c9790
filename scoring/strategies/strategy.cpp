#include "scoring/strategies/strategy.h"

#include "scoring/strategies/beginner.h"
#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

namespace scoring {

std::unique_ptr<Strategy> makeStrategy(const std::string& name) {
  if (name == "classic") return std::make_unique<ClassicStrategy>();
  if (name == "yardstick") return std::make_unique<YardstickStrategy>();
  if (name == "expert") return std::make_unique<ExpertStrategy>();
  if (name == "beginner") return std::make_unique<BeginnerStrategy>();
  // "expert:samples=96,safety=0.5": a variant, for trying changes in the arena.
  if (name.rfind("expert:", 0) == 0) {
    ExpertOptions options;
    if (!parseExpertOptions(name.substr(7), options)) return nullptr;
    return std::make_unique<ExpertStrategy>(options);
  }
  if (name.rfind("beginner:", 0) == 0) {
    BeginnerOptions options;
    if (!parseBeginnerOptions(name.substr(9), options)) return nullptr;
    return std::make_unique<BeginnerStrategy>(options);
  }
  return nullptr;
}

}  // namespace scoring
