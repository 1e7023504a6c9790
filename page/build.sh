#!/usr/bin/env bash
# Builds the browser version into build-web/ (cribbage.js, cribbage.wasm,
# index.html with its style, manifest, icons and service worker): first the
# native font converter and icon drawer into build-web-host/, then the game
# with Debian's emscripten.
#   page/build.sh            (run from anywhere)
# Installs the Debian packages it needs when they are missing. CRIB_JOBS
# sets the number of parallel compiles (2 unless given); CRIB_WERROR=ON makes
# warnings errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/page/install-deps.sh"
jobs="${CRIB_JOBS:-2}"
# Debian's emcc runs JavaScript helpers that live in /usr/share/nodejs.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

host="$root/build-web-host"
if [[ ! -f "$host/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$host" -DCRIB_SDL=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$host" -j"$jobs" --target fontgen gen_icon

web="$root/build-web"
if ! grep -q '^CRIB_HOST_GEN_ICON:' "$web/CMakeCache.txt" 2>/dev/null || [[ -n "${CRIB_WERROR:-}" ]]; then
  emcmake cmake -S "$root" -B "$web" -DCMAKE_BUILD_TYPE=Release \
    -DCRIB_HOST_FONTGEN="$host/fontgen" -DCRIB_HOST_GEN_ICON="$host/gen_icon" \
    ${CRIB_WERROR:+-DCRIB_WERROR="$CRIB_WERROR"} >/dev/null
fi
cmake --build "$web" -j"$jobs" --target cribbage-web-app
echo "Built $web/index.html"
