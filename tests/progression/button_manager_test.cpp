// Showing and hiding windows from buttons, and the offline-reward window on
// the first frame.
#include "progression/button_manager.h"

#include "engine/game_object.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class ButtonManagerTest : public testing::SceneFixture {
 protected:
  GameObject& Hidden(const char* name) {
    GameObject& o = scene->CreateObject(name);
    o.SetActive(false);
    return o;
  }
  ButtonManager& manager = scene->CreateObject("buttons").AddComponent<ButtonManager>();
};

TEST_F(ButtonManagerTest, ShowsTheOfflineRewardWindowOnTheFirstFrame) {
  GameObject& offline = Hidden("offline");
  manager.offlineRewardWindow = offline;
  EXPECT_FALSE(offline.activeSelf());
  Frame();
  EXPECT_TRUE(offline.activeSelf());
}

TEST_F(ButtonManagerTest, OpensAndClosesTheWindowItIsGiven) {
  Frame();  // without an offline window configured
  GameObject& w = Hidden("shop");
  manager.OpenWindow(&w);
  EXPECT_TRUE(w.activeSelf());
  manager.CloseWindow(&w);
  EXPECT_FALSE(w.activeSelf());

  // A button bound to a window that is gone does nothing.
  manager.OpenWindow(nullptr);
  manager.CloseWindow(nullptr);
}

}  // namespace
}  // namespace cove
