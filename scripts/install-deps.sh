#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --test   and what the whole test suite needs
set -euo pipefail
# Optional at run time, not installed here: speech-dispatcher and a voice
# (espeak-ng) for --speak; the game loads libspeechd.so.2 when it speaks.
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev nlohmann-json3-dev console-setup-linux file)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool x11-utils openbox imagemagick
    cppcheck clang-tidy clang-format)
fi
exec "$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
