// Memory at rest: a mid-game session after a minute of play (see
// mid_game.h), with the store in memory and with the SQLite store. Counters:
// the process's resident memory with the session and before any session, the
// heap the session holds through operator new (live bytes and blocks; SQLite's
// own allocations are only in the resident figure), and what one frame at rest
// allocates. The timed loop is one frame, with the counting on.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "mid_game.h"
#include "temp_dir.h"

namespace {

// The heap tally behind the replaced global allocation functions of this
// program; a process has one heap, so the tally is process-wide by nature.
struct HeapTally {
  std::atomic<long long> liveBytes{0};
  std::atomic<long long> liveBlocks{0};
  std::atomic<long long> allocations{0};
  std::atomic<long long> allocatedBytes{0};
};
HeapTally& Tally() {
  static HeapTally t;
  return t;
}

void* Counted(void* p) {
  if (p) {
    const auto n = static_cast<long long>(malloc_usable_size(p));
    HeapTally& t = Tally();
    t.liveBytes.fetch_add(n, std::memory_order_relaxed);
    t.liveBlocks.fetch_add(1, std::memory_order_relaxed);
    t.allocations.fetch_add(1, std::memory_order_relaxed);
    t.allocatedBytes.fetch_add(n, std::memory_order_relaxed);
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  HeapTally& t = Tally();
  t.liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  t.liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  std::free(p);
}

void* Allocate(std::size_t n) {
  void* p = Counted(std::malloc(n ? n : 1));
  if (!p) throw std::bad_alloc();
  return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
  const auto align = static_cast<std::size_t>(a);
  const std::size_t size = ((n ? n : 1) + align - 1) / align * align;  // aligned_alloc wants a multiple
  void* p = Counted(std::aligned_alloc(align, size));
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(std::malloc(n ? n : 1)); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace cove {
namespace {

// Resident set size of this process, from /proc/self/status (0 where absent).
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib * 1024;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

void AtRest(benchmark::State& state, bool sqlite) {
  std::unique_ptr<bench::TempDir> dir;
  if (sqlite) dir = std::make_unique<bench::TempDir>();
  // Read once, before the first session: later sessions reuse freed pages,
  // so a difference per run would say little.
  static const double rssWithoutSession = ResidentBytes();
  HeapTally& tally = Tally();
  const long long heapBefore = tally.liveBytes.load(), blocksBefore = tally.liveBlocks.load();
  auto session = std::make_unique<GameSession>(bench::BenchOptions(dir ? dir->path() : std::filesystem::path()));
  bench::MidGame(*session);
  const double rssAfter = ResidentBytes();
  const long long heapAfter = tally.liveBytes.load(), blocksAfter = tally.liveBlocks.load();

  const long long allocsBefore = tally.allocations.load(), bytesBefore = tally.allocatedBytes.load();
  for (auto _ : state) session->Step(bench::kFrame);
  const auto frames = static_cast<double>(state.iterations());

  state.counters["rss_bytes"] = rssAfter;
  state.counters["rss_no_session_bytes"] = rssWithoutSession;
  state.counters["heap_session_bytes"] = static_cast<double>(heapAfter - heapBefore);
  state.counters["heap_session_blocks"] = static_cast<double>(blocksAfter - blocksBefore);
  state.counters["allocs_per_frame"] = static_cast<double>(tally.allocations.load() - allocsBefore) / frames;
  state.counters["alloc_bytes_per_frame"] = static_cast<double>(tally.allocatedBytes.load() - bytesBefore) / frames;
}

void BM_AtRest_MemoryStore(benchmark::State& state) { AtRest(state, false); }
BENCHMARK(BM_AtRest_MemoryStore)->Unit(benchmark::kMicrosecond);

void BM_AtRest_SqliteStore(benchmark::State& state) { AtRest(state, true); }
BENCHMARK(BM_AtRest_SqliteStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
