// The game asking to start again (a reset of the progress): the old scene
// goes, the store is changed with nothing of it left running, a new scene
// starts, and a step of the driver carries on in the new one.
#include <gtest/gtest.h>

#include "support/driver_fixture.h"

namespace cove {
namespace {

class RestartRequest : public testing::DriverFixture {};

TEST_F(RestartRequest, TheSceneIsReplacedAtTheEndOfTheStepAfterTheStoreIsChanged) {
  Step(1);
  Scene* old = &session->scene();
  Ref<GameObject> systems(old->Find("Systems"));
  ASSERT_TRUE(systems);
  bool sceneGoneFirst = false;
  old->RequestRestart([&](Preferences& store) {
    // The scene that asked is gone before the store changes under it.
    sceneGoneFirst = !systems;
    store.SetInt("Level", 9);
  });
  EXPECT_TRUE(old->restartRequested());
  // The step in which the request is met still runs in full, and the rest of
  // a longer step runs in the new scene.
  const json a = Ok({{"cmd", "step"}, {"seconds", 1}});
  EXPECT_TRUE(sceneGoneFirst);
  EXPECT_NEAR(a["time"].get<double>(), 1 - 1.0 / 60, 1e-9);
  EXPECT_FALSE(session->scene().restartRequested());
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 9);
}

TEST_F(RestartRequest, AStepReportsTheSceneTimeItRan) {
  EXPECT_NEAR(session->Step(0.25), 0.25, 1e-12);
  // A long frame is capped, as the clock and the ads see it.
  EXPECT_NEAR(session->Step(2), Scene::kMaxDelta, 1e-12);
}

}  // namespace
}  // namespace cove
