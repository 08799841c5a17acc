// The world as a player meets it through the driver: the world panel from
// level 3, the camera dragged up to the locked islands and over to the map,
// the level that opens the second island gliding the view to it, and the
// levels past the last island played on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/big_digit.h"
#include "support/driver_fixture.h"

namespace cove {
namespace {

const std::string kPanel = "UI/WorldPanel";
const std::string kStack = "World/Islands";

class World : public testing::DriverFixture {
 protected:
  json Fields(const std::string& path, const char* component) {
    return Ok({{"cmd", "get"}, {"path", path}})["fields"][component];
  }
  float CameraY() { return Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>(); }
  float CameraX() { return Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["x"].get<float>(); }
  // A player whose experience bar is full at `level`, the game restarted on it.
  void FullBarAt(int level) {
    SaveGameAt(level, {.tutorial = true});
    Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
    SetInt("ExpExponent", 17);  // past the last entry of the table
    Ok({{"cmd", "restart"}});
    Step(1.5);
  }
  int Level() { return Ok({{"cmd", "state"}})["level"]; }
  // A tap a player can make: the driver taps where the camera shows the
  // object, which must be on the screen.
  void TapInView(const std::string& path) {
    const json at = Ok({{"cmd", "tap"}, {"path", path}})["at"];
    ASSERT_TRUE(at.is_array()) << path;
    EXPECT_LE(std::fabs(at[0].get<float>()), 1125 / 2.0f) << path << " is off the screen";
    EXPECT_LE(std::fabs(at[1].get<float>()), 2436 / 2.0f) << path << " is off the screen";
  }
  bool Logged(const std::string& name) {
    const json all = Ok({{"cmd", "analytics"}});
    for (const json& e : all["events"]) {
      if (e["name"] == name) return true;
    }
    return false;
  }
};

TEST_F(World, ThePanelOpensAtLevelThreeAndClosesOnAPressElsewhere) {
  FullBarAt(2);
  EXPECT_FALSE(Shown(kPanel + "/Button"));
  EXPECT_FALSE(Shown(kPanel + "/List"));
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  ASSERT_EQ(Level(), 3);
  EXPECT_TRUE(Shown(kPanel + "/Button"));
  EXPECT_TRUE(Shown(kPanel + "/List"));

  // Close the level-up queue first: its windows cover the screen.
  for (const char* ok : {"UI/WindowQueue/LevelUp/Back/Panel/Collect", "UI/WindowQueue/NewShip/Back/Panel/Ok"}) {
    Step(3);
    if (Shown(ok)) Tap(ok);
  }
  Step(0.5);
  Tap(kPanel + "/Button");
  Step(0.5);
  EXPECT_TRUE(Fields(kPanel, "WorldButton")["isOpened"]);
  EXPECT_TRUE(Shown(kPanel + "/Button/Opened"));
  EXPECT_FALSE(Shown(kPanel + "/Button/Closed"));
  EXPECT_TRUE(Logged("WorldOpened"));
  EXPECT_FLOAT_EQ(Fields(kPanel, "WorldButton")["spacing"].get<float>(), 20);

  // An island button keeps the panel open and scrolls the map to its island.
  Tap(kPanel + "/List/Isle3");
  Step(1);
  EXPECT_TRUE(Fields(kPanel, "WorldButton")["isOpened"]);
  EXPECT_EQ(Fields(kPanel, "WorldButton")["curId"], 2);
  const json content = Ok({{"cmd", "get"}, {"path", "World/Map/Content"}})["worldRect"];
  const json map = Ok({{"cmd", "get"}, {"path", "World/Map"}})["worldRect"];
  auto middle = [](const json& r) { return r["y"].get<float>() + r["height"].get<float>() / 2; };
  // Two quarters of the content's height up, for the third island.
  EXPECT_NEAR(middle(content) - middle(map), content["height"].get<float>() / 2, 1e-3);

  // A press anywhere else folds it.
  Tap("World/Islands/Island1/Island");
  Step(0.5);
  EXPECT_FALSE(Fields(kPanel, "WorldButton")["isOpened"]);
  EXPECT_TRUE(Shown(kPanel + "/Button/Closed"));
}

// What the world list shows, entry by entry: picture, name, and the level
// that opens a locked island under its veil (empty once it is open).
struct Entry {
  std::string picture, name, opens;
};

class WorldList : public World {
 protected:
  std::string Text(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  bool Exists(const std::string& path) { return Do({{"cmd", "get"}, {"path", path}})["ok"]; }
  // The list opened with the WORLD button, as a player opens it.
  std::vector<Entry> OpenAndRead() {
    Tap(kPanel + "/Button");
    Step(1);
    std::vector<Entry> out;
    for (int n = 1; n <= 5; ++n) {
      const std::string e = kPanel + "/List/Isle" + std::to_string(n);
      const json at = Ok({{"cmd", "get"}, {"path", e}});
      EXPECT_TRUE(at["onScreen"]) << e;
      const std::string lock = e + "/Lock";
      out.push_back({Ok({{"cmd", "get"}, {"path", e + "/Picture"}})["sprite"], Text(e + "/Name"),
                     Exists(lock) ? Text(lock + "/Caption") : ""});
      // Veiled on the map exactly while it is in the list.
      EXPECT_EQ(Exists("World/Map/Content/Isle" + std::to_string(n) + "/Lock"), Exists(lock)) << e;
    }
    return out;
  }
  void Expect(const std::vector<Entry>& got, const std::vector<Entry>& want, const std::string& at) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].picture, want[i].picture) << at << ", entry " << i + 1;
      EXPECT_EQ(got[i].name, want[i].name) << at << ", entry " << i + 1;
      EXPECT_EQ(got[i].opens, want[i].opens) << at << ", entry " << i + 1;
    }
  }
};

