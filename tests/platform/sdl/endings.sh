#!/usr/bin/env bash
# The windowed game always ends when told, on a fresh Xvfb of its own.
#
#   tests/platform/sdl/endings.sh PATH/TO/cribbage
#
# 1. Closing the window (Alt+F4 through openbox) and SIGTERM, at the title's
#    prompt, in the shuffle animation, in a delay after it and with the mouse
#    button held, and SIGINT at the prompt: each ends the game with status 0
#    within ENDING_LIMIT_MS (100). A case that takes longer but still ends
#    within a second is tried once more, as the machine may be busy.
# 2. The X server killed under the game, at the prompt and in the animation:
#    the game ends within a second, with a non-zero status and one line on
#    stderr.
# 3. The window destroyed by another X client (xdotool windowclose), at the
#    prompt and in the animation: status 0 and nothing on stderr, as a close.
# 4. SDL_VIDEODRIVER=dummy given on purpose: no window, and SIGTERM still
#    ends it with status 0.
#
# ENDING_CASES picks some of "prompt animation delay held" for section 1.
# Exits 77 (skipped) when Xvfb, xdotool, xprop or openbox is missing.
test_name=endings
game=$(realpath "${1:?usage: endings.sh PATH/TO/cribbage}")
# shellcheck source=tests/platform/sdl/xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
need_tools Xvfb xdotool xprop openbox
limit=${ENDING_LIMIT_MS:-100}
export SDL_AUDIODRIVER=dummy  # the audio thread runs as with a sound card

# ---- close and signals ---------------------------------------------------------

start_x wm 1280x1024 wm

# Brings the game to WHERE, ends it HOW; true when it ended in time.
try_ending() {
  local where=$1 how=$2
  start_game
  wait_for_prompt
  focus_game 600 40  # the title's heading: no button there
  sleep 0.2
  case $where in
    prompt) ;;
    animation) xdotool key n; sleep 0.3 ;;
    delay) xdotool key n; sleep 3.0 ;;  # the cut's pauses follow the shuffle
    held) xdotool mousedown 1; sleep 0.3 ;;
  esac
  case $how in
    close) xdotool key alt+F4 ;;
    term) kill -TERM "$game_pid" ;;
    int) kill -INT "$game_pid" ;;
  esac
  end_game_within "$limit"
  local in_time=$?
  [ "$where" = held ] && xdotool mouseup 1
  # Killed by end_game_within: the close never reached the game (a busy
  # window manager can drop a key sent while it maps the window). The case
  # is tried once more from the start; a close the game ignores fails twice.
  if [ "$status" -eq 137 ] && [ "${retrying:-}" != yes ]; then
    note "$how $where: still running after 5 s: $(cat "$work/game.err")"
    return 1
  fi
  [ "$status" -eq 0 ] || fail "$how $where: status $status: $(cat "$work/game.err")"
  [ "$elapsed_ms" -le 1000 ] || fail "$how $where: the game took ${elapsed_ms} ms to end"
  return $in_time
}

for where in ${ENDING_CASES:-prompt animation delay held}; do
  for how in close term; do
    if ! try_ending "$where" "$how"; then
      note "$how $where: ${elapsed_ms} ms, trying again"
      retrying=yes try_ending "$where" "$how" || fail "$how $where: ended after ${elapsed_ms} ms (limit ${limit} ms)"
    fi
    note "$how $where: status 0 after ${elapsed_ms} ms"
  done
done
try_ending prompt int || retrying=yes try_ending prompt int || fail "SIGINT: ended after ${elapsed_ms} ms"
note "int prompt: status 0 after ${elapsed_ms} ms"
stop_x wm

# ---- the X server goes away ----------------------------------------------------

for where in prompt animation; do
  start_x gone 1280x1024
  start_game
  wait_for_prompt
  focus_game 600 40
  sleep 0.2
  [ "$where" = animation ] && { xdotool key n; sleep 0.3; }
  kill -KILL "${x_pids[gone]}"
  end_game_within 1000 || fail "X gone at the $where: the game took ${elapsed_ms} ms to end"
  [ "$status" -ne 0 ] || fail "X gone at the $where: status 0"
  lines=$(grep -v '^first-' "$work/game.err")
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
  sleep 0.2
  [ "$where" = animation ] && { xdotool key n; sleep 0.3; }
  wid=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
  [ -n "$wid" ] || fail "window destroyed at the $where: no window found"
  xdotool windowclose "$wid"
  end_game_within 1000 || fail "window destroyed at the $where: the game took ${elapsed_ms} ms to end"
  [ "$status" -eq 0 ] || fail "window destroyed at the $where: status $status: $(cat "$work/game.err")"
  lines=$(grep -v '^first-' "$work/game.err")
  [ -z "$lines" ] || fail "window destroyed at the $where: stderr was: $lines"
  note "window destroyed at the $where: status 0 after ${elapsed_ms} ms, nothing on the terminal"
  stop_x destroy
done

# ---- an invisible driver asked for by name -------------------------------------

GAME_ENV="SDL_VIDEODRIVER=dummy" start_game
wait_for_prompt nowindow
sleep 0.2
kill -TERM "$game_pid"
end_game_within 1000 || fail "dummy driver: the game took ${elapsed_ms} ms to end"
[ "$status" -eq 0 ] || fail "dummy driver: status $status"
note "dummy driver: SIGTERM ended it with status 0 after ${elapsed_ms} ms"

note PASS
