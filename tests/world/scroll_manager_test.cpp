// The island stack: placement at the page of the player's level, page sizes,
// the view kept on the last island opened, and the glide to the current page
// with the camera brought back over it.
#include "world/scroll_manager.h"

#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/camera.h"
#include "engine/rect_transform.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "world/camera_scroll.h"
#include "world/game_level_fade_manager.h"

namespace cove {
namespace {

constexpr float kUnit = 2436;

class ScrollManagerTest : public testing::SceneFixture {
 protected:
  void Begin(int level) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }
  // A canvas 1125 wide holding a stack of pages; the canvas scale is the
  // number of world units per canvas unit.
  ScrollManager& MakeStack(int pages, int levelsPerPage = 10, float canvasScale = 1) {
    GameObject& canvas = scene->CreateObject("canvas");
    canvas.transform().SetSizeDelta({1125, kUnit});
    canvas.transform().SetLocalScale({canvasScale, canvasScale, 1});
    ScrollManager* made = nullptr;
    scene->Instantiate(
        [&](GameObject& stack) {
          stack.transform().SetLocalPosition({12, 0, 7});
          made = &stack.AddComponent<ScrollManager>();
          made->level = levelsPerPage;
          made->game = canvas;
          for (int i = 0; i < pages; ++i) {
            GameObject& page = stack.CreateChild("page" + std::to_string(i));
            page.transform().SetSizeDelta({300, kUnit});
          }
        },
        "stack", &canvas);
    Frame();
    return *made;
  }
  static float Y(ScrollManager& s) { return s.transform().localPosition().y; }
};

TEST_F(ScrollManagerTest, PlacesTheStackAtThePageOfTheLevel) {
  struct Case {
    int level;
    float pagesAbove;  // how many page heights the stack is shifted
  } cases[] = {{1, 4}, {9, 4}, {10, 3}, {19, 3}, {20, 2}, {45, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewScene();
    prefs.DeleteAll();
    Begin(c.level);
    ScrollManager& s = MakeStack(5);
    EXPECT_EQ(s.childCount(), 5);
    EXPECT_FLOAT_EQ(Y(s), c.pagesAbove * kUnit);
    EXPECT_FLOAT_EQ(s.transform().localPosition().x, 12) << "the horizontal place stays";
    EXPECT_FLOAT_EQ(s.transform().localPosition().z, 0) << "the depth is reset";
  }
}

TEST_F(ScrollManagerTest, SizesTheStackAndEveryPage) {
  Begin(1);
  ScrollManager& s = MakeStack(3);
  EXPECT_EQ(s.transform().sizeDelta(), (Vec2{0, 3 * kUnit}));
  for (const auto& page : s.gameObject().children()) {
    EXPECT_EQ(page->transform().size(), (Vec2{1125, kUnit})) << page->name();
  }
}

TEST_F(ScrollManagerTest, LevelPastTheLastPageShowsTheLastPage) {
  // Without the limit the stack would sit a page below its last page: empty sea.
  Begin(75);
  ScrollManager& s = MakeStack(5);
  EXPECT_EQ(s.IslandIndex(), 4);
  EXPECT_FLOAT_EQ(Y(s), 0);
}

TEST_F(ScrollManagerTest, StackWithoutAStepStaysOnTheFirstPage) {
  Begin(30);
  ScrollManager& s = MakeStack(5, 0);
  EXPECT_EQ(s.IslandIndex(), 0);
  EXPECT_FLOAT_EQ(Y(s), 4 * kUnit);
}

TEST_F(ScrollManagerTest, LevelUpAloneDoesNotMoveTheStack) {
  Begin(9);
  ScrollManager& s = MakeStack(5);
  Island::Instance(*scene).LevelUp();
  Run(0.5);
  EXPECT_FLOAT_EQ(Y(s), 4 * kUnit);
}

TEST_F(ScrollManagerTest, CenterGlidesInWorldStepsAndLandsExactly) {
  Begin(9);
  // 0.01 world units per canvas unit: one step of 15 x 0.02 = 0.3 world
  // units is 30 canvas units; the glide snaps within 60 canvas units.
  ScrollManager& s = MakeStack(5, 10, 0.01f);
  Island::Instance(*scene).LevelUp();
  const float from = Y(s);
  s.Center();
  EXPECT_NEAR(Y(s), from - 30, 1e-2) << "the first step is taken at once";
  Frame();
  EXPECT_NEAR(Y(s), from - 60, 1e-2);
  EXPECT_FLOAT_EQ(s.transform().localPosition().x, 12);
  // (2436 - 60) / 30 steps to come within the snap distance.
  int frames = 1;
  while (Y(s) != 3 * kUnit && frames < 200) {
    Frame();
    ++frames;
  }
  EXPECT_FLOAT_EQ(Y(s), 3 * kUnit);
  EXPECT_NEAR(frames, 80, 2);
}

TEST_F(ScrollManagerTest, CenterNearTheTargetSnapsAtOnce) {
  Begin(10);
  ScrollManager& s = MakeStack(5);
  Vec3 p = s.transform().localPosition();
  s.transform().SetLocalPosition({p.x, p.y + 50, p.z});
  s.Center();
  EXPECT_FLOAT_EQ(Y(s), 3 * kUnit);
}

TEST_F(ScrollManagerTest, CenterCountsPagesAgain) {
  Begin(1);
  ScrollManager& s = MakeStack(2, 10, 0.01f);
  ASSERT_FLOAT_EQ(Y(s), kUnit);
  s.gameObject().CreateChild("page2");
  s.Center();
  Run(2);
  EXPECT_EQ(s.childCount(), 3);
  EXPECT_FLOAT_EQ(Y(s), 2 * kUnit);
}

// Five pages laid out as the game's stack is: each a page high, stacked from
// the bottom, with a lock overlay naming the level that opens each page after
// the first (0: no lock). One world unit is a hundred canvas units, and the
// canvas is lifted so that the page in view is centred at world y = 10.
class IslandStackTest : public ScrollManagerTest {
 protected:
  static constexpr float kCentreY = 10;

  ScrollManager& MakeIslands(const std::vector<int>& locks) {
    GameObject& canvas = scene->CreateObject("world");
    canvas.transform().SetSizeDelta({1125, kUnit});
    canvas.transform().SetLocalScale({0.01f, 0.01f, 1});
    canvas.transform().SetLocalPosition({0, kCentreY, 0});
    const int pages = static_cast<int>(locks.size());
    ScrollManager* made = nullptr;
    scene->Instantiate(
        [&](GameObject& stack) {
          // The pivot puts the centre of the page at the placed index on the
          // canvas's centre, as in the game.
          stack.transform().SetPivot({0.5f, (pages - 0.5f) / pages});
          made = &stack.AddComponent<ScrollManager>();
          made->level = 25;
          made->game = canvas;
          made->cameraScroll = scroll;
          for (int i = 0; i < pages; ++i) {
            GameObject& page = stack.CreateChild("page" + std::to_string(i));
            RectTransform& t = page.transform();
            t.SetAnchorMin({0.5f, 0});
            t.SetAnchorMax({0.5f, 0});
            t.SetPivot({0.5f, 0});
            t.SetSizeDelta({1125, kUnit});
            t.SetAnchoredPosition({0, i * kUnit});
            if (locks[i] > 0) page.CreateChild("lock").AddComponent<GameLevelFadeManager>().level = locks[i];
          }
        },
        "stack", &canvas);
    Frame();
    return *made;
  }
  void MakeCamera(float y, Vec2 mapPos = {}) {
    GameObject& cam = scene->CreateObject("camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, y, -10});
    camera = &cam;
    scene->Instantiate(
        [&](GameObject& area) {
          scroll = &area.AddComponent<CameraScroll>();
          scroll->cameraTransform = cam;
          scroll->mapPos = mapPos;
        },
        "drag");
  }
  float PageCentre(ScrollManager& s, int index) {
    return s.gameObject().child(static_cast<size_t>(index))->transform().WorldRect().center().y;
  }
  float CameraY() const { return camera->transform().position().y; }
  const std::vector<int> kGameLocks{0, 25, 50, 75, 10001};  // the last page says "COMING SOON"
  GameObject* camera = nullptr;
  CameraScroll* scroll = nullptr;
};

TEST_F(IslandStackTest, TheViewStaysOnTheLastIslandOpened) {
  struct Case {
    int level;
    std::vector<int> locks;
    int index;
  } cases[] = {
      {157, kGameLocks, 3},  // past the last island: not the coming-soon page
      {100, kGameLocks, 3},
      {99, kGameLocks, 3},
      {75, kGameLocks, 3},
      {50, kGameLocks, 2},
      {10, kGameLocks, 0},
      {10000, kGameLocks, 3},
      {30, {0, 35, 50, 75, 100}, 0},  // a page that opens later than its step
      {100, {0, 25, 50, 75, 100}, 4},  // a fifth island, open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    NewScene();
    prefs.DeleteAll();
    Begin(c.level);
    ScrollManager& s = MakeIslands(c.locks);
    EXPECT_EQ(s.IslandIndex(), c.index);
    EXPECT_NEAR(PageCentre(s, c.index), kCentreY, 1e-3) << "its page fills the view";
  }
}

TEST_F(IslandStackTest, TheGlideEndsWithTheCameraOverItsPageAfterADrag) {
  Begin(49);
  MakeCamera(0);
  ScrollManager& s = MakeIslands(kGameLocks);
  ASSERT_NEAR(CameraY(), 0, 1e-4);
  Island::Instance(*scene).LevelUp();
  // The player had dragged the view up just before the glide.
  camera->transform().SetPosition({0, 15.3f, -10});
  s.Center();
  EXPECT_NEAR(CameraY(), 15.0f, 1e-4) << "the camera comes back at the stack's speed, not in one jump";
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(CameraY(), kCentreY, 1e-4);
  // And dragged again while the stack still glides.
  camera->transform().SetPosition({0, 30, -10});
  Run(3);
  EXPECT_EQ(s.IslandIndex(), 2);
  EXPECT_FLOAT_EQ(Y(s), s.TargetY());
  EXPECT_NEAR(PageCentre(s, 2), kCentreY, 1e-3);
  EXPECT_FLOAT_EQ(CameraY(), kCentreY);
  EXPECT_FLOAT_EQ(scroll->velocity(), 0) << "no coasting on after the landing";
}

TEST_F(IslandStackTest, AGlideWithTheStackInPlaceStillBringsTheCameraBack) {
  // The wheel's upgrade window asks for a glide on a level that keeps its page.
  Begin(10);
  MakeCamera(0);
  ScrollManager& s = MakeIslands(kGameLocks);
  const float y = Y(s);
  camera->transform().SetPosition({0, 16, -10});
  s.Center();
  Frame();
  EXPECT_NEAR(CameraY(), 16 - 2 * 0.3f, 1e-4);
  Run(1);
  EXPECT_FLOAT_EQ(CameraY(), kCentreY);
  EXPECT_FLOAT_EQ(Y(s), y);
}

TEST_F(IslandStackTest, AGlideWhileTheMapIsShownMovesTheIslandsPlaceItReturnsTo) {
  Begin(49);
  MakeCamera(12, {30, 0});
  ScrollManager& s = MakeIslands(kGameLocks);
  scroll->IslandsMapSwap();
  Run(1.5);
  ASSERT_EQ(scroll->place(), Place::MAP);
  ASSERT_FLOAT_EQ(scroll->islandsPosition().y, 12);
  Island::Instance(*scene).LevelUp();
  s.Center();
  Run(3);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 30) << "the map stays in view";
  EXPECT_FLOAT_EQ(scroll->islandsPosition().y, kCentreY);
  scroll->IslandsMapSwap();
  Run(1.5);
  EXPECT_FLOAT_EQ(CameraY(), kCentreY);
}

}  // namespace
}  // namespace cove
