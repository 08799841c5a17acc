// The wheel's unlocking: the viewport hidden below its level and shown from
// then on, the first child standing in for an unset viewport, and the unlock
// window of the level-up queue shown at exactly its level.
#include "rewards/wheel_unlock.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "rewards/window_unlock_wheel.h"
#include "support/next_window.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Covers the unlock component and the queued unlock window, which treat their level differently:
// the component compares when it starts and shows the viewport from minLevel on, while the window
// opens at that one level. Component tests save the game, build the object and run a frame to
// start it. The queue test saves one level lower and lets LevelUp reach the level under test.
class WheelUnlockTest : public testing::SceneFixture {
 protected:
  // Saves at exactly the given level; a test that wants to level up into a level passes one less.
  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }
};

TEST_F(WheelUnlockTest, TheViewportIsHiddenBelowTheLevelAndShownFromIt) {
  // The pair 2 / 2 pins the boundary, where reaching the level already shows the viewport, and a
  // minLevel of 0 hides nothing even at level 1.
  struct Case {
    int32_t level;
    int32_t minLevel;
    bool shown;
  } cases[] = {{1, 2, false}, {2, 2, true}, {9, 2, true}, {4, 5, false}, {1, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.minLevel));
    NewScene();
    Boot(c.level);
    GameObject& o = scene->CreateObject("wheel");
    auto& btn = o.AddComponent<Button>();
    auto& unlock = o.AddComponent<WheelUnlock>();
    unlock.minLevel = c.minLevel;
    GameObject& viewport = scene->CreateObject("viewport");
    viewport.SetActive(!c.shown);  // starts the other way
    unlock.viewport = &viewport;
    Frame();
    EXPECT_EQ(viewport.activeSelf(), c.shown);
    EXPECT_EQ(unlock.btn(), &btn);
    EXPECT_EQ(unlock.island(), &Island::Instance(*scene));
  }
}

// Level 1 is below 3, so the start hides the child it picked and leaves the second alone.
// UnlockWheel then shows it with the level still at 1, so it makes no level check of its own.
TEST_F(WheelUnlockTest, AnUnsetViewportIsTheFirstChildAndUnlockShowsIt) {
  Boot(1);
  GameObject& o = scene->CreateObject("wheel");
  auto& unlock = o.AddComponent<WheelUnlock>();
  unlock.minLevel = 3;
  GameObject& first = o.CreateChild("viewport");
  GameObject& second = o.CreateChild("other");
  Frame();
  EXPECT_EQ(unlock.viewport.get(), &first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());

  unlock.UnlockWheel();
  EXPECT_TRUE(first.activeSelf());
}

// With its object inactive the component never starts, which leaves Open as the only thing that
// can fill in the viewport.
TEST_F(WheelUnlockTest, OpenTakesTheFirstChildOnlyWhenUnsetAndShowsNothing) {
  Boot(1);
  GameObject& o = scene->CreateObject("wheel");
  o.SetActive(false);  // never shown: no first frame
  auto& unlock = o.AddComponent<WheelUnlock>();
  GameObject& first = o.CreateChild("first");
  first.SetActive(false);
  unlock.Open();
  EXPECT_EQ(unlock.viewport.get(), &first);
  EXPECT_FALSE(first.activeSelf());

  // Not a child of the wheel, so falling back to the first child again would be noticed.
  GameObject& chosen = scene->CreateObject("chosen");
  unlock.viewport = &chosen;
  unlock.Open();
  EXPECT_EQ(unlock.viewport.get(), &chosen);
}

TEST_F(WheelUnlockTest, WithoutViewportOrChildrenNothingBreaks) {
  Boot(1);
  auto& unlock = scene->CreateObject("wheel").AddComponent<WheelUnlock>();
  // Above the saved level, so the start wants to hide a viewport that doesn't exist; UnlockWheel
  // then has none to show.
  unlock.minLevel = 2;
  Frame();
  unlock.UnlockWheel();
  EXPECT_FALSE(unlock.viewport);
}

// The unlock window in a queue, followed by a window that records its turns.
using testing::NextWindow;

// Being past the level isn't enough: reaching 3 with a minLevel of 2 skips the window, so it comes
// up once on the way and not at later levels.
TEST_F(WheelUnlockTest, TheUnlockWindowShowsInTheQueueOnlyAtExactlyItsLevel) {
  struct Case {
    int32_t reached;
    int32_t minLevel;
    bool shown;
  } cases[] = {{2, 2, true}, {3, 2, false}, {2, 4, false}, {4, 4, true}, {5, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.reached) + " / " + std::to_string(c.minLevel));
    NewScene();
    // For the case 4 / 4 the save is at 3, and LevelUp below makes it 4.
    Boot(c.reached - 1);
    GameObject& windows = scene->CreateObject("windows");
    auto& queue = windows.AddComponent<InterfaceIerarchy>();
    GameObject& o = windows.CreateChild("unlockWheel");
    auto& win = o.AddComponent<WindowUnlockWheel>();
    EXPECT_EQ(win.minLevel, 2);  // the default
    win.minLevel = c.minLevel;
    GameObject& back = o.CreateChild("back");
    back.SetActive(false);
    win.back = &back;
    auto& next = windows.CreateChild("next").AddComponent<NextWindow>();
    queue.windows = {&win, &next};
    Frame();

    Island::Instance(*scene).LevelUp();
    EXPECT_EQ(win.Opened(), c.shown);
    EXPECT_EQ(back.activeSelf(), c.shown);
    // A skipped window passes the turn on within the same LevelUp call; a shown one holds it until
    // Close, after which the count becomes 1.
    EXPECT_EQ(next.opens, c.shown ? 0 : 1);
    if (c.shown) {
      win.Close();
      EXPECT_FALSE(back.activeSelf());
      EXPECT_EQ(next.opens, 1);
    }
  }
}

}  // namespace
}  // namespace cove
