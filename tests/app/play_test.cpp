// Playing the game's own scene through the driver: bonuses picked up on the
// way out, the raid pointer, lifebuoys earned while the game was closed.
#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "support/driver_fixture.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "rewards/bonus_generator.h"

namespace cove {
namespace {

using nlohmann::json;

class Play : public testing::DriverFixture {
 protected:
  Play() : DriverFixture(11) {}
  // A game with the sloop bought and its tutorial over.
  std::string WithSloop(int level = 1) {
    SetInt("Sloop_shipExist", 1);
    SaveGameAt(level, {.shipTutorial = true});
    Ok({{"cmd", "restart"}});
    Step(0.1);
    return Ok({{"cmd", "find"}, {"component", "Ship"}})["paths"][0];
  }
  // Puts a bonus of the generator's kind `kind` right in the ship's way out.
  void BonusAhead(const std::string& ship, int kind) {
    Scene& scene = session->scene();
    GameObject* icon = scene.Find(ship + "/Arm/Icon");
    GameObject* arm = scene.Find(ship + "/Arm");
    Vec2 ahead = arm->transform().LocalToWorldPoint(icon->transform().localPosition().xy() + Vec2{0, 350});
    GameObject* area = scene.Find("World/Islands/Island1/Bonuses");
    auto* generator = area->GetComponent<BonusGenerator>();
    GameObject& point = area->CreateChild("TestPoint");
    point.transform().SetPosition({ahead.x, ahead.y, 0});
    generator->SetBonus(point.transform(), generator->bonuses[static_cast<size_t>(kind)].template_);
    point.child(0)->transform().SetLocalPosition({0, 0, 0});
  }
  json ShipFields(const std::string& ship) { return Ok({{"cmd", "get"}, {"path", ship}})["fields"]["Ship"]; }
};

TEST_F(Play, ShipsPickUpEachKindOfBonusOnTheirWayOut) {
  enum { Material, Speed, Money, Wheel };  // the scene's table order
  {
    std::string ship = WithSloop();
    BonusAhead(ship, Material);
    Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});
    Step(1);
    EXPECT_EQ(ShipFields(ship)["rewardModifier"], 2);
  }
  {
    std::string ship = WithSloop();
    BonusAhead(ship, Speed);
    Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});
    Step(1);
    EXPECT_EQ(ShipFields(ship)["raidTimeModifier"], 1.0);
  }
  {
    std::string ship = WithSloop();
    double before = Ok({{"cmd", "state"}})["money"]["mantissa"];
    BonusAhead(ship, Money);
    Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});
    Step(1);
    EXPECT_GT(Ok({{"cmd", "state"}})["money"]["mantissa"].get<double>(), before);
  }
  {
    std::string ship = WithSloop(2);  // the wheel's lifebuoys count from level 2
    int before = Ok({{"cmd", "prefs"}})["prefs"]["GlobalSpins1_current"]["value"];
    BonusAhead(ship, Wheel);
    Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});
    Step(1);
    EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["GlobalSpins1_current"]["value"], before + 1);
  }
}

TEST_F(Play, ThePointerCountsTheRaidDown) {
  std::string ship = WithSloop();
  Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});
  Step(3);  // off the screen by now
  json pointer = Ok({{"cmd", "get"}, {"path", ship + "/Arm/Icon/Pointer"}});
  ASSERT_TRUE(pointer["activeInHierarchy"]) << pointer.dump();
  int first = std::stoi(Ok({{"cmd", "get"}, {"path", ship + "/Arm/Icon/Pointer/Clock"}})["text"].get<std::string>());
  Step(2);
  int later = std::stoi(Ok({{"cmd", "get"}, {"path", ship + "/Arm/Icon/Pointer/Clock"}})["text"].get<std::string>());
  EXPECT_GT(first, later);
  EXPECT_GE(later, 1);
  Step(12);
  EXPECT_FALSE(Ok({{"cmd", "get"}, {"path", ship + "/Arm/Icon/Pointer"}})["activeInHierarchy"]);
}

