// Camera dragging inside its band, per-frame coasting, the islands / map swap
// with its mask and lock; fitting the camera to the screen's shape; keeping
// an object upright.
#include "world/camera_scroll.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/scene.h"
#include "support/scene_fixture.h"
#include "world/camera_constant_width.h"
#include "world/vertical_global_pos.h"

namespace cove {
namespace {

// One frame at 60 per second. Coasting is damped per frame, so the number of frames matters to the
// expected positions, not just the time.
constexpr double kFrame = 1.0 / 60.0;

class CameraScrollTest : public testing::SceneFixture {
 protected:
  CameraScrollTest() {
    GameObject& cam = scene->CreateObject("camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({5, 10, -10});
    camera = &cam;
    mask = &scene->CreateObject("mask");
    mask->transform().SetLocalScale({15, 15, 15});
    // Camera and mask are made before this call because the setup callback hands their pointers to
    // the component.
    scene->Instantiate(
        [this](GameObject& area) {
          area.transform().SetSizeDelta({1125, 2436});
          scroll = &area.AddComponent<CameraScroll>();
          scroll->cameraTransform = camera;
          scroll->mask = mask;
          scroll->mapPos = {-200, 20};
          scroll->islandsPos = {7, 8};
        },
        "area");
    Frame(kFrame);
  }

  float Y() const { return camera->transform().position().y; }
  void SetY(float y) {
    Vec3 p = camera->transform().position();
    camera->transform().SetPosition({p.x, y, p.z});
  }
  // Presses, turns the press into a drag sideways (the engine's drag
  // threshold), then moves the pointer by dy over one frame and holds it there.
  void PressAndMove(float dy) {
    scene->PointerDown({0, 0});
    Frame(kFrame);
    // Twice the threshold with y still 0: the drag begins without moving the camera, and the next
    // frame's step is dy alone.
    scene->PointerMove({Scene::kDragThreshold * 2, 0});
    Frame(kFrame);
    scene->PointerMove({Scene::kDragThreshold * 2, dy});
    Frame(kFrame);
  }
  void Release() {
    // The release is given at the origin, not where the pointer was. That jump does not count as a
    // drag step: after holding still, a release leaves the camera where it is.
    scene->PointerUp({0, 0});
    Frame(kFrame);
  }

  GameObject* camera = nullptr;
  GameObject* mask = nullptr;
  CameraScroll* scroll = nullptr;
};

TEST_F(CameraScrollTest, CreationRemembersThePlacesAtTheCameraDepth) {
  EXPECT_EQ(scroll->place(), Place::ISLANDS);
  // The two places are set as x and y only; the depth of -10 comes from the camera.
  EXPECT_EQ(scroll->islandsPosition(), (Vec3{7, 8, -10}));
  EXPECT_EQ(scroll->mapPosition(), (Vec3{-200, 20, -10}));
}

TEST_F(CameraScrollTest, DraggingMovesTheCameraAgainstThePointer) {
  SetY(10);
  PressAndMove(-20);  // the finger goes down, the camera goes up
  EXPECT_TRUE(scroll->dragged());
  EXPECT_NEAR(Y(), 30, 1e-3);
  // The velocity is the last step itself, 20 units per frame, and not a speed per second.
  EXPECT_NEAR(scroll->velocity(), 20, 1e-3);
  // Holding still is a drag step of zero.
  Frame(kFrame);
  EXPECT_NEAR(Y(), 30, 1e-3);
  // A zero step also clears the velocity, which is why the release further down does not coast.
  EXPECT_FLOAT_EQ(scroll->velocity(), 0);
  // x and z never change through dragging.
  EXPECT_FLOAT_EQ(camera->transform().position().x, 5);
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  Release();
  EXPECT_FALSE(scroll->dragged());
  EXPECT_NEAR(Y(), 30, 1e-3);
}

TEST_F(CameraScrollTest, DragStopsAtTheEdgesOfTheIslandsBand) {
  // The islands band runs from 0 to 63. From 50 a move of -100 asks for 150 and is held at 63;
  // from 10 a move of 100 asks for -90 and is held at 0.
  struct Case {
    float from, dy, to;
  } cases[] = {{50, -100, 63}, {10, 100, 0}, {62, -1, 63}, {0.5f, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    SetY(c.from);
    PressAndMove(c.dy);
    EXPECT_NEAR(Y(), c.to, 1e-3);
    Release();
    // The release coasts by the last step, which pushes against the same edge again, so the
    // position must not change.
    EXPECT_NEAR(Y(), c.to, 1e-3);
  }
}

TEST_F(CameraScrollTest, SpeedScalesTheDrag) {
  scroll->speed = 0.5f;
  SetY(10);
  PressAndMove(-20);
  EXPECT_NEAR(Y(), 20, 1e-3);
}

TEST_F(CameraScrollTest, ReleaseCoastsByTheLastStepDampedPerFrame) {
  SetY(10);
  PressAndMove(-4);
  EXPECT_NEAR(Y(), 14, 1e-3);
  // The release comes in the frame after the last movement.
  Release();
  // The release frame repeats the last step of 4, 14 to 18, and then keeps a tenth of it. The
  // following frames add 0.4, 0.04 and 0.004.
  EXPECT_NEAR(Y(), 18, 1e-3);
  EXPECT_NEAR(scroll->velocity(), 0.4f, 1e-4);
  Frame(kFrame);
  EXPECT_NEAR(Y(), 18.4f, 1e-3);
  Frame(kFrame);
  EXPECT_NEAR(Y(), 18.44f, 1e-3);
  // Per frame, not per second: a longer frame damps no more.
  Frame(0.2);
  EXPECT_NEAR(Y(), 18.444f, 1e-3);
}

TEST_F(CameraScrollTest, MovementArrivingWithTheReleaseStillCoasts) {
  SetY(10);
  scene->PointerDown({0, 0});
  Frame(kFrame);
  scene->PointerMove({0, -15});
  scene->PointerMove({0, -20});
  // Both moves and the release fall between two frames, so they act as one step of 20: 10 to 30,
  // then 50 with the first coast. Damping leaves 20 x 0.1 = 2.
  scene->PointerUp({0, -20});
  Frame(kFrame);
  // The step of this frame, then the same step again as the first coast.
  EXPECT_NEAR(Y(), 50, 1e-3);
  EXPECT_NEAR(scroll->velocity(), 2, 1e-4);
}

TEST_F(CameraScrollTest, CoastingIsClampedToo) {
  SetY(60);
  PressAndMove(-2);
  Release();
  // The drag reaches 62 and the coast asks for 64, one past the edge.
  EXPECT_NEAR(Y(), 63, 1e-3);
  Frame(kFrame);
  EXPECT_NEAR(Y(), 63, 1e-3);
}

TEST_F(CameraScrollTest, MapPlaceNeverGoesAboveItsBand) {
  scroll->IslandsMapSwap();
  // Long enough for the jump and for the lock to end, so the drag below works on the map's band,
  // whose top is 40.
  Run(1.3);
  ASSERT_EQ(scroll->place(), Place::MAP);
  SetY(38);
  PressAndMove(-5);
  EXPECT_NEAR(Y(), 40, 1e-3);
  Release();
  for (int i = 0; i < 5; ++i) {
    Frame(kFrame);
    EXPECT_LE(Y(), 40);
  }
}

TEST_F(CameraScrollTest, SwapJumpsBehindTheMaskAndComesBack) {
  SetY(30);
  scroll->IslandsMapSwap();
  // The place changes at the call, while the camera follows only behind the closed mask: the mask
  // has shrunk to 0 by 0.5 s, the jump comes at 0.6 s, and the mask is back at 15 by 1.22 s.
  EXPECT_EQ(scroll->place(), Place::MAP);
  EXPECT_TRUE(scroll->swapped());
  // The camera's position at the moment of the call replaces the configured {7, 8}, so the way
  // back leads to where the player left.
  EXPECT_EQ(scroll->islandsPosition(), (Vec3{5, 30, -10}));

  Run(0.5);
  EXPECT_NEAR(mask->transform().localScale().x, 0, 1e-4);
  EXPECT_NEAR(Y(), 30, 1e-3) << "no jump before 0.6 s";

  // A second press inside the lock does nothing.
  scroll->IslandsMapSwap();
  EXPECT_EQ(scroll->place(), Place::MAP);

  Run(0.12);
  EXPECT_EQ(camera->transform().position(), (Vec3{-200, 20, -10}));
  Run(0.6);
  EXPECT_NEAR(mask->transform().localScale().x, 15, 1e-3);
  EXPECT_FALSE(scroll->swapped());

  // Back to the islands: where the camera was left, x and z included.
  scroll->IslandsMapSwap();
  EXPECT_EQ(scroll->place(), Place::ISLANDS);
  EXPECT_EQ(scroll->mapPosition(), (Vec3{-200, 20, -10}));
  Run(0.7);
  EXPECT_EQ(camera->transform().position(), (Vec3{5, 30, -10}));
}

TEST_F(CameraScrollTest, TheViewHoldsUntilTheJumpAndKeepsItsStoredPosition) {
  SetY(60);
  scroll->IslandsMapSwap();
  Frame(kFrame);
  // The iris still shows the islands: the map's band does not pull the view yet.
  EXPECT_NEAR(Y(), 60, 1e-3);
  // The place is already MAP here. Were the map's limit of 40 applied before the jump, both the
  // view and the stored position would drop from 60.
  EXPECT_FLOAT_EQ(scroll->islandsPosition().y, 60);
  Run(1.3);
  scroll->IslandsMapSwap();
  Run(0.7);
  EXPECT_NEAR(Y(), 60, 1e-3);
}

TEST_F(CameraScrollTest, WithoutCameraOrMaskNothingBreaks) {
  scroll->cameraTransform = nullptr;
  scroll->mask = nullptr;
  scroll->IslandsMapSwap();
  // Drags while the swap is still running and there is no camera to move. The swap must reach its
  // end all the same, releasing the lock.
  PressAndMove(-10);
  Release();
  Run(1.3);
  EXPECT_EQ(scroll->place(), Place::MAP);
  EXPECT_FALSE(scroll->swapped());
}

class ConstantWidthTest : public testing::SceneFixture {
 protected:
  // widthOrHeight is the blend: 0 keeps the width, 1 keeps the height, and values between mix the
  // two sizes.
  void Make(bool orthographic, float widthOrHeight = 0) {
    scene->Instantiate(
        [&](GameObject& o) {
          cam = &o.AddComponent<Camera>();
          cam->orthographic = orthographic;
          cam->orthographicSize = 10;
          cam->fieldOfView = 60;
          fit = &o.AddComponent<CameraConstantWidth>();
          fit->WidthOrHeight = widthOrHeight;
        },
        "camera");
  }
  void Screen(int w, int h) {
    scene->screen().width = w;
    scene->screen().height = h;
  }
  Camera* cam = nullptr;
  CameraConstantWidth* fit = nullptr;
};

TEST_F(ConstantWidthTest, VerticalFovOfASquareScreenIsTheHorizontalOne) {
  EXPECT_NEAR(CameraConstantWidth::CalcVerticalFov(90, 1), 90, 1e-4);
  // Twice as wide as high: half the tangent.
  const float expected = 2 * std::atan(std::tan(0.5f * 90 * 0.017453292f) / 2) * 57.29578f;
  // The tangent of half the angle is divided by the aspect: tan 45 = 1 becomes 0.5, which gives
  // about 53.13 degrees.
  EXPECT_FLOAT_EQ(CameraConstantWidth::CalcVerticalFov(90, 2), expected);
}

TEST_F(ConstantWidthTest, OrthographicSizeKeepsTheWidth) {
  struct Case {
    int w, h;
    float blend, size;
  } cases[] = {
      {720, 1280, 0, 10},     // the reference shape
      {900, 2000, 0, 12.5f},  // aspect 0.45: 0.5625 / 0.45 = 1.25
      {900, 2000, 1, 10},     // keeps the height
      {900, 2000, 0.5f, 11.25f},
      {900, 2000, 3, 10},     // the blend is clamped
      {900, 2000, -1, 12.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w * 10 + c.blend);
    // A new scene for each row, so that the camera starts again from size 10.
    NewScene();
    Screen(c.w, c.h);
    Make(true, c.blend);
    Frame();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-4);
    // The starting size is kept apart from the camera's current one. Each fit is worked out from
    // it, so repeated screen changes do not add up.
    EXPECT_FLOAT_EQ(fit->initialSize(), 10);
    EXPECT_FLOAT_EQ(fit->targetAspect(), 0.5625f);
  }
}

TEST_F(ConstantWidthTest, ScreenChangeIsFollowedAtOnce) {
  Screen(720, 1280);
  Make(true);
  Frame();
  EXPECT_NEAR(cam->orthographicSize, 10, 1e-4);
  Screen(900, 2000);
  Frame();
  EXPECT_NEAR(cam->orthographicSize, 12.5f, 1e-4);
  Screen(1280, 720);  // turned to landscape
  Frame();
  // Landscape has an aspect of about 1.778, so the size falls to about 3.16, again reckoned from
  // 10 and not from the 12.5 before.
  EXPECT_NEAR(cam->orthographicSize, 10 * 0.5625f / (1280.0f / 720.0f), 1e-4);
}

TEST_F(ConstantWidthTest, PerspectiveKeepsTheHorizontalFieldOfView) {
  Screen(720, 1280);
  Make(false);
  Frame();
  const float h = fit->horizontalFov();
  // The same formula with the inverse aspect turns the vertical angle into the horizontal one: 60
  // degrees at 0.5625 gives about 36. On the narrower screen that width needs about 71.6 degrees
  // of height.
  EXPECT_FLOAT_EQ(h, CameraConstantWidth::CalcVerticalFov(60, 1 / 0.5625f));
  EXPECT_GT(h, 30);
  EXPECT_LT(h, 60);
  EXPECT_NEAR(cam->fieldOfView, 60, 1e-3) << "the reference screen keeps the start value";
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10) << "a perspective camera's size is left alone";
  Screen(900, 2000);
  Frame();
  EXPECT_FLOAT_EQ(cam->fieldOfView, CameraConstantWidth::CalcVerticalFov(h, 0.45f));
  EXPECT_GT(cam->fieldOfView, 60);
}

TEST_F(ConstantWidthTest, ReferenceWithoutHeightLeavesTheCameraAlone) {
  Screen(720, 1280);
  scene->Instantiate(
      [&](GameObject& o) {
        cam = &o.AddComponent<Camera>();
        cam->orthographicSize = 10;
        fit = &o.AddComponent<CameraConstantWidth>();
        // A height of 0 gives no usable aspect to divide by, so the fit must not touch the size.
        fit->DefaultResolution = {720, 0};
      },
      "camera");
  Frame();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 10);
}

TEST_F(ConstantWidthTest, WithoutACameraNothingHappens) {
  auto& f = scene->CreateObject("lonely").AddComponent<CameraConstantWidth>();
  Frame();
  EXPECT_FALSE(f.componentCamera());
}

class UprightTest : public testing::SceneFixture {};

TEST_F(UprightTest, StaysUprightWhateverItsParentsTurn) {
  GameObject& parent = scene->CreateObject("parent");
  parent.transform().SetLocalEulerAngles({0, 0, 30});
  GameObject& child = parent.CreateChild("child");
  child.transform().SetLocalEulerAngles({0, 0, 12});
  child.AddComponent<VerticalGlobalPos>();
  Frame();
  EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 0);
  parent.transform().SetLocalEulerAngles({0, 0, -75});
  Frame();
  EXPECT_FLOAT_EQ(child.transform().eulerAngles().z, 0);
  // The local angle cancels the parent's: -75 + 75 = 0. The child's own 12 degrees are not kept.
  EXPECT_FLOAT_EQ(child.transform().localEulerAngles().z, 75);
}

}  // namespace
}  // namespace cove
