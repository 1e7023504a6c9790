# Shared by the window tests that run the real program on a virtual X
# display. Source it; it needs bash, Xvfb and xdotool (openbox where a test
# wants a window manager).
#
# Every wait is for a state: a display number in a file, a window mapped or
# focused, a line the game reports (CRIB_REPORT_WAITS: each pause it begins,
# each wait for input with something new shown), a process gone. A wait
# fails after GUARD_S seconds (120), which only guards against a hang: the
# states come in well under a second here, on a busy machine too.
#
#   start_x NAME WIDTHxHEIGHT [wm]   a fresh Xvfb (and openbox), DISPLAY set
#   stop_x NAME                      ends both
#   start_game [ARGS...]             the game in $work, pid in $game_pid,
#                                    stdout/stderr in $work/game.out/.err
#   wait_for_prompt                  until the backend reports its first wait
#                                    for input; the window id in $wid
#   input_waits / delays             the game's waits for input with
#                                    something new shown, and its pauses, so far
#   wait_for_input_wait N            until the game has waited for input N times
#   wait_for_delay N [LEAST]         until it has begun N pauses (of at least
#                                    LEAST seconds)
#   end_game                         waits for the game to end: $status and
#                                    $elapsed_ms (killed after GUARD_S: 137)
#   wait_until WHAT COMMAND...       until COMMAND succeeds; fails saying WHAT

set -u

fail() {
  echo "${test_name:-xvfb}: FAIL: $*" >&2
  # What the game had said and where its threads were, to tell a hang of
  # the game from one of the machine.
  if [ -n "${game_pid:-}" ] && [ -s "${work:-/nonexistent}/game.err" ]; then
    echo "${test_name:-xvfb}: the game's stderr:" >&2
    tail -n 20 "$work/game.err" >&2
  fi
  if [ -n "${game_pid:-}" ] && [ -d "/proc/$game_pid" ]; then
    local task
    for task in /proc/"$game_pid"/task/*; do
      echo "${test_name:-xvfb}: thread ${task##*/} $(cat "$task/comm" 2>/dev/null) in $(cat "$task/wchan" 2>/dev/null)" >&2
    done
    for task in $(pgrep -P "$game_pid"); do
      echo "${test_name:-xvfb}: child $task $(tr '\0' ' ' <"/proc/$task/cmdline" 2>/dev/null) in $(cat "/proc/$task/wchan" 2>/dev/null)" >&2
    done
  fi
  exit 1
}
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
guard_s=${GUARD_S:-120}

# Looks again every 20 ms until COMMAND succeeds; fails after the guard.
wait_until() {
  local what=$1 deadline
  shift
  deadline=$(( $(now_ms) + guard_s * 1000 ))
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "$what: not so after ${guard_s} s"
    sleep 0.02
  done
}

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
  running "${wm_pids[$1]}" || return 0  # no display for it: started again
  return 1
}

x_answers() {
  xprop -root >/dev/null 2>&1 && return 0
  running "${x_pids[$1]}" || return 0  # lost its display number: started again
  return 1
}

start_x() {
  local name=$1 size=$2 wm=${3:-} attempt
  # Another X server of this machine, started at the same moment, can take
  # the display number this one reported: it is then started again.
  for attempt in 1 2 3 4 5; do
    rm -f "$work/display.$name"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display.$name" \
      >"$work/xvfb.$name.log" 2>&1 &
    x_pids[$name]=$!
    wait_until "Xvfb started ($(cat "$work/xvfb.$name.log"))" test -s "$work/display.$name"
    DISPLAY=":$(head -n1 "$work/display.$name")"
    export DISPLAY
    wait_until "the X server answers" x_answers "$name"
    if running "${x_pids[$name]}" && xprop -root >/dev/null 2>&1; then
      [ "$wm" = wm ] || return 0
      openbox >"$work/openbox.$name.log" 2>&1 &
      wm_pids[$name]=$!
      # openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen.
      wait_until "openbox manages the screen" wm_running "$name"
      running "${wm_pids[$name]}" && return 0
    fi
    stop_x "$name"
  done
  fail "Xvfb kept losing its display: $(cat "$work/xvfb.$name.log" "$work/openbox.$name.log" 2>/dev/null)"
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
  # No session bus here: without an address, D-Bus (which SDL opens with the
  # window) forks to look for one, and a child forked from the sanitizers'
  # build can hang on their allocator's lock before it execs. A desktop has
  # an address; here it names a bus that is not there, which fails at once.
  # shellcheck disable=SC2086
  (cd "$work" && exec env -u SDL_VIDEODRIVER CRIB_REPORT_FIRST_FRAME=1 CRIB_REPORT_WAITS=1 \
      DBUS_SESSION_BUS_ADDRESS="${DBUS_SESSION_BUS_ADDRESS:-unix:path=$work/no-session-bus}" ${GAME_ENV:-} \
      "$game" "$@" >"$work/game.out" 2>"$work/game.err") &
  game_pid=$!
}

waiting_for_input() {
  grep -q '^first-input-wait' "$work/game.err" && return 0
  running "$game_pid" || fail "the game ended before waiting for input: $(cat "$work/game.err")"
  return 1
}

wait_for_prompt() {
  wait_until "the game waits for input" waiting_for_input
  wid=
  if [ "${1:-}" != nowindow ]; then
    wid=$(timeout "$guard_s" xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1)
    [ -n "$wid" ] || fail "no window of the game appeared"
  fi
}

input_waits() { grep -c '^wait-input$' "$work/game.err"; }
# Pauses of at least $1 seconds (all of them without).
delays() { awk -v least="${1:-0}" '$1 == "wait-delay" && $2 >= least { n++ } END { print n + 0 }' "$work/game.err"; }
at_least() { [ "$("$1" "${@:3}")" -ge "$2" ]; }
wait_for_input_wait() { wait_until "the game's wait for input $1" at_least input_waits "$1"; }
wait_for_delay() { wait_until "the game's pause $1 (of at least ${2:-0} s)" at_least delays "$1" "${2:-0}"; }

# Keyboard focus and the pointer in the window, with or without a window
# manager (without one the focus follows the pointer).
focus_game() {
  xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null
  xdotool mousemove --window "$wid" "${1:-600}" "${2:-40}"
  # A window manager that has only just mapped the window may not have
  # given it the focus yet: keys sent now would go nowhere.
  wait_until "the game's window has the keyboard focus" focused
}

focused() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ] && return 0
  xdotool windowfocus "$wid" 2>/dev/null
  return 1
}

# True while the process runs (a zombie has ended).
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "$state" != Z ]
}

# Waits for the game to end; after the guard it is killed (status 137).
end_game() {
  local start
  start=$(now_ms)
  while running "$game_pid"; do
    if [ $(( $(now_ms) - start )) -gt $(( guard_s * 1000 )) ]; then
      kill -KILL "$game_pid" 2>/dev/null
      break
    fi
    sleep 0.002
  done
  elapsed_ms=$(( $(now_ms) - start ))
  wait "$game_pid"
  status=$?
  game_pid=
}