// Ten minutes of raids leave by every border: the pointer stays clear of the
// top bar as it does of the bottom menu.
TEST_F(Play, ThePointerOfARaidStaysClearOfTheBarsAtTheTopAndTheBottom) {
  std::string ship = WithSloop();
  Scene& scene = session->scene();
  const Rect top = Canvas::ScreenRect(*scene.Find("UI/TopMenu"));
  int seen = 0, under = 0, above = 0;
  for (int i = 0; i < 1200; ++i) {
    Ok({{"cmd", "step"}, {"seconds", 0.5}, {"fps", 30}});
    if (i % 7 == 0) Do({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});  // now and then sent off by a tap
    GameObject* pointer = scene.Find(ship + "/Arm/Icon/Pointer");
    if (!pointer || !pointer->activeInHierarchy()) continue;
    const Rect r = Canvas::ScreenRect(*pointer);
    ++seen;
    if (r.yMax() > top.yMin() + 1) ++under;
    if (r.yMin() < -Screen::kDesignHeight / 2 + 150) ++above;
  }
  ASSERT_GT(seen, 0);
  EXPECT_EQ(under, 0) << "of " << seen << " looks at the pointer, under the top bar";
  EXPECT_EQ(above, 0) << "of " << seen << " looks at the pointer, on the bottom menu";

  // The sloop's circle seldom heads up: one sent out by the top border.
  for (int i = 0; i < 60 && scene.Find(ship + "/Arm/Icon/Pointer")->activeInHierarchy(); ++i) Step(0.5);
  GameObject& icon = *scene.Find(ship + "/Arm/Icon");
  const Vec3 at = scene.Find("World/Islands/Island1/Borders/TopBorder")->transform().position();
  icon.transform().SetPosition({at.x, at.y + 0.5f, icon.transform().position().z});
  icon.GetComponent<ShipClick>()->OnTriggerEnter(*scene.Find("World/Islands/Island1/Borders/TopBorder"));
  Step(0.3);
  GameObject* pointer = scene.Find(ship + "/Arm/Icon/Pointer");
  ASSERT_TRUE(pointer->activeInHierarchy());
  EXPECT_LE(Canvas::ScreenRect(*pointer).yMax(), top.yMin() + 1) << "the pointer of a ship gone by the top lies under the top bar";
}

// The SHIPS mark means something can be bought now: a black mark won before
// the black ship opens lights nothing, and lights it once the ship opens.
TEST_F(Play, TheShipsMarkWaitsForTheBlackShipToOpen) {
  SetInt("Sloop_shipExist", 1);
  SetInt("BlackPearl_blackMark", 1);
  SaveGameAt(2, kTutorialsOver);
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 0}});
  Ok({{"cmd", "restart"}});
  Step(1);
  const std::string mark = "World/Islands/Island1/ScreenUI/PierButton/Marker";
  EXPECT_FALSE(Shown(mark)) << "lit at level 2 with nothing to buy";
  SetInt("Level", 3);
  Ok({{"cmd", "restart"}});
  Step(1);
  EXPECT_TRUE(Shown(mark)) << "a black ship to buy, unmarked after a restart";
}

TEST_F(Play, LifebuoysAreEarnedWhileTheGameIsClosed) {
  Step(0.5);
  SetInt("GlobalSpins1_current", 0);
  // A player who has spun before: the wheel no longer fills the counter.
  SetInt("Lucky_num", 1);
  Ok({{"cmd", "set_pref"}, {"key", "QuitTime"}, {"type", "string"}, {"value", "03/07/2026 12:00:00"}});
  // Closed for four minutes: two lifebuoys at two minutes each.
  Ok({{"cmd", "restart"}});
  Ok({{"cmd", "advance_clock"}, {"seconds", 240}});
  Step(0.2);
  EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["GlobalSpins1_current"]["value"], 2);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "World/Islands/Island1/ScreenUI/Lifebuoys/Count"}})["text"], "2/3");
}

}  // namespace
}  // namespace cove
