#!/usr/bin/env bash
# Builds the browser version and serves it:
#   page/serve.sh [PORT]                   this machine only: http://127.0.0.1:PORT/
#   page/serve.sh --host ADDRESS [PORT]    at ADDRESS too, for a phone on the same
#                                          network (0.0.0.0: every address of this machine)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
address=127.0.0.1
port=8000
while (($#)); do
  case "$1" in
    --host)
      [[ $# -ge 2 && -n "$2" ]] || { echo "serve.sh: --host needs an address" >&2; exit 2; }
      address="$2"
      shift 2
      ;;
    [0-9]*)
      port="$1"
      shift
      ;;
    *)
      echo "usage: page/serve.sh [--host ADDRESS] [PORT]" >&2
      exit 2
      ;;
  esac
done
"$here/build.sh"
if [[ "$address" == 0.0.0.0 ]]; then
  # The addresses a phone on the same network can open.
  for a in $(hostname -I 2>/dev/null); do
    [[ "$a" == *:* ]] || echo "Serving the game at http://$a:$port/"
  done
fi
echo "Serving the game at http://$address:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind "$address" --directory "$here/../build-web"
