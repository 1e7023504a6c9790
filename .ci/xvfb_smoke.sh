#!/usr/bin/env bash
# Smoke test of the windowed game on a virtual X display.
#
#   .ci/xvfb_smoke.sh PATH/TO/cribbage SCREENSHOT.png
#
# 1. Starts the game on a fresh Xvfb display, waits until its window is mapped
#    and the game waits for input, saves a screenshot of the window, sends Esc
#    and expects the game to end with status 0.
# 2. Runs the game with no display at all and expects the message
#    "Sorry, this program requires VGA.", a line saying that no display could
#    be opened, and a non-zero status.
#
# Needs the packages xvfb, xdotool and imagemagick.
set -u

game=${1:?usage: xvfb_smoke.sh PATH/TO/cribbage SCREENSHOT.png}
shot=${2:?usage: xvfb_smoke.sh PATH/TO/cribbage SCREENSHOT.png}
game=$(realpath "$game")
shot=$(realpath -m "$shot")
timeout_s=${SMOKE_TIMEOUT:-20}

fail() { echo "xvfb_smoke: FAIL: $*" >&2; exit 1; }

for tool in Xvfb xdotool import identify; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (packages xvfb, xdotool, imagemagick)"
done
[ -x "$game" ] || fail "$game is not an executable"

work=$(mktemp -d)
# The game keeps its records and settings here, never in the home folder.
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# ---- the game in a window ----------------------------------------------------

# Xvfb picks a free display number and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 $((timeout_s * 10))); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n1 "$work/display")"
echo "xvfb_smoke: display $DISPLAY"

# The game runs in a scratch directory (a save would land there), silently.
(cd "$work" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    CRIB_REPORT_FIRST_FRAME=1 "$game" >"$work/game.out" 2>"$work/game.err") &
game_pid=$!

wid=$(timeout "$timeout_s" xdotool search --sync --onlyvisible --name Cribbage 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window named Cribbage appeared within ${timeout_s}s: $(cat "$work/game.err")"
echo "xvfb_smoke: window $wid mapped"

# The backend reports the first wait for input: the title screen is drawn.
for _ in $(seq 1 $((timeout_s * 10))); do
  grep -q '^first-input-wait' "$work/game.err" && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before waiting for input: $(cat "$work/game.err")"
  sleep 0.1
done
grep -q '^first-input-wait' "$work/game.err" || fail "the game never waited for input"
grep '^first-' "$work/game.err" | sed 's/^/xvfb_smoke: /'

mkdir -p "$(dirname "$shot")"
import -window "$wid" "$shot" || fail "no screenshot"
colours=$(identify -format '%k' "$shot")
echo "xvfb_smoke: screenshot $shot ($colours colours)"
[ "$colours" -ge 3 ] || fail "the window shows no picture ($colours colours)"

xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key --clearmodifiers Escape

status=
for _ in $(seq 1 $((timeout_s * 10))); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    break
  fi
  sleep 0.1
done
[ -n "$status" ] || fail "the game did not end within ${timeout_s}s of Esc"
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status after Esc: $(cat "$work/game.err")"
echo "xvfb_smoke: Esc ended the game with status 0"

kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=

# ---- no display --------------------------------------------------------------

(cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout "$timeout_s" "$game" >"$work/novga.out" 2>&1 </dev/null)
status=$?
grep -qxF "Sorry, this program requires VGA." "$work/novga.out" ||
  fail "without a display the game did not say so: $(cat "$work/novga.out")"
grep -q "^cribbage: no display could be opened" "$work/novga.out" ||
  fail "without a display the terminal was not told what is missing: $(cat "$work/novga.out")"
[ "$status" -ne 0 ] || fail "without a display the game ended with status 0"
[ "$status" -ne 124 ] || fail "without a display the game did not end"
echo "xvfb_smoke: without a display: the VGA message and status $status"

echo "xvfb_smoke: PASS"
