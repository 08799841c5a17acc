// Opening the ship upgrade window: binding pages and miniatures, the page it
// opens on, and closing it.
#include "upgrades/upgrade_menu_manager.h"

#include "engine/scroll_view.h"
#include "support/printers.h"
#include "support/scene_fixture.h"
#include "upgrades/piers_upgrade.h"
#include "upgrades/window_test_piers.h"
#include "upgrades/windows_manager.h"
#include "upgrades/miniatures_manager.h"
#include "world/snap_scrolling.h"

namespace cove {
namespace {

using testing::PierSetup;
using State = WindowController::PageState;

// Builds the whole window: pages on a snapping strip, a row of miniatures and the menu that opens
// both. Tests drive it through a pier group's request, so the event, the binding and the choice of
// page are exercised together.
class ShipWindow : public testing::SceneFixture {
 protected:
  static constexpr int kPages = 3;

  ShipWindow() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    scene->Instantiate([this](GameObject& ui) { Build(ui); }, "ui");
    // Closed after building, so a test that finds the window open knows its own request opened it.
    menu->Close();
  }
  Island& island() { return Island::Instance(*scene); }

  // The window as the scene lays it out: a strip of pages 600 apart on a
  // snapping content, and a row of miniatures.
  void Build(GameObject& ui) {
    GameObject& windows = ui.CreateChild("windows");
    auto& scroll = windows.AddComponent<ScrollView>();
    GameObject& content = windows.CreateChild("content");
    scroll.content = &content;
    ss = &content.AddComponent<SnapScrolling>();
    ss->snapSpeed = 10;
    ss->scrollRect = &scroll;
    wm = &windows.AddComponent<WindowsManager>();
    GameObject& row = ui.CreateChild("miniatures");
    mm = &row.AddComponent<MiniaturesManager>();
    for (int i = 0; i < kPages; ++i) {
      WindowController& page = testing::MakePage(*scene, &content, "page" + std::to_string(i));
      // Page i stands at 600 * i, so the content must move to -600 * i to bring it into view.
      page.transform().SetAnchoredPosition({600.0f * static_cast<float>(i), 0});
      // The strip, the page list and the miniature row are filled in the same loop, because one
      // index has to mean the same pier in all three.
      ss->pans.emplace_back(&page.gameObject());
      wm->mcs.emplace_back(&page);
      GameObject& m = row.CreateChild("mini" + std::to_string(i));
      auto& mc = m.AddComponent<MiniatureContoller>();
      mc.level = &m.CreateChild("level").AddComponent<Text>();
      mc.icon = &m.AddComponent<Image>();
      mc.backLight = &m.CreateChild("backLight");
      mc.backLight->SetActive(false);
      mc.Light = &m.CreateChild("light");
      mm->mcs.emplace_back(&mc);
    }
    // The menu sits on the parent, not on the parts it hides, so it stays active and can hear the
    // next request while the window is closed.
    menu = &ui.AddComponent<UpgradeMenuManager>();
    menu->windows = &windows;
    menu->miniatures = &row;
  }

  PiersUpgrade& MakeGroup(const std::vector<PierSetup>& setups) {
    GameObject& o = scene->CreateObject("group");
    auto& g = o.AddComponent<PiersUpgrade>();
    g.flag = &o.CreateChild("flag");
    for (const auto& s : setups) g.piers.emplace_back(&testing::MakePier(*scene, s));
    // Gives the new piers their first frame before anything is bound to them.
    Frame();
    return g;
  }
  std::vector<PierManager*> Piers(const PiersUpgrade& g) {
    std::vector<PierManager*> out;
    for (const auto& p : g.piers) out.push_back(p.get());
    return out;
  }
  WindowController& page(int i) { return *wm->mcs[static_cast<size_t>(i)]; }
  bool Focused(int i) { return mm->mcs[static_cast<size_t>(i)]->backLight->activeSelf(); }
  float ContentX() { return ss->transform().anchoredPosition().x; }

