#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
jobs=$(nproc)

echo "== build and unit, replay and window tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRIB_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== cppcheck, clang-tidy and the layout"
CRIB_JOBS="$jobs" scripts/lint.sh build

if [[ -x .ci/xvfb_smoke.sh && -x build/cribbage ]]; then
  echo "== the real program under Xvfb"
  .ci/xvfb_smoke.sh build/cribbage build/smoke.png
fi

# The browser suite builds and plays apart from the sanitizer build, so the
# two run side by side; its output is shown when it ends.
echo "== the browser version in headless Chromium (beside the sanitizer tests; its output follows them)"
web_log=build/browser-suite.log
CRIB_JOBS="$jobs" CRIB_WERROR=ON setsid tests/web/run.sh >"$web_log" 2>&1 &
web_pid=$!
# Whatever ends this script ends the browser suite too.
trap 'kill -- -"$web_pid" 2>/dev/null || true' EXIT

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCRIB_SANITIZE=ON -DCRIB_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

if [[ -x .ci/fuzz.sh ]]; then
  echo "== fuzzing the drawing-command interpreter and the script driver"
  .ci/fuzz.sh
fi
echo "== the browser version in headless Chromium: its output"
web_status=0
wait "$web_pid" || web_status=$?
trap - EXIT
cat "$web_log"
if (( web_status != 0 )); then
  echo "the browser suite failed (exit $web_status)" >&2
  exit "$web_status"
fi
echo "All tests passed."
