#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only:
#   page/serve.sh [PORT]      then open http://127.0.0.1:PORT/
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
port="${1:-8000}"
"$here/build.sh"
echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$here/../build-web"
