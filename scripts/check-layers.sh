#!/usr/bin/env bash
# Checks that every source file includes only headers of its own layer or of
# the layers below it. The order, lowest first:
#   platform, state -> ui -> board -> game; scoring stands alone, records
#   (the game records, their reader and the statistics) use scoring to
#   recount what a record says was scored, review (the coach's review of a
#   game) uses scoring and records; save (the save format and files) uses
#   state and the records' file words, and is used by game.
# Programs (tools/, bench/) and tests may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."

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

status=0
for dir in platform state ui board scoring records review save game; do
  ok=" $(allowed "$dir") "
  while IFS= read -r -d '' file; do
    # A backend's program entries put the game on the backend, and the
    # review on the page's worker, like tools/.
    [[ "$file" == platform/web/web_main.cpp || "$file" == platform/web/review_worker.cpp ]] && continue
    while IFS= read -r inc; do
      top=${inc%%/*}
      if [[ "$ok" != *" $top "* ]]; then
        echo "$file includes \"$inc\": $dir may not use $top"
        status=1
      fi
    done < <(sed -n 's/^#include "\([^"]*\/[^"]*\)".*/\1/p' "$file")
  done < <(find "$dir" -name '*.cpp' -print0 -o -name '*.h' -print0)
done
exit $status
