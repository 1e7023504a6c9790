// Saying a failure once: a file the game cannot keep is said once on the
// terminal and the game goes on without it. The page has no terminal: its
// own storage says what it could not keep.
#pragma once

#include <string>

namespace game {

class Complaints {
 public:
  virtual ~Complaints() = default;
  // A new run: nothing has been said yet.
  virtual void forgetSaid() = 0;
  // "cribbage: WHAT PROBLEM (the game goes on without it)", unless that
  // problem was said already this run.
  virtual void once(const std::string& what, const std::string& problem) = 0;
};

void complainOnceAbout(const std::string& what, const std::string& problem);

}  // namespace game
