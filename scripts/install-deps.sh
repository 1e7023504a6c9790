#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --test   and what the whole test suite needs
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev nlohmann-json3-dev console-setup-linux)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool x11-utils openbox imagemagick)
fi
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
