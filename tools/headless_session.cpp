/*
 * Puts its backend in place before opening the screen, and clears the host before that backend is
 * destroyed.
 */
#include "tools/headless_session.h"

#include "ui/screen.h"

namespace tools {

HeadlessSession::HeadlessSession(std::ostream* out) : backend(out) {
  ui::useBackend(backend);
  ui::setScreenMode(true);
}

HeadlessSession::~HeadlessSession() { platform::setHost(nullptr); }

}  // namespace tools
