// libFuzzer target for the drawing-command interpreter: any string must
// either draw or be refused with GameError, never crash or read outside the
// string or the screen. Every input starts from the same pen and a blank
// screen so that a crash found is a crash repeated.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/headless_session.h"
#include "ui/control.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tools::HeadlessSession* session = new tools::HeadlessSession();
  (void)session;
  platform::host().frame.pixels.fill(0);
  ui::pen() = ui::Pen{};
  try {
    ui::drawCommands(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ui::GameError& e) {
    if (e.number != 5) __builtin_trap();  // a refusal is always error 5
  }
  return 0;
}
