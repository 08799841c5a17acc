// The island level screen: titles by range, the one-second fill, the
// level-up button.
#include "progression/screen_level.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// A whole fill takes twenty-five of these steps, 25 x 0.04 = 1 s. Tests that count frames
// therefore use 25 for a finished fill and 24 for one whose last value is on show but still
// waiting.
constexpr double kStep = 0.04;  // one fill step per frame

// Tests call Begin first and MakeScreen after it, since the screen reads level and experience from
// the store as soon as it is activated. Tests that loop over cases call NewScene and clear the
// prefs before each Begin, so that no level or experience carries over from the case before.
class ScreenLevelTest : public testing::SceneFixture {
 protected:
  // Starts the game at a level, with the bus (and so the store) in place.
  void Begin(int level = 1) {
    // The save is written before the bus object exists, so the store starts from the wanted level.
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }
  Island& island() { return Island::Instance(*scene); }

  // progress / bar (animation) / fill (image); title with its animation; the
  // button hidden, elsewhere in the interface. Runs the first frame unless
  // asked not to.
  ScreenLevel& MakeScreen(int minLevel, int maxLevel, bool firstFrame = true) {
    GameObject& o = scene->CreateObject("screen");
    // The object stays off until every reference and the level range are set. Activating it
    // earlier would have the screen take up the experience and write its title with nothing to
    // write to.
    o.SetActive(false);
    auto& s = o.AddComponent<ScreenLevel>();
    GameObject& progress = o.CreateChild("progress");
    // Bar() and FillOf() find these objects by position, so bar has to stay the first child of
    // progress, and fill the first child of bar.
    GameObject& bar = progress.CreateChild("bar");
    bar.AddComponent<Animation>().AddClip("pulse", 0.5f);
    bar.CreateChild("fill").AddComponent<Image>();
    bar.SetActive(false);
    GameObject& title = o.CreateChild("title");
    title.AddComponent<Animation>().AddClip("pop", 0.5f);
    title.SetActive(false);
    GameObject& button = scene->CreateObject("levelUp");
    button.SetActive(false);
    s.progress = progress;
    s.title = title.AddComponent<Text>();
    s.button = button;
    s.minLevel = minLevel;
    s.maxLevel = maxLevel;
    o.SetActive(true);
    // A test that skips this frame can look at the button before the screen has made its
    // first-frame check.
    if (firstFrame) Frame(kStep);
    return s;
  }
  // Follows the first child without a check, so it suits only screens built by MakeScreen.
  static GameObject& Bar(ScreenLevel& s) { return *s.progress->child(0); }
  static float FillOf(ScreenLevel& s) { return Bar(s).child(0)->GetComponent<Image>()->fillAmount; }
  // The need is read at each call, so this is the share of the bar as the store stands now, not as
  // it stood when the experience came.
  float Share(double exp) { return static_cast<float>(exp / island().GetMaxExp().ToDouble()); }
};

// Inside the range the title counts the level less the lower end: 30 - 26 = 4 and 50 - 26 = 24, so
// the first level of the block reads 0. A level outside the range, below it (10) as well as above
// it (51, 60), reads 25/25 and gets no fill.
TEST_F(ScreenLevelTest, TitleCountsLevelsWithinTheIslandsBlock) {
  struct Case {
    int level;
    const char* title;
    bool fills;
  } cases[] = {
      {30, "Level 4/25", true},  {26, "Level 0/25", true},   {50, "Level 24/25", true},
      {60, "Level 25/25", false}, {10, "Level 25/25", false}, {51, "Level 25/25", false},
  };
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Begin(c.level);
    ScreenLevel& s = MakeScreen(26, 50);
    EXPECT_EQ(s.title->text, c.title) << "level " << c.level << " on activation";
    // Emptied so that the next check proves the experience event writes the title again, and not
    // that the text from activation is still there.
    s.title->text.clear();
    island().ExpUp(BigDigit(1));
    EXPECT_EQ(s.title->text, c.title) << "level " << c.level << " on experience";
    EXPECT_EQ(s.filled(), c.fills) << "level " << c.level;
    EXPECT_EQ(Bar(s).activeSelf(), c.fills) << "level " << c.level;
  }
}

TEST_F(ScreenLevelTest, TheScreenForTheLevelsPastTheLastIslandShowsTheLevel) {
  // Its range has no end, so there is no block of 25 to count the level in
  // (it read "Level 57/25" at level 157), and its size must not wrap.
  struct Case {
    int level;
    const char* title;
    bool fills;
  } cases[] = {{157, "Level 157", true}, {100, "Level 100", true}, {60, "Level 60", false}};
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Begin(c.level);
    // The title is the bare level both inside this range (100 and 157) and below it (60), so only
    // the fill tells the two apart.
    ScreenLevel& s = MakeScreen(100, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.title->text, c.title) << "level " << c.level << " on activation";
    island().ExpUp(BigDigit(1));
    EXPECT_EQ(s.title->text, c.title) << "level " << c.level << " on experience";
    EXPECT_EQ(s.filled(), c.fills) << "level " << c.level;
  }
}

