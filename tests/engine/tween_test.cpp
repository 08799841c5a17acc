// Tweens and delayed calls.
#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Tweening : public testing::SceneFixture {
 protected:
  // Made in the fixture's scene with the default scale of 1, from which the scale tweens below
  // start.
  GameObject& obj = scene->CreateObject("obj");
};

TEST_F(Tweening, ScaleReachesTargetThenCompletes) {
  int done = 0;
  scene->tweens().LocalScale(obj, {2, 2, 2}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Run(0.25, 0.05);
  // Halfway through a linear tween from 1 to 2.
  EXPECT_NEAR(obj.transform().localScale().x, 1.5f, 1e-4);
  EXPECT_EQ(done, 0);
  Run(0.3, 0.05);
  // By now 0.55 s have passed, more than the 0.5 s asked for; the exact comparison shows that the
  // value stops at its target.
  EXPECT_EQ(obj.transform().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(done, 1);
  Run(0.5);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweening, SizeWidthAndPosition) {
  obj.transform().SetSizeDelta({100, 50});
  // Two tweens share one object, and the width tween must leave the height at 50.
  scene->tweens().Width(obj, 300, 0.1f);
  scene->tweens().LocalPosition(obj, {10, 20, 0}, 0.1f);
  Run(0.2);
  EXPECT_EQ(obj.transform().sizeDelta(), (Vec2{300, 50}));
  EXPECT_EQ(obj.transform().localPosition(), (Vec3{10, 20, 0}));
}

TEST_F(Tweening, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  scene->tweens().DelayedCall(1.0f, [&] { ++calls; });
  // The checks fall on both sides of the delay: 0.95 s and 1.05 s.
  Run(0.95);
  EXPECT_EQ(calls, 0);
  Run(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Tweening, DiesWithItsTarget) {
  int calls = 0;
  scene->tweens().LocalScale(obj, {3, 3, 3}, 1).OnComplete([&] { ++calls; });
  // The last argument ties the call to the object; the scale tween is tied to it already.
  scene->tweens().DelayedCall(0.5f, [&] { ++calls; }, &obj);
  Frame();
  obj.Destroy();
  Run(2);
  EXPECT_EQ(calls, 0);
  // Both must be removed, not just kept from calling back.
  EXPECT_EQ(scene->tweens().ActiveCount(), 0u);
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEnd) {
  int calls = 0;
  Tween t = scene->tweens().LocalScale(obj, {4, 4, 4}, 1).OnComplete([&] { ++calls; });
  // Works at once, without a frame: the end value is set and the completion callback runs.
  t.Kill(true);
  EXPECT_EQ(obj.transform().localScale().x, 4);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, YoyoLoopsComeBack) {
  scene->tweens().LocalScale(obj, {2, 2, 2}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // Two loops of 0.5 s, up to 2 and back to 1, are over after 1 s.
  Run(1.05, 0.05);
  EXPECT_NEAR(obj.transform().localScale().x, 1.0f, 1e-4);
}

// Between the ends some curves, such as the back and elastic ones, leave the range 0 to 1, so only
// the ends are checked.
TEST(Easing, EndsAreFixed) {
  for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                 Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                 Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
  }
}

}  // namespace
}  // namespace cove
