#!/usr/bin/env bash
# The window as a desktop expects it, on fresh Xvfb displays of its own.
#
#   tests/platform/sdl/window.sh PATH/TO/cribbage
#
# 1. A normal start prints nothing, on a machine without a sound card too;
#    --verbose says at most once that there is no sound.
# 2. The title is "Cribbage" at the title screen and shows both scores once
#    the first deal begins.
# 3. Under a window manager the window cannot be made smaller than 640x480.
# 4. Full screen without a window manager covers the screen with the
#    picture centred on it, and toggles back.
#
# Exits 77 (skipped) when Xvfb, xdotool, xprop, xwininfo, openbox or
# ImageMagick is missing.
test_name=window
game=$(realpath "${1:?usage: window.sh PATH/TO/cribbage}")
# shellcheck source=tests/platform/sdl/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
need_tools Xvfb xdotool xprop xwininfo openbox convert import

title() { xprop -id "$wid" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'; }
geometry() { xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}'; }

# ---- quiet terminal, title, minimum size (with a window manager) ---------------

start_x wm 1280x1024 wm
# As a player starts it, the machine's own sound (if any); only the report
# of the first wait for input, left out of what it printed.
quiet_start() {
  (cd "$work" && exec env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER CRIB_REPORT_FIRST_FRAME=1 "$game" "$@" \
    >"$work/quiet.out" 2>"$work/game.err") &
  game_pid=$!
  wait_until "the game waits for input" waiting_for_input
  kill -TERM "$game_pid"
  end_game
  [ "$status" -eq 0 ] || fail "$* SIGTERM: status $status"
  grep -v '^first-' "$work/game.err" >"$work/quiet.err"
}
quiet_start
[ ! -s "$work/quiet.out" ] && [ ! -s "$work/quiet.err" ] ||
  fail "a normal start printed: $(cat "$work/quiet.out" "$work/quiet.err")"
note "a normal start printed nothing"

quiet_start --verbose
[ "$(grep -c 'sound' "$work/quiet.err")" -le 1 ] || fail "--verbose: $(cat "$work/quiet.err")"
if grep -q 'ALSA lib' "$work/quiet.err"; then fail "--verbose: ALSA's lines came through"; fi
note "--verbose said: $(tr '\n' '|' <"$work/quiet.err")"

start_game
wait_for_prompt
[ "$(title)" = Cribbage ] || fail "the title screen's window title is \"$(title)\""
focus_game 600 40
xdotool windowsize "$wid" 300 200
# The window manager answers requests in turn: once a move is done, so is
# the resize asked for before it.
at=$(geometry)
at=${at#*+}
xdotool windowmove --sync "$wid" $((${at%+*} + 8)) $((${at#*+} + 8))
size=$(geometry)
w=${size%%x*}
h=${size#*x}
h=${h%%+*}
[ "$w" -ge 640 ] && [ "$h" -ge 480 ] || fail "the window shrank to $size"
note "asked for 300x200, the window manager kept $size"
xdotool key n  # no instructions: the shuffle and the cut for the first deal
titled() { [ "$(title)" = "$1" ]; }
wait_until "after the title the window title shows the scores (\"$(title)\")" titled "Cribbage - You 0, Computer 0"
note "window title from the first deal on: $(title)"
kill -TERM "$game_pid"
end_game
[ "$status" -eq 0 ] || fail "SIGTERM: status $status"
stop_x wm

# ---- full screen without a window manager ---------------------------------------

# 1600x1000 takes a 640x480 window; full screen fits the picture twice.
start_x bare 1600x1000
start_game
wait_for_prompt
windowed=$(geometry)
focus_game 300 40
at_geometry() { [ "$(geometry)" = "$1" ]; }
picture() {
  import -window root "$work/full.png" || fail "no screenshot"
  convert "$work/full.png" -trim -format '%wx%h%X%Y' info:
}
centred() { [ "$(picture)" = "1280x960+160+20" ]; }
xdotool key F11
wait_until "full screen: the window covers the screen (it is $(geometry))" at_geometry "1600x1000+0+0"
wait_until "full screen: the picture is centred (it is at $(picture))" centred
picture=$(picture)
note "full screen without a window manager: picture $picture on 1600x1000"
xdotool key F11
wait_until "back from full screen the window is as it was ($windowed)" at_geometry "$windowed"
kill -TERM "$game_pid"
end_game
[ "$status" -eq 0 ] || fail "SIGTERM: status $status"
stop_x bare

note PASS
