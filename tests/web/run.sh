#!/usr/bin/env bash
# The browser test from scratch: installs what is missing (emscripten,
# chromium, the node modules), builds the browser version into build-web/,
# installs it into build-web-site/ as the folder of static files a web
# server is given, builds the native headless driver when there is none,
# plays the installed page in headless Chromium, then measures it as a phone
# game (phone_test.mjs) and checks the companion beside it
# (companion_test.mjs: records, statistics and review against the native
# programs' own, settings, the coach), while the page is played through its
# accessibility tree beside them (mirror_test.mjs). Exits 0 when every check
# passed.
#   tests/web/run.sh [--screenshot FILE.png]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
jobs="${CRIB_JOBS:-2}"

"$root/page/install-deps.sh" --test
(cd "$here" && npm ci --no-audit --no-fund --loglevel=error)

echo "== building the browser version"
"$root/page/build.sh"
# The module is downloaded at every first visit: it stays within 400 KB.
wasm_bytes=$(stat -c %s "$root/build-web/cribbage.wasm")
if (( wasm_bytes > 400 * 1024 )); then
  echo "cribbage.wasm is $wasm_bytes bytes, over the 400 KB it may take" >&2
  exit 1
fi

# The expert's timing program in the page's build runs under this Node.js
# (its figures go in docs/measurements.md; here only that it runs).
echo "== the expert's decisions in the browser's build"
if ! built=$(NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" \
             cmake --build "$root/build-web" -j"$jobs" --target expert-decisions-web 2>&1); then
  echo "$built" >&2
  exit 1
fi
timing=$(node "$root/build-web/expert-decisions-web.js" expert 1 2>&1) || true
if ! grep -q "^  play .* p99 " <<<"$timing"; then
  echo "expert-decisions-web did not time a play:" >&2
  tail -n 8 <<<"$timing" | cut -c1-300 >&2
  exit 1
fi

headless="${CRIB_HEADLESS:-}"
if [[ -z "$headless" ]]; then
  if [[ -x "$root/build/cribbage-headless" && -x "$root/build/cribbage-review-demo" ]]; then
    headless="$root/build/cribbage-headless"
  else
    # build.sh has configured the native build beside build-web/.
    cmake --build "$root/build-web-host" -j"$jobs" --target cribbage-headless cribbage-review-demo
    headless="$root/build-web-host/cribbage-headless"
  fi
fi

# The page is played as installed: the folder of static files that
# `cmake --install` makes, and nothing else in it.
site="$root/build-web-site"
rm -rf "$site"
cmake --install "$root/build-web" --prefix "$site" >/dev/null
installed=$(cd "$site" && find . -type f | sort | tr '\n' ' ')
expected="./audio.js ./awake.js ./coach.js ./companion.js ./cribbage-review.js ./cribbage-review.wasm ./cribbage.js ./cribbage.wasm ./dom.js ./downloads.js ./game.js ./icon-180.png ./icon-192.png ./icon-512.png ./index.html ./input.js ./keep_in_view.js ./large_text.js ./layout.js ./main.js ./manifest.webmanifest ./mirror.js ./notice.js ./opponent.js ./page.css ./restore.js ./resume.js ./review.html ./review.js ./review_page.js ./review_worker.js ./service.js ./settings.js ./stats.js ./store.js ./sw.js ./table.js ./touchbar.js "
if [[ "$installed" != "$expected" ]]; then
  echo "the installed page is not the files the page serves: $installed" >&2
  exit 1
fi

# The screen reader's whole games are mostly the game's own pauses: they are
# played beside the other browser tests, their output shown when they end.
mirror_log="$root/build-web/mirror-test.log"
node "$here/mirror_test.mjs" --web "$site" --native "$(dirname "$headless")" >"$mirror_log" 2>&1 &
mirror_pid=$!
trap 'kill "$mirror_pid" 2>/dev/null || true' EXIT

echo "== playing it in headless Chromium"
node "$here/browser_test.mjs" --web "$site" --headless "$headless" "$@"
echo "== the page as a phone game: sizes, touch, offline, updates"
node "$here/phone_test.mjs" --web "$site"
echo "== the companion in the page: records, statistics, review, settings, the coach"
node "$here/companion_test.mjs" --web "$site" --native "$(dirname "$headless")"
node "$here/review_width_test.mjs" --native "$(dirname "$headless")"
echo "== your progress in the page: the trend and its charts, as --stats --html draws them"
node "$here/progress_test.mjs" --web "$site" --native "$(dirname "$headless")"
echo "== the statistics' page with its charts, at phone and desktop widths"
node "$here/stats_page_test.mjs" --native "$(dirname "$headless")"
echo "== the page through its accessibility tree: whole games, the audit, large text"
mirror_status=0
wait "$mirror_pid" || mirror_status=$?
trap - EXIT
cat "$mirror_log"
exit "$mirror_status"
