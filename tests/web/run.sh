#!/usr/bin/env bash
# The browser test from scratch: installs what is missing (emscripten,
# chromium, the node modules), builds the browser version into build-web/,
# builds the native headless driver when there is none, and plays the page
# in headless Chromium, then measures it as a phone game (phone_test.mjs).
# Exits 0 when every check passed.
#   tests/web/run.sh [--screenshot FILE.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
jobs="${CRIB_JOBS:-2}"

"$root/platform/web/install-deps.sh" --test
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

echo "== building the browser version"
"$root/platform/web/build.sh"

headless="${CRIB_HEADLESS:-}"
if [[ -z "$headless" ]]; then
  if [[ -x "$root/build/cribbage-headless" ]]; then
    headless="$root/build/cribbage-headless"
  else
    # build.sh has configured the native build beside build-web/.
    cmake --build "$root/build-web-host" -j"$jobs" --target cribbage-headless
    headless="$root/build-web-host/cribbage-headless"
  fi
fi

echo "== playing it in headless Chromium"
node "$here/browser_test.mjs" --web "$root/build-web" --headless "$headless" "$@"
echo "== the page as a phone game: sizes, touch, offline, updates"
node "$here/phone_test.mjs" --web "$root/build-web"
