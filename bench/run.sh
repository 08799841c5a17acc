#!/usr/bin/env bash
# Runs every benchmark of the project against the given build folder.
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
for b in engine_bench preferences_bench scene_bench; do
  if [ -x "$build/$b" ]; then
    echo "== $b"
    "$build/$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
  fi
done
if [ -x "$here/compare_big_digit.sh" ]; then
  echo "== BigDigit against break_infinity.js"
  bash "$here/compare_big_digit.sh" "$build"
fi