TEST_F(WorldList, EachIslandShowsItsPictureAndNameAndALockedOneTheLevelThatOpensIt) {
  // A new game has no world list yet; the level-up to 3 brings it.
  Step(1.5);
  EXPECT_FALSE(Shown(kPanel + "/Button"));
  FullBarAt(2);
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  ASSERT_EQ(Level(), 3);
  CloseWindows();
  Expect(OpenAndRead(),
         {{"island", "Turtle Cove", ""},
          {"island2", "Volcano Isle", "Level 25"},
          {"island3", "Frost Isle", "Level 50"},
          {"island4", "Skull Isle", "Level 75"},
          {"mist", "COMING SOON", ""}},
         "level 3");
  // The list names the level each island page's own lock names.
  for (int n = 2; n <= 4; ++n) {
    const std::string i = std::to_string(n);
    EXPECT_EQ(Text(kPanel + "/List/Isle" + i + "/Lock/Caption"), Text(kStack + "/Island" + i + "/Lock/Caption"));
  }
  // An entry takes the press: the map goes to its island and the list stays open.
  Tap(kPanel + "/List/Isle4");
  Step(1);
  EXPECT_EQ(Fields(kPanel, "WorldButton")["curId"], 3);
  EXPECT_TRUE(Fields(kPanel, "WorldButton")["isOpened"]);

  // Later on, the islands opened meanwhile have lost their veils.
  SaveGameAt(60, {.tutorial = true});
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  Expect(OpenAndRead(),
         {{"island", "Turtle Cove", ""},
          {"island2", "Volcano Isle", ""},
          {"island3", "Frost Isle", ""},
          {"island4", "Skull Isle", "Level 75"},
          {"mist", "COMING SOON", ""}},
         "level 60");

  // The level-up that opens an island lifts its veil at once.
  FullBarAt(74);
  Tap("World/Islands/Island3/Progress/LevelScreen/LevelUp");
  ASSERT_EQ(Level(), 75);
  EXPECT_FALSE(Exists(kPanel + "/List/Isle4/Lock"));
  EXPECT_FALSE(Exists("World/Map/Content/Isle4/Lock"));
  EXPECT_TRUE(Exists("World/Map/Content/Isle5/Veil"));  // the islands still to come stay under theirs
}

