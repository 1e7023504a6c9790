#!/usr/bin/env bash
# The installed manual pages list every option of the tables they are made
# from, and the game's page the same options as its --help; man reads each
# page without a warning.
#   tests/packaging/manual_pages.sh BUILD [ROOT]
# ROOT is where the package is installed (/ after installing the .deb);
# without it BUILD is installed into a scratch folder first.
set -euo pipefail
build=$(cd "${1:?usage: manual_pages.sh BUILD [ROOT]}" && pwd)
root=${2:-}
scratch=
trap '[[ -n "$scratch" ]] && rm -rf "$scratch"' EXIT
if [[ -z "$root" ]]; then
  scratch=$(mktemp -d)
  DESTDIR="$scratch" cmake --install "$build" --prefix /usr >/dev/null
  root=$scratch
fi
man6="$root/usr/share/man/man6"
failed=0
fail() { echo "manual_pages: $*" >&2; failed=1; }

# The entries of a page's OPTIONS section: one "NAME<TAB>ARGUMENT" a line,
# as gen_manpage --list prints a table (the argument without its markup).
entries() {
  zcat "$1" | awk '
    /^\.SH / { inside = ($0 == ".SH OPTIONS") ; next }
    inside && /^\.TP/ { getline tag
      gsub(/\\f[BIR]/, "", tag); gsub(/\\-/, "-", tag)
      sub(/^-[a-z], /, "", tag)              # the alias before the name
      n = index(tag, " ")
      if (n) print substr(tag, 1, n - 1) "\t" substr(tag, n + 1); else print tag "\t" }'
}

check_table() {  # PAGE TABLE [playing]: every row of TABLE has its entry in PAGE
  local page="$man6/$1.6.gz" table=$2 playing=${3:-}
  [[ -f "$page" ]] || { fail "$page is not installed"; return; }
  local listed
  listed=$(entries "$page")
  while IFS=$'\t' read -r name argument; do
    if [[ -n "$playing" && ( "$name" == --help || "$name" == --version ) ]]; then continue; fi
    grep -qxF -e "$name"$'\t'"$argument" <<<"$listed" || fail "$1(6) does not list $name $argument"
  done < <("$build/gen_manpage" --list "$table")
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
    zcat "$page" | grep -qx "\.SH \"\?$section\"\?" || fail "$1(6) has no section $section"
  done
  if command -v man >/dev/null; then
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null || true)
    [[ -z "$warnings" ]] || fail "man warns of $1(6): $warnings"
  fi
}

check_table cribbage game
check_table cribbage-headless game playing
check_table cribbage-arena arena

# The game's --help and its page list the same options, in the same order.
# (An option too long for its column has its help on the lines below.)
help=$("$root/usr/games/cribbage" --help | sed -n 's/^  \(--[a-z-]*\)\( [^ ]*\)\?\(  .*\)\?$/\1\t\2/p' | sed 's/\t /\t/')
page=$(entries "$man6/cribbage.6.gz")
[[ "$help" == "$page" ]] || fail "cribbage --help and cribbage(6) list different options:
--help:
$help
page:
$page"

if [[ $failed -eq 0 ]]; then echo "manual pages list every option"; fi
exit $failed
