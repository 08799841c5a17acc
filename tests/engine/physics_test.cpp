// Trigger contacts and ray casts.
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics.h"
#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Toucher : public Component {
 public:
  COVE_COMPONENT(Toucher)
  std::vector<std::string> touched;
  void OnTriggerEnter(GameObject& other) override { touched.push_back(other.name()); }
};

class Physics : public testing::SceneFixture {
 protected:
  GameObject& Area(const std::string& name, AreaShape shape, Vec2 at, Vec2 size, float radius = 10) {
    GameObject& o = scene->CreateObject(name);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& t = o.AddComponent<TriggerArea>();
    t.shape = shape;
    t.size = size;
    t.radius = radius;
    o.AddComponent<Toucher>();
    return o;
  }
  std::vector<std::string>& Touched(GameObject& o) { return o.GetComponent<Toucher>()->touched; }
};

TEST(Overlap, ShapesMeetWhenTheirCoresComeWithinTheirRadii) {
  using S = TriggerArea::WorldShape;
  struct Case {
    const char* what;
    S a, b;
    bool meet;
  } cases[] = {
      {"circles apart", S{{{0, 0}}, 5}, S{{{11, 0}}, 5}, false},
      {"circles touching", S{{{0, 0}}, 5}, S{{{10, 0}}, 5}, true},
      {"circle inside box", S{{{0, 0}}, 1}, S{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 0}, true},
      {"circle by a box edge", S{{{8, 0}}, 2.5f}, S{{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, 0}, false},
      {"capsule across a circle", S{{{-50, 0}, {50, 0}}, 3}, S{{{0, 5}}, 3}, true},
      {"capsule end short of a circle", S{{{-50, 0}, {50, 0}}, 3}, S{{{60, 0}}, 3}, false},
      {"crossing segments", S{{{-5, -5}, {5, 5}}, 0}, S{{{-5, 5}, {5, -5}}, 0}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Overlaps(c.a, c.b), c.meet) << c.what;
}

TEST_F(Physics, ContactBeginsOnceUntilTheAreasPartAgain) {
  GameObject& ship = Area("ship", AreaShape::Capsule, {0, 0}, {20, 80});
  GameObject& bonus = Area("bonus", AreaShape::Circle, {100, 0}, {}, 10);
  Run(0.1);
  EXPECT_TRUE(Touched(ship).empty());
  bonus.transform().SetLocalPosition({15, 30, 0});
  Run(0.1);
  EXPECT_EQ(Touched(ship), (std::vector<std::string>{"bonus"}));
  EXPECT_EQ(Touched(bonus), (std::vector<std::string>{"ship"}));
  bonus.transform().SetLocalPosition({100, 0, 0});
  Run(0.05);
  bonus.transform().SetLocalPosition({0, 0, 0});
  Run(0.05);
  EXPECT_EQ(Touched(ship).size(), 2u);
}

TEST_F(Physics, SwitchedOffAreasTouchNothingAndTouchAnewWhenOn) {
  GameObject& ship = Area("ship", AreaShape::Box, {0, 0}, {50, 50});
  Area("bonus", AreaShape::Circle, {10, 0}, {}, 10);
  auto* area = ship.GetComponent<TriggerArea>();
  area->SetEnabled(false);
  Run(0.1);
  EXPECT_TRUE(Touched(ship).empty());
  area->SetEnabled(true);
  Run(0.05);
  EXPECT_EQ(Touched(ship).size(), 1u);
}

// An area always made at the same address, as an allocator may well hand
// out the place of an area freed just before.
class PinnedArea : public TriggerArea {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void*) {}
};
alignas(std::max_align_t) std::byte pinnedSlot[sizeof(PinnedArea)];
void* PinnedArea::operator new(std::size_t size) {
  EXPECT_EQ(size, sizeof(pinnedSlot));
  return pinnedSlot;
}

TEST_F(Physics, AnAreaMadeWhereAFreedOneLayTouchesAnew) {
  GameObject& bonus = Area("bonus", AreaShape::Circle, {0, 0}, {}, 10);
  auto ship = [&] {
    GameObject& o = scene->CreateObject("ship");
    o.AddComponent<PinnedArea>().radius = 10;
    o.AddComponent<Toucher>();
    return &o;
  };
  GameObject* first = ship();
  Run(0.05);
  EXPECT_EQ(Touched(*first), (std::vector<std::string>{"bonus"}));
  EXPECT_EQ(scene->physics().contactCount(), 1u);
  first->Destroy();
  long long steps = scene->fixedStepCount();
  scene->Step(0.001);  // freed at the end of a frame without a physics step
  ASSERT_EQ(scene->fixedStepCount(), steps);
  EXPECT_EQ(scene->physics().contactCount(), 0u);
  GameObject* second = ship();
  Run(0.05);
  EXPECT_EQ(Touched(*second), (std::vector<std::string>{"bonus"}));
  EXPECT_EQ(Touched(bonus), (std::vector<std::string>{"ship", "ship"}));
}

TEST_F(Physics, ContactsAreFoundAcrossTheSeaAndToldInTheOrderTheAreasWoke) {
  // Buoys woken right to left, a long deck under all of them woken last, and
  // one area with no place at all: the deck meets every buoy, the buoys meet
  // nothing else, and the deck hears of them in the order they woke.
  std::vector<std::string> woke;
  for (int i = 11; i >= 0; --i) {
    woke.push_back("buoy" + std::to_string(i));
    Area(woke.back(), AreaShape::Circle, {100.0f * i, 0}, {}, 10);
  }
  GameObject& lost = Area("lost", AreaShape::Circle, {std::nanf(""), 0}, {}, 10);
  GameObject& deck = Area("deck", AreaShape::Box, {550, 0}, {1200, 20});
  scene->Step(0.02);
  EXPECT_EQ(Touched(deck), woke);
  EXPECT_TRUE(Touched(lost).empty());
  for (const std::string& name : woke) {
    EXPECT_EQ(Touched(*scene->Find(name)), (std::vector<std::string>{"deck"})) << name;
  }
}

TEST_F(Physics, AreasStandingStillKeepTheirContactWhileOthersComeAndGo) {
  GameObject& gone = Area("gone", AreaShape::Circle, {-500, 0}, {}, 10);
  GameObject& rock = Area("rock", AreaShape::Box, {0, 0}, {50, 50});
  GameObject& wreck = Area("wreck", AreaShape::Circle, {20, 0}, {}, 10);
  Run(0.1);
  EXPECT_EQ(Touched(rock), (std::vector<std::string>{"wreck"}));
  EXPECT_EQ(scene->physics().contactCount(), 1u);
  gone.Destroy();  // the areas after it move up the list
  Area("new", AreaShape::Circle, {500, 0}, {}, 10);
  Run(0.1);
  EXPECT_EQ(scene->physics().contactCount(), 1u) << "the contact of the two that stand still is kept";
  EXPECT_EQ(Touched(rock).size(), 1u);
  wreck.transform().SetLocalPosition({200, 0, 0});
  Run(0.05);
  EXPECT_EQ(scene->physics().contactCount(), 0u);
  wreck.transform().SetLocalPosition({20, 0, 0});
  Run(0.1);
  EXPECT_EQ(Touched(rock), (std::vector<std::string>{"wreck", "wreck"}));
}

TEST_F(Physics, MoversAreToldOfContactsInWakeOrderBesideStillPairs) {
  // Rocks that touch and stand still, woken before, between and after two
  // movers that sail in together: each hears of its new contacts in the
  // order the areas woke, whatever stood still around them.
  Area("r0", AreaShape::Box, {0, 0}, {40, 40});
  Area("r1", AreaShape::Box, {30, 0}, {40, 40});
  GameObject& ship = Area("ship", AreaShape::Circle, {1000, 0}, {}, 10);
  Area("r3", AreaShape::Box, {60, 0}, {40, 40});
  GameObject& boat = Area("boat", AreaShape::Circle, {-1000, 0}, {}, 10);
  Run(0.1);
  ASSERT_TRUE(Touched(ship).empty());
  ship.transform().SetLocalPosition({30, 0, 0});
  boat.transform().SetLocalPosition({30, 0, 0});
  Run(0.05);
  EXPECT_EQ(Touched(ship), (std::vector<std::string>{"r0", "r1", "r3", "boat"}));
  EXPECT_EQ(Touched(boat), (std::vector<std::string>{"r0", "r1", "ship", "r3"}));
  EXPECT_EQ(Touched(*scene->Find("r1")), (std::vector<std::string>{"r0", "r3", "ship", "boat"}));
}

TEST_F(Physics, AnAreaSwitchedOffByAnEarlierContactOfTheStepHearsNoLaterOne) {
  // The ship crosses the border and reaches a bonus in the same step; the
  // border closes the ship's area, so the bonus is not spent.
  class Closer : public Component {
   public:
    COVE_COMPONENT(Closer)
    std::function<void(GameObject&)> close;
    void OnTriggerEnter(GameObject& other) override { close(other); }
  };
  struct Case {
    const char* what;
    std::function<void(GameObject&)> close, reopen;
  };
  const Case cases[] = {
      {"area switched off", [](GameObject& s) { s.GetComponent<TriggerArea>()->SetEnabled(false); },
       [](GameObject& s) { s.GetComponent<TriggerArea>()->SetEnabled(true); }},
      {"ship hidden", [](GameObject& s) { s.SetActive(false); }, [](GameObject& s) { s.SetActive(true); }},
      {"ship destroyed", [](GameObject& s) { s.Destroy(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    // The ship wakes first, so its contact with the border is told first.
    GameObject& ship = Area("ship", AreaShape::Circle, {0, 500}, {}, 12);
    GameObject& border = Area("border", AreaShape::Box, {-15, 0}, {10, 200});
    border.AddComponent<Closer>().close = c.close;
    GameObject& bonus = Area("bonus", AreaShape::Circle, {15, 0}, {}, 5);
    Run(0.05);
    Ref<GameObject> shipRef(ship);
    ship.transform().SetLocalPosition({0, 0, 0});  // touches both, they not each other
    scene->Step(0.02);                              // one physics step
    if (shipRef) {
      EXPECT_EQ(Touched(ship), (std::vector<std::string>{"border"}));
    }
    EXPECT_EQ(Touched(border), (std::vector<std::string>{"ship"}));
    EXPECT_TRUE(Touched(bonus).empty());
    if (!c.reopen) continue;
    // Back on before the next step, the ship meets the bonus as a new
    // contact; the border's contact was told and goes on.
    c.reopen(ship);
    scene->Step(0.02);
    EXPECT_EQ(Touched(bonus), (std::vector<std::string>{"ship"}));
    EXPECT_EQ(Touched(ship), (std::vector<std::string>{"border", "bonus"}));
  }
}

TEST_F(Physics, AnAreaThatChangesWithoutMovingIsTestedAnew) {
  // Diagonal neighbours: their boxes meet, the areas do not. Standing still,
  // each step may keep the last outcome; a change of the area itself must
  // not be missed for that.
  struct Case {
    const char* what;
    std::function<void(TriggerArea&)> change;
  };
  const Case cases[] = {
      {"radius grows", [](TriggerArea& a) { a.radius = 20; }},
      {"offset moves", [](TriggerArea& a) { a.offset = {5, 5}; }},
      {"becomes a box", [](TriggerArea& a) { a.shape = AreaShape::Box; a.size = {24, 24}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    GameObject& a = Area("a", AreaShape::Circle, {0, 0}, {}, 10);
    Area("b", AreaShape::Circle, {18, 18}, {}, 10);
    Run(0.1);
    ASSERT_TRUE(Touched(a).empty());
    c.change(*a.GetComponent<TriggerArea>());
    Run(0.05);
    EXPECT_EQ(Touched(a), (std::vector<std::string>{"b"}));
    Run(0.1);
    EXPECT_EQ(Touched(a).size(), 1u) << "a contact that lasts begins once";
  }
}

TEST_F(Physics, AnAreaCarriedByItsParentsIsFollowed) {
  // The area itself is never touched: what moves it is above it.
  struct Case {
    const char* what;
    Vec2 to;  // where the area ends up
    std::function<void(GameObject& holder, GameObject& other)> carry;
  };
  const Case cases[] = {
      {"parent moves", {100, 50}, [](GameObject& holder, GameObject&) { holder.transform().SetAnchoredPosition({100, 0}); }},
      {"grandparent turns", {50, 0},
       [](GameObject& holder, GameObject&) { holder.parent()->transform().SetLocalEulerAngles({0, 0, -90}); }},
      {"grandparent grows", {0, 100},
       [](GameObject& holder, GameObject&) { holder.parent()->transform().SetLocalScale({2, 2, 1}); }},
      {"moved under another", {100, 50}, [](GameObject& holder, GameObject& other) { holder.SetParent(&other); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    GameObject& top = scene->CreateObject("top");
    GameObject& holder = top.CreateChild("holder");
    GameObject& area = holder.CreateChild("area");
    area.transform().SetAnchoredPosition({0, 50});
    area.AddComponent<TriggerArea>().radius = 10;
    area.AddComponent<Toucher>();
    GameObject& other = scene->CreateObject("other");
    other.transform().SetAnchoredPosition({100, 0});
    GameObject& target = Area("target", AreaShape::Circle, c.to, {}, 10);
    Run(0.1);
    ASSERT_TRUE(Touched(target).empty());
    c.carry(holder, other);
    Run(0.05);
    EXPECT_EQ(Touched(target), (std::vector<std::string>{"area"}));
  }
}

TEST_F(Physics, RotatedParentsTurnTheAreas) {
  GameObject& arm = scene->CreateObject("arm");
  arm.transform().SetLocalEulerAngles({0, 0, 90});
  GameObject& capsule = arm.CreateChild("ship");
  capsule.transform().SetLocalPosition({0, 0, 0});
  auto& t = capsule.AddComponent<TriggerArea>();
  t.shape = AreaShape::Capsule;
  t.size = {200, 10};  // lies along x, so along world y after the turn
  capsule.AddComponent<Toucher>();
  Area("above", AreaShape::Circle, {0, 90}, {}, 5);
  Run(0.05);
  EXPECT_EQ(Touched(capsule), (std::vector<std::string>{"above"}));
}

TEST_F(Physics, RayCastFindsTheNearestAreaOnTheMaskedLayers) {
  GameObject& near = Area("near", AreaShape::Circle, {0, 100}, {}, 10);
  GameObject& far = Area("far", AreaShape::Circle, {0, 300}, {}, 10);
  near.SetLayer(3);
  far.SetLayer(5);
  auto hit = scene->physics().Raycast(*scene, {0, 0}, {0, 1}, 1000);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &near);
  EXPECT_NEAR(hit->distance, 90, 0.01);
  hit = scene->physics().Raycast(*scene, {0, 0}, {0, 1}, 1000, 1u << 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &far);
  EXPECT_FALSE(scene->physics().Raycast(*scene, {0, 0}, {0, 1}, 50));
  EXPECT_FALSE(scene->physics().Raycast(*scene, {0, 0}, {1, 0}, 1000));
}

}  // namespace
}  // namespace cove
