#!/usr/bin/env bash
# Every game the arena plays is recorded to its end: for pairs that take in
# every strategy, every record reads, every one is finished, and the records
# name the winners the match counted. The classic pair's 200 games of seed 11
# take in games won by a GO before the eighth card and one won by the jack
# turned before anyone laid a card.
#   arena_records.sh BUILD
set -euo pipefail
build=$1
headless=$build/cribbage-headless arena=$build/cribbage-arena
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

while read -r a b games; do
  dir="$work/$a-$b"
  "$arena" "$a" "$b" --games "$games" --seed 11 --threads 4 --records "$dir" >"$dir.match"
  n=$(ls "$dir/games" | wc -l)
  [[ $n == "$games" ]] || fail "$a $b: $n records from $games games"
  "$headless" --stats --json --data-dir "$dir" >"$dir.json" 2>"$dir.err"
  [[ ! -s "$dir.err" ]] || fail "$a $b: $(head -3 "$dir.err")"
  python3 - "$dir.json" "$dir.match" "$a" "$b" "$games" <<'PY' || fail "$a $b: the records are not the match"
import json, re, sys
stats = json.load(open(sys.argv[1]))
match = open(sys.argv[2]).read()
a, b, games = sys.argv[3], sys.argv[4], int(sys.argv[5])
assert stats["skipped"] == 0, stats["skipped"]
o = stats["opponents"]
finished = sum(s["finished"] for s in o.values())
unfinished = sum(s["unfinished"] for s in o.values())
assert (finished, unfinished) == (games, 0), (finished, unfinished)
if a != b:
    # The record's "you" is the strategy in the player's seat: a's wins are
    # its wins there (against b) and b's losses there (against a).
    wins = int(re.search(r"^  %s +won +(\d+)" % a, match, re.M).group(1))
    recorded = o.get(b, {}).get("won", 0) + o.get(a, {}).get("lost", 0)
    assert recorded == wins, (recorded, wins)
PY
done <<'PAIRS'
classic classic 200
expert classic 40
classic expert 40
expert expert 20
beginner classic 40
expert beginner 20
yardstick beginner 20
PAIRS
echo "arena records: every game recorded to its end"
