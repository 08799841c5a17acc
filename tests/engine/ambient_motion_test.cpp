// Ambient motion: each kind's pose follows the scene's clock, the switch off
// holds everything at rest (and hides what only passes by), and a motion out
// of the camera's view waits. Wakes keep their points for their lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/effects.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Ambient : public testing::SceneFixture {
 protected:
  AmbientMotion& Make(AmbientMotion::Kind kind) {
    GameObject& o = scene->CreateObject("deco");
    o.transform().SetLocalPosition({100, 50, 0});
    o.AddComponent<Image>().color.a = 0.8f;
    auto& m = o.AddComponent<AmbientMotion>();
    m.kind = kind;
    m.period = 2;
    m.angle = 10;
    m.move = {40, 20};
    m.duty = 0.5f;
    m.low = 0.25f;
    return m;
  }
  static float Alpha(const AmbientMotion& m) { return m.gameObject().GetComponent<Image>()->color.a; }
  static Vec3 Pos(const AmbientMotion& m) { return m.transform().localPosition(); }
  static float Turn(const AmbientMotion& m) { return m.transform().localEulerAngles().z; }
};

TEST_F(Ambient, EachKindPosesByTheClock) {
  // A quarter of the way through a 2 s cycle the sine is at its top; three
  // quarters at its bottom.
  struct Case {
    AmbientMotion::Kind kind;
    double at;
    Vec3 pos;
    float turn, alpha;
  };
  const Case cases[] = {
      {AmbientMotion::Kind::Sway, 0.5, {100, 50, 0}, 10, 0.8f},
      {AmbientMotion::Kind::Sway, 1.5, {100, 50, 0}, -10, 0.8f},
      {AmbientMotion::Kind::Bob, 0.5, {140, 70, 0}, 0, 0.8f},
      {AmbientMotion::Kind::Bob, 1.5, {60, 30, 0}, 0, 0.8f},
      // Half of the duty travelled: half way, at full strength.
      {AmbientMotion::Kind::Travel, 0.5, {120, 60, 0}, 0, 0.8f},
      {AmbientMotion::Kind::Travel, 1.5, {100, 50, 0}, 0, 0},
      {AmbientMotion::Kind::Pulse, 0.5, {100, 50, 0}, 0, 0.8f},
      {AmbientMotion::Kind::Pulse, 1.5, {100, 50, 0}, 0, 0.8f * 0.25f},
      {AmbientMotion::Kind::Blink, 0.5, {100, 50, 0}, 0, 0.8f},
      {AmbientMotion::Kind::Blink, 1.5, {100, 50, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    NewScene();
    AmbientMotion& m = Make(c.kind);
    Run(c.at);
    const double t = scene->time();
    SCOPED_TRACE(static_cast<int>(c.kind));
    SCOPED_TRACE(t);
    // The last frame ran at `t`, a hair past the point asked for.
    EXPECT_NEAR(Pos(m).x, c.pos.x, 0.5f);
    EXPECT_NEAR(Pos(m).y, c.pos.y, 0.5f);
    EXPECT_NEAR(Turn(m), c.turn, 0.1f);
    EXPECT_NEAR(Alpha(m), c.alpha, 0.02f);
  }
}

TEST_F(Ambient, TheSwitchOffHoldsEveryKindAtRest) {
  std::vector<AmbientMotion*> all;
  for (auto kind : {AmbientMotion::Kind::Sway, AmbientMotion::Kind::Bob, AmbientMotion::Kind::Travel,
                    AmbientMotion::Kind::Pulse, AmbientMotion::Kind::Blink}) {
    all.push_back(&Make(kind));
  }
  Run(0.5);
  scene->Shared<AmbientMotionSwitch>().on = false;
  Frame();
  for (int i = 0; i < 3; ++i) {
    for (AmbientMotion* m : all) {
      SCOPED_TRACE(static_cast<int>(m->kind));
      EXPECT_EQ(Pos(*m).x, 100);
      EXPECT_EQ(Pos(*m).y, 50);
      EXPECT_EQ(Turn(*m), 0);
      // What passes by or blinks is gone from a still screen; the rest shows as drawn.
      const bool passing = m->kind == AmbientMotion::Kind::Travel || m->kind == AmbientMotion::Kind::Blink;
      EXPECT_FLOAT_EQ(Alpha(*m), passing ? 0 : 0.8f);
    }
    Run(0.37);
  }
  // On again, it picks up where the clock is.
  scene->Shared<AmbientMotionSwitch>().on = true;
  Frame();
  EXPECT_NE(Pos(*all[1]).x, 100);
}

TEST_F(Ambient, AMotionOfSetHoursShowsOnlyInThemOverMidnightToo) {
  // The fixture's clock starts at 12:00.
  struct Case {
    int from, to;
    bool atNoon, atEight, atOne;  // 12:00, 20:00, 01:00
  };
  const Case cases[] = {{0, 24, true, true, true}, {18, 6, false, true, true}, {9, 17, true, false, false}};
  for (const Case& c : cases) {
    NewScene();
    AmbientMotion& m = Make(AmbientMotion::Kind::Pulse);
    m.fromHour = c.from;
    m.toHour = c.to;
    SCOPED_TRACE(c.from);
    Run(0.5);  // the top of the pulse: its full alpha
    EXPECT_EQ(Alpha(m) > 0, c.atNoon);
    clock.AdvanceSeconds(8 * 3600);
    Run(2.0);
    EXPECT_EQ(Alpha(m) > 0, c.atEight);
    clock.AdvanceSeconds(5 * 3600);
    Run(2.0);
    EXPECT_EQ(Alpha(m) > 0, c.atOne);
    // A still screen follows the hour as well.
    scene->Shared<AmbientMotionSwitch>().on = false;
    clock.AdvanceSeconds(11 * 3600);  // 12:00 again
    Run(0.1);
    EXPECT_EQ(Alpha(m) > 0, c.atNoon);
  }
}

TEST_F(Ambient, AMotionOutOfTheCamerasViewWaits) {
  GameObject& world = scene->CreateObject("World");
  world.AddComponent<Canvas>().worldSpace = true;
  GameObject& eye = scene->CreateObject("Camera");
  auto& cam = eye.AddComponent<Camera>();
  cam.orthographicSize = 10;
  auto place = [&](const char* name, float y) -> AmbientMotion& {
    GameObject& o = scene->CreateObject(name, &world);
    o.transform().SetLocalPosition({0, y, 0});
    auto& m = o.AddComponent<AmbientMotion>();
    m.kind = AmbientMotion::Kind::Bob;
    m.period = 2;
    m.move = {5, 0};
    return m;
  };
  AmbientMotion& near = place("near", 5);
  AmbientMotion& far = place("far", 60);
  Run(0.5);
  EXPECT_NEAR(Pos(near).x, 5, 0.1f);
  EXPECT_EQ(Pos(far).x, 0) << "a page the player is not looking at costs nothing";
  EXPECT_TRUE(far.OutOfView());
  // Brought into view, it moves on the clock like the rest.
  eye.transform().SetLocalPosition({0, 60, 0});
  Run(1.0);
  EXPECT_FALSE(far.OutOfView());
  EXPECT_NEAR(Pos(far).x, -5, 0.1f) << "three quarters into its cycle at 1.5 s";
  EXPECT_TRUE(near.OutOfView());
}

TEST_F(Ambient, AWakeKeepsItsPointsForItsTimeAndNoneWhenStill) {
  GameObject& ship = scene->CreateObject("ship");
  auto& trail = ship.AddComponent<Trail>();
  trail.time = 0.5f;
  auto count = [&] {
    int n = 0;
    float oldest = 0;
    trail.ForEachPoint(scene->time(), [&](Vec2, float age) {
      if (n++ == 0) oldest = age;
    });
    return std::pair{n, oldest};
  };
  for (int i = 0; i < 120; ++i) {
    ship.transform().SetLocalPosition({i * 10.0f, 0, 0});
    Frame();
  }
  auto [n, oldest] = count();
  // A point every 0.08 s, each living 0.5 s: six or seven alive, the oldest nearly gone.
  EXPECT_GE(n, 6);
  EXPECT_LE(n, 7);
  EXPECT_GT(oldest, 0.8f);
  EXPECT_LT(oldest, 1.0f);
  int ordered = 0;
  float last = 2;
  trail.ForEachPoint(scene->time(), [&](Vec2, float age) {
    if (age < last) ++ordered;
    last = age;
  });
  EXPECT_EQ(ordered, n) << "oldest first";

  scene->Shared<AmbientMotionSwitch>().on = false;
  Frame();
  EXPECT_EQ(count().first, 0);
  trail.time = 0;  // a drag of the sea drops the wake
  scene->Shared<AmbientMotionSwitch>().on = true;
  Run(0.3);
  EXPECT_EQ(count().first, 0);
}

}  // namespace
}  // namespace cove
