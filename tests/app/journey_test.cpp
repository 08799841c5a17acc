// Whole journeys through the driver, as players make them: back after three
// hours away, a week of daily claims, a spin of each island's wheel, and
// players far along at level 76 and at level 500.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

std::string Page(int n) { return "World/Islands/Island" + std::to_string(n); }

class Journey : public testing::DriverFixture {
 protected:
  Journey() : DriverFixture(11) { Step(0.5); }

  double Money() {
    const json m = Ok({{"cmd", "state"}})["money"];
    return m["mantissa"].get<double>() * std::pow(10.0, m["exponent"].get<double>());
  }
  int Level() { return Ok({{"cmd", "state"}})["level"]; }
  int Lifebuoys(int island) { return Prefs()["GlobalSpins" + std::to_string(island) + "_current"]["value"]; }
  void StartAt(int level) {
    SaveGameAt(level, {.tutorial = true});
    Ok({{"cmd", "restart"}});
    CloseWindows();
  }
};

TEST_F(Journey, BackAfterThreeHoursAwayTheOfflineRewardIsCollected) {
  SetInt("Sloop_shipExist", 1);
  SetInt("Brig_shipExist", 1);
  StartAt(5);
  Step(20);  // ships out and back: a coin caught stamps the time
  Ok({{"cmd", "app"}, {"event", "quit"}});
  Ok({{"cmd", "restart"}, {"graceful", true}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3 * 3600}});
  Step(0.5);
  ASSERT_TRUE(Shown("UI/Offline/Window"));
  const std::string shown = Ok({{"cmd", "get"}, {"path", "UI/Offline/Window/Panel/Amount"}})["text"];
  EXPECT_FALSE(shown.empty());
  const double before = Money();
  Tap("UI/Offline/Window/Panel/Collect");
  EXPECT_GT(Money(), before);
  EXPECT_FALSE(Shown("UI/Offline/Window"));
  // Back again at once: nothing more to collect.
  Ok({{"cmd", "restart"}, {"graceful", true}});
  Step(0.5);
  EXPECT_FALSE(Shown("UI/Offline/Window"));
}

TEST_F(Journey, AWeekOfDailyClaimsPaysEveryCellInTurn) {
  StartAt(2);
  const int pays[] = {1, 1, 2, 2, 3, 3, 5};
  for (int day = 1; day <= 7; ++day) {
    if (day > 1) {
      Ok({{"cmd", "advance_clock"}, {"seconds", 86400}});
      Ok({{"cmd", "restart"}});
      CloseWindows();
    }
    SetInt("GlobalSpins1_current", 0);
    Tap("UI/DailyActivator/DailyButton");
    Step(0.3);
    ASSERT_TRUE(Shown("UI/Daily/Panel/Claim")) << "day " << day;
    Tap("UI/Daily/Panel/Claim");
    EXPECT_EQ(Prefs()["DailyDaysARaw"]["value"], day);
    EXPECT_EQ(Lifebuoys(1), pays[day - 1]) << "day " << day;
    Step(0.3);
    EXPECT_FALSE(Shown("UI/Daily/Panel/Claim")) << "day " << day;  // once a day
    Tap("UI/Daily/Close");
  }
}

TEST_F(Journey, EachIslandsWheelSpinsOnItsOwnLifebuoys) {
  // Each wheel at the first level of its island.
  const int levels[] = {2, 25, 50, 75};
  for (int n = 1; n <= 4; ++n) {
    StartAt(levels[n - 1]);
    const int before = Lifebuoys(n);
    ASSERT_GE(before, 1) << "island " << n;
    const std::string wheel = Page(n) + "/WheelPanel";
    Tap(Page(n) + "/WheelControl/WheelButton");
    Step(0.5);
    EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", wheel}})["fields"]["WheelButton"]["wheelOpened"]) << n;
    Tap(wheel + "/Spin");
    EXPECT_EQ(Lifebuoys(n), before - 1) << "island " << n;
    Step(6);
    const json all = Ok({{"cmd", "analytics"}});
    bool spun = false;
    for (const json& e : all["events"]) {
      if (e["name"] == "WheelSpinned" && e["parameters"][0][1] == (n == 1 ? "Lucky" : "Lucky" + std::to_string(n))) {
        spun = true;
      }
    }
    EXPECT_TRUE(spun) << "island " << n;
    Tap(wheel + "/Close");
    Step(0.5);
    EXPECT_FALSE(Ok({{"cmd", "get"}, {"path", wheel}})["fields"]["WheelButton"]["wheelOpened"]) << n;
  }
}

TEST_F(Journey, FarAlongPlayersSeeTheirPageAndKeepLevelling) {
  struct Case {
    int level;
    int page;
    std::string levelUp;
  } cases[] = {{76, 4, Page(4) + "/Progress/LevelScreen/LevelUp"},
               // Past the last island the view stays on it.
               {500, 4, Page(4) + "/Progress/LaterLevels/LevelUp"}};
  for (const Case& c : cases) {
    Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 7}});
    SetInt("ExpExponent", 17);  // past the last entry of the table
    StartAt(c.level);
    // The page of the level fills the view.
    const float y = Ok({{"cmd", "get"}, {"path", Page(c.page)}})["worldRect"]["y"].get<float>();
    EXPECT_NEAR(y, -12.18f, 0.01f) << c.level;
    const std::string money = Ok({{"cmd", "state"}})["money"]["text"];
    EXPECT_EQ(money.find("nan"), std::string::npos);
    EXPECT_EQ(money.find("inf"), std::string::npos);
    ASSERT_TRUE(Shown(c.levelUp)) << c.level;
    Tap(c.levelUp);
    EXPECT_EQ(Level(), c.level + 1);
    CloseWindows();
    // The island in view still pays for taps.
    const double before = Money();
    for (int i = 0; i < 10; ++i) {
      Tap(Page(c.page) + "/Island");
      Step(0.3);
    }
    EXPECT_GT(Money(), before) << c.level;
  }
}

}  // namespace
}  // namespace cove
