// A headless scene on a fake clock, seeded random numbers and an in-memory
// store: the ground every game test stands on. A fault the scene reports
// fails the test (`faults.Catch` takes the ones a test means to cause).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "support/faults.h"

namespace cove::testing {

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture() : clock(*DateTime::From(2026, 3, 7, 12, 0, 0)), random(1234) { NewScene(); }

  // Drops the scene (as a killed process would) and starts a fresh one over
  // the same store and clock.
  void NewScene() {
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, nullptr});
    scene->SetLogSink(nullptr);
    faults.Watch(*scene);
  }

  // Runs frames of dt until at least `seconds` of scene time passed; the
  // fake clock moves with scene time.
  void Run(double seconds, double dt = 1.0 / 60.0) {
    double end = scene->time() + seconds - 1e-9;
    while (scene->time() < end) {
      scene->Step(dt);
      clock.AdvanceSeconds(dt);
    }
  }
  void Frame(double dt = 1.0 / 60.0) { Run(dt, dt); }

  FaultWatch faults;  // before the scene, which hands it faults until it goes
  MemoryPreferences prefs;
  FakeClock clock;
  Random random;
  std::unique_ptr<Scene> scene;
};

}  // namespace cove::testing
