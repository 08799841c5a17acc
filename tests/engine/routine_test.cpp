// Timed routines: each wait, nesting, stopping, and the owner's end.
#include <vector>

#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Drives coroutines hosted by a component and checks on which frame each one resumes. The Host
// routines leave traces as they move on: marks takes frame numbers and steps counts resumptions.
// The tests start a routine, advance the scene through the fixture's Frame and Run, and compare
// those traces. Later tests end routines early, by handle, from inside, by hiding the object or by
// dropping the scene, and check that they do not resume.
class Host : public Component {
 public:
  COVE_COMPONENT(Host)
  std::vector<long long> marks;  // frame numbers at which the routine moved on
  bool flag = false;
  int steps = 0;

  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      marks.push_back(scene().frameCount());
    }
  }
  Routine Seconds(double s) {
    co_await WaitSeconds(s);
    marks.push_back(scene().frameCount());
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    marks.push_back(scene().frameCount());
  }
  Routine While() {
    co_await WaitWhile([this] { return flag; });
    marks.push_back(scene().frameCount());
  }
  Routine Physics(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFixedStep();
      EXPECT_TRUE(scene().inFixedStep());
      ++steps;
    }
  }
  Routine Child() {
    co_await WaitSeconds(0.5);
    // No frame has the number -1, so this mark shows that the child finished before the parent
    // went on.
    marks.push_back(-1);
  }
  Routine Parent() {
    co_await Child();
    marks.push_back(scene().frameCount());
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      ++steps;
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    StopAllRoutines();
    ++steps;  // the rest of this resumption still runs
    co_await NextFrame();
    ++steps;  // never reached
  }
};

class Routines : public testing::SceneFixture {
 protected:
  // Bound while the fixture is constructed, which works because the base class has made the scene
  // by then. The host belongs to that first scene.
  Host& host = scene->CreateObject("host").AddComponent<Host>();
};

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
  host.StartRoutine(host.Frames(3));
  EXPECT_TRUE(host.marks.empty());
  Frame();
  Frame();
  Frame();
  // One frame more than the routine needs, to show that it adds nothing after its end.
  Frame();
  EXPECT_EQ(host.marks, (std::vector<long long>{1, 2, 3}));
}

TEST_F(Routines, SecondsWaitForSceneTime) {
  // Frame times that add up exactly, so the test is about the rule only.
  auto h = host.StartRoutine(host.Seconds(0.125));
  // 0.109375 is seven frames of 0.015625 (1/64), which binary floating point holds exactly. The
  // eighth frame lands on 0.125, and the wait must end there, not one frame later.
  Run(0.109375, 0.015625);
  EXPECT_TRUE(host.marks.empty());
  EXPECT_TRUE(h.IsRunning());
  Frame(0.015625);
  EXPECT_EQ(host.marks.size(), 1u);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ZeroSecondsStillWaitsForTheNextFrame) {
  host.StartRoutine(host.Seconds(0));
  EXPECT_TRUE(host.marks.empty());
  Frame();
  EXPECT_EQ(host.marks, (std::vector<long long>{1}));
}

TEST_F(Routines, UntilAndWhileWatchTheirCondition) {
  host.StartRoutine(host.Until());
  // Set before the first frame, so Until finishes in frame 1 while the same flag holds While back
  // until it is cleared ahead of frame 3.
  host.flag = true;
  host.StartRoutine(host.While());
  Frame();
  Frame();
  EXPECT_EQ(host.marks, (std::vector<long long>{1}));  // Until done, While still waiting
  host.flag = false;
  Frame();
  EXPECT_EQ(host.marks, (std::vector<long long>{1, 3}));
}

TEST_F(Routines, PhysicsStepWaitsResumeInsidePhysicsSteps) {
  host.StartRoutine(host.Physics(5));
  // Scene time 0.01 has not reached the first physics step at 0.02, so the routine stays where it
  // is.
  Frame(0.01);
  EXPECT_EQ(host.steps, 0);
  Frame(0.05);  // three physics steps in this frame: 0.02, 0.04, 0.06
  EXPECT_EQ(host.steps, 3);
  // Scene time is now 0.08, which adds the fourth step; the routine still waits for its fifth.
  Frame(0.02);
  EXPECT_EQ(host.steps, 4);
}

TEST_F(Routines, AwaitingARoutineResumesWhenTheChildEnds) {
  host.StartRoutine(host.Parent());
  Run(0.45);
  EXPECT_TRUE(host.marks.empty());
  Run(0.1);
  // The child's 0.5 seconds fall between the 0.45 and 0.55 reached by the two runs. Its mark comes
  // first, then the parent's.
  ASSERT_EQ(host.marks.size(), 2u);
  EXPECT_EQ(host.marks[0], -1);
}

TEST_F(Routines, StopEndsOneRoutineOrAll) {
  auto a = host.StartRoutine(host.Forever());
  host.StartRoutine(host.Forever());
  Frame();
  EXPECT_EQ(host.steps, 2);
  host.StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  Frame();
  // Only the second routine is left, so the count rises by one instead of two.
  EXPECT_EQ(host.steps, 3);
  host.StopAllRoutines();
  Frame();
  EXPECT_EQ(host.steps, 3);
}

TEST_F(Routines, StoppingFromInsideIsSafe) {
  auto h = host.StartRoutine(host.StopsItself());
  Frame();
  Frame();
  // The one step is counted after StopAllRoutines, in the resumption already under way; the second
  // frame adds nothing.
  EXPECT_EQ(host.steps, 1);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, HidingOrDestroyingTheObjectEndsItsRoutines) {
  auto a = host.StartRoutine(host.Forever());
  host.gameObject().SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  host.gameObject().SetActive(true);
  EXPECT_FALSE(host.StartRoutine(host.Forever()).IsRunning() == false);
  Frame();
  // Hiding ends a routine for good instead of pausing it. Had the first one come back with the
  // object, two steps would be counted.
  EXPECT_EQ(host.steps, 1);
  host.gameObject().Destroy();
  Frame();
  Frame();
  EXPECT_EQ(scene->Find("host"), nullptr);
}

TEST_F(Routines, CannotStartOnAHiddenObject) {
  host.gameObject().SetActive(false);
  auto h = host.StartRoutine(host.Forever());
  EXPECT_FALSE(h.IsRunning());
  host.gameObject().SetActive(true);
  // The refused routine is not kept for later: showing the object does not start it.
  Frame();
  EXPECT_EQ(host.steps, 0);
}

TEST_F(Routines, DroppingTheSceneWithWaitingRoutinesIsClean) {
  for (int i = 0; i < 10; ++i) host.StartRoutine(host.Forever());
  Frame();
  NewScene();  // the sanitizer build checks that nothing leaks or dangles
  Frame();
}

}  // namespace
}  // namespace cove
