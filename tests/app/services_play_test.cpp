// The services as a tester reads them through the driver: analytics events of
// the game's main moves, notifications scheduled on pause, ads loading.
#include <gtest/gtest.h>

#include <cmath>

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
  // Collected first: a level-up window left open comes back after a restart.
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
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

namespace cove {
namespace {

// Rewarded videos and interstitials as a player meets them: offered where
// the genre offers them, paid only for a video watched to the end, and
// shown on a stand-in screen that takes every press while it is up.
class Ads : public testing::DriverFixture {
 protected:
  Ads() : DriverFixture(3) {}
  double Money() {
    const json m = Ok({{"cmd", "state"}})["money"];
    return m["mantissa"].get<double>() * std::pow(10.0, m["exponent"].get<double>());
  }
  // Back after three hours at level 10: the offline window is up.
  void BackAfterThreeHours() {
    SaveGameAt(10, {.tutorial = true});
    SetInt("Sloop_shipExist", 1);
    Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", "03/07/2026 09:00:00"}});
    Ok({{"cmd", "restart"}});
    Step(2);
    ASSERT_TRUE(Shown("UI/Offline/Window"));
  }
  double Offered() {
    return Ok({{"cmd", "get"}, {"path", "UI/Offline"}})["fields"]["OfflineReward"]["money"]["mantissa"].get<double>() *
           std::pow(10.0, Ok({{"cmd", "get"}, {"path", "UI/Offline"}})["fields"]["OfflineReward"]["money"]["exponent"]
                              .get<double>());
  }
};

TEST_F(Ads, AWatchedVideoDoublesTheOfflineRewardAndAClosedOneGivesNothing) {
  BackAfterThreeHours();
  const double offered = Offered();
  ASSERT_GT(offered, 0);

  // Closed early: nothing is paid and the window waits with both choices.
  Ok({{"cmd", "ads"}, {"rewardedOutcome", "closed_early"}});
  double before = Money();
  Tap("UI/Offline/Window/Panel/Double");
  Step(1);
  EXPECT_TRUE(Shown("UI/AdScreen/Screen"));
  EXPECT_NE(Ok({{"cmd", "get"}, {"path", "UI/AdScreen/Screen/Text"}})["text"].get<std::string>().find("reward"),
            std::string::npos);
  // While it plays, the stand-in takes every press.
  const json under = Do({{"cmd", "tap"}, {"path", "UI/Offline/Window/Panel/Collect"}});
  EXPECT_NE(under.value("error", "").find("under the open window \"UI/AdScreen/Screen/Shade\""), std::string::npos)
      << under.dump();
  Step(5);
  EXPECT_FALSE(Shown("UI/AdScreen/Screen"));
  EXPECT_TRUE(Shown("UI/Offline/Window"));
  EXPECT_LT(Money() - before, offered / 2);

  // Watched to the end: twice the offer, and the window closes.
  Ok({{"cmd", "ads"}, {"rewardedOutcome", "watched"}});
  Step(1.5);  // the next video loads
  before = Money();
  Tap("UI/Offline/Window/Panel/Double");
  Step(6);
  EXPECT_FALSE(Shown("UI/Offline/Window"));
  EXPECT_NEAR(Money() - before, 2 * offered, offered * 0.05);
}

TEST_F(Ads, TheInterstitialWaitsForACalmMomentAndNeverCoversAWindow) {
  SetInt("tutorial_stage", 6);
  Ok({{"cmd", "restart"}});
  auto shownCount = [&] {
    int n = 0;
    const json ads = Ok({{"cmd", "ads"}});
    for (const json& r : ads["history"]) {
      if (r["ad"] == "interstitial" && r["what"] == "shown") ++n;
    }
    return n;
  };
  auto openAndCloseShips = [&] {
    Tap("World/Islands/Island1/ScreenUI/PierButton");
    Step(0.5);
    Tap("UI/UpgradeMenu/Pages/Close");
    Step(0.2);
  };
  Step(2);
  // In the first minutes of play, none.
  openAndCloseShips();
  EXPECT_EQ(shownCount(), 0);
  // Five minutes on, closing the ship window is a calm moment.
  Step(300);
  openAndCloseShips();
  EXPECT_EQ(shownCount(), 1);
  EXPECT_TRUE(Shown("UI/AdScreen/Screen"));
  // An interstitial pays nothing, and its stand-in promises nothing.
  const std::string notice = Ok({{"cmd", "get"}, {"path", "UI/AdScreen/Screen/Text"}})["text"];
  EXPECT_EQ(notice.find("reward"), std::string::npos) << notice;
  Step(3.5);
  EXPECT_FALSE(Shown("UI/AdScreen/Screen"));
  Step(1.5);  // the next one loads once this one is off the screen
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", "Systems"}})["fields"]["AdManager"]["fullScreenAdLoaded"]);
  // Not again so soon.
  openAndCloseShips();
  EXPECT_EQ(shownCount(), 1);
}

}  // namespace
}  // namespace cove
