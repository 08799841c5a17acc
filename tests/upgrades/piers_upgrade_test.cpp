// The pier group: its "something to buy" marker and the window's opening request.
#include "upgrades/piers_upgrade.h"

#include "support/printers.h"
#include "support/scene_fixture.h"
#include "upgrades/window_test_piers.h"

namespace cove {
namespace {

using testing::PierSetup;

// Keeps whole argument lists, so a test can check the type and order of what was sent once the
// call has returned.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<EventArgs> opened;
  void OnOpen(const EventArgs& a) { opened.push_back(a); }
};

class PierGroup : public testing::SceneFixture {
 protected:
  PierGroup() { scene->CreateObject("bus").AddComponent<EventManager>(); }
  Island& island() { return Island::Instance(*scene); }

  // The piers get their first frame before the group exists. The flag is hidden and the piers
  // linked inside the callback, before the group comes to life, and their order follows the setups
  // because tests index into it.
  PiersUpgrade& MakeGroup(const std::vector<PierSetup>& setups) {
    std::vector<PierManager*> made;
    for (const auto& s : setups) made.push_back(&testing::MakePier(*scene, s));
    Frame();
    PiersUpgrade* group = nullptr;
    scene->Instantiate(
        [&](GameObject& o) {
          group = &o.AddComponent<PiersUpgrade>();
          group->flag = &o.CreateChild("flag");
          group->flag->SetActive(false);
          for (PierManager* p : made) group->piers.emplace_back(p);
        },
        "group");
    return *group;
  }
};

// Both conditions must hold for one and the same pier. At 50 coins B is affordable but closed,
// while A is open but too dear.
TEST_F(PierGroup, MarkerShowsExactlyWhileSomePierCanBeBought) {
  PiersUpgrade& g = MakeGroup({{.name = "A", .price = 100}, {.name = "B", .minLvl = 3, .price = 10}});
  island().ChangeMoney(BigDigit(50));
  EXPECT_FALSE(g.flag->activeSelf());  // B is cheap but not open yet

  island().ChangeMoney(BigDigit(50));  // exactly A's price
  EXPECT_TRUE(g.flag->activeSelf());

  // Leaves 100 - 91 = 9 coins, below both prices.
  island().ChangeMoney(BigDigit(-91));
  EXPECT_FALSE(g.flag->activeSelf());

  testing::RaiseLevelTo(*scene, 3);  // B opens, but 9 is one short of its price
  EXPECT_FALSE(g.flag->activeSelf());
  island().ChangeMoney(BigDigit(1));
  EXPECT_TRUE(g.flag->activeSelf());
}

// A billion coins light nothing here: the first pier has no level left to sell, and the black one
// takes marks, not money.
TEST_F(PierGroup, BlackMarkLightsTheMarkerFromTheOpeningLevelAndMaximumNever) {
  PiersUpgrade& g = MakeGroup({{.name = "Maxed", .lvl = {3, 3, 3}, .bought = true},
                               {.name = "Black", .minLvl = 40, .black = true, .marks = 0}});
  island().ChangeMoney(BigDigit(1, 9));
  EXPECT_FALSE(g.flag->activeSelf());

  // A mark won before the black ship opens buys nothing yet.
  auto* black = g.piers[1].get();
  black->ChangeBlackMark(1);
  // Empties the purse, so when the flag comes on at level 40 the mark alone can be the reason.
  island().ChangeMoney(BigDigit(-1, 9));
  EXPECT_FALSE(g.flag->activeSelf());
  while (island().Level() < 40) island().LevelUp();
  EXPECT_TRUE(g.flag->activeSelf());
}

// A hidden group must drop its subscription and take it up again when shown. The coins earned
// meanwhile then count, as the balance is already 100 when the zero change is sent.
TEST_F(PierGroup, ListensOnlyWhileActive) {
  PiersUpgrade& g = MakeGroup({{.name = "A", .price = 100}});
  g.gameObject().SetActive(false);
  island().ChangeMoney(BigDigit(100));
  EXPECT_FALSE(g.flag->activeSelf());
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kChangeMoney), 0u);

  g.gameObject().SetActive(true);
  island().ChangeMoney(BigDigit(0));
  EXPECT_TRUE(g.flag->activeSelf());
}

TEST_F(PierGroup, ButtonAsksForTheWindowWithThePiersInOrder) {
  PiersUpgrade& g = MakeGroup({{.name = "A"}, {.name = "B"}, {.name = "C"}});
  auto& heard = scene->CreateObject("heard").AddComponent<Heard>();
  EventManager::Subscribe(*scene, EventNames::kOpenShipUpgradeMenu, &heard, &Heard::OnOpen);
  g.OpenShipUpgradeMenu();
  ASSERT_EQ(heard.opened.size(), 1u);
  // The list travels as references to the base Component, and ArgAt gives null for another type,
  // so sender and receiver must agree on exactly this one.
  const auto* list = ArgAt<std::vector<Ref<Component>>>(heard.opened[0], 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*list)[i].get(), g.piers[i].get());
}

}  // namespace
}  // namespace cove
