// The bonus tutorial: its one-time placement on the spawn points, its removal
// at later starts, the arrow by the placed bonuses and its removal, and the
// way a ship's first frame reaches it.
#include "tutorial/bonus_tutorial.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/rect_transform.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_template.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "support/scene_fixture.h"
#include "tutorial/bonus_tutorial_arrow.h"

namespace cove {
namespace {

// A bonus object that says which kind it is by its tag.
Template Kind(const std::string& kind) {
  return [kind](GameObject& root) { root.SetTag(kind); };
}

class BonusTutorials : public testing::SceneFixture {
 protected:
  BonusTutorials() { Boot(); }

  void Boot() {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    scene->CreateObject("bus").AddComponent<EventManager>();
    // The sea: four spawn points under a spawner that never places by itself here.
    scene->Instantiate(
        [this](GameObject& sea) {
          for (int i = 0; i < 4; ++i) {
            points[i] = &sea.CreateChild("point" + std::to_string(i)).AddComponent<BonusPoint>();
          }
          generator = &sea.AddComponent<BonusGenerator>();
          generator->bonusDelay = 100000;
          generator->bonuses = {cove::Bonus("Money", Kind("spawned"), 1, 1)};
        },
        "sea");
  }
  void Restart() {
    NewScene();
    Boot();
  }

  BonusTutorial& Tutorial() {
    auto& t = scene->CreateObject("bonusTutorial").AddComponent<BonusTutorial>();
    t._expTemplate = Kind("exp");
    t._speedTemplate = Kind("speed");
    t._moneyTemplate = Kind("money");
    t._expPoint = points[0];
    t._speedPoint = points[1];
    t._moneyPoint = points[2];
    return t;
  }

  // The tags of the live objects on point i.
  std::vector<std::string> On(int i) const {
    std::vector<std::string> tags;
    for (auto& c : points[i]->gameObject().children()) {
      if (!c->destroyed()) tags.push_back(c->tag());
    }
    return tags;
  }
  using Tags = std::vector<std::string>;

  BonusPoint* points[4] = {};
  BonusGenerator* generator = nullptr;
};

TEST_F(BonusTutorials, FreshGameWritesBothFlagsAtTheirFirstReads) {
  Ref<BonusTutorial> t = &Tutorial();
  Ref<BonusTutorialArrow> arrow = &scene->CreateObject("arrow").AddComponent<BonusTutorialArrow>();
  EXPECT_FALSE(prefs.HasKey("BonusTutorial"));
  EXPECT_FALSE(prefs.HasKey("ShipTutorial"));
  Frame();
  EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 0);
  EXPECT_EQ(prefs.GetInt("ShipTutorial", -1), 1);
  EXPECT_TRUE(t);
  EXPECT_TRUE(arrow);
  EXPECT_FALSE(t->TutorialComplete());
  EXPECT_TRUE(arrow->ShipTutorial());
}

TEST_F(BonusTutorials, BeginPlacesTheThreeBonusesOnceAndRemovesItself) {
  Ref<BonusTutorial> t = &Tutorial();
  Frame();
  ASSERT_EQ(BonusTutorial::Find(*scene), t.get());
  t->Begin();
  EXPECT_EQ(On(0), Tags{"exp"});
  EXPECT_EQ(On(1), Tags{"speed"});
  EXPECT_EQ(On(2), Tags{"money"});
  EXPECT_EQ(On(3), Tags{});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(points[i]->active) << i;
  EXPECT_FALSE(points[3]->active);
  EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 1);
  // Gone at once for anyone looking it up, and from the scene at the frame's end.
  EXPECT_EQ(BonusTutorial::Find(*scene), nullptr);
  Frame();
  EXPECT_FALSE(t);

  // The spawner leaves the occupied points alone until the bonuses are picked up.
  generator->InstantiateRandomBonus(4);
  EXPECT_EQ(On(0), Tags{"exp"});
  EXPECT_EQ(On(1), Tags{"speed"});
  EXPECT_EQ(On(2), Tags{"money"});
  EXPECT_EQ(On(3), Tags{"spawned"});
}

TEST_F(BonusTutorials, NeverPlacesAgainAfterItsFirstBegin) {
  struct Case {
    const char* what;
    bool asksBeforeFirstFrame;  // a ship's first frame runs before the tutorial's
    int asks;
  } cases[] = {
      {"a later start removes it on its first frame", false, 0},
      {"a ship asking before that first frame", true, 1},
      {"two ships asking in one frame", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    prefs.DeleteAll();
    Boot();
    Tutorial().Begin();
    Frame();
    EXPECT_EQ(On(0), Tags{"exp"});

    Restart();
    Ref<BonusTutorial> again = &Tutorial();
    if (c.asksBeforeFirstFrame) {
      for (int i = 0; i < c.asks; ++i) {
        if (BonusTutorial* found = BonusTutorial::Find(*scene)) found->Begin();
      }
    }
    Frame();
    EXPECT_FALSE(again);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(On(i), Tags{}) << i;
    EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 1);
  }
}

TEST_F(BonusTutorials, TwoAsksInTheFirstRunPlaceOneSet) {
  Tutorial();
  Frame();
  for (int i = 0; i < 2; ++i) {
    if (BonusTutorial* found = BonusTutorial::Find(*scene)) found->Begin();
  }
  // The lookup no longer finds it; a direct second call places nothing either.
  EXPECT_EQ(On(0), Tags{"exp"});
}

TEST_F(BonusTutorials, MissingTemplatesOrPointsPlaceTheRest) {
  BonusTutorial& t = Tutorial();
  t._speedTemplate = nullptr;
  t._moneyPoint = nullptr;
  Frame();
  t.Begin();
  EXPECT_EQ(On(0), Tags{"exp"});
  EXPECT_EQ(On(1), Tags{});
  EXPECT_FALSE(points[1]->active);
  EXPECT_FALSE(points[2]->active);
  EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 1);
}

