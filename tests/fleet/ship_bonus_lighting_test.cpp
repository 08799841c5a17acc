// The beginner's bonus beam: which bonus the fan of rays finds, the beam
// towards it, letting go of a bonus, hiding while the ship raids, and the
// end of every beam from level 2 on.
#include "fleet/ship_bonus_lighting.h"

#include <cmath>
#include <string>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "fleet/ship_template.h"
#include "fleet/bonus_behavior.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

constexpr Color kShipColor{0.2f, 0.6f, 1.0f, 1.0f};
// The fan in canvas units: 500 ahead, the rays 31, 22, 11 and 0 degrees aside.
constexpr float kReach = 500;
constexpr float kRed = 300, kBlue = 200, kGreen = 100, kYellow = 0;

class Beam : public testing::SceneFixture {
 protected:
  Beam() { Boot(1); }

  void Boot(int32_t level) {
    NewScene();
    testing::SaveGameAt(prefs, level);
    prefs.SetInt("ShipTutorial", 0);
    scene->CreateObject("bus").AddComponent<EventManager>();
    // Ships hold still on their orbit unless a test sends them out.
    store().SetParameter("GlobalSpeed1", 0.0f);
    store().SetParameter("GlobalEarnings1", 1.0f);
    GameObject& island = scene->CreateObject("island");
    ships = &island.CreateChild("ships");
    island.CreateChild("tap").AddComponent<IslandController>().SetEnabled(false);
  }
  Island& store() { return Island::Instance(*scene); }

  struct Made {
    Ship* ship;
    ShipBonusLighting* beam;
    LineRenderer* line;
  };
  // A ship at (-300, 0) looking straight up the screen, past its first
  // frame; its rays fan out to the right, towards the island.
  Made MakeShip(const std::string& name = "Sloop") {
    GameObject& o = scene->Instantiate(testing::ShipTemplate(), name, ships);
    Ship& s = *o.GetComponent<Ship>();
    s.CreateShip(300, 0, 1, "sloop", 20, 600, 1, 5, BigDigit(50), 1, name, nullptr);
    GameObject& icon = *s._icon;
    ShipClick& click = *icon.GetComponent<ShipClick>();
    click.color = kShipColor;
    auto& line = icon.CreateChild("beam").AddComponent<LineRenderer>();
    auto& beam = icon.AddComponent<ShipBonusLighting>();
    beam.mask = 1u << testing::kBonusLayer;
    beam.line = &line;
    beam.shipClick = &click;
    beam.distance = kReach;
    beam.red = kRed;
    beam.blue = kBlue;
    beam.green = kGreen;
    beam.yellow = kYellow;
    Frame();
    return {&s, &beam, &line};
  }
  // A point `along` from the ship's icon on the ray with sideways offset k.
  static Vec2 OnRay(const Made& m, float k, float along) {
    const Vec2 from = m.ship->_icon->transform().position().xy();
    const Vec2 dir{k, kReach};
    return from + dir * (along / dir.Length());
  }
  static Vec2 Start(const Made& m) { return m.line->start.xy(); }

  GameObject* ships = nullptr;
};

