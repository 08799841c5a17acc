// What the screen tells the player about their game, played through the
// driver: how long they were away, what the island and its ships earn a
// second, what a spin of the wheel won, and how far the first ship is.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/big_digit.h"
#include "core/number_text.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "rewards/offline_reward.h"
#include "support/driver_fixture.h"
#include "support/text_fit.h"

namespace cove {
namespace {

using nlohmann::json;

class PlayerInfo : public testing::DriverFixture {
 protected:
  PlayerInfo() : DriverFixture(5) {}
  std::string TextOf(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  static double Value(const json& big) { return big["mantissa"].get<double>() * std::pow(10.0, big["exponent"].get<double>()); }
  json Rates() { return Ok({{"cmd", "get"}, {"path", "UI/TopMenu/Income"}})["fields"]["IncomeRate"]; }
  double MoneyRate() { return Value(Rates()["moneyPerSecond"]); }
  double ExpRate() { return Value(Rates()["expPerSecond"]); }
  double Money() { return Value(Ok({{"cmd", "state"}})["money"]); }
  double Exp() { return Value(Ok({{"cmd", "state"}})["exp"]); }
  // A saved game at `level`, the tutorials over, with these ships and money.
  void Saved(int level, std::initializer_list<const char*> ships, double money = 0) {
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(level, kTutorialsOver);
    for (const char* s : ships) SetInt(std::string(s) + "_shipExist", 1);
    if (money > 0) {
      const int e = static_cast<int>(std::floor(std::log10(money)));
      Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", money / std::pow(10.0, e)}});
      SetInt("MoneyExponent", e);
    }
    Ok({{"cmd", "restart"}});
    Step(0.5);
    CloseWindows();
  }
  // The sea kept clear, so that no bonus a ship sails through changes its raid.
  void NoBonuses() {
    for (int n = 1; n <= 4; ++n) {
      session->scene().Find("World/Islands/Island" + std::to_string(n) + "/Bonuses")->SetActive(false);
    }
  }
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
  // Past the cap the window says how much of the time away was paid.
  struct Paid {
    int64_t seconds, paid;
    const char* text;
  } paid[] = {
      {30 * 86400, 8 * 3600, "Away 30 d 0 h, 8 h 00 min paid"},
      {8 * 3600, 8 * 3600, "Away 8 h 00 min"},  // all of it paid: nothing to add
      {5 * 3600, 8 * 3600, "Away 5 h 00 min"},
      {-2 * 3600, 0, ""},
  };
  for (const Paid& c : paid) EXPECT_EQ(AwayText(c.seconds, c.paid), c.text) << c.seconds;
}

TEST_F(PlayerInfo, TheOfflineWindowSaysHowLongThePlayerWasAway) {
  Step(0.5);
  struct Case {
    double away;
    const char* text;
  } cases[] = {{12 * 60 + 30, "Away 12 min"},
               {3600 + 8 * 60, "Away 1 h 08 min"},
               // Past the cap on what is credited, the window tells the whole
               // absence and the part of it paid.
               {26 * 3600 + 5 * 60, "Away 1 d 2 h, 8 h 00 min paid"},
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
  EXPECT_EQ(Amount(), "0/12");
  EXPECT_EQ(Fill(), 0.0);

  // It follows the money as the island pays.
  for (int i = 0; i < 6; ++i) {
    Tap("World/Islands/Island1/Island");
    Step(1.2);
  }
  const json money = Ok({{"cmd", "state"}})["money"];
  const BigDigit now(money["mantissa"].get<double>(), money["exponent"].get<int64_t>());
  ASSERT_GT(now, 0);
  EXPECT_EQ(Amount(), now.CustomString() + "/12");
  EXPECT_NEAR(Fill(), now.ToDouble() / 12, 1e-4);

  // More than the price: the goal is reached and waits to be bought.
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 2}});
  SetInt("MoneyExponent", 2);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_EQ(Amount(), "200/12");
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

TEST_F(PlayerInfo, TheIncomeShownIsWhatTheIslandsPayWithoutATap) {
  // Two islands open at level 30; no ship, so nothing but the rhythm pays.
  for (int level : {1, 12, 30}) {
    SCOPED_TRACE("level " + std::to_string(level));
    Saved(level, {});
    NoBonuses();
    const double shown = MoneyRate();
    ASSERT_GT(shown, 0);
    EXPECT_EQ(TextOf("UI/TopMenu/Income/Money"), "+" + NumberText(shown) + "/s");
    EXPECT_EQ(TextOf("UI/TopMenu/Income/Exp"), "");  // no ship, no experience
    const double before = Money();
    Step(60);
    // A payout lands on a frame, so each cycle runs up to a frame long.
    EXPECT_NEAR((Money() - before) / 60, shown, shown * 0.05);
  }
}

TEST_F(PlayerInfo, TheExperienceShownIsWhatTheShipsRaidsBringInAWholeCycle) {
  Saved(3, {"Sloop", "Brig"});
  NoBonuses();
  const double shown = ExpRate();
  ASSERT_GT(shown, 0);
  EXPECT_EQ(TextOf("UI/TopMenu/Income/Exp"), "+" + NumberText(shown) + " XP/s");
  // From the first coin caught, over several raids of both ships.
  double exp = Exp();
  while (Exp() == exp) Step(0.1);
  const double start = Ok({{"cmd", "step"}, {"seconds", 0}})["time"];
  exp = Exp();
  Step(300);
  const double gained = Exp() - exp;
  const double elapsed = Ok({{"cmd", "step"}, {"seconds", 0}})["time"].get<double>() - start;
  EXPECT_NEAR(gained / elapsed, shown, shown * 0.05);
}

TEST_F(PlayerInfo, TheWidestRatesFitTheHud) {
  // Five characters and a suffix at most, whatever the amount.
  testing::TextMeasure measure;
  auto* money = session->scene().Find("UI/TopMenu/Income/Money")->GetComponent<cove::Text>();
  auto* exp = session->scene().Find("UI/TopMenu/Income/Exp")->GetComponent<cove::Text>();
  for (std::string_view suffix : BigDigit::postfix) {
    for (const char* digits : {"888.8", "9999"}) {
      money->text = "+" + std::string(digits) + std::string(suffix) + "/s";
      exp->text = "+" + std::string(digits) + std::string(suffix) + " XP/s";
      EXPECT_TRUE(measure.FitsOneLine(*money)) << money->text;
      EXPECT_TRUE(measure.FitsOneLine(*exp)) << exp->text;
    }
  }
}

TEST_F(PlayerInfo, TheIncomeFollowsAShipBoughtAnUpgradeAndALevel) {
  Saved(1, {}, 1e6);  // only the first pier open: the window opens on it
  EXPECT_EQ(ExpRate(), 0);
  const double money = MoneyRate();

  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.5);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(0.5);
  const double oneShip = ExpRate();
  EXPECT_GT(oneShip, 0);
  EXPECT_NE(TextOf("UI/TopMenu/Income/Exp"), "");
  EXPECT_EQ(MoneyRate(), money);  // a ship pays experience, not money

  // Earnings scale the coin: from 1 to 1.1.
  Tap("World/Islands/Island1/ScreenUI/Upgrades/GlobalEarnings");
  Step(0.2);
  EXPECT_NEAR(ExpRate(), oneShip * 1.1, oneShip * 1e-4);
  // Speed shortens the cycle's sailing and circling, not the time away.
  const double earned = ExpRate();
  Tap("World/Islands/Island1/ScreenUI/Upgrades/GlobalSpeed");
  Step(0.2);
  EXPECT_GT(ExpRate(), earned);
  EXPECT_LT(ExpRate(), earned * 1.1);

  // A level raises the island's pay.
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
  SetInt("ExpExponent", 30);
  Ok({{"cmd", "restart"}});
  Step(1);
  CloseWindows();
  const double before = MoneyRate();
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(0.2);
  EXPECT_GT(MoneyRate(), before);
}

}  // namespace
}  // namespace cove
