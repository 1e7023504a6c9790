#!/usr/bin/env bash
# scripts/check-layers.sh on small trees of its own: each case adds one file
# to a tree that passes and says whether the check must refuse it, and with
# what words.
#   layer_check.sh
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A tree that passes: the backend, the door and the game above it.
base() {
  rm -rf "$work/tree" && mkdir -p "$work/tree"/{platform,ui,game,tools}
  cd "$work/tree"
  printf '#pragma once\n' >platform/platform.h
  printf '#include "platform/platform.h"\n' >ui/screen.h
  printf '#include "ui/screen.h"\nvoid f() { platform::host().idle(); }\n' >ui/screen.cpp
  printf '#include "ui/screen.h"\n#include <vector>\n#include <SDL2/SDL.h>\n' >game/match.cpp
  printf '#include <game/match.h>\n#include "platform/platform.h"\n' >tools/main.cpp
  printf '#pragma once\n#include "match_parts.h"\n' >game/match.h
  printf '#pragma once\n' >game/match_parts.h
}

# file | its text | the words the check must say ("" for none)
cases=(
  'game/ok.cpp|#include "game/match.h"|'
  'ui/bad.cpp|#include "game/match.h"|ui/bad.cpp includes "game/match.h": ui may not use game'
  'ui/angle.cpp|#include <game/match.h>|ui/angle.cpp includes "game/match.h": ui may not use game'
  'ui/spaced.cpp|  #  include   <game/match.h>|ui/spaced.cpp includes "game/match.h": ui may not use game'
  'game/door.cpp|#include "platform/platform.h"|game/door.cpp includes "platform/platform.h": only ui/screen talks to the backend'
  'ui/door.h|#include <platform/platform.h>|ui/door.h includes "platform/platform.h": only ui/screen talks to the backend'
  'game/call.cpp|void g() { platform::host().idle(); }|game/call.cpp calls platform::host(): only ui/screen.cpp talks to the backend'
  'ui/set.cpp|void g() { platform::setHost(nullptr); }|ui/set.cpp calls platform::host(): only ui/screen.cpp talks to the backend'
  'stray.cpp|int x;|stray.cpp is at the repository'"'"'s root'
  'extra/x.cpp|int x;|extra/x.cpp is in extra/, which is no layer'
  'tools/any.cpp|#include "game/match.h"|'
  'page/entry.cpp|#include "game/match.h"|'
  'platform/web/web_main.cpp|#include "game/match.h"|platform/web/web_main.cpp includes "game/match.h": platform may not use game'
)
base
CRIB_LAYERS_ROOT=. "$check" >"$work/out" 2>&1 || fail "the tree that passes is refused: $(cat "$work/out")"
for c in "${cases[@]}"; do
  IFS='|' read -r file text words <<<"$c"
  base
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$text" >"$file"
  if [[ -z "$words" ]]; then
    CRIB_LAYERS_ROOT=. "$check" >"$work/out" 2>&1 || fail "$file is refused: $(cat "$work/out")"
  else
    CRIB_LAYERS_ROOT=. "$check" >"$work/out" 2>&1 && fail "$file passes"
    grep -qF "$words" "$work/out" || fail "$file: the check says $(cat "$work/out")"
  fi
done
# A header at the root, included from a layer.
base
printf '#pragma once\n' >config.h
printf '#include "config.h"\n' >game/uses_root.cpp
CRIB_LAYERS_ROOT=. "$check" >"$work/out" 2>&1 && fail "a header at the root passes"
grep -qF 'game/uses_root.cpp includes "config.h": a header at the repository'"'"'s root' "$work/out" ||
  fail "a header at the root: the check says $(cat "$work/out")"
echo "the layer check: ${#cases[@]} cases and a header at the root"
