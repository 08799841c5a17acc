// A new player led through the six tutorial stages in the game.
#include <gtest/gtest.h>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

class FirstRun : public testing::DriverFixture {
 protected:
  FirstRun() : DriverFixture(9) {}
  int Stage() { return Ok({{"cmd", "get"}, {"path", "UI/Tutorial"}})["fields"]["Tutorial"]["stage"]; }
};

TEST_F(FirstRun, ANewPlayerIsLedThroughTheSixStages) {
  Step(0.5);
  EXPECT_EQ(Stage(), 0);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage1"));
  EXPECT_FALSE(Shown("UI/Quests/Goal") && Ok({{"cmd", "get"}, {"path", "UI/Quests"}})["fields"]["PanelQuests"]["opened"]);

  // 1: tap the island until the first ship is affordable.
  for (int i = 0; i < 200 && Stage() == 0; ++i) {
    Tap("World/Islands/Island1/Island");
    Step(0.15);
  }
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage2"));

  // 2: buy it through the upgrade window.
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.3);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(0.3);
  EXPECT_EQ(Stage(), 2);

  // 3: send the ship raiding; the quests panel is let in.
  Tap("World/Islands/Island1/Island/Ships/Sloop/Arm/Icon");
  Step(1);
  EXPECT_GE(Stage(), 3);
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", "UI/Quests"}})["fields"]["PanelQuests"]["opened"]);

  // 4 and 5: with the bar full, the hints point at the level-up button.
  Step(12);
  EXPECT_EQ(Stage(), 4);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 1.3}});
  Ok({{"cmd", "set_pref"}, {"key", "ExpExponent"}, {"type", "int"}, {"value", 2}});
  Ok({{"cmd", "restart"}});  // resumes at the saved stage
  Step(1.5);
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage5/Hand"));
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.5);
  // Level 2 opens the second pier: the queue announces its ship next.
  ASSERT_TRUE(Shown("UI/WindowQueue/NewShip/Back"));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/NewShip/Back/Panel/Name"}})["text"], "Brig");
  Tap("UI/WindowQueue/NewShip/Back/Panel/Ok");
  Step(0.5);
  // And the lucky wheel opens: its window shows the wheel's button.
  ASSERT_TRUE(Shown("UI/WindowQueue/UnlockWheel/Back"));
  EXPECT_FALSE(Shown("World/Islands/Island1/WheelControl/WheelButton"));
  Tap("UI/WindowQueue/UnlockWheel/Back/Panel/Ok");
  Step(0.5);
  EXPECT_TRUE(Shown("World/Islands/Island1/WheelControl/WheelButton"));
  EXPECT_EQ(Stage(), 5);

  // 6: the upgrade hint shows while an upgrade is affordable; level 3 ends it.
  for (int i = 0; i < 300 && !Shown("UI/Tutorial/Stage6/Hint"); ++i) {
    Tap("World/Islands/Island1/Island");
    Step(0.15);
  }
  ASSERT_TRUE(Shown("UI/Tutorial/Stage6/Hint"));
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.3);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(0.3);
  EXPECT_FALSE(Shown("UI/Tutorial/Stage6/Hint"));
  EXPECT_EQ(Stage(), 5);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 4}});
  Ok({{"cmd", "set_pref"}, {"key", "ExpExponent"}, {"type", "int"}, {"value", 2}});
  Ok({{"cmd", "restart"}});
  Step(1.5);
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.5);
  EXPECT_EQ(Stage(), 6);
  EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["tutorial_stage"]["value"], 6);
  EXPECT_FALSE(Shown("UI/Tutorial/Stage6"));
}

}  // namespace
}  // namespace cove
