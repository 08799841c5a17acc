// Cost of one frame of the game's whole scene, stepped headless at 60 frames a
// second of game time for a player in the middle of the game (see
// mid_game.h), and how many game hours that makes per wall second. The
// headless run steps the same 1/60 s frame, so this is its speed as well.
#include <benchmark/benchmark.h>

#include "mid_game.h"

namespace cove {
namespace {

void BM_SceneFrame(benchmark::State& state) {
  GameSession session(bench::BenchOptions());
  bench::MidGame(session);
  int ships = 0, raiding = 0;
  for (Ship* s : bench::AllOf<Ship>(session.scene())) {
    ++ships;
    raiding += s->InRaid() ? 1 : 0;
  }
  const int bonuses = bench::BonusesOnSea(session.scene());
  for (auto _ : state) session.Step(bench::kFrame);
  state.counters["game_h_per_wall_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * bench::kFrame / 3600.0, benchmark::Counter::kIsRate);
  state.counters["level"] = Island::Instance(session.scene()).Level();
  state.counters["ships"] = ships;
  state.counters["raiding_at_start"] = raiding;
  state.counters["bonuses_at_start"] = bonuses;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
