// Throughput of BigDigit's everyday operations over a fixed operand mix.
// bench/js/big_digit_bench.js builds the same mix with the same generator for
// the comparison run by bench/compare_big_digit.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/big_digit.h"

namespace {

using cove::BigDigit;

constexpr int kPairs = 4096;

// A 32-bit LCG, simple enough to give the same numbers in JavaScript.
class Lcg {
 public:
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  double Unit() { return Next() / 4294967296.0; }

 private:
  uint32_t state_ = 12345u;
};

struct Mix {
  std::vector<BigDigit> a, b;  // signed, exponent gaps 0..20 either way
  std::vector<BigDigit> shown;  // positive amounts with exponents 0..39
};

// Pair i: mantissas in [1, 10) with random signs, a's exponent in 0..39, b's
// exponent a's plus or minus a gap of 0..20.
const Mix& TheMix() {
  static const Mix mix = [] {
    Mix m;
    Lcg rng;
    for (int i = 0; i < kPairs; ++i) {
      const double ma = 1.0 + 9.0 * rng.Unit();
      const double mb = 1.0 + 9.0 * rng.Unit();
      const int64_t ea = rng.Next() % 40;
      const int64_t gap = rng.Next() % 21;
      const int64_t eb = (rng.Next() & 1) ? ea + gap : ea - gap;
      const double sa = (rng.Next() & 1) ? -1.0 : 1.0;
      const double sb = (rng.Next() & 1) ? -1.0 : 1.0;
      m.a.emplace_back(sa * ma, ea);
      m.b.emplace_back(sb * mb, eb);
      m.shown.emplace_back(ma, ea);
    }
    return m;
  }();
  return mix;
}

template <typename Op>
void RunPairs(benchmark::State& state, Op op) {
  const Mix& mix = TheMix();
  std::vector<BigDigit> out(kPairs);
  const BigDigit* a = mix.a.data();
  const BigDigit* b = mix.b.data();
  BigDigit* o = out.data();
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) o[i] = op(a[i], b[i]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_Add(benchmark::State& state) {
  RunPairs(state, [](const BigDigit& x, const BigDigit& y) { return x + y; });
}
void BM_Subtract(benchmark::State& state) {
  RunPairs(state, [](const BigDigit& x, const BigDigit& y) { return x - y; });
}
void BM_Multiply(benchmark::State& state) {
  RunPairs(state, [](const BigDigit& x, const BigDigit& y) { return x * y; });
}
void BM_Divide(benchmark::State& state) {
  RunPairs(state, [](const BigDigit& x, const BigDigit& y) { return x / y; });
}

void BM_Compare(benchmark::State& state) {
  const Mix& mix = TheMix();
  std::vector<char> out(kPairs);
  const BigDigit* a = mix.a.data();
  const BigDigit* b = mix.b.data();
  char* o = out.data();
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) o[i] = a[i] > b[i];
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}

void BM_ToString(benchmark::State& state) {
  const Mix& mix = TheMix();
  std::vector<std::string> out(kPairs);
  const BigDigit* shown = mix.shown.data();
  for (auto _ : state) {
    for (int i = 0; i < kPairs; ++i) out[i] = shown[i].ToString();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPairs);
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);
BENCHMARK(BM_ToString);

}  // namespace

BENCHMARK_MAIN();
