// The rewards played through the driver with a moving clock: time away, the
// daily cycle, the wheel's scripted spins and the level-up queue's reward;
// and where the bonuses come up on every island.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

// A test here writes keys to the store, restarts the game so that a scene starts from them, and
// moves the driver's clock to play an absence. The constructor has already run the first scene for
// half a second.
class Rewards : public testing::DriverFixture {
 protected:
  Rewards() : DriverFixture(5) { Step(0.5); }
  int Lifebuoys() { return Prefs()["GlobalSpins1_current"]["value"]; }
};

TEST_F(Rewards, TimeAwayIsCreditedFromTenMinutesOn) {
  struct Case {
    double away;
    bool offered;
  } cases[] = {{9 * 60 + 59, false}, {10 * 60, true}, {-2 * 3600, true}};
  // The quit stamp is the driver's own "now", so the clock step alone is the length of the
  // absence: 599 s offers nothing, 600 s does, and a clock two hours behind the stamp still does.
  for (const Case& c : cases) {
    std::string stamp = Ok({{"cmd", "clock"}})["now"];
    Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", stamp}});
    Ok({{"cmd", "restart"}});
    Ok({{"cmd", "advance_clock"}, {"seconds", c.away}});
    Step(0.5);
    EXPECT_EQ(Shown("UI/Offline/Window"), c.offered) << c.away;
    if (!c.offered) continue;
    std::string amount = Ok({{"cmd", "get"}, {"path", "UI/Offline/Window/Panel/Amount"}})["text"];
    EXPECT_FALSE(amount.empty());
    json before = Ok({{"cmd", "state"}})["money"];
    Ok({{"cmd", "tap"}, {"path", "UI/Offline/Window/Panel/Collect"}});
    EXPECT_NE(Ok({{"cmd", "state"}})["money"], before);
    EXPECT_FALSE(Shown("UI/Offline/Window"));
  }
}

TEST_F(Rewards, DailyClaimsOnDaysOneThreeAndTenTakeTheNextCells) {
  SaveGameAt(2);  // the daily button opens at level 2
  Ok({{"cmd", "restart"}});
  Step(0.5);
  int day = 1, cells = 0;
  for (int target : {1, 3, 10}) {
    // The clock moves by the difference from the last day: 0, then 2, then 7 days.
    Ok({{"cmd", "advance_clock"}, {"seconds", (target - day) * 86400.0}});
    day = target;
    Step(0.5);
    Ok({{"cmd", "restart"}});
    Step(0.5);
    // Days away bring the offline reward first.
    if (Shown("UI/Offline/Window")) Ok({{"cmd", "tap"}, {"path", "UI/Offline/Window/Panel/Collect"}});
    Ok({{"cmd", "tap"}, {"path", "UI/DailyActivator/DailyButton"}});
    Step(0.2);
    ASSERT_TRUE(Shown("UI/Daily/Panel/Claim")) << "day " << day;
    int before = Lifebuoys();  // days away have refilled some already
    Ok({{"cmd", "tap"}, {"path", "UI/Daily/Panel/Claim"}});
    ++cells;
    // DailyDaysARaw counts claims, not calendar days: on day 10 it reads 3, as missed days do not
    // skip cells.
    EXPECT_EQ(Prefs()["DailyDaysARaw"]["value"], cells) << "day " << day;
    // Cells pay 1, 1, 2 lifebuoys.
    EXPECT_EQ(Lifebuoys() - before, cells == 3 ? 2 : 1) << "day " << day;
    Step(0.2);
    EXPECT_FALSE(Shown("UI/Daily/Panel/Claim"));  // once per day
  }
}

TEST_F(Rewards, TheWheelsScriptedSpinsGoOnAfterARestart) {
  // The wheel opens at level 2; its panel slides in and out.
  SaveGameAt(2);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  // Opens the panel, spins, and reads the section after six seconds, once the disk has stopped;
  // then closes the panel so that the next call can start from the wheel button again.
  auto spin = [&] {
    Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/WheelControl/WheelButton"}});
    Step(0.5);
    Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/WheelPanel/Spin"}});
    Step(6);
    int section = Ok({{"cmd", "get"}, {"path", "World/Islands/Island1/WheelPanel/Disk"}})["fields"]["RouletteRotation"]["section"];
    Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/WheelPanel/Close"}});
    Step(0.5);
    return section;
  };
  EXPECT_EQ(spin(), 6);  // the black mark first
  EXPECT_EQ(Prefs()["BlackPearl_blackMark"]["value"], 1);
  EXPECT_EQ(Prefs()["Lucky_num"]["value"], 1);
  // The old scene goes with the restart, so the place in the script has to come from saved keys
  // such as Lucky_num.
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_EQ(spin(), 2);  // then the scripted second spin, across the restart
}

