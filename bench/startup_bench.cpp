// Start-up time to the first frame: the session opens its store and reads the
// scene file, builds the scene (the constructor starts it) and runs one frame.
// With the store in memory, and with the SQLite store in a fresh temp folder
// each time, empty or holding a mid-game save. Wall time, as a player waits it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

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

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
