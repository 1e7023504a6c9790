#!/usr/bin/env bash
# Runs a command while every core is kept busy by other work, as on a shared
# or slow machine: one busy loop per core (LOAD_LOOPS of them if set), started
# before the command and ended after it. Exits with the command's status.
#
#   scripts/under-load.sh ctest --test-dir build -j"$(nproc)"
set -u
[ $# -gt 0 ] || {
  echo "usage: scripts/under-load.sh COMMAND [ARGS...]" >&2
  exit 2
}

loops=()
stop_loops() {
  [ ${#loops[@]} -gt 0 ] && kill "${loops[@]}" 2>/dev/null
  wait "${loops[@]}" 2>/dev/null
  loops=()
}
trap stop_loops EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for _ in $(seq "${LOAD_LOOPS:-$(nproc)}"); do
  (while :; do :; done) &
  loops+=($!)
done

"$@"
status=$?
stop_loops
exit "$status"
