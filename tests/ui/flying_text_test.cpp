// Flying reward labels: which lines show, the experience tier icon, the
// label's life, and the compact number text.
#include "ui/flying_text.h"

#include <climits>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/ui.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Checks the compact number text as a plain table, then drives a live reward label through a
// scene. Label tests call Boot for the save and the event bus, then Make for a label whose first
// frame has not run yet. The flags are set in that gap, because the lines and the icon are chosen
// during the first frame. From there Frame and Run move time on, up to the label's own removal.
TEST(CheckRange, CompactNumberText) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {
      {0, "0"},           {-42, "-42"},          {9999, "9999"},
      {10000, "10.00K"},  {12345, "12.34K"},     {999999, "999.9K"},
      {1000000, "1.000M"}, {1000001, "1.000M"},  {25000000, "25.00M"},
      // Single precision would round these up a digit.
      {99999999, "99.99M"}, {-20000, "-20.00K"}, {INT_MAX, "2.147B"},
  };
  // Digits past the fourth are cut, not rounded: 12345 is 12.345 thousand and reads 12.34K, and
  // 999999 stays at 999.9K instead of rolling over to 1000K.
  for (const Case& c : cases) EXPECT_EQ(FlyingText::CheckRange(c.value), c.text) << c.value;
}

class FlyingLabel : public testing::SceneFixture {
 protected:
  static constexpr float kLife = 1.0f;

  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // The label as its template builds it: five hidden lines and a playing
  // float-up animation.
  FlyingText& Make() {
    GameObject& o = scene->Instantiate(
        [](GameObject& root) {
          auto& ft = root.AddComponent<FlyingText>();
          for (auto [name, line] : {std::pair{"money", &ft.moneyText}, {"speed", &ft.speedText},
                                    {"wheel", &ft.wheelText}, {"reward", &ft.rewardText},
                                    {"exp", &ft.expText}}) {
            GameObject& child = root.CreateChild(name);
            child.AddComponent<Text>();
            child.SetActive(false);
            *line = &child;
          }
          GameObject& icon = root.CreateChild("icon");
          ft.expImage = &icon.AddComponent<Image>();
          // A name outside the sprites list, so a test can tell an untouched icon from a chosen
          // one.
          ft.expImage->sprite = "authored";
          ft.sprites = {"exp_low", "exp_mid", "exp_high"};
          auto& anim = root.AddComponent<Animation>();
          anim.AddClip("float", kLife);
          anim.Play();
        },
        "flying");
    return *o.GetComponent<FlyingText>();
  }
};

TEST_F(FlyingLabel, ShowsOnlyTheFlaggedLinesOnItsFirstFrame) {
  Boot(1);
  FlyingText& ft = Make();
  ft.money = true;
  ft.wheel = true;
  Frame();
  EXPECT_TRUE(ft.moneyText->activeSelf());
  EXPECT_FALSE(ft.speedText->activeSelf());
  EXPECT_TRUE(ft.wheelText->activeSelf());
  EXPECT_FALSE(ft.rewardText->activeSelf());
  EXPECT_FALSE(ft.expText->activeSelf());
  EXPECT_EQ(ft.expImage->sprite, "authored");  // not an experience label
}

TEST_F(FlyingLabel, ExperienceIconFollowsTheLevelTier) {
  struct Case {
    int32_t level;
    const char* sprite;
  } cases[] = {{1, "exp_low"}, {24, "exp_low"}, {25, "exp_mid"}, {49, "exp_mid"},
               {50, "exp_high"}, {90, "exp_high"}};
  // The tiers change at 25 and 50, so the rows sit on both sides of each. A new scene and emptied
  // prefs keep the last row's level and label out of the next.
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Boot(c.level);
    FlyingText& ft = Make();
    ft.exp = true;
    Frame();
    EXPECT_TRUE(ft.expText->activeSelf()) << c.level;
    EXPECT_EQ(ft.expImage->sprite, c.sprite) << c.level;
  }
}

TEST_F(FlyingLabel, TwoIconsOrFewerLeaveThePictureAlone) {
  Boot(60);
  FlyingText& ft = Make();
  ft.exp = true;
  // Level 60 belongs to the third tier, an entry this list does not have.
  ft.sprites = {"a", "b"};
  Frame();
  EXPECT_EQ(ft.expImage->sprite, "authored");
}

TEST_F(FlyingLabel, RemovesItselfWhenItsAnimationEnds) {
  Boot(1);
  // A Ref turns false once the label is gone, where a plain reference would dangle. The checks
  // fall at about 0.9 and 1.1 seconds, either side of the clip's end at 1.0.
  Ref<FlyingText> ft = &Make();
  Run(kLife - 0.1);
  EXPECT_TRUE(ft);
  Run(0.2);
  EXPECT_FALSE(ft);
}

TEST_F(FlyingLabel, RewardAndExpLinesShowTheCompactAmount) {
  Boot(1);
  FlyingText& ft = Make();
  // No frame runs here: the setters write the text themselves, plus sign included.
  ft.SetReward(12345);
  ft.SetExp(50);
  EXPECT_EQ(ft.rewardText->GetComponent<Text>()->text, "+12.34K");
  EXPECT_EQ(ft.expText->GetComponent<Text>()->text, "+50");
}

}  // namespace
}  // namespace cove
