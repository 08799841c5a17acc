// The bonus spawner: the weighted choice of a kind, placement on free points,
// the extra scatterings other parts ask for, and the spawning rhythm.
#include "rewards/bonus_generator.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "fleet/bonus_behavior.h"
#include "fleet/bonus_point.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Frames of a quarter second: every delay below is a whole number of steps.
constexpr double kDt = 0.25;

enum Kind { kMoney, kMaterial, kSpeed };

// A bonus object as a template builds it: an 80 x 40 trigger tagged "Bonus"
// whose flag tells the kinds apart.
Template BonusTemplate(Kind kind, float z = 0) {
  return [kind, z](GameObject& root) {
    root.SetTag("Bonus");
    root.transform().SetSizeDelta({80, 40});
    root.transform().SetLocalPosition({0, 0, z});
    auto& b = root.AddComponent<BonusBehavior>();
    b.bonusMoney = kind == kMoney;
    b.bonusMaterial = kind == kMaterial;
    b.bonusSpeed = kind == kSpeed;
  };
}

class BonusSpawner : public testing::SceneFixture {
 public:  // the cases of a table reach in too
  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // A sea area with `points` spawn points and the kinds money (weight 1,
  // from level 1), material (3, from 2) and speed (100, from 5).
  BonusGenerator& Sea(int32_t points, int32_t delay = 2) {
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          auto& g = root.AddComponent<BonusGenerator>();
          g.bonusDelay = delay;
          g.bonuses = {cove::Bonus("Money", BonusTemplate(kMoney), 1, 1),
                       cove::Bonus("Material", BonusTemplate(kMaterial), 3, 2),
                       cove::Bonus("Speed", BonusTemplate(kSpeed), 100, 5)};
          for (int32_t i = 0; i < points; ++i) {
            GameObject& p = root.CreateChild("point" + std::to_string(i));
            p.transform().SetLocalPosition({200.0f * static_cast<float>(i), 0, 0});
            p.AddComponent<BonusPoint>();
          }
        },
        "sea");
    gen = o.GetComponent<BonusGenerator>();
    return *gen;
  }

  GameObject& Point(int32_t i) const { return *gen->gameObject().child(static_cast<size_t>(i)); }
  BonusPoint& PointFlag(int32_t i) const { return *Point(i).GetComponent<BonusPoint>(); }
  // Live bonuses sitting on point i.
  int Bonuses(int32_t i) const {
    int n = 0;
    for (auto& c : Point(i).children()) n += !c->destroyed() && c->GetComponent<BonusBehavior>();
    return n;
  }
  int AllBonuses() const {
    int n = 0;
    for (size_t i = 0; i < gen->gameObject().childCount(); ++i) n += Bonuses(static_cast<int32_t>(i));
    return n;
  }
  // What a ship's pick-up does to a point: frees it and removes the bonus.
  void Collect(int32_t i) {
    PointFlag(i).active = false;
    for (auto& c : Point(i).children()) c->Destroy();
  }

  BonusGenerator* gen = nullptr;
};

TEST_F(BonusSpawner, RandomBonusDrawsByWeightAmongTheUnlockedKinds) {
  Boot(3);
  Sea(1);
  std::map<std::string, int> drawn;
  constexpr int kDraws = 8000;
  for (int i = 0; i < kDraws; ++i) {
    const cove::Bonus* b = gen->RandomBonus();
    ASSERT_NE(b, nullptr);
    ++drawn[b->name];
  }
  // Speed unlocks at 5: its weight of 100 must not count at level 3.
  EXPECT_EQ(drawn.count("Speed"), 0u);
  const double material = drawn["Material"] / static_cast<double>(kDraws);
  EXPECT_NEAR(material, 0.75, 0.02);
}

