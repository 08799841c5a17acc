// Gameplay events to analytics events: start-up of the service, the exact
// names, values to sum and ordered parameters of every event, the fallbacks
// for short argument arrays, the island number of a coin rush and money as
// a double.
#include "services/analytics_event_controller.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {

// Prints whichever kind the value holds. Strings come out in quotes, so a failure message shows
// text "7" and number 7 differently.
inline void PrintTo(const AnalyticsValue& v, std::ostream* os) {
  std::visit([os](const auto& x) { *os << ::testing::PrintToString(x); }, v);
}
// Lets a failed comparison show the whole event. Parameters are printed in stored order, because
// their order is part of what the tests compare.
inline void PrintTo(const AnalyticsEvent& e, std::ostream* os) {
  *os << e.name << " sum=" << e.valueToSum << " {";
  for (const auto& [k, v] : e.parameters) {
    *os << k << "=";
    PrintTo(v, os);
    *os << "; ";
  }
  *os << "}";
}

namespace {

class Analytics : public testing::SceneFixture {
 protected:
  Analytics() {
    // The saved level 7 is where the {"Level", 7} in the expected events comes from.
    testing::SaveGameAt(prefs, 7);
  }
  // Members of this class are destroyed before those of the base, so the scene has to go first,
  // while the analytics service it points at still exists.
  ~Analytics() override { scene.reset(); }

  // A scene served by `service`, with the bus and the controller after its first frame.
  AnalyticsEventController& Make(AnalyticsService* service, bool start = true) {
    // The old scene is released before its successor is built, so the two never exist side by
    // side.
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, nullptr, nullptr, service});
    scene->SetLogSink(nullptr);
    // The watch is set on a scene object, so it is set again for each scene built here.
    faults.Watch(*scene);
    scene->CreateObject("bus").AddComponent<EventManager>();
    auto& c = scene->CreateObject("analytics").AddComponent<AnalyticsEventController>();
    // With `start` false the controller exists but has not had its first frame, which separates
    // what creation does from what the first frame does.
    if (start) Frame();
    return c;
  }

  // What one bus send logged: nothing, or exactly one event.
  std::optional<AnalyticsEvent> Send(EventName name, const EventArgs& args = {}) {
    const size_t before = analytics.events().size();
    EventManager::SendEvent(*scene, name, args);
    const auto& events = analytics.events();
    // This check does not stop the helper: if one send logs two events the test fails, yet the
    // last of them is still returned for comparison.
    EXPECT_LE(events.size(), before + 1) << name.text();
    // Without this return, a send that logs nothing would hand back the event of an earlier send
    // as if it were new.
    if (events.size() == before) return std::nullopt;
    return events.back();
  }

  MemoryAnalytics analytics;
};

// No frame is run, so both counts come from creation alone.
TEST_F(Analytics, CreationInitialisesTheServiceAndRecordsOneAppLaunch) {
  Make(&analytics, false);
  EXPECT_EQ(analytics.initCalls(), 1);
  EXPECT_EQ(analytics.activations(), 1);
}

TEST_F(Analytics, ASlowServiceActivatesTheAppOnceItsInitialisationCompletes) {
  // Has to be set before Make, since creating the controller already calls the service's
  // initialisation.
  analytics.deferInit = true;
  Make(&analytics, false);
  EXPECT_EQ(analytics.initCalls(), 2);  // once bare, once with the activating handler
  EXPECT_EQ(analytics.activations(), 0);
  // Completing the initialisation moves the activation count from 0 to 1, although two
  // initialisation calls were made.
  analytics.FinishInit();
  EXPECT_EQ(analytics.activations(), 1);
}

TEST_F(Analytics, EventsBeforeTheFirstFrameAreNotLogged) {
  Make(&analytics, false);
  EventManager::SendEvent(*scene, EventNames::kShipBought, {std::string("Brig")});
  EXPECT_TRUE(analytics.events().empty());
  // The same controller now gets its first frame, and only after that does the same event get
  // logged.
  Frame();
  EXPECT_TRUE(Send(EventNames::kShipBought, {std::string("Brig")}).has_value());
}

