#!/usr/bin/env bash
# cribbage --restore with a save that does not restore: the reason on
# standard error, nothing on standard output, status 2, no window opened.
#
#   tests/platform/sdl/restore_refusal.sh PATH/TO/cribbage
set -u
game=$(realpath "${1:?usage: restore_refusal.sh PATH/TO/cribbage}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "restore_refusal: FAIL: $*" >&2; exit 1; }
check() {
  local expected=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$game" "$@" >out 2>err
  local status=$?
  [ "$status" -eq 2 ] || fail "$*: status $status"
  [ ! -s out ] || fail "$*: standard output: $(cat out)"
  [ "$(cat err)" = "$expected" ] || fail "$*: standard error: $(cat err)"
}
check "cribbage: not restored: missing.sav: no such file" --restore missing.sav
printf 'not a save\r\n' >RIRO.SAV
check "cribbage: not restored: RIRO.SAV is garbled (line 1)" --restore
echo "restore_refusal: PASS"
