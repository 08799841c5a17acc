#!/usr/bin/env bash
# Compares BigDigit's throughput with break_infinity.js (Node.js) on the same
# operation mix: bench/big_digit_bench.cpp against bench/js/big_digit_bench.js.
# Usage: bench/compare_big_digit.sh <build-dir>   (with big_digit_bench built)
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi
bench="$1/big_digit_bench"
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -x "$bench" ]; then
  echo "$bench not found: build the big_digit_bench target first" >&2
  exit 1
fi
if ! command -v node > /dev/null; then
  echo "node not found: the comparison needs Node.js" >&2
  exit 1
fi
if [ ! -d "$here/js/node_modules" ]; then
  (cd "$here/js" && npm install --no-audit --no-fund)
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
"$bench" --benchmark_format=json --benchmark_repetitions=5 > "$tmp/ours.json"
node "$here/js/big_digit_bench.js" --json > "$tmp/theirs.json"

node - "$tmp/ours.json" "$tmp/theirs.json" <<'JS'
const fs = require("fs");
const ours = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const theirs = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
// Benchmark names on our side, and the throughput each operation should reach
// as a multiple of break_infinity's.
const operations = [
  ["add", "BM_Add", 10],
  ["subtract", "BM_Subtract", 10],
  ["multiply", "BM_Multiply", 10],
  ["divide", "BM_Divide", 10],
  ["compare", "BM_Compare", 10],
  ["to_string", "BM_ToString", 2],
];
// Best repetition, as on the JavaScript side.
const best = {};
for (const b of ours.benchmarks) {
  if (b.run_type !== "iteration") continue;
  best[b.run_name] = Math.max(best[b.run_name] || 0, b.items_per_second);
}
const fmt = (v) => Math.round(v).toLocaleString("en-US");
const rows = [["operation", "ours (ops/s)", "break_infinity (ops/s)", "ratio", "goal"]];
for (const [name, benchName, goal] of operations) {
  const o = best[benchName];
  const t = theirs[name];
  if (!o || !t) throw new Error(`missing result for ${name}`);
  const ratio = o / t;
  rows.push([name, fmt(o), fmt(t), ratio.toFixed(1) + "x", `${goal}x ${ratio >= goal ? "met" : "MISSED"}`]);
}
const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
for (const r of rows) {
  console.log(r.map((cell, c) => (c === 0 ? cell.padEnd(widths[c]) : cell.padStart(widths[c]))).join("  "));
}
JS
