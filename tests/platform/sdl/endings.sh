#!/usr/bin/env bash
# The windowed game always ends when told, on a fresh Xvfb of its own.
#
#   tests/platform/sdl/endings.sh PATH/TO/cribbage
#
# 1. Closing the window (Alt+F4 through openbox) and SIGTERM, at the title's
#    prompt, in the shuffle animation, in a pause of the cut after it and
#    with the mouse button held, and SIGINT at the prompt: each ends the game
#    with status 0, in the shuffle before the cut's pauses begin and in the
#    cut's pause it was closed in.
# 2. The X server killed under the game, at the prompt and in the animation:
#    the game ends with a non-zero status and one line on stderr.
# 3. The window destroyed by another X client (xdotool windowclose), at the
#    prompt and in the animation: status 0 and nothing on stderr, as a close.
# 4. SDL_VIDEODRIVER=dummy given on purpose: no window, and SIGTERM still
#    ends it with status 0.
#
# How soon the game ends is measured by bench/window_idle, not here: each
# case waits for the game to be where it is wanted and then for it to end.
# ENDING_CASES picks some of "prompt animation delay held" for section 1.
# Exits 77 (skipped) when Xvfb, xdotool, xprop or openbox is missing.
test_name=endings
game=$(realpath "${1:?usage: endings.sh PATH/TO/cribbage}")
# shellcheck source=tests/platform/sdl/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
need_tools Xvfb xdotool xprop openbox
export SDL_AUDIODRIVER=dummy  # the audio thread runs as with a sound card

# ---- close and signals ---------------------------------------------------------

start_x wm 1280x1024 wm

# Brings the game to WHERE: after N (no instructions) the shuffle's first
# step, or the first of the cut's one-second pauses.
bring_to() {
  local before
  case $1 in
    prompt) ;;
    animation)
      before=$(delays)
      xdotool key n
      wait_for_delay $((before + 1))
      ;;
    delay)
      before=$(delays 0.5)
      xdotool key n
      wait_for_delay $((before + 1)) 0.5
      ;;
    held) xdotool mousedown 1 ;;
  esac
}

# Brings the game to WHERE, ends it HOW; false when the close never reached
# the game.
try_ending() {
  local where=$1 how=$2 prompts pauses
  start_game
  wait_for_prompt
  focus_game 600 40  # the title's heading: no button there
  bring_to "$where"
  prompts=$(input_waits)
  pauses=$(delays 0.5)
  case $how in
    close) xdotool key alt+F4 ;;
    term) kill -TERM "$game_pid" ;;
    int) kill -INT "$game_pid" ;;
  esac
  end_game
  [ "$where" = held ] && xdotool mouseup 1
  # Killed by end_game: the close never reached the game (a busy window
  # manager can drop a key sent while it maps the window). The case is
  # tried once more from the start; a close the game ignores fails twice.
  if [ "$status" -eq 137 ] && [ "${retrying:-}" != yes ]; then
    note "$how $where: still running after ${guard_s} s: $(cat "$work/game.err")"
    return 1
  fi
  [ "$status" -eq 0 ] || fail "$how $where: status $status: $(cat "$work/game.err")"
  # Ended where it was: no later pause of the cut begun, no later prompt shown.
  [ "$(delays 0.5)" -eq "$pauses" ] && [ "$(input_waits)" -eq "$prompts" ] ||
    fail "$how $where: the game went on before it ended: $(grep -c '^wait-delay' "$work/game.err") pauses"
}

for where in ${ENDING_CASES:-prompt animation delay held}; do
  for how in close term; do
    try_ending "$where" "$how" || retrying=yes try_ending "$where" "$how"
    note "$how $where: status 0 after ${elapsed_ms} ms"
  done
done
try_ending prompt int || retrying=yes try_ending prompt int
note "int prompt: status 0 after ${elapsed_ms} ms"
stop_x wm

# ---- the X server goes away ----------------------------------------------------

for where in prompt animation; do
  start_x gone 1280x1024
  start_game
  wait_for_prompt
  focus_game 600 40
  bring_to "$where"
  kill -KILL "${x_pids[gone]}"
  end_game
  [ "$status" -ne 137 ] || fail "X gone at the $where: the game did not end"
  [ "$status" -ne 0 ] || fail "X gone at the $where: status 0"
  lines=$(grep -v '^first-\|^wait-' "$work/game.err")
  [ "$(printf '%s\n' "$lines" | grep -c .)" -eq 1 ] && grep -q 'connection to the display was lost' <<<"$lines" ||
    fail "X gone at the $where: stderr was: $lines"
  note "X gone at the $where: status $status after ${elapsed_ms} ms: $lines"
  stop_x gone
done

# ---- another program destroys the window ------------------------------------------

for where in prompt animation; do
  start_x destroy 1280x1024
  start_game
  wait_for_prompt
  focus_game 600 40
  bring_to "$where"
  xdotool windowclose "$wid"
  end_game
  [ "$status" -eq 0 ] || fail "window destroyed at the $where: status $status: $(cat "$work/game.err")"
  lines=$(grep -v '^first-\|^wait-' "$work/game.err")
  [ -z "$lines" ] || fail "window destroyed at the $where: stderr was: $lines"
  note "window destroyed at the $where: status 0 after ${elapsed_ms} ms, nothing on the terminal"
  stop_x destroy
done

# ---- an invisible driver asked for by name -------------------------------------

GAME_ENV="SDL_VIDEODRIVER=dummy" start_game
wait_for_prompt nowindow
kill -TERM "$game_pid"
end_game
[ "$status" -eq 0 ] || fail "dummy driver: status $status"
note "dummy driver: SIGTERM ended it with status 0 after ${elapsed_ms} ms"

note PASS