TEST_F(Rewards, TheLevelUpQueuePaysItsReward) {
  // Mantissa 5 and exponent 2 make 500 experience, enough for the button to raise level 1 to 2.
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 5}});
  SetInt("ExpExponent", 2);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/Progress/LevelScreen/LevelUp"}});
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 2);
  Step(3);
  std::string shown = Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel/Reward/Amount"}})["text"];
  ASSERT_EQ(shown.substr(0, 1), "+");
  json before = Ok({{"cmd", "state"}})["money"];
  Ok({{"cmd", "tap"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel/Collect"}});
  json after = Ok({{"cmd", "state"}})["money"];
  // The mantissa alone would mislead: going from 9.5 with exponent 2 to 1.2 with exponent 3 is a
  // gain, though the mantissa falls.
  EXPECT_GT(after["mantissa"].get<double>() * std::pow(10, after["exponent"].get<double>()),
            before["mantissa"].get<double>() * std::pow(10, before["exponent"].get<double>()));
  EXPECT_FALSE(Shown("UI/WindowQueue/LevelUp/Back"));
}

// A player who pulls down the notification shade, or whose phone kills the
// game, finds the money offered still there, and collects it once.
TEST_F(Rewards, TheOfflineOfferWaitsUntilItIsCollected) {
  std::string stamp = Ok({{"cmd", "clock"}})["now"];
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", stamp}});
  Ok({{"cmd", "restart"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3600}});
  Step(0.5);
  ASSERT_TRUE(Shown("UI/Offline/Window"));
  const std::string amount = Ok({{"cmd", "get"}, {"path", "UI/Offline/Window/Panel/Amount"}})["text"];
  for (const char* how : {"focus", "kill"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "focus") {
      Ok({{"cmd", "app"}, {"event", "focus_lost"}});
      Ok({{"cmd", "advance_clock"}, {"seconds", 20}});
      Ok({{"cmd", "app"}, {"event", "focus_gained"}});
    } else {
      Ok({{"cmd", "restart"}});
    }
    Step(0.5);
    ASSERT_TRUE(Shown("UI/Offline/Window"));
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/Offline/Window/Panel/Amount"}})["text"], amount);
  }
  const json before = Ok({{"cmd", "state"}})["money"];
  Ok({{"cmd", "tap"}, {"path", "UI/Offline/Window/Panel/Collect"}});
  EXPECT_NE(Ok({{"cmd", "state"}})["money"], before);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_FALSE(Shown("UI/Offline/Window"));
  EXPECT_EQ(Prefs()["OfflineOfferMantissa"]["value"], 0.0);
}

TEST_F(Rewards, ALevelRewardLeftOpenByAKillIsOfferedAgainAndPaidOnce) {
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 5}});
  SetInt("ExpExponent", 2);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/Progress/LevelScreen/LevelUp"}});
  Step(3);
  ASSERT_TRUE(Shown("UI/WindowQueue/LevelUp/Back"));
  const std::string shown = Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel/Reward/Amount"}})["text"];
  Ok({{"cmd", "restart"}});  // killed with the window open
  Step(3);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 2);
  ASSERT_TRUE(Shown("UI/WindowQueue/LevelUp/Back"));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel/Reward/Amount"}})["text"], shown);
  const json before = Ok({{"cmd", "state"}})["money"];
  Ok({{"cmd", "tap"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel/Collect"}});
  const json paid = Ok({{"cmd", "state"}})["money"];
  EXPECT_NE(paid, before);
  Ok({{"cmd", "restart"}});
  Step(3);
  EXPECT_FALSE(Shown("UI/WindowQueue/LevelUp/Back"));
  EXPECT_EQ(Prefs()["LevelRewardPending"]["value"], 0);
}

// An hour with the game in the background (another app, the home button)
// earns lifebuoys as an hour closed does.
TEST_F(Rewards, AResumeCreditsTheLifebuoysEarnedInTheBackground) {
  SaveGameAt(2);
  SetInt("Lucky_num", 3);  // a wheel already used: no first-use refill
  SetInt("GlobalSpins1_current", 0);
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", Ok({{"cmd", "clock"}})["now"]}});
  Ok({{"cmd", "restart"}});
  Step(0.5);
  CloseWindows();
  ASSERT_EQ(Lifebuoys(), 0);
  Ok({{"cmd", "app"}, {"event", "focus_lost"}});
  Ok({{"cmd", "app"}, {"event", "pause"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3600}});
  Ok({{"cmd", "app"}, {"event", "resume"}});
  Ok({{"cmd", "app"}, {"event", "focus_gained"}});
  Step(0.5);
  EXPECT_EQ(Lifebuoys(), 3);  // 30 earned, 3 fit
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "World/Islands/Island1/ScreenUI/Lifebuoys/Count"}})["text"], "3/3");
}

