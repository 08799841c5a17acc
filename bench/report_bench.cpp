// The balance report's own loop: the bot playing the game's scene headless
// with breaks away, as `--report` runs it, from a new save. The 48-hour run is
// the designer's loop (goal: at most a minute of wall time); the first hour
// is the quick look at the first session.
#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>

#include "app/balance_report.h"
#include "app/game_session.h"
#include "mid_game.h"
#include "temp_dir.h"

namespace cove {
namespace {

void RunReport(benchmark::State& state, double hours) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::TempDir dir;
    GameSession session(bench::BenchOptions());
    ReportOptions o;
    o.file = (dir.path() / "run.csv").string();
    o.hours = hours;
    std::ostringstream log;
    state.ResumeTiming();
    if (!RunBalanceReport(session, o, log)) throw std::runtime_error(log.str());
  }
  state.counters["game_h_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * hours, benchmark::Counter::kIsRate);
}

void BM_ReportFirstHour(benchmark::State& state) { RunReport(state, 1); }
BENCHMARK(BM_ReportFirstHour)->Unit(benchmark::kSecond)->Iterations(3);

void BM_Report48Hours(benchmark::State& state) { RunReport(state, 48); }
BENCHMARK(BM_Report48Hours)->Unit(benchmark::kSecond)->Iterations(1);

// The designer's week: 8 seeds side by side, one thread each (goal: at most
// two minutes of wall time for a profile).
void ReportWeekOf8Seeds(benchmark::State& state, const char* player) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::TempDir dir;
    SessionOptions base = bench::BenchOptions();
    ReportOptions o;
    SetPlayer(o, *ProfileNamed(player));
    o.file = (dir.path() / "run.csv").string();
    o.hours = 168;
    o.seeds = 8;
    std::ostringstream log;
    state.ResumeTiming();
    if (!RunBalanceReports(base, o, log)) throw std::runtime_error(log.str());
  }
}
void BM_ReportWeek8SeedsActive(benchmark::State& state) { ReportWeekOf8Seeds(state, "active"); }
BENCHMARK(BM_ReportWeek8SeedsActive)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
void BM_ReportWeek8SeedsCasual(benchmark::State& state) { ReportWeekOf8Seeds(state, "casual"); }
BENCHMARK(BM_ReportWeek8SeedsCasual)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
