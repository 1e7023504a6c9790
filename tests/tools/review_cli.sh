#!/usr/bin/env bash
# --review of the headless driver on real records: the text, the JSON and
# the page, the last finished game by default, the errors and their exit
# statuses; and the arena's records end to end: the expert reviewing games
# it played itself gives up nothing.
#   review_cli.sh BUILD
set -euo pipefail
build=$1
headless=$build/cribbage-headless arena=$build/cribbage-arena
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
status() { set +e; "$@" >"$work/out" 2>"$work/err"; echo $?; set -e; }

# The arena's records: the expert in both seats.
"$arena" expert expert --games 4 --seed 7 --threads 2 --records "$work/arena" >/dev/null
n=$(ls "$work/arena/games" | wc -l)
[[ $n == 4 ]] || fail "$n records from 4 games"
for f in "$work/arena/games"/*.rec; do
  "$headless" --review "$f" >"$work/text"
  grep -q "^Given up: 0.00 points in the discards, 0.00 in the play$" "$work/text" ||
    fail "the expert gave up something in $(basename "$f"): $(grep '^Given up' "$work/text")"
done
# The expert in the player's seat of a game against the classic computer:
# the arena's games 2 and 3 seat its first strategy there.
"$arena" expert classic --games 4 --seed 8 --threads 1 --records "$work/mixed" --hands "$work/hands" >"$work/with"
# The records change nothing of the match: its figures and its hands are
# those of the match without them.
"$arena" expert classic --games 4 --seed 8 --threads 1 --hands "$work/hands2" >"$work/without"
cmp -s "$work/hands" "$work/hands2" || fail "the hands differ with records"
diff <(grep -v " s, " "$work/with") <(grep -v " s, " "$work/without") >/dev/null || fail "the match differs with records"
for g in 2 3; do
  "$headless" --review "$work/mixed/games/arena-8-0000000$g.rec" --json >"$work/json"
  python3 - "$work/json" <<'PY' || fail "the expert gave up something in game $g"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["opponent"] == "classic", d["opponent"]
assert d["finished"]
g = d["given_up"]
assert all(abs(v) < 1e-9 for v in g.values()), g
PY
done

# The default: the last finished game in the data folder (a later game left
# unfinished is passed over).
mkdir -p "$work/data/games"
cp "$work/mixed/games/arena-8-00000001.rec" "$work/data/games/20261224-100000-01.rec"
cp "$work/mixed/games/arena-8-00000002.rec" "$work/data/games/20261224-110000-01.rec"
head -n 12 "$work/mixed/games/arena-8-00000003.rec" >"$work/data/games/20261224-120000-01.rec"
"$headless" --data-dir "$work/data" --review >"$work/default"
"$headless" --review "$work/data/games/20261224-110000-01.rec" >"$work/named"
cmp -s "$work/default" "$work/named" || fail "the default is not the last finished game"
grep -q "^Hand 1, " "$work/default" || fail "no hand in the text"
# A game left unfinished is reviewed when named.
"$headless" --review "$work/data/games/20261224-120000-01.rec" >"$work/text"
grep -q "(not finished)" "$work/text" || fail "an unfinished game: $(head -1 "$work/text")"

# The page, whole and self-contained.
# With --html the page is the whole answer: standard output only says where
# it went, with --json as well.
for json in "" --json; do
  "$headless" --review "$work/data/games/20261224-110000-01.rec" $json --html "$work/page.html" >"$work/said"
  [[ "$(cat "$work/said")" == "The review of $work/data/games/20261224-110000-01.rec is in $work/page.html." ]] ||
    fail "with --html $json it printed: $(head -c 300 "$work/said")"
done
grep -q "<svg" "$work/page.html" || fail "no chart in the page"
[[ ! -e "$work/page.html.tmp" ]] || fail "temporary file left"

# Errors: exit 1 with the reason on standard error, 2 for the command line.
[[ $(status "$headless" --review) == 2 ]] || fail "no data folder and no record"
grep -q "needs a record or --data-dir" "$work/err" || fail "says: $(cat "$work/err")"
[[ $(status "$headless" --review "$work/missing.rec") == 1 ]] || fail "a missing record"
grep -q "missing.rec" "$work/err" || fail "says: $(cat "$work/err")"
sed '3s/hand 1/hand 2/' "$work/data/games/20261224-110000-01.rec" >"$work/bad.rec"
[[ $(status "$headless" --review "$work/bad.rec") == 1 ]] || fail "a record that does not read"
grep -q "bad.rec: line 3: hand 2 out of turn" "$work/err" || fail "says: $(cat "$work/err")"
mkdir -p "$work/empty"
[[ $(status "$headless" --data-dir "$work/empty" --review) == 1 ]] || fail "no finished game"
grep -q "no finished game" "$work/err" || fail "says: $(cat "$work/err")"
[[ $(status "$headless" --review "$work/named" --html "$work/no/such/page.html") == 1 ]] ||
  fail "a record that is not one"
[[ $(status "$headless" --review "$work/data/games/20261224-110000-01.rec" --html "$work/no/such/page.html") == 1 ]] ||
  fail "an unwritable page"
[[ $(status "$headless" --html x.html) == 2 ]] || fail "--html without --review"
[[ $(status "$arena" expert "expert:samples=8" --games 1 --records "$work/y") == 2 ]] ||
  fail "a record of a variant"
grep -q "a strategy's name, not expert:samples=8" "$work/err" || fail "says: $(cat "$work/err")"
[[ $(status "$arena" expert expert --games 1 --records /dev/null/x) == 1 ]] || fail "an unwritable records folder"
echo "ok"
