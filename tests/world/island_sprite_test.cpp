// Island pictures: the saved step and the growth on the first frame, the
// level range and the last picture, the change with its burst, pulse and
// floating text, quick repeats, hidden islands and the island tap's size.
#include "world/island_sprite_controller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "world/particle_destroyer.h"

namespace cove {
namespace {

// Frames of 1/50 s: the 0.1 s waits and the pulse land on whole frames.
constexpr double kDt = 0.02;
// Size at step 0; growth is worked out from it.
constexpr Vec2 kBase{400, 300};

// Call order is Boot, MakeIsland, then one Step for the first frame. Tests that leave out that
// Step do so to reach the controller before its start.
class IslandSprites : public testing::SceneFixture {
 protected:
  // Without savedStep the key stays absent, which is a different case from a saved 0.
  void Boot(int32_t level, std::optional<int32_t> savedStep = {}) {
    testing::SaveGameAt(prefs, level);
    if (savedStep) prefs.SetInt("IslandSpriteLevel_2", *savedStep);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // Island 2 with three pictures, open for levels 5..10. The burst removes
  // itself after 0.5 s; the floating text plays for 0.3 s.
  IslandSpriteController& MakeIsland(bool withTap = false) {
    // The pictures, level range and templates are filled in inside the callback, so they are in
    // place before the first frame reads them.
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          root.transform().SetSizeDelta(kBase);
          root.AddComponent<Image>().sprite = "unset";
          if (withTap) {
            tap = &root.AddComponent<IslandController>();
            tap->minLevel = 1;
            tap->autoclickStartDelay = 2.0f;  // a tap is taken between payouts
          }
          auto& c = root.AddComponent<IslandSpriteController>();
          c.sprites = {"isle0", "isle1", "isle2"};
          c.islandNumber = 2;
          c.minLevel = 5;
          c.maxLevel = 10;
          c.changeSpriteEffectPref = [](GameObject& e) {
            e.AddComponent<ParticleEffect>().duration = 0.5f;
            e.AddComponent<ParticleDestroyer>();
          };
          c.changeSpriteTextPref = [](GameObject& t) {
            auto& a = t.AddComponent<Animation>();
            a.AddClip("float", 0.3f);
            a.playAutomatically = true;
          };
        },
        "island");
    ctl = o.GetComponent<IslandSpriteController>();
    return *ctl;
  }

  Island& store() { return Island::Instance(*scene); }
  std::string Sprite() { return ctl->gameObject().GetComponent<Image>()->sprite; }
  Vec2 Size() { return ctl->transform().sizeDelta(); }
  // The default of -1 keeps a missing key apart from a saved step 0.
  int32_t Saved() { return prefs.GetInt("IslandSpriteLevel_2", -1); }
  // Each step grows the island by 3%, compounded: step 2 is 1.03 x 1.03 = 1.0609, so about 424.4
  // by 318.3. The power is taken in double from the float 1.03f, which differs slightly from the
  // double 1.03; the tests compare sizes exactly, so the types matter.
  static Vec2 Grown(int32_t step) {
    return kBase * static_cast<float>(std::pow(static_cast<double>(1.03f), step));
  }
  void Step(double seconds) { Run(seconds, kDt); }

