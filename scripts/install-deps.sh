#!/usr/bin/env bash
# Installs the Debian packages the build needs that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --test   and what the whole test suite needs
set -euo pipefail
packages=(g++ cmake make pkg-config libsdl2-dev libpng-dev console-setup-linux)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth xdotool imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
