// Start-up time to the first frame: the session opens its store and reads the
// scene file, builds the scene (the constructor starts it) and runs one frame.
// With the store in memory, and with the SQLite store in a fresh temp folder
// each time, empty or holding a mid-game save. Wall time, as a player waits it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "scene/component_registry.h"
#include "scene/scene_builder.h"

#include "mid_game.h"
#include "temp_dir.h"

namespace cove {
namespace {

namespace fs = std::filesystem;

using bench::TempDir;

void BM_StartUp_MemoryStore(benchmark::State& state) {
  for (auto _ : state) {
    auto session = std::make_unique<GameSession>(bench::BenchOptions());
    session->Step(bench::kFrame);
    state.PauseTiming();  // closing down is not part of starting
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp_MemoryStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fresh save: the store file is created on the way.
void BM_StartUp_SqliteNewSave(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<TempDir>();
    state.ResumeTiming();
    auto session = std::make_unique<GameSession>(bench::BenchOptions(dir->path()));
    session->Step(bench::kFrame);
    state.PauseTiming();
    session.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp_SqliteNewSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// A mid-game player back after an hour (so the offline earnings are counted):
// a copy of one saved folder each time.
void BM_StartUp_SqliteMidGameSave(benchmark::State& state) {
  TempDir saved;
  {
    GameSession session(bench::BenchOptions(saved.path()));
    bench::MidGame(session);
    session.scene().NotifyQuit();  // saves as a player's quit does
  }
  SessionOptions back = bench::BenchOptions();
  back.memoryStore = false;
  back.clockStart = DateTime::From(2026, 3, 7, 13, 5, 0);
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<TempDir>();
    back.dataDir = dir->path();
    fs::copy(saved.path(), dir->path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    state.ResumeTiming();
    auto session = std::make_unique<GameSession>(back);
    session->Step(bench::kFrame);
    state.PauseTiming();
    session.reset();
    dir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp_SqliteMidGameSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building a scene file that is one chain of objects, as deep as the file
// may nest, each with a long name and a component: the cost per object
// should not grow with its depth (the fitted complexity reads O(N)).
void BM_BuildDeepChain(benchmark::State& state) {
  const std::string name(300, 'n');
  std::string open, close;
  for (int64_t i = 0; i < state.range(0); ++i) {
    open += R"({"name": ")" + name + R"(", "components": [{"type": "Image", "color": "#ffffff"}], "children": [)";
    close += "]}";
  }
  const SceneFile file = ParseSceneFile(R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}", "chain");
  FakeClock clock(*DateTime::From(2026, 3, 7, 12, 0, 0));
  Random random(1);
  MemoryPreferences prefs;
  for (auto _ : state) {
    Scene scene(Services{&prefs, &clock, &random, nullptr});
    BuildScene(scene, file);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildDeepChain)->RangeMultiplier(2)->Range(8, 120)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
