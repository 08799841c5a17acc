// What the screen tells the player about their game, played through the
// driver: how long they were away, what the island and its ships earn a
// second, what a spin of the wheel won, and how far the first ship is.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace cove
