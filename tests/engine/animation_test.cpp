// Animation clips: the default clip plays when its object is shown.
#include "engine/animation.h"
#include "engine/scene.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Clips : public testing::SceneFixture {};

TEST_F(Clips, PlayAutomaticallyStartsTheDefaultClipWhenShown) {
  GameObject& o = scene->CreateObject("label");
  o.SetActive(false);
  auto& a = o.AddComponent<Animation>();
  a.AddClip("Fly", 0.5f);
  a.AddClip("Other", 1.0f);
  a.playAutomatically = true;
  o.SetActive(true);
  EXPECT_TRUE(a.IsPlaying("Fly"));
  Run(0.55);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(a.Play("Missing"));
}

}  // namespace
}  // namespace cove
