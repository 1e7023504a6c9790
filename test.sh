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

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCRIB_SANITIZE=ON -DCRIB_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== the browser version in headless Chromium"
CRIB_JOBS="$jobs" CRIB_WERROR=ON tests/web/run.sh

if [[ -x .ci/fuzz.sh ]]; then
  echo "== fuzzing the drawing-command interpreter and the script driver"
  .ci/fuzz.sh
fi
echo "All tests passed."
