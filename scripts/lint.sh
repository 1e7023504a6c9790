#!/usr/bin/env bash
# The static checks, each at zero findings:
#   cppcheck      over the product folders
#   clang-tidy    the checks of .clang-tidy over the product folders and the tests
#   clang-format  the tracked C++ files against .clang-format (only once that
#                 file exists: scripts/clang-format.style is copied there when
#                 the tree is reformatted)
#   eslint        the recommended rules over the page's JavaScript, its
#                 service worker and the browser tests (tests/web/eslint.config.mjs)
# Usage: scripts/lint.sh [build-dir]. The build dir (default build/) must be
# configured: clang-tidy reads its compile_commands.json. CRIB_JOBS sets the
# parallel jobs (all cores unless given).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
jobs="${CRIB_JOBS:-$(nproc)}"
cd "$root"

# The folders of the product; a new layer or library is added here and to
# HeaderFilterRegex in .clang-tidy.
product=(platform state ui board scoring records review save game tools page)
status=0

echo "== cppcheck"
cppcheck --quiet -j"$jobs" --std=c++20 --enable=warning,performance,portability \
  --error-exitcode=1 -I . "${product[@]}" || status=1

echo "== clang-tidy"
if [[ ! -f "$build/compile_commands.json" ]]; then
  echo "lint: no $build/compile_commands.json: configure the build first" >&2
  exit 1
fi
folders=$(IFS='|'; echo "${product[*]}|tests")
# Only the files of the tree, not those generated into the build dir.
if ! run-clang-tidy -j"$jobs" -p "$build" -quiet "^$root/($folders)/" >"$build/clang-tidy.log" 2>&1; then
  sed -E "s/\x1b\[[0-9;]*m//g" "$build/clang-tidy.log" | grep -E "(warning|error):" | sort -u >&2 ||
    cat "$build/clang-tidy.log" >&2
  status=1
fi

if [[ -f .clang-format ]]; then
  echo "== clang-format"
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
fi

echo "== eslint"
# ESLint is one of the browser tests' node modules, installed as
# tests/web/run.sh installs them (from package-lock.json) when missing.
eslint="$root/tests/web/node_modules/.bin/eslint"
if [[ ! -x "$eslint" ]]; then
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
config="$root/tests/web/eslint.config.mjs"
"$eslint" -c "$config" page/*.js tests/web/*.mjs || status=1
# The service worker as the build writes it, with a version and files of
# its own in the places the build fills.
sed -e 's/@CRIB_WEB_VERSION@/lint/' -e 's/@CRIB_WEB_FILES@/"index.html": "lint"/' -e 's/@CRIB_WEB_LATER@/"cribbage-review.js": "lint"/' page/sw.js.in |
  "$eslint" -c "$config" --stdin --stdin-filename page/sw.js || status=1

if [[ $status -ne 0 ]]; then
  echo "lint: findings above" >&2
fi
exit $status
