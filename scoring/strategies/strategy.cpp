#include "scoring/strategies/strategy.h"

#include "scoring/strategies/classic.h"
#include "scoring/strategies/expert.h"

namespace scoring {

std::unique_ptr<Strategy> makeStrategy(const std::string& name) {
  if (name == "classic") return std::make_unique<ClassicStrategy>();
  if (name == "yardstick") return std::make_unique<YardstickStrategy>();
  if (name == "expert") return std::make_unique<ExpertStrategy>();
  return nullptr;
}

}  // namespace scoring
