// Cost of one frame of the game's whole scene, stepped headless at 60 frames a
// second of game time for a player in the middle of the game (see
// mid_game.h), and how many game hours that makes per wall second. The
// headless run steps the same 1/60 s frame, so this is its speed as well.
#include <benchmark/benchmark.h>

#include "engine/animation.h"
#include "mid_game.h"
#include "render/draw_list.h"

namespace cove {
namespace {

// Argument 1: the ambient motion on (as a new player has it); 0: the still
// screen of the settings' switch. The two apart are what the motion costs.
void BM_SceneFrame(benchmark::State& state) {
  GameSession session(bench::BenchOptions());
  bench::MidGame(session);
  session.scene().Shared<AmbientMotionSwitch>().on = state.range(0) != 0;
  session.Step(bench::kFrame);  // the still poses are put in place once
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
BENCHMARK(BM_SceneFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Building the draw list of that frame: the wakes add their points to it.
void BM_DrawList(benchmark::State& state) {
  GameSession session(bench::BenchOptions());
  bench::MidGame(session);
  session.scene().Shared<AmbientMotionSwitch>().on = state.range(0) != 0;
  session.Step(bench::kFrame);
  size_t cmds = 0;
  for (auto _ : state) {
    DrawList list = BuildDrawList(session.scene());
    cmds = list.cmds.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["commands"] = static_cast<double>(cmds);
}
BENCHMARK(BM_DrawList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