TEST_F(Beam, TheWidestRayThatMeetsABonusChoosesIt) {
  struct Place {
    float k, along;
    testing::BonusKind kind;
  };
  struct Case {
    const char* what;
    std::vector<Place> places;
    int expected;  // index in places, or -1 for no beam
  } cases[] = {
      {"red before a nearer bonus straight ahead", {{kRed, 450, {}}, {kYellow, 150, {}}}, 0},
      {"blue before green", {{kGreen, 200, {}}, {kBlue, 300, {}}}, 1},
      {"a hit that is no bonus passes to the next ray",
       {{kRed, 300, {.withBehavior = false}}, {kGreen, 300, {}}}, 1},
      {"other layers are not looked at", {{kRed, 300, {.layer = 0}}, {kYellow, 300, {}}}, 1},
      {"out of reach", {{kYellow, 700, {}}}, -1},
      {"an empty sea", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot(1);
    Made m = MakeShip();
    std::vector<GameObject*> bonuses;
    for (const Place& p : c.places) bonuses.push_back(&testing::PlaceBonus(*scene, OnRay(m, p.k, p.along), p.kind));
    Frame();
    if (c.expected < 0) {
      EXPECT_FALSE(m.line->enabled());
      EXPECT_EQ(m.beam->_bh(), nullptr);
      continue;
    }
    GameObject& target = *bonuses[static_cast<size_t>(c.expected)];
    ASSERT_NE(m.beam->_bh(), nullptr);
    EXPECT_EQ(&m.beam->_bh()->gameObject(), &target);
    EXPECT_TRUE(m.line->enabled());
    // Straight ahead of the ship, as long as the way to the bonus.
    const Vec2 from = m.ship->_icon->transform().position().xy();
    const float reach = (target.transform().position().xy() - from).Length();
    EXPECT_NEAR(Start(m).x, from.x, 1e-3);
    EXPECT_NEAR(Start(m).y, from.y, 1e-3);
    EXPECT_NEAR(m.line->end.x, from.x, 1e-2);
    EXPECT_NEAR(m.line->end.y, from.y + reach, 1e-2);
  }
}

TEST_F(Beam, TheBeamIsTheShipsColourBarelyThere) {
  Made m = MakeShip();
  const Color faint{kShipColor.r, kShipColor.g, kShipColor.b, 8.0f / 255.0f};
  EXPECT_EQ(m.line->startColor, faint);
  EXPECT_EQ(m.line->endColor, faint);
}

TEST_F(Beam, LettingGoOfABonusPutsOutItsOutline) {
  Made m = MakeShip();
  GameObject& far = testing::PlaceBonus(*scene, OnRay(m, kRed, 450));
  GameObject& near = testing::PlaceBonus(*scene, OnRay(m, kYellow, 200));
  auto& farBonus = *far.GetComponent<BonusBehavior>();
  auto& nearBonus = *near.GetComponent<BonusBehavior>();
  Frame();
  ASSERT_EQ(m.beam->_bh(), &farBonus);
  EXPECT_TRUE(farBonus.Lighting());

  // The first one drifts out of the fan: the beam moves to the other.
  far.parent()->transform().SetPosition({2000, 2000, 0});
  Frame();
  EXPECT_EQ(m.beam->_bh(), &nearBonus);
  EXPECT_FALSE(farBonus.Lighting());
  EXPECT_TRUE(nearBonus.Lighting());
  EXPECT_NEAR(m.line->end.y - Start(m).y, 200, 1e-2);

  // And then nothing is in reach.
  near.parent()->transform().SetPosition({-2000, 2000, 0});
  Frame();
  EXPECT_EQ(m.beam->_bh(), nullptr);
  EXPECT_FALSE(nearBonus.Lighting());
  EXPECT_FALSE(m.line->enabled());
}

TEST_F(Beam, WhileTheShipSailsOutTheBeamIsHiddenAndItsBonusKept) {
  Made m = MakeShip();
  GameObject& aside = testing::PlaceBonus(*scene, OnRay(m, kRed, 450));
  auto& bonus = *aside.GetComponent<BonusBehavior>();
  Frame();
  ASSERT_EQ(m.beam->_bh(), &bonus);
  store().SetParameter("GlobalSpeed1", 1.0f);
  m.ship->BeginRaid();
  Run(0.5);
  EXPECT_FALSE(m.ship->IsRotate());
  EXPECT_FALSE(m.line->enabled());
  EXPECT_EQ(m.beam->_bh(), &bonus);
  EXPECT_TRUE(bonus.Lighting());
}

TEST_F(Beam, FromLevelTwoEveryBeamGoesForGood) {
  for (bool levelUp : {false, true}) {
    SCOPED_TRACE(levelUp ? "level-up while playing" : "started at level 2");
    Boot(levelUp ? 1 : 2);
    Made m = MakeShip();
    testing::PlaceBonus(*scene, OnRay(m, kYellow, 300));
    Frame();
    if (levelUp) {
      ASSERT_TRUE(m.line->enabled());
      EXPECT_FALSE(ShipBonusLighting::locked(*scene));
      store().LevelUp();
      EXPECT_TRUE(ShipBonusLighting::locked(*scene));
      Frame();
    }
    EXPECT_FALSE(m.line->enabled());
    EXPECT_FALSE(m.beam->enabled());
    // A ship bought later, with the bonus right ahead, shows none after its
    // first frame either, and nothing comes back.
    Made later = MakeShip("Brig");
    EXPECT_FALSE(later.line->enabled());
    Run(1);
    EXPECT_FALSE(m.line->enabled());
    EXPECT_FALSE(later.line->enabled());
    EXPECT_FALSE(later.beam->enabled());
  }
}

}  // namespace
}  // namespace cove
