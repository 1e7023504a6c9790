#!/usr/bin/env bash
# Builds the .deb, installs it with apt and starts the installed program once
# with no display: it must say it needs a VGA screen and end non-zero.
set -euo pipefail
build=${1:-build}
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/cribbage_*.deb | head -n 1)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
test -f /usr/share/applications/cribbage.desktop
test -f /usr/share/icons/hicolor/128x128/apps/cribbage.png
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 /usr/bin/cribbage 2>&1)
status=$?
set -e
echo "$out"
if [[ $status -eq 0 || "$out" != *"Sorry, this program requires VGA."* ]]; then
  echo "the installed cribbage did not report the missing screen (status $status)" >&2
  exit 1
fi
echo "installed package runs"
