// The money counter of the game's own scene across restarts: it shows after a
// restart what it showed before, and a save edited below zero does not stop
// the player earning.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

constexpr const char* kCounter = "UI/TopMenu/Money";
constexpr const char* kIsland = "World/Islands/Island1/Island";

class SavedMoney : public testing::DriverFixture {
 protected:
  std::string Counter() { return Ok({{"cmd", "get"}, {"path", kCounter}})["text"]; }
  // Drops the scene as a killed app would, and lets the counter settle.
  void Kill() {
    Ok({{"cmd", "restart"}});
    Step(1);
  }
  void SetMoney(float mantissa, int exponent) {
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", mantissa}});
    Ok({{"cmd", "set_pref"}, {"key", "MoneyExponent"}, {"type", "int"}, {"value", exponent}});
  }
};

TEST_F(SavedMoney, TheCounterShowsAfterARestartWhatItShowedBefore) {
  Step(1);
  // Taps pay a few coins each; the count goes through amounts such as 21.
  for (int taps = 1; taps <= 12; ++taps) {
    Tap(kIsland);
    Step(1);
    const std::string before = Counter();
    Kill();
    EXPECT_EQ(Counter(), before) << "after " << taps << " taps";
  }
  // What a save of 21 coins holds: the mantissa narrowed to 2.0999999.
  SetMoney(static_cast<float>(2.1), 1);
  Kill();
  EXPECT_EQ(Counter(), "21");
}

TEST_F(SavedMoney, MoneySavedBelowZeroLoadsAsZeroAndGainsCountAgain) {
  SetMoney(-5.0f, 0);
  Kill();
  EXPECT_EQ(Counter(), "0");
  Tap(kIsland);
  Step(1);
  const json state = Ok({{"cmd", "state"}});
  EXPECT_GT(state["money"]["mantissa"].get<double>(), 0.0) << state.dump();
  EXPECT_NE(Counter(), "0");
  bool logged = false;
  const json log = Ok({{"cmd", "log"}});
  for (const auto& line : log["lines"]) {
    logged |= line.get<std::string>().find("below zero") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace cove
