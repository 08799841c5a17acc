// The small effect helpers: removal when the own animation ends, timed
// removal of particle effects (hidden or not), and the object shown on the
// first frame.
#include "world/text_on_click_behavior.h"

#include "engine/animation.h"
#include "engine/effects.h"
#include "support/scene_fixture.h"
#include "world/particle_destroyer.h"
#include "world/plane_level.h"

namespace cove {
namespace {

// The tests build small objects in a fixture scene, advance time in 0.05 s steps and check when an
// object disappears or is shown. Removal is watched through Ref handles, which turn false once the
// object is gone, so a test can still ask about it afterwards.
constexpr double kDt = 0.05;

class EffectHelpers : public testing::SceneFixture {};

TEST_F(EffectHelpers, TextGoesWhenItsAnimationEnds) {
  GameObject& text = scene->Instantiate(
      [](GameObject& o) {
        auto& a = o.AddComponent<Animation>();
        a.AddClip("float", 0.5f);
        a.playAutomatically = true;
        o.AddComponent<TextOnClickBehavior>();
      },
      "text");
  Ref<GameObject> ref(text);
  // The clip lasts 0.5 s, so the text is still there after 0.4 s and gone by 0.6 s.
  Run(0.4, kDt);
  EXPECT_TRUE(ref);
  Run(0.2, kDt);
  EXPECT_FALSE(ref);
}

TEST_F(EffectHelpers, TextWithoutAPlayingAnimationGoesAtOnce) {
  Ref<GameObject> bare(scene->CreateObject("bare"));
  bare->AddComponent<TextOnClickBehavior>();
  Ref<GameObject> idle(scene->CreateObject("idle"));
  // Owning a clip is not enough to delay removal; only a playing one does.
  idle->AddComponent<Animation>().AddClip("float", 1.0f);  // never played
  idle->AddComponent<TextOnClickBehavior>();
  Frame(kDt);
  EXPECT_FALSE(bare);
  EXPECT_FALSE(idle);
}

TEST_F(EffectHelpers, ParticleEffectGoesAfterItsDurationEvenWhenHidden) {
  for (bool hide : {false, true}) {
    SCOPED_TRACE(hide);
    GameObject& fx = scene->Instantiate(
        [](GameObject& o) {
          o.AddComponent<ParticleEffect>().duration = 0.5f;
          o.AddComponent<ParticleDestroyer>();
        },
        "fx");
    Ref<GameObject> ref(fx);
    Frame(kDt);
    // Hidden after the first frame, so the rest of the wait has to pass on an inactive object.
    if (hide) fx.SetActive(false);
    // 0.05 + 0.4 = 0.45 s is short of the 0.5 s duration; the next 0.15 s brings it to 0.6 s.
    Run(0.4, kDt);
    EXPECT_TRUE(ref);
    Run(0.15, kDt);
    EXPECT_FALSE(ref);
  }
}

TEST_F(EffectHelpers, DestroyerWithoutAnEffectRemovesItsObject) {
  Ref<GameObject> o(scene->CreateObject("noEffect"));
  o->AddComponent<ParticleDestroyer>();
  Frame(kDt);
  EXPECT_FALSE(o);
}

TEST_F(EffectHelpers, PlaneLevelShowsItsObjectOnTheFirstFrame) {
  GameObject& target = scene->CreateObject("plane");
  target.SetActive(false);
  auto& p = scene->CreateObject("shower").AddComponent<PlaneLevel>();
  // Set before the first frame, because that is when the target gets activated.
  p.level = &target;
  EXPECT_FALSE(target.activeSelf());
  Frame(kDt);
  EXPECT_TRUE(target.activeSelf());
  scene->CreateObject("unset").AddComponent<PlaneLevel>();
  Frame(kDt);  // nothing configured: nothing happens
}

}  // namespace
}  // namespace cove
