// The wheel panel's opener: switching plays the open and close animations in
// turn, switching on always opens, and the wheel reaches it as its opener.
#include "rewards/wheel_button.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class WheelButtonTest : public testing::SceneFixture {
 protected:
  WheelButtonTest() {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& o = scene->CreateObject("wheelButton");
    animation = &o.AddComponent<Animation>();
    animation->AddClip("WheelOpen", 0.5f);
    animation->AddClip("WheelClose", 0.5f);
    button = &o.AddComponent<WheelButton>();
    Frame();
  }

  Animation* animation = nullptr;
  WheelButton* button = nullptr;
};

TEST_F(WheelButtonTest, SwitchingPlaysOpenThenCloseInTurn) {
  EXPECT_FALSE(button->wheelOpened());
  const char* expected[] = {"WheelOpen", "WheelClose", "WheelOpen"};
  for (const char* clip : expected) {
    button->WheelSwitch();
    EXPECT_EQ(animation->current(), clip);
    EXPECT_EQ(button->wheelOpened(), std::string(clip) == "WheelOpen");
  }
  EXPECT_EQ(animation->playCount(), 3);
}

TEST_F(WheelButtonTest, SwitchingOnOpensEvenWhenOpenAndTheNextSwitchCloses) {
  button->WheelSwitchOn();
  button->WheelSwitchOn();
  EXPECT_EQ(animation->current(), "WheelOpen");
  EXPECT_EQ(animation->playCount(), 2);
  EXPECT_TRUE(button->wheelOpened());

  button->WheelSwitch();
  EXPECT_EQ(animation->current(), "WheelClose");
  EXPECT_FALSE(button->wheelOpened());

  // The wheel holds it as a plain component and asks for the opener.
  Ref<Component> asWheelSeesIt(button);
  auto* opener = dynamic_cast<WheelPanelOpener*>(asWheelSeesIt.get());
  ASSERT_NE(opener, nullptr);
  opener->WheelSwitchOn();
  EXPECT_TRUE(button->wheelOpened());
}

TEST_F(WheelButtonTest, WithoutAnimationTheStateStillAlternates) {
  GameObject& bare = scene->CreateObject("bare");
  auto& b = bare.AddComponent<WheelButton>();
  b.WheelSwitch();
  EXPECT_TRUE(b.wheelOpened());
  b.WheelSwitch();
  EXPECT_FALSE(b.wheelOpened());
}

}  // namespace
}  // namespace cove
