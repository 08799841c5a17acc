// Cost of one frame of the game's own scene, stepped headless at 60 frames a
// second with two ships out and bonuses on the sea, and how many game minutes
// that makes per wall second.
#include <benchmark/benchmark.h>

#include "app/game_session.h"

namespace cove {
namespace {

std::unique_ptr<GameSession> Playing() {
  SessionOptions o;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = 3;
  auto s = std::make_unique<GameSession>(o);
  s->prefs().SetInt("Sloop_shipExist", 1);
  s->prefs().SetInt("Brig_shipExist", 1);
  s->prefs().SetInt("Level", 3);
  s->Restart(false);
  for (int i = 0; i < 60 * 30; ++i) s->Step(1.0 / 60);  // ships out, bonuses placed
  return s;
}

void BM_SceneFrame(benchmark::State& state) {
  auto session = Playing();
  for (auto _ : state) session->Step(1.0 / 60);
  // Each iteration is one sixtieth of a game second.
  state.counters["game_min_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 3600.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
