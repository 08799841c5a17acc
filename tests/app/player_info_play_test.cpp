// What the screen tells the player about their game, played through the
// driver: how long they were away, what the island and its ships earn a
// second, what a spin of the wheel won, and how far the first ship is.
#include <gtest/gtest.h>

#include <string>

#include "core/big_digit.h"
#include "rewards/offline_reward.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

class PlayerInfo : public testing::DriverFixture {
 protected:
  PlayerInfo() : DriverFixture(5) {}
  std::string TextOf(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
};

TEST(AwayText, SaysHoursWithPaddedMinutesAndDaysAsDaysAndHours) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {10 * 60, "Away 10 min"},
      {12 * 60 + 59, "Away 12 min"},  // seconds are dropped, not rounded up
      {59 * 60 + 59, "Away 59 min"},
      {3600, "Away 1 h 00 min"},
      {3600 + 8 * 60, "Away 1 h 08 min"},
      {23 * 3600 + 59 * 60, "Away 23 h 59 min"},
      {24 * 3600, "Away 1 d 0 h"},
      {26 * 3600 + 30 * 60, "Away 1 d 2 h"},
      {40 * 86400 + 5 * 3600, "Away 40 d 5 h"},
      {-2 * 3600, ""},  // a clock set back: no length to tell
  };
  for (const Case& c : cases) EXPECT_EQ(AwayText(c.seconds), c.text) << c.seconds;
}

TEST_F(PlayerInfo, TheOfflineWindowSaysHowLongThePlayerWasAway) {
  Step(0.5);
  struct Case {
    double away;
    const char* text;
  } cases[] = {{12 * 60 + 30, "Away 12 min"},
               {3600 + 8 * 60, "Away 1 h 08 min"},
               // Past the cap on what is credited, the window still tells the whole absence.
               {26 * 3600 + 5 * 60, "Away 1 d 2 h"},
               {-2 * 3600, ""}};
  for (const Case& c : cases) {
    const std::string stamp = Ok({{"cmd", "clock"}})["now"];
    Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", stamp}});
    Ok({{"cmd", "restart"}});
    Ok({{"cmd", "advance_clock"}, {"seconds", c.away}});
    Step(0.5);
    ASSERT_TRUE(Shown("UI/Offline/Window")) << c.away;
    EXPECT_EQ(TextOf("UI/Offline/Window/Panel/Away"), c.text) << c.away;
    Tap("UI/Offline/Window/Panel/Collect");
    Step(0.2);
  }
}

TEST_F(PlayerInfo, TheFirstShipsPriceIsAGoalUntilTheShipIsBought) {
  const std::string target = "World/Islands/Island1/ScreenUI/ShipTarget";
  auto Amount = [&] { return TextOf(target + "/Amount"); };
  auto Fill = [&] { return Ok({{"cmd", "get"}, {"path", target + "/Bar/Fill"}})["fill"].get<double>(); };
  // A new player sees it from the first frame, before a coin is earned.
  Step(0.02);
  ASSERT_TRUE(Shown(target));
  EXPECT_EQ(TextOf(target + "/Caption"), "Sloop");
  EXPECT_EQ(Amount(), "0/150");
  EXPECT_EQ(Fill(), 0.0);

  // It follows the money as the island pays.
  for (int i = 0; i < 6; ++i) {
    Tap("World/Islands/Island1/Island");
    Step(1.2);
  }
  const json money = Ok({{"cmd", "state"}})["money"];
  const BigDigit now(money["mantissa"].get<double>(), money["exponent"].get<int64_t>());
  ASSERT_GT(now, 0);
  EXPECT_EQ(Amount(), now.CustomString() + "/150");
  EXPECT_NEAR(Fill(), now.ToDouble() / 150, 1e-4);

  // More than the price: the goal is reached and waits to be bought.
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 2}});
  SetInt("MoneyExponent", 2);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_EQ(Amount(), "200/150");
  EXPECT_EQ(Fill(), 1.0);

  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.5);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  EXPECT_FALSE(Shown(target));  // gone with the purchase, not a frame later
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(1);
  EXPECT_FALSE(Shown(target));
  // And for good: a game with its first ship never shows it again.
  Ok({{"cmd", "restart"}});
  Step(0.02);
  EXPECT_FALSE(Shown(target));
}

TEST_F(PlayerInfo, TheWheelHoldsItsWinUpForAMomentWithoutHoldingUpTheNextSpin) {
  SaveGameAt(3, kTutorialsOver);
  Ok({{"cmd", "restart"}});
  Step(1);
  CloseWindows();
  const std::string panel = "World/Islands/Island1/WheelPanel";
  const std::string box = panel + "/WinBanner/Box";
  Tap("World/Islands/Island1/WheelControl/WheelButton");
  Step(1);
  EXPECT_FALSE(Shown(box));
  Tap(panel + "/Spin");
  Step(4.5);
  EXPECT_FALSE(Shown(box));  // not while it turns
  Step(1);
  ASSERT_TRUE(Shown(box));
  const int section = Ok({{"cmd", "get"}, {"path", panel + "/Disk"}})["fields"]["RouletteRotation"]["section"];
  EXPECT_EQ(TextOf(box + "/Prize"), TextOf(panel + "/Disk/Sector" + std::to_string(section) + "/Title"));
  Step(2);
  EXPECT_FALSE(Shown(box));

  // The next win's banner; a spin pressed while it is up starts at once.
  Tap(panel + "/Spin");
  Step(5.5);
  ASSERT_TRUE(Shown(box));
  Tap(panel + "/Spin");
  EXPECT_FALSE(Shown(box));
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", panel + "/Disk"}})["fields"]["RouletteRotation"]["IsRolling"]);
}

}  // namespace
}  // namespace cove