TEST_F(World, TheCameraShowsTheLockedIslandsAboveAndSwapsToTheMap) {
  FullBarAt(3);
  for (int n = 2; n <= 4; ++n) {
    const std::string lock = kStack + "/Island" + std::to_string(n) + "/Lock";
    EXPECT_EQ(Ok({{"cmd", "get"}, {"path", lock + "/Caption"}})["text"], "Level " + std::to_string(25 * (n - 1)));
    EXPECT_FALSE(Shown(kStack + "/Island" + std::to_string(n) + "/ScreenUI"));
  }
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", kStack + "/Island5/Lock/Caption"}})["text"], "COMING SOON");

  // Dragging the sea down lifts the camera toward the next island, within its band.
  EXPECT_NEAR(CameraY(), 0, 1e-4);
  Ok({{"cmd", "drag"}, {"from", {-450, -200}}, {"to", {-450, -1400}}, {"seconds", 0.3}});
  Step(0.5);
  const float up = CameraY();
  EXPECT_GT(up, 5);
  EXPECT_LE(up, 63);
  for (int i = 0; i < 8; ++i) Ok({{"cmd", "drag"}, {"from", {-450, 1000}}, {"to", {-450, -1100}}, {"seconds", 0.2}});
  Step(0.5);
  EXPECT_FLOAT_EQ(CameraY(), 63);

  // Over to the map and back: the camera returns to where it was left.
  FullBarAt(3);
  Ok({{"cmd", "drag"}, {"from", {-450, -200}}, {"to", {-450, -800}}, {"seconds", 0.3}});
  Step(0.5);
  const float left = CameraY();
  Tap(kPanel + "/Button/Map");
  Step(1.5);
  EXPECT_FLOAT_EQ(CameraX(), 30);
  EXPECT_EQ(Fields("World/Drag", "CameraScroll")["place"], 1);
  EXPECT_TRUE(Shown("World/Map"));
  Tap(kPanel + "/Button/Map");
  Step(1.5);
  EXPECT_FLOAT_EQ(CameraX(), 0);
  EXPECT_FLOAT_EQ(CameraY(), left);
}

TEST_F(World, LevelTwentyFiveOpensTheSecondIslandAndGlidesTheViewThere) {
  FullBarAt(24);
  EXPECT_EQ(Fields(kStack, "ScrollManager")["islandIndex"], 0);
  const float before = Ok({{"cmd", "get"}, {"path", kStack + "/Island2"}})["worldRect"]["y"].get<float>();
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  ASSERT_EQ(Level(), 25);
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", kStack + "/Island2/Lock"}})["ok"]);  // the lock is gone
  EXPECT_TRUE(Shown(kStack + "/Island2/ScreenUI"));

  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.2);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewIsland/Back"));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/NewIsland/Back/Panel/Name"}})["text"], "Volcano Isle");
  // Half a second after the window opened the stack glides a page down, behind it.
  Step(4);
  const float after = Ok({{"cmd", "get"}, {"path", kStack + "/Island2"}})["worldRect"]["y"].get<float>();
  EXPECT_NEAR(before - after, 24.36f, 0.01f);
  EXPECT_NEAR(after, -12.18f, 0.01f);  // the second island's page fills the view
  Tap("UI/WindowQueue/NewIsland/Back/Panel/Ok");
  Step(0.2);
  // Its first ship is announced next, and nothing after it.
  ASSERT_TRUE(Shown("UI/WindowQueue/NewShip/Back"));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/NewShip/Back/Panel/Name"}})["text"], "Schooner");
  Tap("UI/WindowQueue/NewShip/Back/Panel/Ok");
  Step(0.2);
  EXPECT_FALSE(Shown("UI/WindowQueue/UpgradeWheel/Back"));
  // The second island's own controls are in reach.
  Tap(kStack + "/Island2/ScreenUI/PierButton");
  Step(0.3);
  EXPECT_TRUE(Shown("UI/UpgradeMenu/Pages"));
}

TEST_F(World, AGlideEndsCentredOnItsIslandAfterADrag) {
  FullBarAt(49);
  // The view dragged up just before the level-up.
  Ok({{"cmd", "drag"}, {"from", {-450, -200}}, {"to", {-450, -700}}, {"seconds", 0.3}});
  Step(1);
  ASSERT_GT(CameraY(), 3);
  Tap("World/Islands/Island2/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(5);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewIsland/Back"));
  EXPECT_FLOAT_EQ(CameraY(), 0);
  const json page = Ok({{"cmd", "get"}, {"path", kStack + "/Island3"}})["worldRect"];
  EXPECT_NEAR(page["y"].get<float>() + page["height"].get<float>() / 2, 0, 1e-3) << "Frost Isle fills the view";
  Tap("UI/WindowQueue/NewIsland/Back/Panel/Ok");
  Step(0.5);
  Tap("UI/WindowQueue/NewShip/Back/Panel/Ok");
  Step(0.5);
  // The upgrades at the bottom of the page are in reach again.
  TapInView(kStack + "/Island3/ScreenUI/Upgrades/GlobalEarnings");
}

