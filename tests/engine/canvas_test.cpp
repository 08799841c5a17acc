// World canvases: the pointer reaches their objects through the main camera,
// screen canvases stay on the design canvas; and animation clips that carry
// their object to a pose.
#include "engine/canvas.h"

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/drag_catcher.h"

namespace cove {
namespace {

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : clock(*DateTime::From(2026, 3, 7, 12, 0, 0)), random(1), scene(Services{&prefs, &clock, &random}) {
    scene.SetLogSink(nullptr);
    // A world a hundredth of the design canvas, as the islands are built.
    world = &scene.CreateObject("World");
    world->AddComponent<Canvas>().worldSpace = true;
    world->transform().SetSizeDelta({1125, 2436});
    world->transform().SetLocalScale({0.01f, 0.01f, 1});
    Camera& c = scene.CreateObject("Camera").AddComponent<Camera>();
    c.orthographicSize = 12.18f;
    camera = &c;
  }

  // A button of 200 x 200 canvas units at `pos` under `parent`.
  Button& ButtonAt(GameObject& parent, const char* name, Vec2 pos) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.transform().SetSizeDelta({200, 200});
    o.transform().SetAnchoredPosition(pos);
    Button& b = o.AddComponent<Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  void Tap(Vec2 p) {
    scene.PointerDown(p);
    scene.PointerUp(p);
    scene.Step(1.0 / 60);
  }

  MemoryPreferences prefs;
  FakeClock clock;
  Random random;
  Scene scene;
  GameObject* world = nullptr;
  Camera* camera = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(CanvasTest, ThePointerReachesWorldObjectsThroughTheCamera) {
  ButtonAt(*world, "island", {0, 600});
  scene.Step(1.0 / 60);
  Tap({0, 600});
  EXPECT_EQ(clicks, (std::vector<std::string>{"island"}));

  // The camera moves up by a page: the same spot on the screen now shows
  // what lies a page higher in the world.
  ButtonAt(*world, "above", {0, 600 + 2436});
  camera->transform().SetLocalPosition({0, 24.36f, 0});
  clicks.clear();
  Tap({0, 600});
  EXPECT_EQ(clicks, (std::vector<std::string>{"above"}));
}

TEST_F(CanvasTest, ScreenObjectsIgnoreTheCamera) {
  GameObject& ui = scene.CreateObject("UI");
  ui.transform().SetSizeDelta({1125, 2436});
  ButtonAt(ui, "menu", {0, -900});
  camera->transform().SetLocalPosition({0, 50, 0});
  scene.Step(1.0 / 60);
  Tap({0, -900});
  EXPECT_EQ(clicks, (std::vector<std::string>{"menu"}));
}

TEST_F(CanvasTest, ViewMapsWorldPointsOntoTheDesignCanvas) {
  GameObject& child = scene.CreateObject("child", world);
  camera->transform().SetLocalPosition({0, 10, 0});
  const Affine view = Canvas::ViewOf(child);
  const Vec2 p = view.Apply({1, 10});  // a world unit right of the camera
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 0, 1e-3);
  EXPECT_NEAR(camera->CanvasToWorld(p).y, 10, 1e-4);
  GameObject& loose = scene.CreateObject("loose");
  const Affine none = Canvas::ViewOf(loose);
  EXPECT_EQ(none.Apply({3, 4}), (Vec2{3, 4}));
}

TEST_F(CanvasTest, AClipWithAPoseSlidesItsObjectThereAndLeavesItThere) {
  GameObject& panel = scene.CreateObject("panel");
  panel.transform().SetAnchoredPosition({1300, 0});
  Animation& a = panel.AddComponent<Animation>();
  a.AddClip("WheelOpen", 0.5f);
  a.AddClip("Blink", 0.2f);
  a.SetPose("WheelOpen", {0, 0});
  scene.Step(1.0 / 60);
  a.Play("WheelOpen");
  for (int i = 0; i < 15; ++i) scene.Step(1.0 / 60);
  EXPECT_NEAR(panel.transform().anchoredPosition().x, 650, 30);
  for (int i = 0; i < 30; ++i) scene.Step(1.0 / 60);
  EXPECT_EQ(panel.transform().anchoredPosition(), (Vec2{0, 0}));
  a.Play("Blink");  // a clip without a pose moves nothing
  for (int i = 0; i < 30; ++i) scene.Step(1.0 / 60);
  EXPECT_EQ(panel.transform().anchoredPosition(), (Vec2{0, 0}));
}

using testing::DragCatcher;

TEST_F(CanvasTest, ADragFromATapOnlyButtonReachesTheDragAreaUnderIt) {
  GameObject& sea = scene.CreateObject("sea", world);
  sea.transform().SetSizeDelta({1125, 2436});
  DragCatcher& catcher = sea.AddComponent<DragCatcher>();
  ButtonAt(*world, "overlay", {0, 0});  // a sibling above the sea, not its child
  scene.Step(1.0 / 60);
  scene.PointerDown({0, 0});
  scene.PointerMove({0, -300});
  scene.Step(1.0 / 60);
  scene.PointerUp({0, -300});
  scene.Step(1.0 / 60);
  EXPECT_EQ(catcher.begun, 1);
  EXPECT_TRUE(clicks.empty());  // a drag is no click
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// A press the system takes back (an edge swipe) clicks nothing, still or
// dragged, and a drag it ends ends as a release would end it.
TEST_F(CanvasTest, ACancelledPressClicksNothingAndEndsItsDrag) {
  GameObject& sea = scene.CreateObject("sea", world);
  sea.transform().SetSizeDelta({1125, 2436});
  DragCatcher& catcher = sea.AddComponent<DragCatcher>();
  ButtonAt(*world, "settings", {0, 0});
  scene.Step(1.0 / 60);
  scene.PointerDown({0, 0});
  scene.PointerCancel({0, 0});
  scene.Step(1.0 / 60);
  EXPECT_TRUE(clicks.empty()) << "a cancelled touch is no tap";
  EXPECT_FALSE(scene.pointerHeld());

  scene.PointerDown({0, 0});
  scene.PointerMove({0, -300});
  scene.PointerCancel({0, -300});
  scene.Step(1.0 / 60);
  EXPECT_EQ(catcher.begun, 1);
  EXPECT_EQ(catcher.ended, 1);
  scene.PointerCancel({0, 0});  // nothing held: nothing happens
  scene.Step(1.0 / 60);
  EXPECT_EQ(catcher.ended, 1);

  Tap({0, 0});  // and the next touch taps as ever
  EXPECT_EQ(clicks, (std::vector<std::string>{"settings"}));
}

}  // namespace
}  // namespace cove
