#!/usr/bin/env bash
# The review program on a record: the text, the JSON and the page; the
# record of a game it writes reads back; refusals say why and exit 1, misuse exits 2.
#   demo_tool.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record=$src/tests/review/one_hand.record
fail() { echo "FAIL: $*"; exit 1; }

"$program" "$record" >"$work/text"
grep -q "^Hand 1, the computer's crib; you 0, computer 0" "$work/text" || fail "no hand line"
grep -q "Card 5 of the play, count 21 (7S 3D 2C 9H): TH +0.32 6D -1.29\*; laid 6D, 1.61 points given up" "$work/text" ||
  fail "no play line"

"$program" "$record" --json --html "$work/page.html" >"$work/json"
grep -q '"chosen": "6D"' "$work/json" || fail "JSON"
grep -q "<svg" "$work/page.html" || fail "no chart in the page"
[[ ! -e "$work/page.html.tmp" ]] || fail "temporary file left"
"$program" - --json <"$record" >"$work/json2"
cmp -s "$work/json2" "$work/json" || fail "standard input reads differently"

# A game it writes, reviewed: the expert gives up nothing.
"$program" --play 3 expert classic >"$work/game"
"$program" "$work/game" >"$work/text"
grep -q "^Given up: 0.00 points in the discards, 0.00 in the play$" "$work/text" || fail "expert gave up points"

# The computer's decisions: a game the expert played in the computer's seat.
"$program" --play 4 classic expert >"$work/game"
"$program" "$work/game" --side computer --json >"$work/json"
grep -q '"side": "computer"' "$work/json" || fail "no side"
"$program" "$work/game" --side computer >"$work/text"
grep -q "^Given up: 0.00 points in the discards, 0.00 in the play$" "$work/text" ||
  fail "expert as the computer gave up points"

set +e
sed 's/count 21/count 22/' "$record" | "$program" - 2>"$work/err" >/dev/null
status=$?
set -e
[[ $status == 1 ]] || fail "a bad count exits $status"
grep -q -- "-: line 12: the count 22 does not follow" "$work/err" || fail "says: $(cat "$work/err")"
set +e
"$program" --bogus >/dev/null 2>&1; usage=$?
"$program" "$work/missing" >/dev/null 2>&1; missing=$?
"$program" "$record" --html "$work/no/such/dir/page.html" >/dev/null 2>&1; unwritable=$?
set -e
[[ $usage == 2 ]] || fail "an unknown option exits $usage"
[[ $missing == 1 ]] || fail "a missing file exits $missing"
[[ $unwritable == 1 ]] || fail "an unwritable page exits $unwritable"
echo "ok"