TEST_F(BonusSpawner, RandomBonusOnDegenerateTables) {
  Boot(3);
  Sea(1);
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> kinds;  // chance, unlockLevel
    const char* expected;                            // name, or null for none
  } cases[] = {
      {"empty table", {}, nullptr},
      {"nothing unlocked yet", {{5, 4}, {5, 9}}, nullptr},
      {"zero weights give the last unlocked", {{0, 1}, {0, 2}, {0, 8}}, "k1"},
      {"negative weights give the last unlocked", {{-2, 1}, {-1, 1}}, "k1"},
      {"a single weighted kind", {{7, 4}, {5, 3}}, "k1"},
  };
  for (const Case& c : cases) {
    gen->bonuses.clear();
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      gen->bonuses.emplace_back("k" + std::to_string(i), BonusTemplate(kMoney), c.kinds[i].first,
                                c.kinds[i].second);
    }
    for (int draw = 0; draw < 20; ++draw) {
      const cove::Bonus* b = gen->RandomBonus();
      if (!c.expected) {
        EXPECT_EQ(b, nullptr) << c.what;
      } else {
        ASSERT_NE(b, nullptr) << c.what;
        EXPECT_EQ(b->name, c.expected) << c.what;
      }
    }
  }
}

TEST_F(BonusSpawner, SetBonusPutsTheBonusSomewhereOnItsOwnRectangle) {
  Boot(1);
  Sea(1);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 300; ++i) {
    gen->SetBonus(Point(0).transform(), BonusTemplate(kMoney, 7));
    GameObject* b = gen->_bonus();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), &Point(0));
    const Vec3 p = b->transform().localPosition();
    EXPECT_EQ(p.z, 7);  // the template's depth is kept
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_GE(minX, -40);
  EXPECT_LE(maxX, 40);
  EXPECT_GE(minY, -20);
  EXPECT_LE(maxY, 20);
  // Spread over the whole rectangle, not stuck at its centre.
  EXPECT_LT(minX, -35);
  EXPECT_GT(maxX, 35);
  EXPECT_LT(minY, -17);
  EXPECT_GT(maxY, 17);
  EXPECT_TRUE(PointFlag(0).active);
}

TEST_F(BonusSpawner, SetBonusWithoutAnObjectPlacesNothing) {
  Boot(1);
  Sea(1);
  gen->SetBonus(Point(0).transform(), Template{});
  EXPECT_EQ(AllBonuses(), 0);
  EXPECT_FALSE(PointFlag(0).active);
}

TEST_F(BonusSpawner, BonusPlacesTheChosenKindEvenBeforeItUnlocks) {
  Boot(1);
  Sea(4);
  EXPECT_EQ(gen->RandomBonus()->name, "Money");  // speed is locked until level 5
  gen->Bonus(kSpeed, 2);
  EXPECT_EQ(AllBonuses(), 2);
  int speed = 0, occupied = 0;
  for (int32_t i = 0; i < 4; ++i) {
    occupied += PointFlag(i).active;
    for (auto& c : Point(i).children()) speed += c->GetComponent<BonusBehavior>()->bonusSpeed;
  }
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(occupied, 2);  // two different points
}

TEST_F(BonusSpawner, BonusWithABadIndexOrCountPlacesNothing) {
  Boot(1);
  Sea(3);
  const std::pair<int32_t, int32_t> calls[] = {{-1, 3}, {3, 3}, {0, 0}, {0, -2}};
  for (auto [index, count] : calls) gen->Bonus(index, count);
  gen->InstantiateRandomBonus(0);
  gen->InstantiateRandomBonus(-5);
  EXPECT_EQ(AllBonuses(), 0);
}