TEST_F(ScreenLevelTest, FillReachesTheExperienceInTwentyFiveStepsOverOneSecond) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  island().ExpUp(BigDigit(60));

  EXPECT_TRUE(s.filled());
  EXPECT_TRUE(Bar(s).activeSelf());
  EXPECT_TRUE(s.title->gameObject().activeSelf());
  EXPECT_TRUE(Bar(s).GetComponent<Animation>()->isPlaying());
  EXPECT_TRUE(s.title->gameObject().GetComponent<Animation>()->isPlaying());
  // oldExp moves to the new total when the fill starts, not when it ends, although the bar still
  // stands at 0.
  EXPECT_EQ(s.oldExp(), BigDigit(60));

  // The first value is drawn within ExpUp itself, before any frame, so 24 more frames give all 25
  // values.
  std::vector<float> seen{FillOf(s)};
  for (int i = 1; i < 25; ++i) {
    Frame(kStep);
    seen.push_back(FillOf(s));
  }
  ASSERT_EQ(seen.size(), 25u);
  // Twenty-five values have twenty-four gaps between them, so a step adds 60 / 24 = 2.5: seen[0]
  // is 0, seen[12] is 30 and seen[24] is 60.
  for (int i = 0; i < 25; ++i) EXPECT_NEAR(seen[i], Share(i * 2.5), 1e-6) << "step " << i;
  EXPECT_TRUE(s.filled());  // the last step still waits its 0.04 s

  // The twenty-fifth frame completes the second. Bar and title go off, while the fill amount keeps
  // its final value.
  Frame(kStep);
  EXPECT_FALSE(s.filled());
  EXPECT_FALSE(Bar(s).activeSelf());
  EXPECT_FALSE(s.title->gameObject().activeSelf());
  EXPECT_NEAR(FillOf(s), Share(60), 1e-6);
  EXPECT_FALSE(s.button->activeSelf());  // half full: no level-up yet
}

TEST_F(ScreenLevelTest, NewExperienceRestartsFromWhereTheRunningFillBegan) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  island().ExpUp(BigDigit(30));
  for (int i = 0; i < 10; ++i) Frame(kStep);
  island().ExpUp(BigDigit(30));  // 60 now; the running fill was heading for 30

  // The second fill begins at 30, the total the first was heading for, and not at the 12.5 the bar
  // had reached after ten steps of 30 / 24.
  EXPECT_NEAR(FillOf(s), Share(30), 1e-6);
  EXPECT_EQ(s.oldExp(), BigDigit(60));
  for (int i = 0; i < 20; ++i) Frame(kStep);
  // The first fill would have ended by now; only the second one runs.
  EXPECT_TRUE(s.filled());
  EXPECT_TRUE(Bar(s).activeSelf());
  // These make 24 frames since the second ExpUp, so its last value is on show and one more frame
  // ends it.
  for (int i = 0; i < 4; ++i) Frame(kStep);
  EXPECT_NEAR(FillOf(s), Share(60), 1e-6);
  EXPECT_TRUE(s.filled());
  Frame(kStep);
  EXPECT_FALSE(s.filled());
}

TEST_F(ScreenLevelTest, ExperienceOfExactlyTheNeedShowsTheButtonWhenTheFillEnds) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  // The bar counts as full at exactly the need, not only above it.
  island().ExpUp(island().GetMaxExp());
  for (int i = 0; i < 24; ++i) Frame(kStep);
  EXPECT_FALSE(s.button->activeSelf());
  Frame(kStep);
  EXPECT_TRUE(s.button->activeSelf());
  EXPECT_FLOAT_EQ(FillOf(s), 1.0f);
}

TEST_F(ScreenLevelTest, ExperienceJustShortOfTheNeedShowsNoButton) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  // Half a unit short leaves the bar looking almost full, so the button has to depend on the
  // amounts and not on a rounded picture.
  island().ExpUp(island().GetMaxExp() - BigDigit(0.5));
  for (int i = 0; i < 30; ++i) Frame(kStep);
  EXPECT_FALSE(s.filled());
  EXPECT_FALSE(s.button->activeSelf());
}

TEST_F(ScreenLevelTest, AFullBarShowsTheButtonAtOnceWithoutAnotherFill) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  island().ExpUp(island().GetMaxExp() * 2);
  for (int i = 0; i < 25; ++i) Frame(kStep);
  ASSERT_TRUE(s.button->activeSelf());
  s.button->SetActive(false);  // as if the button hid itself

  // The experience was past the need before this arrived, so there is nothing left to fill and the
  // button comes back within the call, with no frame run.
  island().ExpUp(BigDigit(5));
  EXPECT_TRUE(s.button->activeSelf());
  EXPECT_FALSE(s.filled());
  EXPECT_FALSE(Bar(s).activeSelf());
}

