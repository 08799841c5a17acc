// The services as a tester reads them through the driver: analytics events of
// the game's main moves, notifications scheduled on pause, ads loading.
#include <gtest/gtest.h>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

class Services : public testing::DriverFixture {
 protected:
  Services() : DriverFixture(2) {
    Step(0.5);
  }
  // The parameters of the last event of that name, as [key, value] pairs.
  json Last(const std::string& name) {
    json found;
    json all = Ok({{"cmd", "analytics"}});
    for (const json& e : all["events"]) {
      if (e["name"] == name) found = e;
    }
    return found;
  }
};

TEST_F(Services, APurchaseARaidALevelUpAndASpinAreReported) {
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 1.5}});
  Ok({{"cmd", "set_pref"}, {"key", "MoneyExponent"}, {"type", "int"}, {"value", 2}});
  Ok({{"cmd", "restart"}});
  Step(0.5);
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.3);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(0.3);
  EXPECT_EQ(Last("ShipBought")["parameters"], json::parse(R"([["ShipName","Sloop"],["Level",1]])"));
  Tap("World/Islands/Island1/Island/Ships/Sloop/Arm/Icon");
  Step(0.2);
  json raid = Last("Raid");
  EXPECT_EQ(raid["parameters"], json::parse(R"([["ShipName","Sloop"],["AutoRaid",false]])"));
  EXPECT_EQ(raid["valueToSum"], 1.0);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 5}});
  Ok({{"cmd", "set_pref"}, {"key", "ExpExponent"}, {"type", "int"}, {"value", 2}});
  Ok({{"cmd", "restart"}});
  Step(1.5);
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  EXPECT_FALSE(Last("LevelUp").is_null());
  // The wheel opens at level 2; its panel slides in before the spin.
  Ok({{"cmd", "restart"}});
  Step(0.5);
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(0.5);
  Tap("World/Islands/Island1/WheelPanel/Spin");
  Step(0.2);
  EXPECT_FALSE(Last("WheelSpinned").is_null());
  json all = Ok({{"cmd", "analytics"}});
  for (const json& e : all["events"]) EXPECT_TRUE(e["parameters"].is_array()) << e.dump();
}

TEST_F(Services, PausingSchedulesTheThreeReminders) {
  Ok({{"cmd", "app"}, {"event", "pause"}});
  json n = Ok({{"cmd", "notifications"}});
  EXPECT_EQ(n["channels"].size(), 3u);
  EXPECT_EQ(n["pending"].size(), 3u) << n.dump();
  Ok({{"cmd", "app"}, {"event", "resume"}});
  Ok({{"cmd", "app"}, {"event", "pause"}});
  EXPECT_EQ(Ok({{"cmd", "notifications"}})["pending"].size(), 3u);  // replaced, not added
}

TEST_F(Services, AdsLoadAfterAShortDelay) {
  json a = Ok({{"cmd", "ads"}});
  EXPECT_TRUE(a["initialised"]);
  EXPECT_FALSE(a["history"].empty());
  Step(2);
  bool loaded = false;
  json now = Ok({{"cmd", "ads"}});
  for (const json& ad : now["ads"]) loaded |= ad["state"] == "loaded";
  EXPECT_TRUE(loaded);
  EXPECT_EQ(Ok({{"cmd", "ads"}, {"rewardedOutcome", "closed_early"}})["rewardedOutcome"], "closed_early");
}

}  // namespace
}  // namespace cove
