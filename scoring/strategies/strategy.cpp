/*
 * Builds a strategy from its name, either plain for the defaults or with a list of options after a
 * colon. An unknown name or a rejected list gives a null pointer, which the caller must check for.
 */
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

// Stops at the first item that lacks '=' or that take refuses, though earlier items have already
// been handed over. Empty text and a trailing comma pass, but "a=1,,b=2" fails at the empty item.
// value points into a local string, so it is good only during the call.
bool forEachOption(const std::string& text,
                   const std::function<bool(const std::string& key, const char* value)>& take) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(at, end - at);
    at = end + 1;
    const size_t eq = item.find('=');
    if (eq == std::string::npos || !take(item.substr(0, eq), item.c_str() + eq + 1)) return false;
  }
  return true;
}

}  // namespace scoring
