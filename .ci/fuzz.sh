#!/bin/sh
# Fuzzes the drawing-command interpreter, the headless driver's script
# (parser and whole games), the reader of saved games and the reader of game
# records for a bounded time each with clang's libFuzzer
# (needs clang and libclang-rt-14-dev, which holds the runtime).
# Usage: .ci/fuzz.sh [build-dir] [seconds-per-target]. Exits non-zero when a
# crash, leak, hang or sanitizer report is found; the reproducer is left in
# the build dir.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$src/build-fuzz"}
seconds=${2:-30}

CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCRIB_FUZZ=ON -DCRIB_SDL=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRIB_WERROR=ON
cmake --build "$build" -j"$(nproc)" --target fuzz_draw_commands fuzz_headless_script fuzz_restore fuzz_records

# Seeds come from tests/fuzz; new inputs go to scratch corpora so the
# checked-in ones stay as they are. Undefined behaviour counts as a crash, as
# address errors already do.
cd "$build"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# A game that prints on and on without ever waiting is a hang: a crash.
export CRIB_FUZZ_TRAP_HANGS=1

mkdir -p fuzz-corpus script-corpus script-run restore-corpus records-corpus

# The four targets run side by side, each to its own log, shown in turn
# once all have ended; any that found something fails the run.
fuzz_drawing() {
  ./fuzz_draw_commands -max_total_time="$seconds" -max_len=512 -timeout=10 \
    -print_final_stats=1 fuzz-corpus "$src/tests/fuzz/corpus"
}
# The games are played in a scratch folder: nothing they do lands in the
# build dir. Two input bytes make about one script line, so 256 bytes play a
# hand or two.
fuzz_scripts() {
  (cd script-run && ../fuzz_headless_script -max_total_time="$seconds" -max_len=256 -timeout=10 \
    -print_final_stats=1 ../script-corpus "$src/tests/fuzz/script_corpus")
}
# RIRO.SAV, a NUL byte, its companion: a save that reads must write back the
# same bytes.
fuzz_saves() {
  ./fuzz_restore -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 restore-corpus "$src/tests/fuzz/restore_corpus"
}
# Game records (and the settings file): a record that reads must read back
# the same from the text written for it.
fuzz_records() {
  ./fuzz_records -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 records-corpus "$src/tests/fuzz/records_corpus"
}

pids=""
for target in drawing scripts saves records; do
  "fuzz_$target" >"fuzz-$target.log" 2>&1 &
  pids="$pids $!"
done
status=0
for pid in $pids; do
  wait "$pid" || status=1
done
for target in drawing scripts saves records; do
  echo "== fuzz: $target"
  cat "fuzz-$target.log"
done
exit "$status"
