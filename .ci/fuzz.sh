#!/bin/sh
# Fuzzes the drawing-command interpreter for a bounded time with clang's
# libFuzzer (needs clang and libclang-rt-14-dev, which holds the runtime).
# Usage: .ci/fuzz.sh [build-dir] [seconds]. Exits non-zero when a crash,
# leak or sanitizer report is found; the reproducer is left in the build dir.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$src/build-fuzz"}
seconds=${2:-30}

CC=clang CXX=clang++ cmake -S "$src" -B "$build" -DCRIB_FUZZ=ON -DCRIB_SDL=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target fuzz_draw_commands

# The seeds are the game's own strings; new inputs go to a scratch corpus so
# the checked-in one stays as it is.
work="$build/fuzz-corpus"
mkdir -p "$work"
cd "$build"
# Undefined behaviour counts as a crash, as address errors already do.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
./fuzz_draw_commands -max_total_time="$seconds" -max_len=512 -timeout=10 \
  -print_final_stats=1 "$work" "$src/tests/fuzz/corpus"
