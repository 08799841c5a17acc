// The new-ship window of the level-up queue: the pier opening at the new
// level among the active piers of each island, the last island's pier when
// several open, and declining so the queue goes straight on.
#include "progression/window_new_ship.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "support/next_window.h"
#include "support/pier_config.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "upgrades/pier_manager.h"

namespace cove {
namespace {

using testing::NextWindow;

class WindowNewShipTest : public testing::SceneFixture {
 protected:
  // A saved game one level below `level`; LevelUp() then reaches it.
  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level - 1);
    scene->CreateObject("bus").AddComponent<EventManager>();

    GameObject& windows = scene->CreateObject("windows");
    queue = &windows.AddComponent<InterfaceIerarchy>();
    GameObject& o = windows.CreateChild("newShip");
    window = &o.AddComponent<WindowNewShip>();
    GameObject& back = o.CreateChild("back");
    back.SetActive(false);
    window->back = &back;
    window->shipName = &back.CreateChild("name").AddComponent<Text>();
    window->shipIcon = &back.CreateChild("icon").AddComponent<Image>();
    next = &windows.CreateChild("next").AddComponent<NextWindow>();
    queue->windows = {window, next};
  }

  // One island's pier holder.
  GameObject& Holder() {
    GameObject& h = scene->CreateObject("piers" + std::to_string(window->piersArray.size()));
    window->piersArray.push_back(&h);
    return h;
  }
  // A pier that only lends its opening level, name and icon.
  PierManager& Pier(GameObject& parent, const std::string& name, int32_t minLvl) {
    auto& p = parent.CreateChild(name).AddComponent<PierManager>();
    p.SetEnabled(false);
    testing::PierConfig{.shipName = name, .shipIcon = name + "_icon", .minLvl = minLvl}.ApplyTo(p);
    return p;
  }
  void LevelUp() {
    Frame();
    Island::Instance(*scene).LevelUp();
  }

  InterfaceIerarchy* queue = nullptr;
  WindowNewShip* window = nullptr;
  NextWindow* next = nullptr;
};

TEST_F(WindowNewShipTest, AnnouncesThePierOpeningAtTheNewLevel) {
  Boot(5);
  GameObject& piers = Holder();
  Pier(piers, "Sloop", 1);
  Pier(piers, "Brig", 5);
  Pier(piers, "Frigate", 5);  // a second one on the same island is not looked at
  LevelUp();

  EXPECT_TRUE(window->Opened());
  EXPECT_TRUE(window->back->activeSelf());
  EXPECT_EQ(window->shipName->text, "Brig");
  EXPECT_EQ(window->shipIcon->sprite, "Brig_icon");
  EXPECT_EQ(next->opens, 0);

  window->Close();
  EXPECT_FALSE(window->back->activeSelf());
  EXPECT_EQ(next->opens, 1);
}

TEST_F(WindowNewShipTest, ShowsTheShipsDisplayNameWhereItHasOne) {
  struct Case {
    const char* displayName;
    const char* shown;
  } cases[] = {{"Man-o'-War", "Man-o'-War"}, {"", "ManOWar"}};
  for (const Case& c : cases) {
    NewScene();
    Boot(5);
    Pier(Holder(), "ManOWar", 5).shipDisplayName = c.displayName;
    LevelUp();
    ASSERT_TRUE(window->Opened());
    EXPECT_EQ(window->shipName->text, c.shown);
    EXPECT_EQ(window->announced()->shipName, "ManOWar");  // the code name stays the key
  }
}

TEST_F(WindowNewShipTest, WithPiersOpeningOnSeveralIslandsTheLastIslandsShows) {
  Boot(7);
  Pier(Holder(), "Sloop", 7);
  Pier(Holder(), "Junk", 3);
  GameObject& third = Holder();
  // Piers may lie deeper under the holder.
  Pier(third.CreateChild("row"), "Galleon", 7);
  LevelUp();

  EXPECT_TRUE(window->Opened());
  EXPECT_EQ(window->shipName->text, "Galleon");
  EXPECT_EQ(window->announced()->shipName, "Galleon");
}

TEST_F(WindowNewShipTest, DeclinesWithoutAnActivePierOpeningAndTheNextWindowOpensAtOnce) {
  struct Case {
    const char* what;
    bool hideHolder;
    bool hideRow;
    int32_t pierLevel;
  } cases[] = {
      {"no pier opens at this level", false, false, 9},
      {"the only pier lies under a hidden row", false, true, 4},
      {"the island's holder is hidden", true, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Boot(4);
    GameObject& holder = Holder();
    GameObject& row = holder.CreateChild("row");
    Pier(row, "Brig", c.pierLevel);
    row.SetActive(!c.hideRow);
    holder.SetActive(!c.hideHolder);
    LevelUp();

    EXPECT_FALSE(window->Opened());
    EXPECT_FALSE(window->back->activeSelf());
    EXPECT_EQ(window->shipName->text, "");
    EXPECT_EQ(next->opens, 1);
    EXPECT_EQ(queue->counter(), 1);
  }
}

TEST_F(WindowNewShipTest, GoneOrEmptyHoldersAreSkipped) {
  Boot(3);
  window->piersArray.push_back(nullptr);
  GameObject& gone = Holder();
  Pier(gone, "Ghost", 3);
  gone.Destroy();
  Frame();  // removed at the end of the frame
  Pier(Holder(), "Cog", 3);
  LevelUp();

  EXPECT_TRUE(window->Opened());
  EXPECT_EQ(window->shipName->text, "Cog");
}

}  // namespace
}  // namespace cove
