#include "platform/platform.h"

namespace platform {

namespace {
Backend* current = nullptr;
}

Backend& host() { return *current; }
void setHost(Backend* backend) { current = backend; }

}  // namespace platform
