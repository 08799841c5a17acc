// The level displays: the event-driven one and the per-frame one.
#include "progression/level_display.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "progression/progress_bar_fill.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class LevelDisplays : public testing::SceneFixture {
 protected:
  // Added before any test body runs, so the bus is there when a display is activated and when the
  // island reports a change.
  LevelDisplays() { scene->CreateObject("bus").AddComponent<EventManager>(); }
  Island& island() { return Island::Instance(*scene); }
  // Divides by the need of the level held at the moment of the call, so work it out after any
  // LevelUp the expected bar should reflect. It isn't capped: 530 against a smaller need gives
  // more than 1.
  float Share(double exp) { return static_cast<float>(exp / island().GetMaxExp().ToDouble()); }

  // A display built hidden, wired, then shown, as the scene builder does.
  LevelDisplay& MakeDisplay() {
    GameObject& o = scene->CreateObject("display");
    // Hidden before the component is added, so activation comes only once title and fill are set;
    // a display activated earlier would have nothing to draw into.
    o.SetActive(false);
    auto& d = o.AddComponent<LevelDisplay>();
    d.title = o.CreateChild("title").AddComponent<Text>();
    d.fill = o.CreateChild("fill").AddComponent<Image>();
    o.SetActive(true);
    return d;
  }
};

TEST_F(LevelDisplays, ShowsLevelAndShareOfExperienceWhenActivated) {
  // Gained before the display exists, so no event can bring it the 60: the bar has to be read from
  // the island on activation.
  island().ExpUp(BigDigit(60));
  LevelDisplay& d = MakeDisplay();
  EXPECT_EQ(d.title->text, "Level 1");
  EXPECT_FLOAT_EQ(d.fill->fillAmount, Share(60));
}

TEST_F(LevelDisplays, FollowsExperienceAndLevelUps) {
  LevelDisplay& d = MakeDisplay();
  island().ExpUp(BigDigit(30));
  EXPECT_FLOAT_EQ(d.fill->fillAmount, Share(30));
  EXPECT_EQ(d.title->text, "Level 1");

  island().ExpUp(BigDigit(500));  // past the level's need: the bar stops at full
  EXPECT_FLOAT_EQ(d.fill->fillAmount, 1.0f);

  // Experience alone doesn't raise the level, and the 530 gathered isn't carried over: the bar
  // restarts at zero.
  island().LevelUp();
  EXPECT_EQ(d.title->text, "Level 2");
  EXPECT_FLOAT_EQ(d.fill->fillAmount, 0.0f);
}

TEST_F(LevelDisplays, ListensOnlyWhileShownAndCatchesUpWhenShownAgain) {
  LevelDisplay& d = MakeDisplay();
  d.gameObject().SetActive(false);
  island().ExpUp(BigDigit(60));
  island().LevelUp();
  // The level-up drops the earlier 60, so only this 100 counts towards level 2.
  island().ExpUp(BigDigit(100));
  EXPECT_EQ(d.title->text, "Level 1");
  EXPECT_FLOAT_EQ(d.fill->fillAmount, 0.0f);
  // Zero listeners shows that hiding unsubscribes the display, not just that it ignores events
  // while hidden.
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kAddExp), 0u);

  d.gameObject().SetActive(true);
  EXPECT_EQ(d.title->text, "Level 2");
  EXPECT_FLOAT_EQ(d.fill->fillAmount, Share(100));
  // Shown twice, still one listener of each.
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kAddExp), 1u);
  EXPECT_EQ(EventManager::Instance(*scene)->ListenerCount(EventNames::kLevelUp), 1u);
}

TEST_F(LevelDisplays, ResettingWipesTheSavedProgress) {
  LevelDisplay& d = MakeDisplay();
  // A value outside level and experience, to show that the wipe reaches other saved keys too.
  island().SetParameter("QuestLevel", 4);
  island().ExpUp(BigDigit(60));
  island().LevelUp();
  d.Resetting();
  EXPECT_EQ(island().Level(), 1);
  EXPECT_TRUE(island().Exp().EqualsZero());
  EXPECT_FALSE(prefs.HasKey("QuestLevel"));
  // Unlike QuestLevel, this key holds a value after the wipe.
  EXPECT_EQ(prefs.GetInt("GlobalResetting"), 3);
}

TEST_F(LevelDisplays, UnwiredDisplayDoesNothingHarmful) {
  GameObject& o = scene->CreateObject("bare");
  o.SetActive(false);
  // Title and fill stay unset, so activation, the experience gain and the level-up each run
  // without a target to draw on.
  o.AddComponent<LevelDisplay>();
  o.SetActive(true);
  island().ExpUp(BigDigit(10));
  island().LevelUp();
  EXPECT_EQ(island().Level(), 2);
}

TEST_F(LevelDisplays, ProgressBarFillFollowsTheStoreEveryFrame) {
  GameObject& o = scene->CreateObject("bar");
  o.SetActive(false);
  auto& f = o.AddComponent<ProgressBarFill>();
  f.text = o.CreateChild("text").AddComponent<Text>();
  f.fill = o.CreateChild("fill").AddComponent<Image>();
  o.SetActive(true);
  Frame();
  EXPECT_EQ(f.text->text, "Level 1");
  EXPECT_FLOAT_EQ(f.fill->fillAmount, 0.0f);

  island().ExpUp(BigDigit(90));
  EXPECT_FLOAT_EQ(f.fill->fillAmount, 0.0f);  // no event: it waits for its frame
  Frame();
  // Checked before the level-up, while Share still divides by level 1's need.
  EXPECT_FLOAT_EQ(f.fill->fillAmount, Share(90));
  island().LevelUp();
  Frame();
  EXPECT_EQ(f.text->text, "Level 2");
  EXPECT_FLOAT_EQ(f.fill->fillAmount, 0.0f);
}

}  // namespace
}  // namespace cove
