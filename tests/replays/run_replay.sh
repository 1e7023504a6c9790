#!/usr/bin/env bash
# Runs one scripted replay through the headless driver and compares its
# transcript with the expected one beside the script (NAME.out).
# CRIB_UPDATE_GOLDEN=1 writes the transcript as the new expectation instead.
set -euo pipefail
driver=$1
script=$2
expected=${script%.script}.out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$driver" "$script") >"$work/actual.out" 2>"$work/stderr" || true
if [[ "${CRIB_UPDATE_GOLDEN:-0}" == 1 ]]; then
  cp "$work/actual.out" "$expected"
  echo "updated $expected"
  exit 0
fi
if ! diff -u "$expected" "$work/actual.out"; then
  cat "$work/stderr" >&2
  echo "transcript differs from $expected (CRIB_UPDATE_GOLDEN=1 to accept)" >&2
  exit 1
fi
