// The top menu's fit under a notch.
#include "progression/top_menu.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Checks how the menu is refitted when the screen's safe area stops short of the top edge. Each
// test sets the safe area before building the menu, then runs one frame, in which the fit has to
// happen. The outcome is read back from the menu's RectTransform, or from that of the object set
// in its rect field.
class TopMenuTest : public testing::SceneFixture {
 protected:
  // A full-screen canvas with the menu placed by its author.
  TopMenu& MakeMenu() {
    GameObject& canvas = scene->CreateObject("canvas");
    canvas.transform().SetSizeDelta({1125, 2436});
    GameObject& menu = canvas.CreateChild("menu");
    menu.transform().SetAnchorMin({0.5f, 1.0f});
    menu.transform().SetAnchorMax({0.5f, 1.0f});
    menu.transform().SetSizeDelta({1125, 180});
    return menu.AddComponent<TopMenu>();
  }
};

TEST_F(TopMenuTest, UnderANotchTheMenuTakesTheTopOfItsParent) {
  scene->screen().safeArea = Rect{0, 0, 1125, 2310};
  TopMenu& m = MakeMenu();
  Frame();
  RectTransform& r = m.transform();
  // The safe area ends at 2310 of 2436, and the menu gets the upper 0.0875 of its parent: its
  // lower anchor is 1 - 0.0875 = 0.9125.
  EXPECT_EQ(r.anchorMin(), Vec2(0.0f, 0.9125f));
  EXPECT_EQ(r.anchorMax(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(r.offsetMin(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(r.offsetMax(), Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(r.rect().height, 2436 * 0.0875f);
  EXPECT_FLOAT_EQ(r.rect().width, 1125.0f);
  EXPECT_FALSE(m.enabled());
}

TEST_F(TopMenuTest, ASafeAreaReachingTheTopLeavesTheMenuAlone) {
  // Whole screen, and one cut only at the bottom edge.
  for (Rect safe : {Rect{0, 0, 1125, 2436}, Rect{0, 100, 1125, 2336}}) {
    NewScene();
    // In the second row 100 + 2336 = 2436, so the area still reaches the top.
    scene->screen().safeArea = safe;
    TopMenu& m = MakeMenu();
    Frame();
    EXPECT_EQ(m.transform().anchorMin(), Vec2(0.5f, 1.0f)) << safe.y;
    EXPECT_EQ(m.transform().sizeDelta(), Vec2(1125.0f, 180.0f)) << safe.y;
    EXPECT_FALSE(m.enabled()) << safe.y;
  }
}

TEST_F(TopMenuTest, FitsTheConfiguredRectangle) {
  scene->screen().safeArea = Rect{0, 0, 1125, 2310};
  TopMenu& m = MakeMenu();
  GameObject& other = m.gameObject().parent()->CreateChild("panel");
  m.rect = other;
  Frame();
  EXPECT_EQ(other.transform().anchorMin(), Vec2(0.0f, 0.9125f));
  // The menu's own anchors stay as authored when another rectangle is fitted.
  EXPECT_EQ(m.transform().anchorMin(), Vec2(0.5f, 1.0f));
}

}  // namespace
}  // namespace cove
