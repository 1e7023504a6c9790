#!/usr/bin/env bash
# --stats of the headless driver with the coach's figures kept beside the
# records: each game reviewed once and its figure the review's own, the
# file kept as it is when nothing changed, a record added since reviewed
# alone, a file that does not read made again; the progress in the text and
# the JSON, and the page with its charts.
#   stats_progress.sh BUILD
set -euo pipefail
build=$1
headless=$build/cribbage-headless arena=$build/cribbage-arena
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data=$work/data figures=$work/data/coach-figures
inode() { stat -c %i "$figures"; }

# The classic computer in the player's seat gives something up.
"$arena" classic expert --games 6 --seed 5 --threads 2 --records "$data" >/dev/null
mkdir "$work/later"
mv "$data/games/arena-5-00000005.rec" "$work/later/"
"$headless" --stats --data-dir "$data" >"$work/text" 2>"$work/err"
[[ ! -s $work/err ]] || fail "a first --stats complained: $(cat "$work/err")"
[[ $(head -1 "$figures") == "cribbage-coach-figures 1" ]] || fail "no figures kept"
[[ $(wc -l <"$figures") == 6 ]] || fail "$(($(wc -l <"$figures") - 1)) figures for 5 games"
grep -q "^  Progress                   last 10   last 50       all$" "$work/text" ||
  fail "no progress in the text"

# Each figure kept is the review's of its game.
"$headless" --stats --json --data-dir "$data" >"$work/json"
for f in "$data"/games/*.rec; do "$headless" --review "$f" --json; done >"$work/reviews"
python3 - "$work/json" "$work/reviews" <<'PY' || fail "the figures are not the review's"
import json, sys
stats = json.load(open(sys.argv[1]))
dec = json.JSONDecoder()
text, at, reviews = open(sys.argv[2]).read(), 0, []
while at < len(text):
    while at < len(text) and text[at].isspace():
        at += 1
    if at < len(text):
        r, at = dec.raw_decode(text, at)
        reviews.append(r)
points = {}
for r in reviews:
    points.setdefault(r["opponent"], []).append(r["given_up"]["discard"] + r["given_up"]["play"])
for name, rs in points.items():
    p = stats["opponents"][name]["progress"]
    assert p["last_10"] is None and p["last_50"] is None, p
    assert p["all"]["reviewed"] == len(rs), (p["all"], len(rs))
    mean = sum(rs) / len(rs)
    assert abs(p["all"]["points_given_up_a_game"] - mean) < 1e-3, (p["all"], mean)
    chart = [c["points_given_up"] for c in p["chart"]]
    assert len(chart) == len(rs) and all(abs(a - b) < 1e-3 for a, b in zip(chart, rs)), (chart, rs)
assert sum(len(v) for v in points.values()) == 5
assert any(x > 0 for v in points.values() for x in v), "nothing given up in any game"
PY

# Nothing changed: the file is left as it was, not written again.
before=$(inode)
"$headless" --stats --data-dir "$data" >/dev/null
[[ $(inode) == "$before" ]] || fail "the figures were written again with nothing changed"

# A record added since: one more figure; the others kept.
mv "$work/later/arena-5-00000005.rec" "$data/games/"
head -n 6 "$figures" >"$work/old"
"$headless" --stats --data-dir "$data" >/dev/null
[[ $(wc -l <"$figures") == 7 ]] || fail "no figure for the record added since"
[[ $(grep -cFf "$work/old" "$figures") == 6 ]] || fail "the figures kept were not kept"

# A file that does not read is said and made again whole.
printf 'cribbage-coach-figures 1\nnot a figure\n' >"$figures"
"$headless" --stats --data-dir "$data" >/dev/null 2>"$work/err"
grep -q "the coach's figures are made again where they do not read: .*coach-figures: line 2: not a game's fingerprint" "$work/err" ||
  fail "a corrupt file was not said: $(cat "$work/err")"
[[ $(wc -l <"$figures") == 7 ]] || fail "the corrupt file was not made again"

# The page: written whole, its charts and their legends.
"$headless" --stats --html "$work/stats.html" --data-dir "$data" >"$work/out"
[[ $(cat "$work/out") == "The statistics are in $work/stats.html." ]] || fail "$(cat "$work/out")"
[[ $(grep -o '<figure>' "$work/stats.html" | wc -l) -ge 3 ]] || fail "the page has no charts"
grep -q '<ul class="legend">' "$work/stats.html" || fail "the charts have no legend"
echo ok
