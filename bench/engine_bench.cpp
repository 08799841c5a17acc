// Cost of one frame of the engine: 2,000 objects, 500 components updating
// each frame and 300 routines waiting on timers.
#include <benchmark/benchmark.h>

#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace cove {
namespace {

class Spinner : public Component {
 public:
  COVE_COMPONENT(Spinner)
  void Update() override {
    Vec3 e = transform().localEulerAngles();
    // Scaling by the frame time makes the turn 90 degrees a second at any frame rate: a 1/60 s
    // step adds 1.5 degrees.
    e.z += 90.0f * scene().deltaTime();
    transform().SetLocalEulerAngles(e);
  }
};

class Waiter : public Component {
 public:
  COVE_COMPONENT(Waiter)
  int ticks = 0;
  Routine Loop(double period) {
    for (;;) {
      co_await WaitSeconds(period);
      ++ticks;
    }
  }
  // The remainder is 0 to 6, so periods run from 0.5 to 2 s in quarter seconds and the waiters do
  // not all wake together. Item 500 leaves 3 and waits 1.25 s. The spread needs ticks set before
  // Start runs.
  void Start() override { StartRoutine(Loop(0.5 + (ticks % 7) * 0.25)); }
};

void BM_SceneStep(benchmark::State& state) {
  MemoryPreferences prefs;
  FakeClock clock(*DateTime::From(2026, 1, 1));
  Random random(7);
  Scene scene(Services{&prefs, &clock, &random, nullptr});
  int made = 0, item = 0;
  // 40 groups of 50 objects: 500 spinners, then 300 waiters, the rest idle.
  for (int g = 0; g < 40; ++g) {
    GameObject& group = scene.CreateObject("group");
    ++made;
    // The item number runs on across groups: 40 groups of 49 children make 1,960 items, and the
    // groups themselves bring the count to 2,000.
    for (int i = 0; i < 49; ++i, ++item) {
      GameObject& o = group.CreateChild("item");
      ++made;
      if (item < 500) o.AddComponent<Spinner>();
      if (item >= 500 && item < 800) o.AddComponent<Waiter>().ticks = item;
    }
  }
  // One step before the timed loop keeps first-frame work out of the figure.
  scene.Step(1.0 / 60);
  for (auto _ : state) {
    scene.Step(1.0 / 60);
    benchmark::DoNotOptimize(scene.frameCount());
  }
  state.counters["objects"] = made;
}
BENCHMARK(BM_SceneStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cove

BENCHMARK_MAIN();
