// The chart as the player reads it: their mark stands by the last island
// their level opened, a locked
// island is a silhouette naming its level, and a route leads on from every
// island.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

class Chart : public testing::DriverFixture {
 protected:
  json Get(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}}); }
  int MarkedEntry() { return Get("World/Map/Content/Mark")["fields"]["ChartMarker"]["entry"]; }
  // The mark's centre beside its island's, in world units.
  json Offset(int isle) {
    const json m = Get("World/Map/Content/Mark")["worldRect"];
    const json e = Get("World/Map/Content/Isle" + std::to_string(isle))["worldRect"];
    auto cy = [](const json& r) { return r["y"].get<float>() + r["height"].get<float>() / 2; };
    return cy(m) - cy(e);
  }
};

TEST_F(Chart, TheMarkStandsByTheLastIslandOpened) {
  struct Case {
    int level, isle;
  };
  for (const Case c : {Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{74, 3}, Case{80, 4}, Case{300, 4}}) {
    SCOPED_TRACE(c.level);
    SaveGameAt(c.level, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
    Ok({{"cmd", "restart"}});
    Step(0.2);
    EXPECT_EQ(MarkedEntry(), c.isle - 1);
    EXPECT_NEAR(Offset(c.isle).get<float>(), 2.3f, 0.01f);
  }
}

TEST_F(Chart, ALockedIslandIsASilhouetteThatNamesItsLevelAndEveryIslandHasItsRoute) {
  SaveGameAt(30, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
  Ok({{"cmd", "restart"}});
  Step(0.2);
  for (int isle = 1; isle <= 4; ++isle) {
    SCOPED_TRACE(isle);
    EXPECT_TRUE(Get("World/Map/Content/Isle" + std::to_string(isle) + "/Route")["ok"]);
  }
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "World/Map/Content/Isle2/Lock"}})["ok"]) << "opened: no silhouette";
  const json veil = Get("World/Map/Content/Isle3/Lock/Veil");
  EXPECT_TRUE(veil["activeInHierarchy"]);
  EXPECT_EQ(veil["sprite"], "island3") << "the island's own outline";
  EXPECT_EQ(Get("World/Map/Content/Isle3/Opens")["text"], "from level 50");
}

}  // namespace
}  // namespace cove