  UpgradeMenuManager* menu = nullptr;
  WindowsManager* wm = nullptr;
  MiniaturesManager* mm = nullptr;
  SnapScrolling* ss = nullptr;
};

// Affordable beats merely open: with prices 50 and 500 and 100 coins the answer is 0, though pier
// 1 is open too. With 500, 900 and a closed third, nothing can be bought and the last open pier,
// 1, is chosen. If all are closed the answer is 0.
TEST_F(ShipWindow, FocusGoesToTheLastAffordableOpenPierElseTheLastOpenOne) {
  struct Case {
    const char* what;
    std::vector<PierSetup> piers;
    int32_t focus;
  };
  // Level 3 and 100 coins throughout.
  const std::vector<Case> cases{
      {"all above the level", {{.name = "a1", .minLvl = 5}, {.name = "a2", .minLvl = 9}}, 0},
      {"two affordable", {{.name = "b1", .price = 50}, {.name = "b2", .price = 100}, {.name = "b3", .price = 500}}, 1},
      {"none affordable", {{.name = "c1", .price = 500}, {.name = "c2", .price = 900}, {.name = "c3", .minLvl = 8}}, 1},
      {"open after affordable", {{.name = "d1", .price = 50}, {.name = "d2", .price = 500}}, 0},
      {"cheap but closed", {{.name = "e1", .price = 500}, {.name = "e2", .minLvl = 4, .price = 1}}, 0},
      {"black with a mark", {{.name = "f1", .price = 50}, {.name = "f2", .black = true, .marks = 1}}, 1},
      {"black pier not open yet", {{.name = "g1", .price = 50}, {.name = "g2", .minLvl = 4, .black = true, .marks = 1}}, 0},
      {"at its maximum", {{.name = "h1", .price = 50}, {.name = "h2", .lvl = {3, 3, 3}, .bought = true}}, 0},
  };
  testing::RaiseLevelTo(*scene, 3);
  testing::SetMoney(*scene, BigDigit(100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene and one save, so each pier has its own name; a repeated one would
    // pick up the keys of an earlier case.
    PiersUpgrade& g = MakeGroup(c.piers);
    EXPECT_EQ(UpgradeMenuManager::FocusIndex(Piers(g), island()), c.focus);
  }
}

TEST_F(ShipWindow, IslandOfLockedPiersOpensOnTheFirstPage) {
  PiersUpgrade& g = MakeGroup({{.name = "a", .minLvl = 5}, {.name = "b", .minLvl = 6}, {.name = "c", .minLvl = 7}});
  g.OpenShipUpgradeMenu();
  EXPECT_TRUE(menu->windows->activeSelf());
  EXPECT_TRUE(menu->miniatures->activeSelf());
  for (int i = 0; i < kPages; ++i) EXPECT_EQ(page(i).state(), State::Locked) << i;
  EXPECT_TRUE(Focused(0));
  EXPECT_FALSE(Focused(1));
  // The strip is pinned to the chosen page even when that is the first one and no movement is
  // needed.
  EXPECT_TRUE(ss->isSet());
  EXPECT_EQ(ss->selectedPanID(), 0);
}

// With 100 coins the piers at 50 and 80 are affordable and the last of them wins, so page 2 is
// focused and the content glides to -2 * 600 = -1200.
TEST_F(ShipWindow, OpensBoundAndGlidesToTheChosenPage) {
  testing::SetMoney(*scene, BigDigit(100));
  PiersUpgrade& g = MakeGroup({{.name = "a", .price = 50}, {.name = "b", .price = 500}, {.name = "c", .price = 80}});
  g.OpenShipUpgradeMenu();
  for (int i = 0; i < kPages; ++i) EXPECT_EQ(page(i).pier(), g.piers[static_cast<size_t>(i)].get());
  EXPECT_EQ(mm->mcs[1]->pier(), g.piers[1].get());
  EXPECT_EQ(mm->mcs[2]->level->text, "0/10");
  EXPECT_TRUE(Focused(2));
  // Focus goes straight to the chosen miniature when the window opens, without first lighting the
  // page the strip starts from.
  EXPECT_FALSE(Focused(0));

  Run(2.0);
  EXPECT_NEAR(ContentX(), -1200.0f, 1.0f);
  EXPECT_TRUE(Focused(2));  // a pinned strip announces nothing that would move the focus
}

// Covers both ways the argument can be wrong, absent or of another type. Each must give exactly
// one fault and leave the window shut, not half open with nothing bound.
TEST_F(ShipWindow, RequestWithoutAListOfPiersIsIgnoredAndReported) {
  const std::pair<EventArgs, const char*> cases[] = {
      {{}, "event \"OpenShipUpgradeMenu\": argument 0 is missing, expected a list of components"},
      {{std::string("piers")}, "event \"OpenShipUpgradeMenu\": argument 0 is a string, expected a list of components"},
  };
  for (const auto& [args, fault] : cases) {
    SCOPED_TRACE(fault);
    EXPECT_EQ(faults.Catch([&] { EventManager::SendEvent(*scene, EventNames::kOpenShipUpgradeMenu, args); }),
              std::vector<std::string>{fault});
    EXPECT_FALSE(menu->windows->activeSelf());
    EXPECT_FALSE(menu->miniatures->activeSelf());
  }
}

TEST_F(ShipWindow, CloseHidesPagesAndMiniatures) {
  PiersUpgrade& g = MakeGroup({{.name = "a"}});
  g.OpenShipUpgradeMenu();
  // Closing deactivates the pages and miniatures, and that ends their subscriptions. Hiding them
  // in some other way would leave them working on every change of money.
  menu->Close();
  EXPECT_FALSE(menu->windows->activeSelf());
  EXPECT_FALSE(menu->miniatures->activeSelf());
  // A closed window no longer follows the money.
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kChangeMoney), 1u);  // the pier group only
}

// Only the fourth pier is affordable, so the chosen index is 3 while the pages end at 2. The first
// three piers must still be bound, and the index must not be used to reach a page or a miniature.
TEST_F(ShipWindow, PierWithoutAPageIsLeftOutAndFocusesNothing) {
  testing::SetMoney(*scene, BigDigit(100));
  PiersUpgrade& g = MakeGroup({{.name = "a", .price = 500}, {.name = "b", .price = 500},
                               {.name = "c", .price = 500}, {.name = "d", .price = 10}});
  g.OpenShipUpgradeMenu();
  EXPECT_EQ(page(2).pier(), g.piers[2].get());
  for (int i = 0; i < kPages; ++i) EXPECT_FALSE(Focused(i)) << i;
  // With no page to pin, the strip is left free to snap by itself.
  EXPECT_FALSE(ss->isSet());
  Run(2.0);  // the strip settles on a real page
  EXPECT_NEAR(ContentX(), 0.0f, 1.0f);
  // The opening request lit nothing, so this focus comes from the page the strip announces once it
  // settles.
  EXPECT_TRUE(Focused(0));
}

}  // namespace
}  // namespace cove
