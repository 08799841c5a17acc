// The camera: its view rectangle from position, size and the screen's shape,
// the viewport mappings, and which camera is the main one.
#include "engine/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/local_clock.h"
#include "engine/memory_preferences.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace cove {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : clock(*DateTime::From(2026, 3, 7, 12, 0, 0)), random(1), scene(Services{&prefs, &clock, &random}) {
    scene.SetLogSink(nullptr);
  }
  Camera& MakeCamera(const char* name = "camera") {
    return scene.CreateObject(name).AddComponent<Camera>();
  }

  // The scene is declared last because it is given the addresses of the other three: members are
  // built in this order and destroyed in reverse, so the services outlive it.
  MemoryPreferences prefs;
  FakeClock clock;
  Random random;
  Scene scene;
};

TEST_F(CameraTest, DefaultCameraAtTheOriginShowsTheDesignCanvas) {
  Camera& cam = MakeCamera();
  EXPECT_TRUE(cam.orthographic);
  const Rect v = cam.ViewRect();
  // The rectangle's x and y are its smallest coordinates, not its centre, so a camera at the
  // origin starts half a canvas below nought on both axes.
  EXPECT_FLOAT_EQ(v.x, -Screen::kDesignWidth / 2);
  EXPECT_FLOAT_EQ(v.y, -Screen::kDesignHeight / 2);
  EXPECT_FLOAT_EQ(v.width, Screen::kDesignWidth);
  EXPECT_FLOAT_EQ(v.height, Screen::kDesignHeight);
}

// orthographicSize is half the height of the view, and the width follows from the aspect. Size 5
// gives height 10 and, at 900 by 1800, width 10 * 0.5 = 5; the corner is then 10 - 2.5 = 7.5 and
// 30 - 5 = 25. Turned to aspect 2, the width is 20.
TEST_F(CameraTest, ViewFollowsPositionSizeAndScreenShape) {
  Camera& cam = MakeCamera();
  cam.transform().SetPosition({10, 30, -5});
  cam.orthographicSize = 5;
  scene.screen().width = 900;
  scene.screen().height = 1800;
  EXPECT_FLOAT_EQ(cam.aspect(), 0.5f);
  const Rect v = cam.ViewRect();
  EXPECT_FLOAT_EQ(v.x, 7.5f);
  EXPECT_FLOAT_EQ(v.y, 25);
  EXPECT_FLOAT_EQ(v.width, 5);
  EXPECT_FLOAT_EQ(v.height, 10);

  // Turning the screen is seen at once.
  scene.screen().width = 1800;
  scene.screen().height = 900;
  EXPECT_FLOAT_EQ(cam.ViewRect().width, 20);
}

// Width over height would be 0 / 0 here, which is NaN and would spread into the view rectangle.
TEST_F(CameraTest, ScreenWithoutSizeUsesTheDesignShape) {
  Camera& cam = MakeCamera();
  scene.screen().width = 0;
  scene.screen().height = 0;
  EXPECT_FLOAT_EQ(cam.aspect(), Screen::kDesignWidth / Screen::kDesignHeight);
}

TEST_F(CameraTest, ViewportMappingsAreInverse) {
  Camera& cam = MakeCamera();
  cam.transform().SetPosition({100, -40, 0});
  cam.orthographicSize = 50;
  scene.screen().width = 1000;
  scene.screen().height = 2000;
  // The view is 50 wide and 100 high around (100, -40), so it runs from (75, -90) to (125, 10);
  // those corners map to (0, 0) and (1, 1).
  EXPECT_EQ(cam.WorldToViewport({100, -40}), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(cam.WorldToViewport({75, -90}), (Vec2{0, 0}));
  EXPECT_EQ(cam.WorldToViewport({125, 10}), (Vec2{1, 1}));
  // On the way (110, -20) becomes (0.7, 0.7): 35 of 50 across and 70 of 100 up.
  const Vec2 w = cam.ViewportToWorld(cam.WorldToViewport({110, -20}));
  EXPECT_FLOAT_EQ(w.x, 110);
  EXPECT_FLOAT_EQ(w.y, -20);
}

TEST_F(CameraTest, ZeroSizeMapsToTheCentreInsteadOfDividingByZero) {
  Camera& cam = MakeCamera();
  // Size 0 leaves a view without width or height, so even a point away from the camera has to give
  // the centre.
  cam.orthographicSize = 0;
  const Vec2 v = cam.WorldToViewport({3, 4});
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_EQ(v, (Vec2{0.5f, 0.5f}));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(Camera::Main(scene), nullptr);
  Camera& hidden = MakeCamera("hidden");
  hidden.gameObject().SetActive(false);
  Camera& off = MakeCamera("off");
  off.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
  // Two cameras now qualify, and the one created first wins over "later".
  Camera& on = MakeCamera("on");
  MakeCamera("later");
  EXPECT_EQ(Camera::Main(scene), &on);
}

// The main camera is found among the cameras that are on, so it has to
// follow them being switched, hidden, shown and destroyed.
TEST_F(CameraTest, MainFollowsCamerasAsTheyComeAndGo) {
  Camera& first = MakeCamera("first");
  Camera& second = MakeCamera("second");
  scene.Step(0.02);
  EXPECT_EQ(Camera::Main(scene), &first);
  // No step runs between a switch and its check, so Main has to reflect each change at once.
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), &second);
  first.SetEnabled(true);  // tree order decides, not the order they came on in
  EXPECT_EQ(Camera::Main(scene), &first);
  first.gameObject().SetActive(false);
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
  second.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(scene), &second);
  // The destruction gets a step before the check, and `second` is not touched again afterwards.
  second.gameObject().Destroy();
  scene.Step(0.02);
  EXPECT_EQ(Camera::Main(scene), nullptr);
  // The component was enabled again before its object was hidden, so showing the object is enough.
  first.gameObject().SetActive(true);
  EXPECT_EQ(Camera::Main(scene), &first);
}

}  // namespace
}  // namespace cove
