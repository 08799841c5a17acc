// The new-island window of the level-up queue: the island opening at the new
// level with its name and picture, the first of repeated levels, declining
// at other levels, and the glide of the island view half a second after the
// window opened.
#include "progression/window_new_island.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "support/next_window.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "world/scroll_manager.h"

namespace cove {
namespace {

// Frames of 1/32 s, exact in binary.
constexpr double kDt = 1.0 / 32.0;

using testing::NextWindow;

class WindowNewIslandTest : public testing::SceneFixture {
 protected:
  // A saved game one level below `level`; LevelUp() then reaches it.
  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level - 1);
    scene->CreateObject("bus").AddComponent<EventManager>();

    GameObject& windows = scene->CreateObject("windows");
    queue = &windows.AddComponent<InterfaceIerarchy>();
    GameObject& o = windows.CreateChild("newIsland");
    window = &o.AddComponent<WindowNewIsland>();
    GameObject& back = o.CreateChild("back");
    back.SetActive(false);
    window->back = &back;
    GameObject& rays = back.CreateChild("rays");
    rays.SetActive(false);
    window->rays = &rays;
    window->islandName = &back.CreateChild("name").AddComponent<Text>();
    window->islandImage = &back.CreateChild("picture").AddComponent<Image>();
    window->levels = {25, 50, 50, 75};
    window->islandNames = {"Tortuga", "Nassau", "Port Royal", "Havana"};
    window->islandSprites = {"island_tortuga", "island_nassau", "island_port_royal", "island_havana"};
    next = &windows.CreateChild("next").AddComponent<NextWindow>();
    queue->windows = {window, next};

    // Three pages of 100 units, one per 25 levels; the glide is fast enough
    // to land in its first frame.
    GameObject& stack = scene->CreateObject("stack");
    for (int i = 0; i < 3; ++i) stack.CreateChild("page" + std::to_string(i));
    sm = &stack.AddComponent<ScrollManager>();
    sm->level = 25;
    sm->unit = 100;
    sm->speed = 1000;
    window->sm = sm;
    Frame(kDt);
  }
  float StackY() const { return sm->transform().localPosition().y; }
  void LevelUp() { Island::Instance(*scene).LevelUp(); }

  InterfaceIerarchy* queue = nullptr;
  WindowNewIsland* window = nullptr;
  NextWindow* next = nullptr;
  ScrollManager* sm = nullptr;
};

TEST_F(WindowNewIslandTest, ShowsTheIslandOfTheLevelAndAtARepeatedLevelItsFirstPosition) {
  struct Case {
    int32_t level;
    const char* name;
    const char* sprite;
  } cases[] = {
      {25, "Tortuga", "island_tortuga"},
      {50, "Nassau", "island_nassau"},  // 50 is listed twice
      {75, "Havana", "island_havana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewScene();
    Boot(c.level);
    LevelUp();
    EXPECT_TRUE(window->Opened());
    EXPECT_TRUE(window->back->activeSelf());
    EXPECT_TRUE(window->rays->activeSelf());
    EXPECT_EQ(window->islandName->text, c.name);
    EXPECT_EQ(window->islandImage->sprite, c.sprite);
    EXPECT_EQ(next->opens, 0);

    window->Close();
    EXPECT_FALSE(window->Opened());
    EXPECT_FALSE(window->back->activeSelf());
    EXPECT_EQ(next->opens, 1);
  }
}

TEST_F(WindowNewIslandTest, AtALevelNotListedDeclinesAndTheNextWindowOpensWithinTheLevelUp) {
  Boot(26);
  LevelUp();
  EXPECT_FALSE(window->Opened());
  EXPECT_FALSE(window->back->activeSelf());
  EXPECT_EQ(window->islandName->text, "");
  EXPECT_EQ(next->opens, 1);
  EXPECT_EQ(queue->counter(), 1);
}

TEST_F(WindowNewIslandTest, NamesOrPicturesShorterThanTheLevelsLeaveTheMissingPartAsItWas) {
  Boot(75);
  window->islandNames.resize(2);
  window->islandSprites.resize(3);
  window->islandName->text = "old name";
  window->islandImage->sprite = "old picture";
  LevelUp();
  EXPECT_TRUE(window->Opened());
  EXPECT_EQ(window->islandName->text, "old name");
  EXPECT_EQ(window->islandImage->sprite, "old picture");
}

TEST_F(WindowNewIslandTest, TheViewGlidesToTheNewIslandHalfASecondAfterTheWindowOpened) {
  Boot(25);
  EXPECT_FLOAT_EQ(StackY(), 200);  // level 24: the first page
  LevelUp();
  ASSERT_TRUE(window->Opened());
  Run(0.5 - kDt, kDt);
  EXPECT_FLOAT_EQ(StackY(), 200);
  Frame(kDt);
  EXPECT_FLOAT_EQ(StackY(), 100);  // level 25: the second page
}

TEST_F(WindowNewIslandTest, TheGlideComesEvenWhenTheWindowClosesFirstOrStandsAlone) {
  struct Case {
    const char* what;
    bool closeAtOnce;
    bool alone;
  } cases[] = {{"closed before the glide", true, false}, {"opened without a queue", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    Boot(50);
    if (c.alone) {
      window->gameObject().SetParent(nullptr);
      queue->windows = {next};
      LevelUp();
      window->Open({});
    } else {
      LevelUp();
    }
    ASSERT_TRUE(window->Opened());
    if (c.closeAtOnce) window->Close();
    Run(0.5, kDt);
    EXPECT_FLOAT_EQ(StackY(), 0);  // level 50: the third page
  }
}

TEST_F(WindowNewIslandTest, ASecondOpeningReplacesTheGlideItHadStarted) {
  Boot(25);
  LevelUp();
  Run(0.25, kDt);
  window->Open({});  // a level-up during the run offers the turn again
  Run(0.25, kDt);
  EXPECT_FLOAT_EQ(StackY(), 200);  // the first glide is gone
  Run(0.25, kDt);
  EXPECT_FLOAT_EQ(StackY(), 100);
}

}  // namespace
}  // namespace cove
