#!/usr/bin/env bash
# Runs every benchmark of the project against the given build folder. The
# window benchmark needs a display: without one it runs under xvfb-run when
# that is installed (package xvfb), and otherwise reports that it skipped.
# A benchmark that fails does not stop the others; the exit status tells.
set -uo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
failed=()
for b in engine_bench preferences_bench scene_bench startup_bench driver_bench memory_bench window_bench; do
  [ -x "$build/$b" ] || continue
  echo "== $b"
  run=("$build/$b" "${args[@]}")
  if [ "$b" = window_bench ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    run=(xvfb-run -a "${run[@]}")
  fi
  "${run[@]}" || failed+=("$b")
done
# The balance report's loop runs for a minute or so: once, not five times.
if [ -x "$build/report_bench" ]; then
  echo "== report_bench"
  "$build/report_bench" || failed+=(report_bench)
fi
if [ -x "$here/compare_big_digit.sh" ]; then
  echo "== BigDigit against break_infinity.js"
  bash "$here/compare_big_digit.sh" "$build" || failed+=(compare_big_digit)
fi
# The browser build's frame time and download size, where make web has run.
if [ -f "$here/../build-web/corsair-cove.wasm" ] && [ -d "$here/../tests/web/node_modules" ]; then
  echo "== the browser build"
  node "$here/web_bench.mjs" "$here/../build-web" || failed+=(web_bench)
fi
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
