// A new player led through the six tutorial stages in the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas.h"
#include "engine/ui.h"
#include "render/text_metrics.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

const std::string kSloop = "World/Islands/Island1/Island/Ships/Sloop/Arm/Icon";

class FirstRun : public testing::DriverFixture {
 protected:
  FirstRun() : DriverFixture(9) {}
  int Stage() { return Ok({{"cmd", "get"}, {"path", "UI/Tutorial"}})["fields"]["Tutorial"]["stage"]; }
  json Get(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}}); }
  // Whether the hand lies over the words of a label, as they are drawn.
  bool Covers(const std::string& hand, const std::string& label) {
    Scene& scene = session->scene();
    const GameObject* h = scene.Find(hand);
    const GameObject* l = scene.Find(label);
    const Text* t = l->GetComponent<Text>();
    if (t->text.empty()) return false;
    const Rect box = Canvas::ScreenRect(*l);
    const float scale = box.height / l->transform().rect().height;
    const TextMetrics::Extent e = metrics.Measure(t->text, t->fontSize * scale, t->bold);
    const Rect words{box.center().x - e.width / 2, box.center().y - e.height / 2, e.width, e.height};
    const Rect r = Canvas::ScreenRect(*h);
    return r.xMax() > words.xMin() && r.xMin() < words.xMax() && r.yMax() > words.yMin() && r.yMin() < words.yMax();
  }
  TextMetrics metrics;
  // What a stage's hand points at ("" while it is hidden).
  std::string HandOn(const std::string& hand) { return Get(hand)["fields"]["TutorialHint"]["target"]; }
  // The centre of an object's rectangle as the driver reports it.
  static json Centre(const json& got) {
    const json& r = got["worldRect"];
    return {r["x"].get<float>() + r["width"].get<float>() / 2, r["y"].get<float>() + r["height"].get<float>() / 2};
  }
};

TEST_F(FirstRun, ANewPlayerIsLedThroughTheSixStages) {
  Step(0.5);
  EXPECT_EQ(Stage(), 0);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage1"));
  EXPECT_FALSE(Shown("UI/Quests/Goal") && Ok({{"cmd", "get"}, {"path", "UI/Quests"}})["fields"]["PanelQuests"]["opened"]);

  // 1: the hand stays on the island when the sea is dragged.
  EXPECT_EQ(HandOn("UI/Tutorial/Stage1/Hand"), "World/Islands/Island1/Island");
  const float handY = Centre(Get("UI/Tutorial/Stage1/Hand"))[1];
  Ok({{"cmd", "drag"}, {"from", {-450, -200}}, {"to", {-450, -600}}, {"seconds", 0.3}});
  Step(0.5);
  EXPECT_LT(Centre(Get("UI/Tutorial/Stage1/Hand"))[1].get<float>(), handY - 200);
  Ok({{"cmd", "drag"}, {"from", {-450, -600}}, {"to", {-450, 200}}, {"seconds", 0.3}});
  Step(0.5);
  // Tap the island until the first ship is affordable.
  for (int i = 0; i < 200 && Stage() == 0; ++i) {
    Tap("World/Islands/Island1/Island");
    Step(0.15);
  }
  EXPECT_EQ(Stage(), 1);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage2"));

  // 2: buy it through the upgrade window; the hand goes from SHIPS to Unlock.
  const std::string hand2 = "UI/Tutorial/Stage2/Hand";
  EXPECT_EQ(HandOn(hand2), "World/Islands/Island1/ScreenUI/PierButton");
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.3);
  EXPECT_EQ(HandOn(hand2), "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  EXPECT_FALSE(Covers(hand2, "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton/Cost/Price"));
  EXPECT_FALSE(Covers(hand2, "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton/Caption"));
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Step(0.3);
  EXPECT_TRUE(Shown("UI/UpgradeMenu/Pages")) << "the purchase is seen landing";
  Step(0.5);
  // The first ship bought, the window makes way for the ship it would hide.
  EXPECT_FALSE(Shown("UI/UpgradeMenu/Pages")) << "the ship window hides the next instruction";
  EXPECT_EQ(Stage(), 2);

  // The first ship brings the tutorial bonuses, and the arrow points at them.
  Step(5);
  const json arrow = Get("World/Islands/Island1/BonusArrow")["fields"]["BonusTutorialArrow"];
  EXPECT_TRUE(arrow["shown"]);
  EXPECT_EQ(arrow["target"], "World/Islands/Island1/Bonuses/Point0/Bonus");
  // 3: one hand, on the ship itself.
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "UI/Tutorial/Stage3/Hand"}})["ok"]);
  EXPECT_TRUE(Shown(kSloop + "/Hand"));

  // Send the ship raiding; the quests panel is let in, the bonus tutorial ends.
  Tap(kSloop);
  Step(0.5);
  EXPECT_EQ(Stage(), 3);
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", "UI/Quests"}})["fields"]["PanelQuests"]["opened"]);
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "World/Islands/Island1/BonusArrow"}})["ok"]);

  // 4: the ship brings back a coin; the hand is on it once it is in view.
  const std::string hand4 = "UI/Tutorial/Stage4/Hand";
  EXPECT_EQ(HandOn(hand4), "");
  for (int i = 0; i < 300 && HandOn(hand4).empty(); ++i) Step(0.1);
  EXPECT_EQ(HandOn(hand4), kSloop + "/Coin");
  // The coin waits for the tap the stage asks for, and its words stay with it.
  Step(3);
  EXPECT_EQ(HandOn(hand4), kSloop + "/Coin") << "the coin went before a finger could tap it";
  EXPECT_TRUE(session->scene().Find("UI/Tutorial/Stage4/Text")->GetComponent<Text>()->enabled());
  EXPECT_EQ(Stage(), 3) << "the stage waits for the ship's next raid";
  Tap(kSloop + "/Coin");
  for (int i = 0; i < 600 && Stage() == 3; ++i) Step(0.1);
  EXPECT_EQ(Stage(), 4);

  // 5: with the bar full, the hints point at the level-up button.
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 1.3}});
  Ok({{"cmd", "set_pref"}, {"key", "ExpExponent"}, {"type", "int"}, {"value", 2}});
  Ok({{"cmd", "restart"}});  // resumes at the saved stage
  Step(1.5);
  EXPECT_EQ(Stage(), 4);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage5/Hand"));
  EXPECT_EQ(HandOn("UI/Tutorial/Stage5/Hand"), "World/Islands/Island1/Progress/LevelScreen/LevelUp");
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
  EXPECT_EQ(HandOn("UI/Tutorial/Stage6/Hint/Hand"), "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  EXPECT_FALSE(Covers("UI/Tutorial/Stage6/Hint/Hand", "UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton/Cost/Price"));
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