  IslandSpriteController* ctl = nullptr;
  IslandController* tap = nullptr;
};

TEST_F(IslandSprites, FirstFrameDrawsAndSizesTheSavedStep) {
  struct Case {
    std::optional<int32_t> saved;
    int32_t step;
    const char* sprite;
  // A step past the pictures (an edit) is held to the last one: its size
  // would otherwise grow with whatever the save holds.
  } cases[] = {{{}, 0, "isle0"}, {1, 1, "isle1"}, {5, 3, "isle2"}, {-4, 0, "isle0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved.value_or(-1));
    prefs.DeleteAll();
    NewScene();
    Boot(7, c.saved);
    MakeIsland();
    Step(kDt);
    EXPECT_EQ(ctl->IslandSpriteLevel(), c.step);
    EXPECT_EQ(Sprite(), c.sprite);
    EXPECT_EQ(ctl->Original(), kBase);
    EXPECT_EQ(Size(), Grown(c.step));
    EXPECT_TRUE(prefs.HasKey("IslandSpriteLevel_2"));
    GameObject* burst = ctl->changeSpriteEffect();
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(burst->parent(), &ctl->gameObject());
    EXPECT_EQ(burst->transform().localScale(), (Vec3{200, 200, 1}));
  }
}

TEST_F(IslandSprites, ChangesOnlyInsideTheLevelRangeAndBeforeTheLastPicture) {
  struct Case {
    int32_t level, saved, after;
  } cases[] = {{4, 0, 0}, {11, 0, 0}, {5, 0, 1}, {10, 0, 1}, {7, 2, 3}, {7, 3, 3}, {7, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " saved " << c.saved);
    prefs.DeleteAll();
    NewScene();
    Boot(c.level, c.saved);
    MakeIsland();
    Step(kDt);
    ctl->ChangeSprite();
    Step(0.5);
    EXPECT_EQ(ctl->IslandSpriteLevel(), c.after);
    // An edited step past the last is read as the last and left as it is.
    EXPECT_EQ(Saved(), std::max(c.after, c.saved));
    const bool changed = c.after > c.saved;
    EXPECT_EQ(ctl->changeSpriteEffect()->activeSelf(), changed);
  }
}

TEST_F(IslandSprites, ChangeStepsSavesShowsTheBurstAndFloatsAText) {
  Boot(6);
  MakeIsland();
  Step(kDt);
  ctl->ChangeSprite();
  Step(0.08);
  EXPECT_EQ(ctl->IslandSpriteLevel(), 0);  // the first 0.1 s only hides the burst
  EXPECT_EQ(ctl->changeSpriteText(), nullptr);
  // Brings the total to 0.12 s, just past the 0.1 s wait.
  Step(0.04);
  EXPECT_EQ(ctl->IslandSpriteLevel(), 1);
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(Sprite(), "isle1");
  EXPECT_TRUE(ctl->changeSpriteEffect()->activeSelf());
  ASSERT_NE(ctl->changeSpriteText(), nullptr);
  EXPECT_EQ(ctl->changeSpriteText()->parent(), &ctl->gameObject());

  // The pulse swells past the grown size, then settles on it.
  Step(0.06);
  EXPECT_GT(Size().x, Grown(1).x * 1.1f);
  Step(0.3);
  EXPECT_EQ(Size(), Grown(1));

  // The text lives as long as its animation; the burst removes itself.
  EXPECT_EQ(ctl->changeSpriteText(), nullptr);
  // Now 0.68 s after the call. The text began near 0.1 s and ended near 0.4 s; the burst ends near
  // 0.6 s.
  Step(0.2);
  EXPECT_EQ(ctl->changeSpriteEffect(), nullptr);

  // The next change makes both again.
  ctl->ChangeSprite();
  Step(0.12);
  EXPECT_EQ(ctl->IslandSpriteLevel(), 2);
  ASSERT_NE(ctl->changeSpriteEffect(), nullptr);
  EXPECT_TRUE(ctl->changeSpriteEffect()->activeSelf());
  EXPECT_EQ(ctl->changeSpriteEffect()->transform().localScale(), (Vec3{200, 200, 1}));
  EXPECT_NE(ctl->changeSpriteText(), nullptr);
  Step(0.5);
  EXPECT_EQ(Size(), Grown(2));
}

TEST_F(IslandSprites, QuickRepeatRestartsTheChange) {
  // A second call after 0.04 s falls inside the 0.1 s wait, so the first has not stepped yet and
  // is dropped: one step. After 0.12 s the first step is already saved, and the second call adds
  // another.
  struct Case {
    double gap;  // seconds between the two calls
    int32_t steps;
  } cases[] = {{0.04, 1}, {0.12, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    prefs.DeleteAll();
    NewScene();
    Boot(6);
    MakeIsland();
    Step(kDt);
    ctl->ChangeSprite();
    Step(c.gap);
    ctl->ChangeSprite();
    Step(0.5);
    EXPECT_EQ(ctl->IslandSpriteLevel(), c.steps);
    EXPECT_EQ(Saved(), c.steps);
    EXPECT_EQ(Size(), Grown(c.steps));
  }
}

TEST_F(IslandSprites, StepSurvivesARestart) {
  Boot(6);
  MakeIsland();
  Step(kDt);
  ctl->ChangeSprite();
  Step(0.5);
  NewScene();
  // Boot is left out because it would write the save again; the step must come from what the last
  // run stored.
  scene->CreateObject("bus").AddComponent<EventManager>();
  MakeIsland();
  Step(kDt);
  EXPECT_EQ(ctl->IslandSpriteLevel(), 1);
  EXPECT_EQ(Sprite(), "isle1");
  EXPECT_EQ(Size(), Grown(1));
}

TEST_F(IslandSprites, PlayEffectBurstsAndPulsesWithoutStepping) {
  Boot(20, 1);  // outside the range: the effect alone does not care
  MakeIsland();
  Step(kDt);
  ctl->PlayEffect();
  // Active at once, without the 0.1 s wait of ChangeSprite.
  EXPECT_TRUE(ctl->changeSpriteEffect()->activeSelf());
  Step(0.06);
  EXPECT_GT(Size().x, Grown(1).x * 1.1f);
  Step(0.7);
  EXPECT_EQ(Size(), Grown(1));
  EXPECT_EQ(ctl->IslandSpriteLevel(), 1);
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(ctl->changeSpriteText(), nullptr);

  // The burst removed itself meanwhile; the next call makes a new one.
  EXPECT_EQ(ctl->changeSpriteEffect(), nullptr);
  ctl->PlayEffect();
  ASSERT_NE(ctl->changeSpriteEffect(), nullptr);
  EXPECT_TRUE(ctl->changeSpriteEffect()->activeSelf());
  EXPECT_EQ(ctl->changeSpriteEffect()->transform().localScale(), (Vec3{200, 200, 1}));
}

TEST_F(IslandSprites, PlayEffectReplaysABurstStillShown) {
  Boot(6);
  MakeIsland();
  Step(kDt);
  ctl->PlayEffect();
  Step(0.2);
  // The pointer is kept across the second call: a smaller time on the same component shows that
  // the burst was rewound and not replaced.
  auto* particles = ctl->changeSpriteEffect()->GetComponent<ParticleEffect>();
  const float before = particles->time();
  ctl->PlayEffect();
  EXPECT_LT(particles->time(), before);
}

TEST_F(IslandSprites, HiddenIslandStillEarnsItsStep) {
  Boot(6);
  MakeIsland();
  Step(kDt);
  ctl->gameObject().SetActive(false);
  // No Step follows, since a hidden island cannot wait for frames: the step, save, picture and
  // size must all be done when the call returns.
  ctl->ChangeSprite();
  EXPECT_EQ(ctl->IslandSpriteLevel(), 1);
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(Sprite(), "isle1");
  EXPECT_EQ(Size(), Grown(1));
}

TEST_F(IslandSprites, StepAskedBeforeTheFirstFrameIsKept) {
  Boot(6, 1);
  MakeIsland();
  ctl->ChangeSprite();
  // Saved straight away, 1 + 1 = 2. The first frame must then start from 2 and still take the
  // ungrown size as its original, or the growth would be applied twice.
  EXPECT_EQ(Saved(), 2);
  Step(kDt);
  EXPECT_EQ(ctl->IslandSpriteLevel(), 2);
  EXPECT_EQ(ctl->Original(), kBase);
  EXPECT_EQ(Size(), Grown(2));
}

TEST_F(IslandSprites, IslandTapPulseRestsAtTheGrownSize) {
  prefs.SetInt("ShipTutorial", 0);
  Boot(6, 2);
  MakeIsland(/*withTap=*/true);
  Step(kDt);
  // The tap asks for its resting size through this function. Resting at the plain base size
  // instead would undo the two steps of growth after a tap.
  ASSERT_TRUE(tap->originalSize);
  EXPECT_EQ(tap->originalSize(), Grown(2));
  tap->Click();
  Step(0.05);
  EXPECT_GT(Size().x, Grown(2).x);
  Step(0.5);
  EXPECT_EQ(Size(), Grown(2));
}

TEST_F(IslandSprites, MissingTemplatesOnlyDropTheirEffects) {
  Boot(6);
  GameObject& o = scene->CreateObject("bare");
  o.transform().SetSizeDelta(kBase);
  // The step and the growth must not depend on the picture or the templates, so the checks below
  // still expect step 1 and its size.
  auto& c = o.AddComponent<IslandSpriteController>();  // no image, no templates
  c.sprites = {"a", "b"};
  c.islandNumber = 2;
  c.minLevel = 1;
  c.maxLevel = 10;
  Step(kDt);
  c.PlayEffect();
  c.ChangeSprite();
  Step(0.5);
  EXPECT_EQ(c.IslandSpriteLevel(), 1);
  EXPECT_EQ(c.changeSpriteEffect(), nullptr);
  EXPECT_EQ(c.changeSpriteText(), nullptr);
  EXPECT_EQ(o.transform().sizeDelta(), Grown(1));
}

}  // namespace
}  // namespace cove