TEST_F(World, LevelsPastTheLastIslandArePlayedOnItAfterARestart) {
  FullBarAt(157);
  EXPECT_EQ(Fields(kStack, "ScrollManager")["islandIndex"], 3);
  // Everything of Skull Isle is in reach.
  TapInView(kStack + "/Island4/Island");
  TapInView(kStack + "/Island4/ScreenUI/Upgrades/GlobalSpeed");
  TapInView(kStack + "/Island4/ScreenUI/PierButton");
  Step(0.3);
  ASSERT_TRUE(Shown("UI/UpgradeMenu/Pages"));
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(0.5);
  // The level screen of the levels past it stands where the island's own does.
  const std::string later = kStack + "/Island4/Progress/LaterLevels";
  TapInView(later + "/LevelUp");
  EXPECT_EQ(Level(), 158);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", later + "/Title"}})["text"], "Level 157");
  EXPECT_EQ(Fields(kStack, "ScrollManager")["islandIndex"], 3);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// The ship window's strip turns one page per swipe, however quick.
TEST_F(World, ASwipeTurnsTheShipWindowOnePage) {
  SaveGameAt(3, kTutorialsOver);
  SetInt("Sloop_shipExist", 1);
  SetInt("Brig_shipExist", 1);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  if (Shown("UI/Offline/Window/Panel/Collect")) Tap("UI/Offline/Window/Panel/Collect");
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(1);
  auto page = [&] {
    return Ok({{"cmd", "get"}, {"path", "UI/UpgradeMenu/Pages/Content"}})["fields"]["SnapScrolling"]["selectedPanID"]
        .get<int>();
  };
  // Opened on the last affordable page; start from the first.
  Ok({{"cmd", "drag"}, {"from", {-300, 300}}, {"to", {300, 300}}, {"seconds", 0.5}});
  Step(1.5);
  Ok({{"cmd", "drag"}, {"from", {-300, 300}}, {"to", {300, 300}}, {"seconds", 0.5}});
  Step(1.5);
  ASSERT_EQ(page(), 0);
  struct Swipe {
    float dx, seconds;
    int lands;
  } swipes[] = {{-250, 0.3f, 1}, {-250, 0.3f, 2}, {250, 0.3f, 1}, {-900, 0.2f, 2}, {900, 0.2f, 1}, {60, 1.0f, 1}};
  for (const Swipe& s : swipes) {
    Ok({{"cmd", "drag"}, {"from", {0, 300}}, {"to", {s.dx, 300}}, {"seconds", s.seconds}});
    Step(1.5);
    EXPECT_EQ(page(), s.lands) << "a swipe of " << s.dx << " in " << s.seconds << " s";
  }
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// A swap to the map from a view still coasting holds the view while the iris
// closes on it: nothing jumps before the iris is shut.
TEST_F(World, TheViewHoldsStillWhileTheIrisClosesOnIt) {
  FullBarAt(3);
  for (int i = 0; i < 4; ++i) Ok({{"cmd", "drag"}, {"from", {-450, 1000}}, {"to", {-450, -1100}}, {"seconds", 0.2}});
  Step(0.5);
  Ok({{"cmd", "drag"}, {"from", {-450, 600}}, {"to", {-450, -600}}, {"seconds", 0.1}});
  const float before = CameraY();
  ASSERT_GT(before, 5);
  Tap(kPanel + "/Button/Map");
  for (int frame = 0; frame < 10; ++frame) {
    Ok({{"cmd", "step"}, {"seconds", 1.0 / 60}});
    if (Fields("World/Drag", "CameraScroll")["swapped"] && CameraX() == 0) {
      EXPECT_FLOAT_EQ(CameraY(), before) << "the view moved in frame " << frame << " of the swap";
    }
  }
  Step(1.5);
  EXPECT_EQ(Fields("World/Drag", "CameraScroll")["place"], 1);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Sailing back: the world list's entry of an earlier island takes the view to
// its page, where the player buys as at home; the current island's entry, or
// the next level-up, brings the view home. The map keeps its own scroll.
class SailBack : public World {
 protected:
  // The page's centre on the screen: 0 when it fills the view.
  float PageOffset(int n) {
    const json page = Ok({{"cmd", "get"}, {"path", kStack + "/Island" + std::to_string(n)}})["worldRect"];
    return page["y"].get<float>() + page["height"].get<float>() / 2 - CameraY();
  }
  void AtLevel(int level, double money) {
    SaveGameAt(level, kTutorialsOver);
    const BigDigit m(money);
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", m.Mantissa()}});
    SetInt("MoneyExponent", static_cast<int>(m.Exponent()));
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
  }
  void Choose(int n) {
    if (!Fields(kPanel, "WorldButton")["isOpened"]) {
      Tap(kPanel + "/Button");
      Step(0.5);
    }
    Tap(kPanel + "/List/Isle" + std::to_string(n));
    Step(4);
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("COVE_WORLD_SHOTS")) {
      Ok({{"cmd", "screenshot"}, {"file", std::string(dir) + "/" + name + ".png"}});
    }
  }
  int Pref(const std::string& key) {
    const json all = Ok({{"cmd", "prefs"}})["prefs"];
    return all.contains(key) ? all[key]["value"].get<int>() : 0;
  }
};

TEST_F(SailBack, TheListTakesTheViewToAnEarlierIslandWhereThePlayerBuysAndTheCurrentOneBringsItHome) {
  AtLevel(60, 1e9);
  ASSERT_EQ(Fields(kStack, "ScrollManager")["islandIndex"], 2);
  ASSERT_NEAR(PageOffset(3), 0, 1e-3);

  Choose(1);
  Shot("sail-back-turtle-cove");
  EXPECT_EQ(Fields(kStack, "ScrollManager")["viewIndex"], 0);
  EXPECT_NEAR(PageOffset(1), 0, 1e-3) << "Turtle Cove fills the view";
  EXPECT_EQ(Fields(kPanel, "WorldButton")["curId"], 0);  // the map went along with the list
  // Its controls are the player's again: an upgrade bought there is paid and kept.
  Tap(kPanel + "/Button");  // the list folds out of the way first
  Step(0.5);
  const int before = Pref("GlobalEarnings1_level");
  TapInView(kStack + "/Island1/ScreenUI/Upgrades/GlobalEarnings");
  Step(0.5);
  EXPECT_EQ(Pref("GlobalEarnings1_level"), before + 1);
  // Dragging there stays over the earlier islands' band.
  Ok({{"cmd", "drag"}, {"from", {-450, -200}}, {"to", {-450, -700}}, {"seconds", 0.3}});
  Step(1);
  EXPECT_GT(CameraY(), 1);

  // The current island's entry brings the view home.
  Choose(3);
  Shot("sail-back-home");
  EXPECT_EQ(Fields(kStack, "ScrollManager")["viewIndex"], 2);
  EXPECT_NEAR(PageOffset(3), 0, 1e-3);
  EXPECT_NEAR(CameraY(), 0, 1e-3);

  // A locked island's entry leaves the view at home.
  Choose(4);
  EXPECT_EQ(Fields(kStack, "ScrollManager")["viewIndex"], 2);
  EXPECT_NEAR(PageOffset(3), 0, 1e-3);
}

TEST_F(SailBack, TheNextLevelUpBringsTheViewHomeAndARestartStartsThere) {
  FullBarAt(30);
  CloseWindows();
  Choose(1);
  ASSERT_NEAR(PageOffset(1), 0, 1e-3);
  Tap(kPanel + "/Button");
  Step(0.5);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  EXPECT_EQ(Fields(kStack, "ScrollManager")["viewIndex"], 1) << "a restart starts at home";
  EXPECT_NEAR(PageOffset(2), 0, 1e-3);

  // Away on Turtle Cove, the player drags up to the current island's page,
  // whose level-up button stands above, and levels up there.
  CloseWindows();
  Choose(1);
  ASSERT_NEAR(PageOffset(1), 0, 1e-3);
  Tap(kPanel + "/Button");
  Step(0.5);
  const std::string levelUp = kStack + "/Island2/Progress/LevelScreen/LevelUp";
  for (int i = 0; i < 12 && !Ok({{"cmd", "get"}, {"path", levelUp}})["onScreen"].get<bool>(); ++i) {
    Ok({{"cmd", "drag"}, {"from", {-450, 600}}, {"to", {-450, -600}}, {"seconds", 0.3}});
    Step(0.5);
  }
  Step(1);
  TapInView(levelUp);
  ASSERT_EQ(Level(), 31);
  Step(4);
  Shot("sail-back-level-up-home");
  EXPECT_EQ(Fields(kStack, "ScrollManager")["viewIndex"], 1);
  EXPECT_NEAR(PageOffset(2), 0, 1e-3) << "the level-up brought the view home";
  EXPECT_NEAR(CameraY(), 0, 1e-3);
}

}  // namespace
}  // namespace cove