// Runs through the events one by one, several of them a second time with arguments cut short. A
// missing name becomes "Unknown", a missing number 0, and a missing raid flag counts as an
// automatic raid.
TEST_F(Analytics, EveryEventWithItsNameValueAndParametersInOrder) {
  Make(&analytics);
  using P = AnalyticsParameters;
  const std::string s = "Sloop";
  // Parameter order can differ from argument order: a collected bonus is sent as ship, then bonus,
  // but logged as bonus, then ship. The value to sum can depend on an argument too: a raid sums 1
  // when the flag is false and 0 when it is true.
  struct Case {
    EventName bus;
    EventArgs args;
    AnalyticsEvent logged;
  } cases[] = {
      {EventNames::kShipBought, {s}, {"ShipBought", 0, P{{"ShipName", s}, {"Level", 7}}}},
      {EventNames::kShipBought, {}, {"ShipBought", 0, P{{"ShipName", std::string("Unknown")}, {"Level", 7}}}},
      {EventNames::kShipUpgraded, {s, int32_t{12}},
       {"ShipUpgraded", 0, P{{"ShipName", s}, {"ShipLevel", 12}, {"Level", 7}}}},
      {EventNames::kShipUpgraded, {s}, {"ShipUpgraded", 0, P{{"ShipName", s}, {"ShipLevel", 0}, {"Level", 7}}}},
      {EventNames::kShipGoToRaid, {s, false}, {"Raid", 1, P{{"ShipName", s}, {"AutoRaid", false}}}},
      {EventNames::kShipGoToRaid, {s, true}, {"Raid", 0, P{{"ShipName", s}, {"AutoRaid", true}}}},
      {EventNames::kShipGoToRaid, {s}, {"Raid", 0, P{{"ShipName", s}, {"AutoRaid", true}}}},
      {EventNames::kDailyBonusCollected, {int32_t{4}}, {"DailyBonusCollected", 1, P{{"BonusDay", 4}, {"Level", 7}}}},
      {EventNames::kDailyBonusCollected, {}, {"DailyBonusCollected", 1, P{{"BonusDay", 0}, {"Level", 7}}}},
      {EventNames::kWheelSpinned, {std::string("GoldWheel"), int32_t{5}},
       {"WheelSpinned", 1, P{{"WheelName", std::string("GoldWheel")}, {"Sector", 5}, {"Level", 7}}}},
      {EventNames::kWheelSpinned, {},
       {"WheelSpinned", 1, P{{"WheelName", std::string("Unknown")}, {"Sector", 0}, {"Level", 7}}}},
      {EventNames::kUpgradeBought, {std::string("Speed"), int32_t{3}, int32_t{2}},
       {"UpgradeBought", 0,
        P{{"UpgradeName", std::string("Speed")}, {"UpgradeLevel", 3}, {"IslandNumber", 2}, {"Level", 7}}}},
      {EventNames::kUpgradeBought, {std::string("Speed"), int32_t{3}},
       {"UpgradeBought", 0,
        P{{"UpgradeName", std::string("Speed")}, {"UpgradeLevel", 3}, {"IslandNumber", 0}, {"Level", 7}}}},
      {EventNames::kBonusCollected, {s, std::string("WheelSpin")},
       {"BonusCollected", 1, P{{"BonusName", std::string("WheelSpin")}, {"ShipName", s}, {"Level", 7}}}},
      {EventNames::kBonusCollected, {s},
       {"BonusCollected", 1, P{{"BonusName", std::string("Unknown")}, {"ShipName", s}, {"Level", 7}}}},
      {EventNames::kCoinRush, {int32_t{35}}, {"CoinRush", 1, P{{"islandNumber", 3}, {"Level", 7}}}},
      {EventNames::kWorldOpened, {}, {"WorldOpened", 1, P{{"Level", 7}}}},
      {EventNames::kRankingsOpened, {}, {"RankingsOpened", 1, P{{"Level", 7}}}},
      {EventNames::kShipClicked, {s}, {"ShipClicked", 1, P{{"ShipName", s}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bus.text());
    // Comparing optionals lets a send that logged nothing fail as an ordinary mismatch, with no
    // empty value being read.
    EXPECT_EQ(Send(c.bus, c.args), std::optional<AnalyticsEvent>(c.logged));
  }
}

TEST_F(Analytics, AnArgumentOfAnotherKindIsAFaultAndTakesTheDefault) {
  Make(&analytics);
  std::optional<AnalyticsEvent> logged;
  // An int stands where the ship's name belongs. The fault is reported, but the event still goes
  // out with "Unknown" in its place.
  const auto caught = faults.Catch([&] { logged = Send(EventNames::kShipBought, {int32_t{3}}); });
  EXPECT_EQ(caught, std::vector<std::string>{"event \"ShipBought\": argument 0 is an int, expected a string"});
  EXPECT_EQ(logged, (AnalyticsEvent{"ShipBought", 0, {{"ShipName", std::string("Unknown")}, {"Level", 7}}}));
}

// Unlike the events that fall back to a default, these two are dropped when their argument is
// missing. Text is not converted either: "9" is no opening level for a coin rush.
TEST_F(Analytics, CoinRushAndShipClickedWithoutTheirArgumentLogNothingAndReportIt) {
  Make(&analytics);
  struct Case {
    EventName bus;
    EventArgs args;
    const char* fault;
  } cases[] = {
      {EventNames::kCoinRush, {}, "event \"CoinRush\": argument 0 is missing, expected an int"},
      {EventNames::kCoinRush, {std::string("9")}, "event \"CoinRush\": argument 0 is a string, expected an int"},
      {EventNames::kShipClicked, {}, "event \"ShipClicked\": argument 0 is missing, expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Declared inside the loop so that no event from an earlier case can be mistaken for this
    // one's.
    std::optional<AnalyticsEvent> logged;
    EXPECT_EQ(faults.Catch([&] { logged = Send(c.bus, c.args); }), std::vector<std::string>{c.fault});
    EXPECT_EQ(logged, std::nullopt);
  }
}

// The number comes from the level sent with the event, not from the player's level, which stays 7
// throughout.
TEST_F(Analytics, CoinRushIslandNumberFollowsTheOpeningLevel) {
  Make(&analytics);
  // The pairs sit on both sides of each step: 0 to 9 is island 1, 10 to 34 is 2, 35 to 59 is 3,
  // and from 60 on it is 4, still so at 500.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {9, 1}, {10, 2}, {34, 2}, {35, 3}, {59, 3}, {60, 4}, {500, 4}};
  for (auto [opening, number] : cases) {
    SCOPED_TRACE(opening);
    auto e = Send(EventNames::kCoinRush, {opening});
    // Stops the test here if nothing was logged, because the lines below read the event.
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->parameters[0].first, "islandNumber");
    EXPECT_EQ(e->parameters[0].second, AnalyticsValue(number));
  }
}

TEST_F(Analytics, LevelUpReportsTheNewLevelAndMoneyAsADouble) {
  Make(&analytics);
  Island& island = Island::Instance(*scene);
  // BigDigit(1.5, 3) is 1.5 times ten to the third, so the event must carry 1500 as its money.
  ASSERT_TRUE(island.ChangeMoney(BigDigit(1.5, 3)));
  // The level goes from 7 to 8 and the event reports 8, the level after the change.
  island.LevelUp();
  EXPECT_EQ(analytics.events().back(),
            (AnalyticsEvent{"LevelUp", 1, {{"Level", 8}, {"CurMoney", 1.5e3}}}));
}

TEST_F(Analytics, MoneyAsDoubleStopsAtTheLargestFiniteDouble) {
  auto big = [](double m, int64_t e) {
    BigDigit v;
    v.SetMantissa(m);
    v.SetExponent(e);
    return v;
  };
  const double max = std::numeric_limits<double>::max();
  // 1e307 still converts as it is, while 1.5e308 already gives the largest finite double, as does
  // any larger exponent in the table, up to the largest an int64 holds.
  struct Case {
    BigDigit money;
    double expected;
  } cases[] = {
      {big(0, 0), 0.0},          {big(1.5, 3), 1.5e3},   {big(2.5, -2), 2.5e-2},
      {big(1.0, 307), 1e307},    {big(1.5, 308), max},   {big(9.9, 400), max},
      {big(1.0, std::numeric_limits<int64_t>::max()), max},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money.Exponent());
    // Allows a difference of a few last binary digits, so rounding in the power of ten does not
    // fail a case.
    EXPECT_DOUBLE_EQ(MoneyAsDouble(c.money), c.expected);
  }
}

// Sends one event over the bus and causes another by a level-up, so both routes have to get
// through with no service behind them.
TEST_F(Analytics, WithoutAnAnalyticsServiceEventsAreDropped) {
  Make(nullptr);
  EventManager::SendEvent(*scene, EventNames::kShipBought, {std::string("Brig")});
  Island::Instance(*scene).LevelUp();
  EXPECT_TRUE(analytics.events().empty());
}

}  // namespace
}  // namespace cove
