// Throughput of break_infinity.js over the same operand mix as
// bench/big_digit_bench.cpp (same generator, same pairs, same operations).
// Prints ops/second per operation; with --json, one JSON object instead.
"use strict";

const Decimal = require("break_infinity.js");

const kPairs = 4096;
// Each operation is timed in several rounds of at least kMinSeconds and the
// best round is reported, as the C++ side reports its best repetition: the
// machines we measure on are shared and noisy.
const kRounds = 5;
const kMinSeconds = 0.2;

// The same 32-bit LCG as the C++ benchmark.
let state = 12345;
function next() {
  state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
  return state;
}
function unit() {
  return next() / 4294967296;
}

const a = [];
const b = [];
const shown = [];
for (let i = 0; i < kPairs; ++i) {
  const ma = 1 + 9 * unit();
  const mb = 1 + 9 * unit();
  const ea = next() % 40;
  const gap = next() % 21;
  const eb = next() & 1 ? ea + gap : ea - gap;
  const sa = next() & 1 ? -1 : 1;
  const sb = next() & 1 ? -1 : 1;
  a.push(Decimal.fromMantissaExponent(sa * ma, ea));
  b.push(Decimal.fromMantissaExponent(sb * mb, eb));
  shown.push(Decimal.fromMantissaExponent(ma, ea));
}

const out = new Array(kPairs);
const operations = {
  add: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = a[i].add(b[i]);
  },
  subtract: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = a[i].sub(b[i]);
  },
  multiply: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = a[i].mul(b[i]);
  },
  divide: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = a[i].div(b[i]);
  },
  compare: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = a[i].gt(b[i]);
  },
  to_string: () => {
    for (let i = 0; i < kPairs; ++i) out[i] = shown[i].toString();
  },
};

function measure(pass) {
  // Warm up so that the JIT has compiled the pass.
  const warmUntil = process.hrtime.bigint() + 200000000n;
  while (process.hrtime.bigint() < warmUntil) pass();
  let best = 0;
  for (let round = 0; round < kRounds; ++round) {
    let passes = 0;
    const start = process.hrtime.bigint();
    let elapsed = 0;
    do {
      for (let k = 0; k < 16; ++k) pass();
      passes += 16;
      elapsed = Number(process.hrtime.bigint() - start) / 1e9;
    } while (elapsed < kMinSeconds);
    best = Math.max(best, (passes * kPairs) / elapsed);
  }
  return best;
}

const results = {};
for (const [name, pass] of Object.entries(operations)) results[name] = measure(pass);

if (process.argv.includes("--json")) {
  console.log(JSON.stringify(results));
} else {
  for (const [name, rate] of Object.entries(results)) {
    console.log(`${name.padEnd(10)} ${Math.round(rate).toLocaleString("en-US").padStart(15)} ops/s`);
  }
}
