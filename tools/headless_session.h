// A headless screen for the programs that draw pictures and for the tests:
// the headless backend installed as the host, the services reset and the
// graphics screen open, as right after the game selects its mode.
#pragma once

#include <iosfwd>

#include "platform/headless.h"

namespace tools {

struct HeadlessSession {
  explicit HeadlessSession(std::ostream* out = nullptr);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;
  platform::Headless backend;
};

}  // namespace tools
