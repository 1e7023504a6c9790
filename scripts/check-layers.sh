#!/usr/bin/env bash
# Checks that every source file includes only headers of its own layer or of
# the layers below it. The order, lowest first:
#   platform, state -> ui -> board -> game; scoring stands alone, records
#   (the game records, their reader and the statistics) use scoring to
#   recount what a record says was scored, review (the coach's review of a
#   game) uses scoring and records; save (the save format and files) uses
#   state and the records' file words, and is used by game.
# Programs (tools/, bench/, and page/, the browser's page with its two
# program entries) and tests may include anything. Every other C++ file belongs to a layer: one at the
# repository's root, or in a folder that is no layer, is reported.
#
# One door to the backend: of the layers above platform/ only ui/screen.h
# and ui/screen.cpp include its headers, and only ui/screen.cpp calls
# platform::host() or platform::setHost().
#
# Includes are read in both spellings, "game/options.h" and
# <game/options.h>; a header named without a folder is looked for beside
# the file that includes it and then at the repository's root, where no
# layer's header lives.
set -euo pipefail
cd "${CRIB_LAYERS_ROOT:-$(dirname "$0")/..}"

allowed() {  # the folders a folder's files may include
  case "$1" in
    platform) echo "platform" ;;
    state) echo "state" ;;
    ui) echo "ui platform" ;;
    board) echo "board ui state platform" ;;
    scoring) echo "scoring" ;;
    review) echo "review scoring records" ;;
    records) echo "records scoring" ;;
    save) echo "save state records scoring" ;;
    game) echo "game board scoring records review save ui state platform" ;;
  esac
}

layers=" platform state ui board scoring records review save game "
folders=" $layers tools bench page tests "

status=0
report() {
  echo "$1"
  status=1
}

while IFS= read -r -d '' path; do
  file=${path#./}
  if [[ "$file" != */* ]]; then
    report "$file is at the repository's root: every source belongs to a layer's folder"
    continue
  fi
  dir=${file%%/*}
  case "$dir" in
    tools | bench | page | tests) continue ;;
  esac
  if [[ "$layers" != *" $dir "* ]]; then
    report "$file is in $dir/, which is no layer (scripts/check-layers.sh lists them)"
    continue
  fi
  ok=" $(allowed "$dir") "
  door=false
  [[ "$file" == ui/screen.h || "$file" == ui/screen.cpp ]] && door=true
  while IFS= read -r inc; do
    [[ -z "$inc" ]] && continue
    if [[ "$inc" != */* ]]; then
      # Beside the file, or else (for a project's header) at the root.
      [[ -e "$(dirname "$file")/$inc" ]] && continue
      [[ -e "$inc" ]] && report "$file includes \"$inc\": a header at the repository's root belongs to no layer"
      continue
    fi
    top=${inc%%/*}
    # A system header (<vector>, <SDL2/SDL.h>) names no folder of ours.
    [[ "$folders" != *" $top "* ]] && continue
    if [[ "$ok" != *" $top "* ]]; then
      report "$file includes \"$inc\": $dir may not use $top"
    elif [[ "$top" == platform && "$dir" != platform && "$door" == false ]]; then
      report "$file includes \"$inc\": only ui/screen talks to the backend"
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file")
  if [[ "$dir" != platform && "$file" != ui/screen.cpp ]] &&
    grep -n 'platform::\(host\|setHost\)[[:space:]]*(' "$file" >/dev/null; then
    report "$file calls platform::host(): only ui/screen.cpp talks to the backend"
  fi
done < <(find . \( -path './.*' -o -path './build*' -o -name node_modules \) -prune -o \
  \( -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.h' -o -name '*.hpp' \) -print0)
exit $status
