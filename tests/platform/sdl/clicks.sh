#!/usr/bin/env bash
# One click is one click: three ordinary clicks (held 150 ms, as a hand
# does) on Continue turn three instruction pages, under a window manager.
#
#   tests/platform/sdl/clicks.sh PATH/TO/cribbage
#
# The pages are first shown with the keyboard (Y for the instructions, then
# C for Continue) and saved; then the same pages must appear, one per click.
# Exits 77 (skipped) when Xvfb, xdotool, openbox or ImageMagick is missing.
test_name=clicks
game=$(realpath "${1:?usage: clicks.sh PATH/TO/cribbage}")
# shellcheck source=tests/platform/sdl/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
need_tools Xvfb xdotool xprop openbox import compare
export SDL_AUDIODRIVER=dummy
pages=3

# Saves the window once the game waits for input again with the new page
# shown (its wait N), and the window has stopped changing.
settled_shot() {
  local out=$1
  wait_for_input_wait "$2"
  import -window "$wid" "$out.prev.png"
  wait_until "the window stops changing" unchanged "$out"
}
unchanged() {
  sleep 0.15
  import -window "$wid" "$1"
  [ "$(compare -metric AE "$1" "$1.prev.png" null: 2>&1)" = 0 ] && return 0
  mv "$1" "$1.prev.png"
  return 1
}

same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

start_x wm 1280x1024 wm

# ---- the pages, turned with the keyboard ---------------------------------------
start_game
wait_for_prompt
focus_game 600 40
xdotool key y
settled_shot "$work/key1.png" 2
for page in $(seq 2 $((pages + 1))); do
  xdotool key c
  settled_shot "$work/key$page.png" $((page + 1))
  same "$work/key$page.png" "$work/key$((page - 1)).png" && fail "C did not turn page $((page - 1))"
done
kill -TERM "$game_pid"
end_game
[ "$status" -eq 0 ] || fail "SIGTERM: status $status"

# ---- the same pages, one click each --------------------------------------------
start_game
wait_for_prompt
focus_game 600 40
xdotool key y
settled_shot "$work/click1.png" 2
same "$work/click1.png" "$work/key1.png" || fail "the first instruction page differs"
width=$(xwininfo -id "$wid" | awk '/Width:/{print $2}')
scale=$((width / 640))
for page in $(seq 2 $((pages + 1))); do
  # The middle of Continue (x 27-109, y 445-466 on the 640x480 screen).
  xdotool mousemove --window "$wid" $((68 * scale)) $((455 * scale))
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  settled_shot "$work/click$page.png" $((page + 1))
  same "$work/click$page.png" "$work/key$page.png" ||
    fail "click $((page - 1)) on Continue did not show page $page alone"
  note "click $((page - 1)) turned exactly one page"
done
kill -TERM "$game_pid"
end_game
[ "$status" -eq 0 ] || fail "SIGTERM: status $status"
note PASS
