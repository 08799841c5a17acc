// The lucky wheels of the shipped scene as a player meets them: their rewards
// step up at their levels during play, the "Rewards Upgraded!" window opens the
// upgraded wheel, and a spin pays the new amount and says what it won.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/canvas.h"
#include "engine/ui.h"
#include "render/draw_list.h"
#include "rewards/sector_controller.h"
#include "support/driver_fixture.h"
#include "support/text_fit.h"

namespace cove {
namespace {

using nlohmann::json;

class Wheels : public testing::DriverFixture {
 protected:
  Wheels() : DriverFixture(5) { Step(0.5); }

  // A player whose bar is full one level below `level`, the game restarted.
  void FullBarBelow(int level) {
    SaveGameAt(level - 1, kTutorialsOver);
    Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
    SetInt("ExpExponent", 30);
    Ok({{"cmd", "restart"}});
    Step(1.5);
  }
  std::string Text(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  json Fields(const std::string& path, const char* component) {
    return Ok({{"cmd", "get"}, {"path", path}})["fields"][component];
  }
  double Money() {
    const json m = Ok({{"cmd", "state"}})["money"];
    return m["mantissa"].get<double>() * std::pow(10.0, m["exponent"].get<double>());
  }
  // Collects the level reward and passes the windows that follow up to the
  // wheel's upgrade window; false when that one does not come.
  bool UpToTheUpgradeWindow() {
    Step(3);
    Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
    for (const char* w : {"NewIsland", "NewShip", "UnlockWheel"}) {
      Step(0.3);
      if (Shown(std::string("UI/WindowQueue/") + w + "/Back")) Tap(std::string("UI/WindowQueue/") + w + "/Back/Panel/Ok");
    }
    Step(0.3);
    return Shown("UI/WindowQueue/UpgradeWheel/Back");
  }
};

TEST_F(Wheels, EachIslandsWheelStepsUpAtItsLevelAndItsWindowOpensIt) {
  struct Case {
    int island, level;
    const char* before;  // sector 0, the smallest money
    const char* after;
  } cases[] = {
      {1, 10, "500", "1500"},
      {1, 20, "1500", "15.00K"},
      {2, 35, "2.500M", "7.500M"},
      {3, 60, "12.50B", "37.50B"},
      {4, 85, "10.00T", "15.00T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FullBarBelow(c.level);
    const std::string isle = "World/Islands/Island" + std::to_string(c.island);
    EXPECT_EQ(Text(isle + "/WheelPanel/Disk/Sector0/Title"), c.before);
    Tap(isle + "/Progress/LevelScreen/LevelUp");
    EXPECT_EQ(Text(isle + "/WheelPanel/Disk/Sector0/Title"), c.after);

    ASSERT_TRUE(UpToTheUpgradeWindow());
    EXPECT_EQ(Text("UI/WindowQueue/UpgradeWheel/Back/Panel/Text"), "Rewards Upgraded!");
    EXPECT_FALSE(Fields(isle + "/WheelPanel", "WheelButton")["wheelOpened"]);
    Tap("UI/WindowQueue/UpgradeWheel/Back/Panel/Ok");
    Step(1.5);
    EXPECT_FALSE(Shown("UI/WindowQueue/UpgradeWheel/Back"));
    // The press opens the upgraded wheel, and leaves it open.
    EXPECT_TRUE(Fields(isle + "/WheelPanel", "WheelButton")["wheelOpened"]);
    Tap(isle + "/WheelPanel/Spin");  // reachable: the panel is in view
  }
}

TEST_F(Wheels, ASpinAfterTheStepPaysTheNewAmountAndSaysSo) {
  // The first island's scripted spins: the black mark, then sector 2 (1000,
  // three times that from level 10).
  FullBarBelow(10);
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  ASSERT_TRUE(UpToTheUpgradeWindow());
  Tap("UI/WindowQueue/UpgradeWheel/Back/Panel/Ok");
  Step(1.5);
  const std::string panel = "World/Islands/Island1/WheelPanel";
  EXPECT_EQ(Text(panel + "/Won"), "");

  Tap(panel + "/Spin");
  Step(6);
  EXPECT_EQ(Fields(panel + "/Disk", "RouletteRotation")["section"], 6);
  EXPECT_EQ(Text(panel + "/Won"), "You won a black mark!");

  // The island pays on its own meanwhile: the same wait without a spin
  // tells how much of the gain is the island's.
  double before = Money();
  Step(6);
  const double income = Money() - before;
  before = Money();
  Tap(panel + "/Spin");
  EXPECT_EQ(Text(panel + "/Won"), "");  // nothing read as won while it turns
  Step(6);
  EXPECT_EQ(Fields(panel + "/Disk", "RouletteRotation")["section"], 2);
  EXPECT_NEAR(Money() - before - income, 3000, 300);
  EXPECT_EQ(Text(panel + "/Won"), "You won 3000 coins!");
}

TEST_F(Wheels, TheWinLineTheBannerAndTheSectorsFitTheirBoxesAtTheLargestRewards) {
  // Past each wheel's last step its amounts are the largest they get.
  testing::TextMeasure measure;
  for (int island = 1; island <= 4; ++island) {
    SCOPED_TRACE("island " + std::to_string(island));
    const int level = (island - 1) * 25 + 24;
    SaveGameAt(level);
    Ok({{"cmd", "restart"}});
    Step(0.5);
    const std::string disk = "World/Islands/Island" + std::to_string(island) + "/WheelPanel/Disk";
    GameObject* won = session->scene().Find("World/Islands/Island" + std::to_string(island) + "/WheelPanel/Won");
    ASSERT_NE(won, nullptr);
    auto* line = won->GetComponent<cove::Text>();
    GameObject* prize =
        session->scene().Find("World/Islands/Island" + std::to_string(island) + "/WheelPanel/WinBanner/Box/Prize");
    ASSERT_NE(prize, nullptr);
    auto* banner = prize->GetComponent<cove::Text>();
    for (int s = 0; s < 8; ++s) {
      GameObject* o = session->scene().Find(disk + "/Sector" + std::to_string(s));
      auto* title = o->GetComponentInChildren<cove::Text>(true);
      EXPECT_TRUE(measure.FitsOneLine(*title)) << title->text;
      banner->text = title->text;  // the banner holds up the sector's own amount
      EXPECT_TRUE(measure.FitsOneLine(*banner)) << banner->text;
      const auto* sector = o->GetComponent<SectorController>();
      for (bool paid : {true, false}) {
        line->text = sector->PrizeText(paid);
        EXPECT_TRUE(measure.FitsOneLine(*line)) << line->text;
      }
    }
    line->text.clear();
    banner->text.clear();
  }
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Out of lifebuoys, the wheel offers a spin for a video: a watched one spins
// without a lifebuoy, a closed one does not spin.
TEST_F(Wheels, OutOfLifebuoysAVideoPaysForASpin) {
  SetInt("Level", 10);
  SetInt("tutorial_stage", 6);
  SetInt("GlobalSpins1_current", 0);
  SetInt("Lucky_num", 2);  // spun before: a wheel never spun starts with full lifebuoys
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", "03/07/2026 12:00:00"}});
  Ok({{"cmd", "restart"}});
  Step(2);
  const std::string panel = "World/Islands/Island1/WheelPanel";
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(1.5);
  ASSERT_TRUE(Shown(panel + "/FreeSpin"));
  // The offer takes the spin button's place: no silent SPIN, and the
  // lifebuoy bar and its timer stay in view.
  EXPECT_FALSE(Shown(panel + "/Spin"));
  Scene& scene = session->scene();
  const Rect offer = Canvas::ScreenRect(*scene.Find(panel + "/FreeSpin"));
  for (const char* counter : {"World/Islands/Island1/ScreenUI/Lifebuoys"}) {
    const Rect r = Canvas::ScreenRect(*scene.Find(counter));
    // Edges that merely touch are not covered.
    EXPECT_FALSE(offer.xMax() > r.xMin() + 1 && offer.xMin() < r.xMax() - 1 && offer.yMax() > r.yMin() + 1 &&
                 offer.yMin() < r.yMax() - 1)
        << "FREE SPIN covers " << counter;
  }

  Ok({{"cmd", "ads"}, {"rewardedOutcome", "closed_early"}});
  Tap(panel + "/FreeSpin");
  Step(6);
  EXPECT_FALSE(Fields(panel + "/Disk", "RouletteRotation")["IsRolling"]);
  EXPECT_EQ(Fields(panel + "/Disk", "RouletteRotation")["num"], 2);

  Ok({{"cmd", "ads"}, {"rewardedOutcome", "watched"}});
  Step(1.5);  // the next video loads
  Tap(panel + "/FreeSpin");
  Step(5.1);  // the video ends: the wheel turns, and the offer steps aside meanwhile
  EXPECT_TRUE(Fields(panel + "/Disk", "RouletteRotation")["IsRolling"]);
  EXPECT_FALSE(Shown(panel + "/FreeSpin"));
  EXPECT_TRUE(Shown(panel + "/Spin"));
  EXPECT_EQ(Fields(panel + "/Disk", "RouletteRotation")["num"], 3);
  EXPECT_EQ(Prefs()["GlobalSpins1_current"]["value"], 0);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// The wheel is a window: while it is open nothing of the interface under it
// reacts, the view stays, and a tutorial hand never points under it.
TEST_F(Wheels, TheOpenWheelTakesTheScreenAsEveryWindowDoes) {
  SaveGameAt(12, kTutorialsOver);
  SetInt("QuestOpened", 1);
  SetInt("Sloop_shipExist", 1);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  for (int i = 0; i < 6; ++i) {
    for (const char* ok : {"UI/Offline/Window/Panel/Collect"}) {
      if (Shown(ok)) Tap(ok);
    }
    Step(0.5);
  }
  const std::string hud[] = {"UI/Settings", "UI/DailyActivator/DailyButton", "UI/WorldPanel/Button", "UI/Quests/Claim"};
  int reachable = 0;
  for (const std::string& c : hud) reachable += Shown(c);
  ASSERT_GE(reachable, 3) << "the interface under test is shown";
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(1);
  ASSERT_TRUE(Shown("World/Islands/Island1/WheelPanel/Spin"));
  for (const std::string& c : hud) {
    if (!Shown(c)) continue;
    const json a = Do({{"cmd", "tap"}, {"path", c}});
    EXPECT_FALSE(a.value("ok", true)) << c << " reacts under the open wheel";
  }
  Step(0.5);
  EXPECT_FALSE(Shown("UI/Daily/Panel")) << "the daily window opened over the wheel";
  const json before = Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"];
  // A drag there is refused under the wheel's shade, or lands on the wheel's
  // own panel: either way the view stays.
  Do({{"cmd", "drag"}, {"from", {0, -300}}, {"to", {0, 500}}, {"seconds", 0.3}});
  Step(1);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"], before) << "the view moved under the wheel";
  // Its own controls still work.
  Tap("World/Islands/Island1/WheelPanel/Close");
  Step(1);
  EXPECT_TRUE(Do({{"cmd", "tap"}, {"path", "UI/Settings"}})["ok"]);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// What a spin pays is the sector the arrow points at when the wheel stops,
// on the shipped wheel, scripted spins and random ones alike.
TEST_F(Wheels, ASpinPaysTheSectorUnderTheArrow) {
  SaveGameAt(12, kTutorialsOver);
  const std::string panel = "World/Islands/Island1/WheelPanel";
  for (int spin = 0; spin < 6; ++spin) {
    SetInt("GlobalSpins1_current", 3);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    if (Shown("UI/Offline/Window/Panel/Collect")) Tap("UI/Offline/Window/Panel/Collect");
    Tap("World/Islands/Island1/WheelControl/WheelButton");
    Step(1);
    Tap(panel + "/Spin");
    Step(7);
    ASSERT_FALSE(Fields(panel + "/Disk", "RouletteRotation")["IsRolling"]);
    Scene& scene = session->scene();  // each restart builds a new one
    // The sector whose middle lies nearest the arrow, as drawn.
    const Vec2 arrow = Canvas::ScreenRect(*scene.Find(panel + "/Arrow")).center();
    int under = -1;
    float best = 1e9f;
    for (int i = 0; i < 8; ++i) {
      const Vec2 c = Canvas::ScreenRect(*scene.Find(panel + "/Disk/Sector" + std::to_string(i))).center();
      const float d = std::hypot(c.x - arrow.x, c.y - arrow.y);
      if (d < best) best = d, under = i;
    }
    EXPECT_EQ(Fields(panel + "/Disk", "RouletteRotation")["section"], under) << "spin " << spin + 1;
  }
}

// The wheel lives in the world, under the interface, yet it is a window: open,
// it is drawn above the HUD over a shade of its own, as every window is.
TEST_F(Wheels, AnOpenWheelIsDrawnAboveTheShadedInterface) {
  SaveGameAt(6, kTutorialsOver);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  // Where the money, a sector's amount and a screen-wide shade between them
  // come in the draw list (-1 when absent).
  auto order = [&] {
    const DrawList list = BuildDrawList(session->scene());
    const std::string money = Text("UI/TopMenu/Money");
    const std::string amount = Text("World/Islands/Island1/WheelPanel/Disk/Sector0/Title");
    int m = -1, a = -1;
    for (size_t i = 0; i < list.cmds.size(); ++i) {
      const DrawCmd& d = list.cmds[i];
      if (d.kind != DrawCmd::Kind::Text) continue;
      if (d.text == money) m = static_cast<int>(i);
      if (d.text == amount) a = static_cast<int>(i);
    }
    int shade = -1;
    for (int i = m + 1; m >= 0 && i < a; ++i) {
      const DrawCmd& d = list.cmds[static_cast<size_t>(i)];
      const Vec2 lo = d.toWorld.Apply({d.rect.x, d.rect.y}), hi = d.toWorld.Apply({d.rect.xMax(), d.rect.yMax()});
      if (d.kind == DrawCmd::Kind::Sprite && hi.x - lo.x >= 1125 && hi.y - lo.y >= 2436) shade = i;
    }
    return std::array<int, 3>{m, shade, a};
  };
  const auto closed = order();
  ASSERT_GE(closed[0], 0);
  ASSERT_GE(closed[2], 0);
  EXPECT_LT(closed[2], closed[0]) << "a closed wheel lies under the HUD";
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(1);
  const auto open = order();
  ASSERT_LT(open[0], open[2]) << "the open wheel is drawn above the HUD";
  EXPECT_GE(open[1], 0) << "with a shade over the HUD between them";
  Tap("World/Islands/Island1/WheelPanel/Close");
  Step(1);
  EXPECT_LT(order()[2], order()[0]);
}

}  // namespace
}  // namespace cove