TEST_F(ScreenLevelTest, FirstFrameShowsTheButtonOnlyInRangeWithAFullBar) {
  struct Case {
    int level, minLevel, maxLevel;
    bool full, shown;
  } cases[] = {
      {3, 1, 25, true, true},
      {3, 1, 25, false, false},
      {30, 1, 25, true, false},
      {30, 26, 50, true, true},
  };
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Begin(c.level);
    // The experience comes before the screen exists, so no event tells the screen about it. The
    // full bar has to be found in the store on the first frame, and at level 30 it still shows
    // nothing for the range 1..25.
    if (c.full) island().ExpUp(island().GetMaxExp());
    ScreenLevel& s = MakeScreen(c.minLevel, c.maxLevel, false);
    EXPECT_FALSE(s.button->activeSelf());  // not before the first frame
    Frame(kStep);
    EXPECT_EQ(s.button->activeSelf(), c.shown)
        << "level " << c.level << " in " << c.minLevel << ".." << c.maxLevel << " full " << c.full;
  }
}

TEST_F(ScreenLevelTest, LevelUpRaisesTheLevelAndStartsTheNextBarFromZero) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  island().ExpUp(island().GetMaxExp());
  for (int i = 0; i < 25; ++i) Frame(kStep);
  int levelUps = 0;
  class Count : public Component {
   public:
    COVE_COMPONENT(Count)
    int* n = nullptr;
    void Hear(const EventArgs&) { ++*n; }
  };
  auto& counter = scene->CreateObject("counter").AddComponent<Count>();
  // Hear writes through n without checking it, so n is set before the subscription.
  counter.n = &levelUps;
  EventManager::Subscribe(*scene, EventNames::kLevelUp, &counter, &Count::Hear);

  s.LevelUp();
  EXPECT_EQ(island().Level(), 2);
  EXPECT_EQ(levelUps, 1);
  // The old total belongs to the finished level. If it were kept, the next fill would not start at
  // 0.
  EXPECT_TRUE(s.oldExp().EqualsZero());
  EXPECT_EQ(prefs.GetInt("Level"), 2);

  // The next experience fills from an empty bar.
  island().ExpUp(BigDigit(10));
  EXPECT_FLOAT_EQ(FillOf(s), 0.0f);
  // Level 2 less the lower end of the range, 1.
  EXPECT_EQ(s.title->text, "Level 1/25");
}

TEST_F(ScreenLevelTest, HiddenScreenIgnoresExperienceAndTakesItUpWhenShown) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  s.gameObject().SetActive(false);
  island().ExpUp(BigDigit(60));
  EXPECT_FALSE(s.filled());
  EXPECT_TRUE(s.oldExp().EqualsZero());
  s.gameObject().SetActive(true);
  // The activation itself takes up the 60, before any frame runs, so the next fill has the right
  // starting point.
  EXPECT_EQ(s.oldExp(), BigDigit(60));
  island().ExpUp(BigDigit(30));
  EXPECT_NEAR(FillOf(s), Share(60), 1e-6);  // from the experience seen when shown
}

TEST_F(ScreenLevelTest, HidingTheScreenMidFillFinishesTheFill) {
  Begin();
  ScreenLevel& s = MakeScreen(1, 25);
  island().ExpUp(island().GetMaxExp());
  for (int i = 0; i < 10; ++i) Frame(kStep);
  // Switched off 0.4 s into the fill. The screen ends it in the same call and shows the button as
  // if the whole second had passed.
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.filled());
  EXPECT_FALSE(Bar(s).activeSelf());
  EXPECT_FALSE(s.title->gameObject().activeSelf());
  EXPECT_TRUE(s.button->activeSelf());  // the full bar still offers its level-up

  s.gameObject().SetActive(true);
  // Thirty frames are longer than a whole fill, so an old fill that resumed would be noticed.
  for (int i = 0; i < 30; ++i) Frame(kStep);
  EXPECT_FALSE(Bar(s).activeSelf());
}

TEST_F(ScreenLevelTest, AScreenWithoutItsBarStillTimesTheFillAndShowsTheButton) {
  Begin();
  GameObject& o = scene->CreateObject("screen");
  o.SetActive(false);
  auto& s = o.AddComponent<ScreenLevel>();
  GameObject& button = scene->CreateObject("levelUp");
  button.SetActive(false);
  // Only the button and an empty holder are set, and the title is left out too. The timing and the
  // button must not depend on the parts that draw the fill.
  s.button = button;
  s.progress = o.CreateChild("emptyHolder");  // no bar child
  s.minLevel = 1;
  s.maxLevel = 25;
  o.SetActive(true);
  Frame(kStep);
  island().ExpUp(island().GetMaxExp());
  EXPECT_TRUE(s.filled());
  for (int i = 0; i < 25; ++i) Frame(kStep);
  EXPECT_FALSE(s.filled());
  EXPECT_TRUE(button.activeSelf());
}

}  // namespace
}  // namespace cove
