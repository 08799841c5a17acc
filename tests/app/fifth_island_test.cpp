// A fifth island added as one row of the island table, played through the
// driver: it opens at its level, and every list that spans the islands has it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

// The game's scene with one more row: its own name, level, ships and wheel;
// its pictures are the fourth island's, under names of its own (aliases).
std::string FiveIslands() {
  std::ifstream in(COVE_SOURCE_DIR "/assets/scene.json");
  std::stringstream ss;
  ss << in.rdbuf();
  json scene = json::parse(ss.str());
  json row = {{"name", "Island5"}, {"title", "Reef Isle"}, {"level", 100}, {"art", "island5"}, {"wheel", "Lucky5"}};
  row["set"] = {
      {"Island/Piers/Pier1.PierManager", {{"shipName", "Raft"}, {"shipDisplayName", "Raft"}}},
      {"Island/Piers/Pier2.PierManager", {{"shipName", "Junk"}, {"shipDisplayName", "Junk"}}},
      {"Island/Piers/Pier3.PierManager", {{"shipName", "BlackReef"}, {"shipDisplayName", "Black Reef"}}},
  };
  scene["tables"]["islands"].push_back(row);
  return scene.dump();
}

class FifthIsland : public testing::DriverFixture {
 protected:
  FifthIsland() : DriverFixture(7, {}, FiveIslands()) {}
  json Fields(const std::string& path, const char* component) {
    return Ok({{"cmd", "get"}, {"path", path}})["fields"][component];
  }
  std::string Text(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  int Level() { return Ok({{"cmd", "state"}})["level"]; }
  void Money(float mantissa, int exponent) {
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", mantissa}});
    SetInt("MoneyExponent", exponent);
  }
};

TEST_F(FifthIsland, OpensAtItsLevelAndEveryListThatSpansTheIslandsHasIt) {
  const std::string page = "World/Islands/Island5";
  // The pages stack one more, the "COMING SOON" page above the fifth.
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", "World/Islands/Island6/Lock"}})["ok"]);
  EXPECT_EQ(Text("UI/WorldPanel/List/Isle5/Name"), "Reef Isle");
  EXPECT_EQ(Text("UI/WorldPanel/List/Isle6/Name"), "COMING SOON");
  EXPECT_EQ(Text("World/Map/Content/Isle5/Name"), "Reef Isle");
  // The later levels moved on to the last island.
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "World/Islands/Island4/Progress/LaterLevels"}})["ok"]);
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", page + "/Progress/LaterLevels"}})["ok"]);

  SaveGameAt(99, kTutorialsOver);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
  SetInt("ExpExponent", 30);
  Money(1, 40);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  const float before = Ok({{"cmd", "get"}, {"path", page}})["worldRect"]["y"].get<float>();
  Tap("World/Islands/Island4/Progress/LevelScreen/LevelUp");
  ASSERT_EQ(Level(), 100);
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", page + "/Lock"}})["ok"]);  // its lock is gone
  Step(3);
  EXPECT_EQ(Text("UI/WindowQueue/LevelUp/Back/Panel/IslandProgress"), "NEW ISLAND: 100%");
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.2);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewIsland/Back"));
  EXPECT_EQ(Text("UI/WindowQueue/NewIsland/Back/Panel/Name"), "Reef Isle");
  Step(4);
  const float after = Ok({{"cmd", "get"}, {"path", page}})["worldRect"]["y"].get<float>();
  EXPECT_NEAR(before - after, 24.36f, 0.01f);  // glided a page down
  EXPECT_NEAR(after, -12.18f, 0.01f);          // and its page fills the view
  Tap("UI/WindowQueue/NewIsland/Back/Panel/Ok");
  Step(0.2);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewShip/Back"));
  EXPECT_EQ(Text("UI/WindowQueue/NewShip/Back/Panel/Name"), "Raft");
  CloseWindows();

  // Its first ship, bought at its own pier, raids and earns.
  Tap(page + "/ScreenUI/PierButton");
  Step(0.5);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Step(0.5);
  EXPECT_EQ(Fields(page + "/Island/Piers/Pier1", "PierManager")["shipExist"], true);
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(1);
  const json ships = Ok({{"cmd", "find"}, {"component", "Ship"}})["paths"];
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(ships[0].get<std::string>().rfind(page + "/Island/Ships/", 0), 0u);
  Tap(ships[0].get<std::string>() + "/Arm/Icon");
  Step(0.1);
  EXPECT_TRUE(Fields(ships[0], "Ship")["InRaid"]);
  Step(60);
  EXPECT_NE(Text("UI/TopMenu/Income/Exp"), "");

  // Away for an hour: the offline reward counts its ship's raids.
  Ok({{"cmd", "app"}, {"event", "quit"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 3600}});
  Ok({{"cmd", "restart"}});
  Step(1);
  ASSERT_TRUE(Shown("UI/Offline/Window"));
  EXPECT_NE(Fields("UI/Offline", "OfflineReward")["expToAdd"]["mantissa"], 0);
}

// On the chart the sixth entry ("COMING SOON") reaches a little past the
// screen's foot: the world list's buttons bring each entry into view, and
// the mark stands on the fifth island once it is open.
TEST_F(FifthIsland, TheChartBringsEveryEntryIntoViewFromTheList) {
  SaveGameAt(110, kTutorialsOver);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  Tap("UI/WorldPanel/Button/Map");
  Step(2);
  Tap("UI/WorldPanel/Button");
  Step(1);
  EXPECT_EQ(Fields("World/Map/Content/Mark", "ChartMarker")["entry"], 4);
  for (int n = 1; n <= 6; ++n) {
    Tap("UI/WorldPanel/List/Isle" + std::to_string(n));
    Step(1);
    for (const char* part : {"", "/Name"}) {
      const std::string path = "World/Map/Content/Isle" + std::to_string(n) + part;
      const json r = Ok({{"cmd", "get"}, {"path", path}})["screenRect"];
      EXPECT_TRUE(r[0] >= -562.5f && r[2] <= 562.5f && r[1] >= -1218 && r[3] <= 1218) << path << " " << r.dump();
    }
  }
}

}  // namespace
}  // namespace cove