// A wheel that has spun is no longer new, on the second island as on the
// first (whose first spins are scripted): its counter is not filled again
// at the next start.
TEST_F(Rewards, ARestartIsNoFreeRefillOfASpunWheel) {
  SaveGameAt(30);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  CloseWindows();
  ASSERT_EQ(Prefs()["GlobalSpins2_current"]["value"], 3);
  Tap("World/Islands/Island2/WheelControl/WheelButton");
  Step(0.5);
  Tap("World/Islands/Island2/WheelPanel/Spin");
  Step(6);
  Tap("World/Islands/Island2/WheelPanel/Close");
  Step(0.5);
  const int left = Prefs()["GlobalSpins2_current"]["value"];
  ASSERT_LT(left, 3);
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", Ok({{"cmd", "clock"}})["now"]}});
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_EQ(Prefs()["GlobalSpins2_current"]["value"], left);
}

// Moves of the clock add up to no more than its stamps can hold: past the
// last second of 9999 the clock stays there, and the offline reward of that
// absence is offered once, not again at every start.
TEST_F(Rewards, TheClockStopsAtTheLastStampAndItsAbsenceIsPaidOnce) {
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", Ok({{"cmd", "clock"}})["now"]}});
  json last;
  for (int i = 0; i < 9300; ++i) last = Ok({{"cmd", "advance_clock"}, {"seconds", 1e9}});
  EXPECT_EQ(last["now"], "12/31/9999 23:59:59");
  Ok({{"cmd", "restart"}});
  Step(0.5);
  ASSERT_TRUE(Shown("UI/Offline/Window"));
  Ok({{"cmd", "tap"}, {"path", "UI/Offline/Window/Panel/Collect"}});
  for (int restart = 0; restart < 2; ++restart) {
    Ok({{"cmd", "advance_clock"}, {"seconds", 3600}});
    Ok({{"cmd", "restart"}});
    Step(0.5);
    EXPECT_FALSE(Shown("UI/Offline/Window")) << "restart " << restart;
  }
}

TEST_F(Rewards, EverySpawnPointOfEveryIslandIsInViewAndInsideTheBorders) {
  // A bonus beyond a side border is never picked up: a ship crosses the
  // border first and ignores what it touches while away.
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Gives levels 1, 25, 50 and 75 for islands 1 to 4; max lifts island 1's zero to the first
    // level.
    SaveGameAt(std::max(1, 25 * (n - 1)), {.tutorial = true});
    Ok({{"cmd", "restart"}});
    Step(0.5);
    const std::string page = "World/Islands/Island" + std::to_string(n);
    auto rect = [&](const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["worldRect"]; };
    const json camera = Ok({{"cmd", "get"}, {"path", "Camera"}});
    // The orthographic size is half the view's height, and times the aspect it gives half the
    // width. The side checks below take the camera to be centred on x = 0; vertically cy is added.
    const float half = camera["fields"]["Camera"]["orthographicSize"].get<float>();
    const float halfWidth = half * camera["fields"]["Camera"]["aspect"].get<float>();
    const float cy = camera["worldRect"]["y"].get<float>();
    const json left = rect(page + "/Borders/LeftBorder"), right = rect(page + "/Borders/RightBorder");
    const json top = rect(page + "/Borders/TopBorder"), bottom = rect(page + "/Borders/BottomBorder");
    // A rect's x and y are its left and bottom edges, so the inner edge is x + width on the left
    // border but plain x on the right one; likewise y + height at the bottom and y at the top.
    const float innerLeft = left["x"].get<float>() + left["width"].get<float>();
    const float innerRight = right["x"].get<float>();
    const float innerTop = top["y"].get<float>();
    const float innerBottom = bottom["y"].get<float>() + bottom["height"].get<float>();
    int points = 0;
    const json found = Ok({{"cmd", "find"}, {"component", "BonusPoint"}});
    for (const json& path : found["paths"]) {
      const std::string p = path;
      // The search covers the whole scene, so other islands' points are skipped here. The slash
      // keeps a prefix such as Island1 from also matching an Island10.
      if (p.rfind(page + "/", 0) != 0) continue;
      ++points;
      const json r = rect(p);
      const float x0 = r["x"], y0 = r["y"];
      const float x1 = x0 + r["width"].get<float>(), y1 = y0 + r["height"].get<float>();
      EXPECT_GE(x0, -halfWidth) << p << " beyond the left of the view";
      EXPECT_LE(x1, halfWidth) << p << " beyond the right of the view";
      EXPECT_GE(y0, cy - half) << p << " below the view";
      EXPECT_LE(y1, cy + half) << p << " above the view";
      EXPECT_GE(x0, innerLeft) << p;
      EXPECT_LE(x1, innerRight) << p;
      EXPECT_GE(y0, innerBottom) << p;
      EXPECT_LE(y1, innerTop) << p;
    }
    // The count also keeps the loop from passing with no points found.
    EXPECT_EQ(points, 10);
  }
}

}  // namespace
}  // namespace cove
