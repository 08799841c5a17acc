// Values an edit leaves in the save, as the shipped game shows them after a
// restart: each is read inside its range, so the screen shows what the
// game's own values would.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

// Puts out-of-range values into a fresh level 1 save and reads back, through the driver, what the
// game makes of them. The cases share one session, so the loop empties the store before each case,
// writes the base save, applies the edit, restarts to have the values loaded, and steps for three
// seconds before the check. Checks look at texts and component fields rather than at the stored
// keys, so they judge the value in use.
constexpr const char* kPage = "World/Islands/Island1";

// The lambdas of the cases call through an EditedValues&, while the test body belongs to a class
// derived from it. C++ refuses protected access through a base reference, so what the lambdas use
// has to be public here.
class EditedValues : public testing::DriverFixture {
 public:
  using DriverFixture::Ok;
  using DriverFixture::SetInt;
  json Field(const std::string& path, const char* component, const char* field) {
    return Ok({{"cmd", "get"}, {"path", path}})["fields"][component][field];
  }
  std::string Text(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
};

TEST_F(EditedValues, AnEditedValueShowsAsTheNearestOneTheGameCouldHold) {
  struct Case {
    const char* what;
    std::function<void(EditedValues&)> edit;
    std::function<void(EditedValues&)> check;
  };
  const std::string spins = std::string(kPage) + "/ScreenUI/Lifebuoys/Count";
  const std::string earnings = std::string(kPage) + "/ScreenUI/Upgrades/GlobalEarnings";
  const Case cases[] = {
      {"a lifebuoy countdown of -1 pays nothing at once",
       [](EditedValues& t) { t.SetInt("GlobalSpins1_timer", -1); },
       [&](EditedValues& t) { EXPECT_EQ(t.Text(spins), "3/3"); }},
      {"a capacity upgrade at INT_MAX holds the counter's capacity to the upgrade's last level",
       [](EditedValues& t) { t.SetInt("GlobalSpins1_level", INT_MAX); },
       [&](EditedValues& t) {
         // The upgrade's last level holds 10; a first wheel fills the counter up.
         EXPECT_EQ(t.Text(spins), "10/10");
       }},
      {"an earnings upgrade at INT_MIN is at its first level",
       [](EditedValues& t) { t.SetInt("GlobalEarnings1_level", INT_MIN); },
       [&](EditedValues& t) {
         EXPECT_EQ(t.Field(earnings, "GlobalUpgradeButton", "max"), false);
         EXPECT_EQ(t.Field(earnings, "GlobalUpgradeButton", "reward"), 1.0);
         EXPECT_EQ(t.Field(earnings, "GlobalUpgradeButton", "price")["text"], "6000");
       }},
      {"a hull at INT_MIN puts the raid where no level has it, not years away",
       [](EditedValues& t) {
         // A ship that isn't bought has no Ship component, and the check reads raidTime from one.
         t.SetInt("Sloop_shipExist", 1);
         t.SetInt("Sloop_Hull", INT_MIN);
       },
       [](EditedValues& t) {
         const double raid = t.Field("World/Islands/Island1/Island/Ships/Sloop", "Ship", "raidTime");
         EXPECT_LT(raid, 3600) << "seconds";
         EXPECT_EQ(t.Field(std::string(kPage) + "/Island/Piers/Pier1", "PierManager", "detailCurrentLvl1"), 0);
       }},
      {"money at the largest exponent shows as the largest amount the format names",
       [](EditedValues& t) {
         // The mantissa shows that the whole amount is capped: with the exponent alone held back,
         // the digits would still be those of 1.914, such as 191.4, and not 999.9.
         t.Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 1.914}});
         t.SetInt("MoneyExponent", INT_MAX);
       },
       [](EditedValues& t) { EXPECT_EQ(t.Ok({{"cmd", "state"}})["money"]["text"], "999.9S"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(1, kTutorialsOver);
    c.edit(*this);
    Ok({{"cmd", "restart"}});
    Step(3);
    c.check(*this);
  }
}

// An island's picture step past its pictures (an edit, a flipped bit) shows
// the island at its last step's size, not many times it, nor as NaN.
TEST_F(EditedValues, AnIslandStepPastItsPicturesIsHeldToTheLast) {
  const std::string island = std::string(kPage) + "/Island";
  auto width = [&] { return Ok({{"cmd", "get"}, {"path", island}})["worldRect"]["width"].get<double>(); };
  SetInt("IslandSpriteLevel_1", 3);  // the last of its three pictures
  Ok({{"cmd", "restart"}});
  Step(0.5);
  const double last = width();
  for (int32_t edited : {4, 100, INT_MAX}) {
    SCOPED_TRACE(edited);
    SetInt("IslandSpriteLevel_1", edited);
    Ok({{"cmd", "restart"}});
    Step(0.5);
    EXPECT_DOUBLE_EQ(width(), last);
    EXPECT_EQ(Field(island, "IslandSpriteController", "IslandSpriteLevel"), 3);
  }
}

}  // namespace
}  // namespace cove
