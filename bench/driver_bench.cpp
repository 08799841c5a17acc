// The driver's costliest answers on a new game: a tree of the whole scene
// (names and components, or with every component's fields and every rect),
// written out as the driver writes its line, and a restart, which builds the
// scene anew over the same store. The driver's fuzz target sends both.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/driver.h"

#include "mid_game.h"

namespace cove {
namespace {

void BM_DriverTree(benchmark::State& state) {
  GameSession session(bench::BenchOptions());
  session.Step(bench::kFrame);
  Driver driver(session);
  const std::string line = state.range(0) ? R"({"cmd":"tree","fields":true})" : R"({"cmd":"tree"})";
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string answer = driver.Answer(line);
    bytes = answer.size();
    benchmark::DoNotOptimize(answer.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DriverTree)->ArgName("fields")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DriverRestart(benchmark::State& state) {
  GameSession session(bench::BenchOptions());
  session.Step(bench::kFrame);
  Driver driver(session);
  for (auto _ : state) benchmark::DoNotOptimize(driver.Answer(R"({"cmd":"restart"})"));
}
BENCHMARK(BM_DriverRestart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
