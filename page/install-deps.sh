#!/usr/bin/env bash
# Installs the Debian packages the browser version needs that are missing.
#   page/install-deps.sh          what building it needs
#   page/install-deps.sh --test   and what its browser test needs
set -euo pipefail
# The native half of the build (the font converter, the headless driver)
# configures the whole project, which looks for GoogleTest and libpng.
packages=(g++ cmake make pkg-config libpng-dev libgtest-dev console-setup-linux emscripten)
# serve.sh serves the page with python3.
command -v python3 >/dev/null || packages+=(python3)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(chromium)
  command -v npm >/dev/null || packages+=(npm)
fi
exec "$(dirname "$0")/../scripts/apt-install-missing.sh" "${packages[@]}"
