#include "tools/headless_session.h"

#include "ui/screen.h"

namespace tools {

HeadlessSession::HeadlessSession(std::ostream* out) : backend(out) {
  platform::setHost(&backend);
  ui::resetServices();
  ui::setScreenMode(true);
}

HeadlessSession::~HeadlessSession() { platform::setHost(nullptr); }

}  // namespace tools
