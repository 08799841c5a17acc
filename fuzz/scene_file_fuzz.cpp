// Fuzz target: the scene file. Any bytes are parsed as a scene file and, when
// they are one, built into a fresh headless scene that then plays a few
// frames. A bad file must end in SceneError, never in a crash.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "scene/component_registry.h"
#include "scene/scene_builder.h"
#include "scene/scene_error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The game's log lines would drown the fuzzer's own output.
  std::cerr.setstate(std::ios::badbit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cove;
  SceneFile file;
  try {
    file = ParseSceneFile(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const SceneError&) {
    return 0;
  }
  MemoryPreferences prefs;
  FakeClock clock(*DateTime::From(2026, 3, 7, 12, 0, 0));
  Random random(1);
  Scene scene(Services{&prefs, &clock, &random});
  scene.SetLogSink(nullptr);
  try {
    BuildScene(scene, file);
  } catch (const SceneError&) {
    return 0;
  }
  for (int frame = 0; frame < 5; ++frame) {
    scene.Step(0.1);
    clock.AdvanceSeconds(0.1);
  }
  return 0;
}
