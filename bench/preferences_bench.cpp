// Latency of the SQLite preferences store in a temp folder: one committed write,
// one progress save (seven writes in a transaction), one read. Medians over
// repetitions, since a write's cost depends on the disk and the log's checkpoints.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/sqlite_preferences.h"

namespace {

namespace fs = std::filesystem;

class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "cove-prefs-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
    // pattern then holds the folder's real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    prefs_ = cove::SqlitePreferences::Open(dir_);
  }
  ~TempStore() {
    // Members are destroyed only after this body, so the store is released by hand before its
    // folder is deleted. The error code keeps a failed removal from throwing out of the
    // destructor.
    prefs_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  cove::SqlitePreferences& prefs() { return *prefs_; }

 private:
  fs::path dir_;
  std::unique_ptr<cove::SqlitePreferences> prefs_;
};

const char* const kKeys[] = {"MoneyMantissa", "MoneyExponent", "Level", "ExpMantissa",
                             "ExpExponent"};

void BM_CommittedWrite(benchmark::State& state) {
  TempStore store;
  int32_t i = 0;
  for (auto _ : state) {
    // Five keys against two types: a key's type flips each time it comes round, so MoneyMantissa
    // is an int at 0 and a float, 2.5, at 5.
    const char* key = kKeys[i % 5];
    if (i % 2 == 0) {
      store.prefs().SetInt(key, i);
    } else {
      store.prefs().SetFloat(key, static_cast<float>(i) * 0.5f);
    }
    ++i;
  }
}
// Real time counts the waits on the disk, which CPU time would leave out.
BENCHMARK(BM_CommittedWrite)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();

void BM_SaveInTransaction(benchmark::State& state) {
  TempStore store;
  int32_t i = 0;
  for (auto _ : state) {
    store.prefs().Transaction([&] {
      store.prefs().SetFloat("MoneyMantissa", 1.5f + static_cast<float>(i % 7));
      store.prefs().SetInt("MoneyExponent", i);
      store.prefs().SetInt("Level", i % 80);
      store.prefs().SetFloat("ExpMantissa", 2.5f);
      store.prefs().SetInt("ExpExponent", i);
      store.prefs().SetFloat("StartExpMantissa", 0.0f);
      store.prefs().SetInt("StartExpExponent", 0);
    });
    ++i;
  }
}
BENCHMARK(BM_SaveInTransaction)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();

void BM_Read(benchmark::State& state) {
  TempStore store;
  // Fills the store with 200 keys, so that a read is not made against an almost empty one.
  for (int k = 0; k < 200; ++k) store.prefs().SetInt("Ship" + std::to_string(k) + "_maxLvl", k);
  int32_t i = 0;
  for (auto _ : state) {
    // Even turns read a key stored above, whose value is 117. Odd turns go through the five kKeys,
    // which this benchmark never writes, so the figure mixes both kinds of lookup.
    benchmark::DoNotOptimize(store.prefs().GetInt(i % 2 ? kKeys[i % 5] : "Ship117_maxLvl"));
    ++i;
  }
}
BENCHMARK(BM_Read)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
