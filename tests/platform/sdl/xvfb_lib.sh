# Shared by the window tests that run the real program on a virtual X
# display. Source it; it needs bash, Xvfb and xdotool (openbox where a test
# wants a window manager).
#
#   start_x NAME WIDTHxHEIGHT [wm]   a fresh Xvfb (and openbox), DISPLAY set
#   stop_x NAME                      ends both
#   start_game [ARGS...]             the game in $work, pid in $game_pid,
#                                    stdout/stderr in $work/game.out/.err
#   wait_for_prompt                  until the backend reports its first wait
#                                    for input; the window id in $wid
#   end_game_within MS               waits for the game to end: $status and
#                                    $elapsed_ms (the game is killed after 5 s)

set -u

fail() { echo "${test_name:-xvfb}: FAIL: $*" >&2; exit 1; }
note() { echo "${test_name:-xvfb}: $*"; }

need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "${test_name:-xvfb}: SKIP: $tool is not installed" >&2
      exit 77
    fi
  done
}

work=$(mktemp -d)
# The game keeps its records and settings here, never in the home folder.
export XDG_DATA_HOME="$work/xdg-data" XDG_CONFIG_HOME="$work/xdg-config"
declare -A x_pids wm_pids
game_pid=

cleanup_all() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  local name
  for name in "${!wm_pids[@]}"; do kill "${wm_pids[$name]}" 2>/dev/null; done
  for name in "${!x_pids[@]}"; do kill "${x_pids[$name]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup_all EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

start_x() {
  local name=$1 size=$2 wm=${3:-}
  rm -f "$work/display.$name"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display.$name" \
    >"$work/xvfb.$name.log" 2>&1 &
  x_pids[$name]=$!
  local _
  for _ in $(seq 1 100); do
    [ -s "$work/display.$name" ] && break
    sleep 0.05
  done
  [ -s "$work/display.$name" ] || fail "Xvfb did not start: $(cat "$work/xvfb.$name.log")"
  export DISPLAY=":$(head -n1 "$work/display.$name")"
  if [ "$wm" = wm ]; then
    openbox >"$work/openbox.$name.log" 2>&1 &
    wm_pids[$name]=$!
    # openbox owns the WM_S0 selection once it manages the screen.
    for _ in $(seq 1 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.05
    done
  fi
}

stop_x() {
  local name=$1
  if [ -n "${wm_pids[$name]:-}" ]; then
    kill "${wm_pids[$name]}" 2>/dev/null
    wait "${wm_pids[$name]}" 2>/dev/null
    unset "wm_pids[$name]"
  fi
  if [ -n "${x_pids[$name]:-}" ]; then
    kill "${x_pids[$name]}" 2>/dev/null
    wait "${x_pids[$name]}" 2>/dev/null
    unset "x_pids[$name]"
  fi
}

# The game in a scratch directory (a save would land there). Extra
# environment may come in GAME_ENV ("NAME=value ...").
start_game() {
  : >"$work/game.out"
  : >"$work/game.err"
  # shellcheck disable=SC2086
  (cd "$work" && exec env -u SDL_VIDEODRIVER CRIB_REPORT_FIRST_FRAME=1 ${GAME_ENV:-} \
      "$game" "$@" >"$work/game.out" 2>"$work/game.err") &
  game_pid=$!
}

wait_for_prompt() {
  local _
  for _ in $(seq 1 200); do
    grep -q '^first-input-wait' "$work/game.err" && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before waiting for input: $(cat "$work/game.err")"
    sleep 0.05
  done
  grep -q '^first-input-wait' "$work/game.err" || fail "the game never waited for input"
  wid=
  if [ "${1:-}" != nowindow ]; then
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
    [ -n "$wid" ] || fail "no window of the game appeared"
  fi
}

# Keyboard focus and the pointer in the window, with or without a window
# manager (without one the focus follows the pointer).
focus_game() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null
  xdotool mousemove --window "$wid" "${1:-600}" "${2:-40}"
  # A window manager that has only just mapped the window may not have
  # given it the focus yet: keys sent now would go nowhere.
  local _
  for _ in $(seq 1 40); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && return 0
    xdotool windowfocus "$wid" 2>/dev/null
    sleep 0.05
  done
  note "the window never got the keyboard focus"
}

# True while the process runs (a zombie has ended).
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

end_game_within() {
  local limit=$1 start
  start=$(now_ms)
  while running "$game_pid"; do
    if [ $(( $(now_ms) - start )) -gt 5000 ]; then
      kill -KILL "$game_pid" 2>/dev/null
      break
    fi
    sleep 0.002
  done
  elapsed_ms=$(( $(now_ms) - start ))
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$elapsed_ms" -le "$limit" ]
}