TEST_F(BonusTutorials, CompleteFlagWritesOneOrZero) {
  BonusTutorial& t = Tutorial();
  t.SetTutorialComplete(true);
  EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 1);
  t.SetTutorialComplete(false);
  EXPECT_EQ(prefs.GetInt("BonusTutorial", -1), 0);
  EXPECT_FALSE(t.TutorialComplete());
}

class Arrows : public BonusTutorials {
 protected:
  // The arrow with its image hidden, as the scene sets it up.
  Ref<BonusTutorialArrow> Arrow() {
    GameObject& o = scene->CreateObject("arrow");
    image = &o.AddComponent<Image>();
    image->SetEnabled(false);
    return &o.AddComponent<BonusTutorialArrow>();
  }
  Image* image = nullptr;
};

TEST_F(Arrows, StandsByEachTutorialBonusInTurnAndGoesWhenTheShipTutorialEnds) {
  // It lives beside the tutorial object, which goes as soon as it has placed
  // its bonuses (the arrow once lived under it and went too).
  for (int i = 0; i < 3; ++i) points[i]->transform().SetPosition({100.0f * (i + 1), 40.0f * i, 0});
  Ref<BonusTutorialArrow> arrow = Arrow();
  arrow->offset = {0, -130};
  BonusTutorial& t = Tutorial();
  t.arrow = arrow;
  Run(10);
  EXPECT_FALSE(image->enabled()) << "nothing on the sea to point at yet";

  t.Begin();
  Frame();
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(image->enabled());
  // The arrow waits 4.3 s: long enough for the player to find the bonuses
  // alone first (a figure of the game's, not read from the code).
  Run(4.2);
  EXPECT_FALSE(image->enabled());
  Run(0.15);
  EXPECT_TRUE(image->enabled());
  auto at = [&] { return arrow->transform().position(); };
  EXPECT_EQ(arrow->Target(), points[0]->gameObject().child(0));
  EXPECT_NEAR(at().x, 100, 1e-3);
  EXPECT_NEAR(at().y, -130, 1e-3);

  // A ship takes the first: it moves on to the next, then to the last.
  points[0]->gameObject().child(0)->Destroy();
  Frame();
  EXPECT_NEAR(at().x, 200, 1e-3);
  EXPECT_NEAR(at().y, 40 - 130, 1e-3);
  points[1]->gameObject().child(0)->Destroy();
  points[2]->gameObject().child(0)->Destroy();
  Frame();
  EXPECT_EQ(arrow->Target(), nullptr);
  EXPECT_FALSE(image->enabled()) << "no bonus left to point at";

  prefs.SetInt("ShipTutorial", 0);
  Frame();
  EXPECT_FALSE(arrow);
}

TEST_F(Arrows, ARestartAfterTheBonusesWerePlacedShowsNoArrow) {
  Tutorial().Begin();
  Restart();
  Ref<BonusTutorialArrow> arrow = Arrow();
  Tutorial().arrow = arrow;
  Run(10);
  EXPECT_TRUE(arrow);
  EXPECT_FALSE(image->enabled());
}

TEST_F(Arrows, EndingTheShipTutorialEarlyMeansItNeverShows) {
  Ref<BonusTutorialArrow> arrow = Arrow();
  Run(1);
  prefs.SetInt("ShipTutorial", 0);
  Frame();
  EXPECT_FALSE(arrow);
  Run(5);  // its routine died with it
}

TEST_F(Arrows, ShipTutorialAlreadyOverRemovesItInTheFirstFrame) {
  prefs.SetInt("ShipTutorial", 0);
  Ref<BonusTutorialArrow> arrow = Arrow();
  Frame();
  EXPECT_FALSE(arrow);
}

TEST_F(Arrows, WithoutAnImageItStillTimesOutAndGoes) {
  Ref<BonusTutorialArrow> arrow = &scene->CreateObject("arrow").AddComponent<BonusTutorialArrow>();
  Run(5);
  EXPECT_TRUE(arrow);
  prefs.SetInt("ShipTutorial", 0);
  Frame();
  EXPECT_FALSE(arrow);
}

// The wiring the scene gives every ship: ask the scene for its tutorial at
// the ship's first frame.
TEST_F(BonusTutorials, TheFirstShipBeginsItThroughTheSceneLookup) {
  auto makeShip = [&](const std::string& name) {
    GameObject& island = scene->CreateObject("island");
    auto& tap = island.CreateChild("tap").AddComponent<IslandController>();
    tap.SetEnabled(false);
    GameObject& o = scene->Instantiate(testing::ShipTemplate(), name, &island);
    Ship& s = *o.GetComponent<Ship>();
    Scene* sc = scene.get();
    s.beginBonusTutorial = [sc] {
      if (BonusTutorial* t = BonusTutorial::Find(*sc)) t->Begin();
    };
    s.CreateShip(300, 0, 1, "sloop", 20, 600, 1, 5, BigDigit(50), 1, name, &tap);
  };
  Ref<BonusTutorial> t = &Tutorial();
  Frame();
  makeShip("Sloop");
  Frame();
  EXPECT_FALSE(t);
  EXPECT_EQ(On(0), Tags{"exp"});

  // A second ship while the first-ship tutorial still runs finds nothing to begin.
  makeShip("Brig");
  Frame();
  EXPECT_EQ(On(0), Tags{"exp"});
  EXPECT_EQ(On(3), Tags{});
}

}  // namespace
}  // namespace cove