TEST_F(BonusSpawner, ScatteringFillsOnlyFreeShownPointsAndStops) {
  Boot(2);
  Sea(5);
  PointFlag(1).active = true;  // a tutorial bonus sits here
  Point(3).SetActive(false);   // a point of a hidden part of the sea
  gen->InstantiateRandomBonus(2);
  EXPECT_EQ(AllBonuses(), 2);
  gen->InstantiateRandomBonus(10);
  EXPECT_EQ(AllBonuses(), 3);
  for (int32_t i : {0, 2, 4}) {
    EXPECT_EQ(Bonuses(i), 1) << i;
    EXPECT_TRUE(PointFlag(i).active) << i;
  }
  EXPECT_EQ(Bonuses(1), 0);
  EXPECT_EQ(Bonuses(3), 0);
  EXPECT_FALSE(PointFlag(3).active);
  gen->InstantiateRandomBonus(10);
  EXPECT_EQ(AllBonuses(), 3);
}

TEST_F(BonusSpawner, SpawnsOneBonusPerDelayAndRescansWhileFull) {
  Boot(1);
  Sea(3, 2);
  // Wait, scan, wait, place: the first bonus comes after two delays.
  Run(3.75, kDt);
  EXPECT_EQ(AllBonuses(), 0);
  Run(0.25, kDt);
  EXPECT_EQ(AllBonuses(), 1);
  Run(2, kDt);
  EXPECT_EQ(AllBonuses(), 2);
  Run(2, kDt);
  EXPECT_EQ(AllBonuses(), 3);  // t = 8, every point taken
  Run(1, kDt);
  Collect(1);  // t = 9: picked up between two scans
  // The full sea is looked at again at t = 10 only, then one delay to place.
  Run(2.75, kDt);
  EXPECT_EQ(AllBonuses(), 2);
  Run(0.25, kDt);
  EXPECT_EQ(AllBonuses(), 3);
  EXPECT_EQ(Bonuses(1), 1);
}

TEST_F(BonusSpawner, NeverUsesAPointThatChangedAfterItsScan) {
  // The spawner scans at t = 1 and places at t = 2; at t = 1.5 a point of
  // the scan is taken, hidden or removed.
  struct Case {
    const char* what;
    void (*change)(BonusSpawner&);
  } cases[] = {
      {"taken by a scattering", [](BonusSpawner& t) { t.gen->Bonus(kMaterial, 1); }},
      {"hidden", [](BonusSpawner& t) { t.Point(0).SetActive(false); }},
      {"removed", [](BonusSpawner& t) { t.Point(0).Destroy(); }},
  };
  for (const Case& c : cases) {
    NewScene();
    Boot(1);
    Sea(1, 1);
    Run(1.5, kDt);
    c.change(*this);
    Run(10, kDt);
    if (gen->gameObject().childCount() > 0 && Point(0).activeInHierarchy()) {
      EXPECT_EQ(Bonuses(0), 1) << c.what;  // the scattered one, nothing stacked on it
    } else {
      EXPECT_EQ(AllBonuses(), 0) << c.what;
    }
  }
}

TEST_F(BonusSpawner, PlacesNothingWhileNoKindIsUnlocked) {
  Boot(1);
  Sea(3, 1);
  for (auto& b : gen->bonuses) b.unlockLevel = 10;
  Run(20, kDt);
  EXPECT_EQ(AllBonuses(), 0);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(PointFlag(i).active);
  gen->InstantiateRandomBonus(3);
  EXPECT_EQ(AllBonuses(), 0);
}

TEST_F(BonusSpawner, HidingStopsItAndShowingStartsAgainWithTheNewDelay) {
  Boot(1);
  Sea(3, 2);
  Run(3, kDt);
  gen->gameObject().SetActive(false);
  Run(10, kDt);
  EXPECT_EQ(AllBonuses(), 0);
  gen->bonusDelay = 1;
  gen->gameObject().SetActive(true);  // t = 13
  EXPECT_EQ(gen->curDelay(), 1);
  Run(1.75, kDt);
  EXPECT_EQ(AllBonuses(), 0);
  Run(0.25, kDt);
  EXPECT_EQ(AllBonuses(), 1);
}

}  // namespace
}  // namespace cove
