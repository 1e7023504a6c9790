#!/usr/bin/env bash
# Regenerates every picture in docs/ with the game's own code into the build
# folder and compares it, pixel for pixel, with the committed one.
# CRIB_UPDATE_GOLDEN=1 copies the new pictures over the committed ones.
#   check_pictures.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
out=$build/docs-check
rm -rf "$out" && mkdir -p "$out"

# Each program draws its pictures into $out; the table lists what it draws.
#   program      arguments                 pictures
table=(
  "gen_screens   $out                      title.png page01.png page02.png page03.png page04.png page05.png page06.png page07.png page08.png page09.png page10.png page11.png page12.png"
  "gen_board_png $out/board.png            board.png"
  "gen_contact_sheet $out/cards.png        cards.png"
  "win-heatmap   $out/win_chance.png       win_chance.png"
)

status=0
for row in "${table[@]}"; do
  read -r program argument pictures <<<"$row"
  "$build/$program" "$argument" >/dev/null
  for picture in $pictures; do
    if [[ "${CRIB_UPDATE_GOLDEN:-}" == 1 ]]; then
      cp "$out/$picture" "$src/docs/$picture"
      echo "updated docs/$picture"
      continue
    fi
    if [[ ! -f "$src/docs/$picture" ]]; then
      echo "docs/$picture: missing"; status=1; continue
    fi
    differing=$(compare -metric AE "$out/$picture" "$src/docs/$picture" null: 2>&1 || true)
    if [[ "$differing" != 0 ]]; then
      echo "docs/$picture: $differing pixels differ from what the game draws now ($out/$picture)"
      status=1
    fi
  done
done
exit $status
