#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from its seed corpus in
# fuzz/corpus/<target>. New inputs the fuzzer finds go to a scratch corpus in
# the build folder (the repository's corpus is only read), and a crash, hang
# or sanitizer report stops with the input saved there too.
#   fuzz/run.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build="${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS_EACH]}"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
# Reports name functions and lines when the symbolizer is there.
for s in llvm-symbolizer llvm-symbolizer-19; do
  if command -v "$s" > /dev/null; then
    export ASAN_SYMBOLIZER_PATH="$(command -v "$s")"
    break
  fi
done
failed=()
for target in scene_file driver_line store_file; do
  bin="$build/${target}_fuzz"
  [ -x "$bin" ] || { echo "missing $bin: build the fuzz_targets target first" >&2; exit 1; }
  scratch="$build/fuzz-corpus/$target"
  artifacts="$build/fuzz-artifacts/$target"
  mkdir -p "$scratch" "$artifacts"
  echo "== $target: $seconds s"
  # The costliest input takes a fraction of a second under the sanitizers
  # (a driver line's restart and tree, each a walk of the whole scene, and a
  # second of play); ten is a hang.
  # The driver's target keeps one game across inputs, so the heap it holds
  # grows and shrinks between them: a leak check after each would scan the
  # whole scene every time. Leaks are the suite's to find (make asan).
  leaks=()
  [ "$target" = driver_line ] && leaks=(-detect_leaks=0)
  if ! "$bin" "${leaks[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=16384 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$here/corpus/$target" \
      > "$build/fuzz-$target.log" 2>&1; then
    tail -n 60 "$build/fuzz-$target.log" >&2
    echo "$target: the input that failed is in $artifacts" >&2
    failed+=("$target")
  else
    grep -E "^(stat::number_of_executed_units|stat::new_units_added|Done)" "$build/fuzz-$target.log" || true
  fi
done
echo "fuzz: $((3 - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
