#!/usr/bin/env bash
# Builds the .deb, checks it with lintian (no error, no warning) and the
# metainfo with appstreamcli, installs it with apt and checks what it put
# where: the programs in /usr/games, the manual pages (every option of the
# tables), the icon at each size, and the desktop entry, whose command is
# started once with no display: it must say it needs a VGA screen and end
# non-zero.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
"$src/scripts/apt-install-missing.sh" lintian appstream man-db imagemagick
rm -f "$build"/cribbage_*.deb "$build"/cribbage-dbgsym_*.ddeb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/cribbage_*.deb | head -n 1)

# Informational tags are shown and allowed; none is expected today.
# (The -dbgsym package is left out: CPack 3.25 writes its md5sums with the
# build folder's paths.)
lintian --fail-on error,warning --info "$deb"
echo "lintian: no error, no warning on $deb"

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "./$deb" >/dev/null
metainfo=$(ls /usr/share/metainfo/*.metainfo.xml | xargs grep -l '<launchable type="desktop-id">cribbage.desktop' )
appstreamcli validate --no-net "$metainfo"
for program in cribbage cribbage-headless cribbage-arena; do
  test -x /usr/games/$program
  test -f /usr/share/man/man6/$program.6.gz
done
# Each icon is its size and crisp: the card back's three colours and the
# transparent square, no blend of them.
for size in 16 22 24 32 48 64 128 256; do
  read -r width height colours < <(identify -format '%w %h %k\n' /usr/share/icons/hicolor/${size}x${size}/apps/cribbage.png)
  if [[ "$width $height" != "$size $size" || $colours -gt 4 ]]; then
    echo "icon ${size}x${size}: ${width}x${height}, $colours colours" >&2
    exit 1
  fi
done
"$src/tests/packaging/manual_pages.sh" "$build" /

# The desktop entry's command, as a desktop starts it.
command=$(sed -n 's/^Exec=//p' /usr/share/applications/cribbage.desktop | head -n 1)
[[ "$command" == /usr/games/cribbage ]] || { echo "the desktop entry starts '$command'" >&2; exit 1; }
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 $command 2>&1)
status=$?
set -e
echo "$out"
if [[ $status -eq 0 || "$out" != *"Sorry, this program requires VGA."* ]]; then
  echo "the installed cribbage did not report the missing screen (status $status)" >&2
  exit 1
fi
echo "installed package runs"
