// The level-up window: the level's reward from the opened islands, the
// milestone progress and its picture, the fill and reveal sequence, the
// paying buttons and the island pictures once the queue is done; and the
// simpler level reward label.
#include "progression/window_level_up.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "ui/interface_ierarchy.h"
#include "progression/level_reward.h"
#include "progression/panel_quests.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "upgrades/pier_manager.h"
#include "upgrades/piers_upgrade.h"
#include "world/island_sprite_controller.h"

namespace cove {
namespace {

// Frames of 1/32 s, exact in binary.
constexpr double kDt = 1.0 / 32.0;

// Progress is the share of the span from the milestone before the level to the next one, and
// oldProgress is the same share one level earlier. At 7 in 5..10 that is 2 / 5 = 0.4, up from 1 /
// 5 = 0.2. A level that is itself a milestone closes its span instead of opening the next, so 10
// gives 5..10 at 100% and not 10..30 at 0%.
TEST(MeasureMilestone, FindsTheSpanAroundTheLevelAndNeverPassesAFullPicture) {
  using B = MilestoneBrings;
  struct Case {
    std::vector<int32_t> levels;
    int32_t level;
    int32_t previous, next;
    float progress, oldProgress;
    B brings;
    const char* text;
  } cases[] = {
      {{5, 10, 30}, 7, 5, 10, 0.4f, 0.2f, B::IslandUp, "Island Up: 40%"},
      {{5, 10, 30}, 3, 0, 5, 0.6f, 0.4f, B::IslandUp, "Island Up: 60%"},
      {{5, 10, 30}, 10, 5, 10, 1.0f, 0.8f, B::IslandUp, "Island Up: 100%"},
      {{20, 30}, 30, 20, 30, 1.0f, 0.9f, B::NewIsland, "NEW ISLAND: 100%"},
      {{20, 30}, 21, 20, 30, 0.1f, 0.0f, B::NewIsland, "NEW ISLAND: 10%"},
      {{95, 100}, 99, 95, 100, 0.8f, 0.6f, B::Quest, "Next quest: 80%"},
      // Past the last milestone the picture stays full: no 150%.
      {{5, 10, 30}, 40, 30, 30, 1.0f, 1.0f, B::IslandUp, "ALL ISLANDS GROWN"},
      {{10}, 12, 10, 10, 1.0f, 1.0f, B::IslandUp, "ALL ISLANDS GROWN"},
      // A single milestone still has 0 before it.
      {{10}, 7, 0, 10, 0.7f, 0.6f, B::IslandUp, "Island Up: 70%"},
      // Halves go to the even neighbour: 12.5 -> 12, 37.5 -> 38.
      {{8}, 1, 0, 8, 0.125f, 0.0f, B::IslandUp, "Island Up: 12%"},
      {{8}, 3, 0, 8, 0.375f, 0.25f, B::IslandUp, "Island Up: 38%"},
  };
  for (const Case& c : cases) {
    const MilestoneProgress m = MeasureMilestone(c.level, c.levels);
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(m.measured);
    EXPECT_EQ(m.previous, c.previous);
    EXPECT_EQ(m.next, c.next);
    EXPECT_FLOAT_EQ(m.progress, c.progress);
    EXPECT_FLOAT_EQ(m.oldProgress, c.oldProgress);
    EXPECT_EQ(MilestoneText(m, c.brings), c.text);
  }
}

TEST(MeasureMilestone, NoMilestonesShowNoProgressInsteadOfDividingByZero) {
  const MilestoneProgress m = MeasureMilestone(5, {});
  EXPECT_FALSE(m.measured);
  EXPECT_EQ(m.progress, 0.0f);
  EXPECT_EQ(m.oldProgress, 0.0f);
  // An empty list reads 0%, unlike a level past the last milestone, which reads as all grown.
  EXPECT_EQ(MilestoneText(m, MilestoneBrings::IslandUp), "Island Up: 0%");
}

// The parts are made in order: Boot for the saved level and the bus, then the islands and the
// quests, and MakeWindow last, because it takes over the islands present at that moment and runs
// the first frame. The islands vector holds plain pointers into the scene, and its size names and
// numbers the next island. A test that calls NewScene must therefore clear it, or it keeps
// pointers to the old scene and starts counting too high.
class LevelUpFixture : public testing::SceneFixture {
 protected:
  void Boot(int32_t level) {
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }
  Island& Store() const { return Island::Instance(*scene); }

  // An island picture with its tap income (switched off: only its Reward is
  // read here) and its picture steps.
  IslandController& MakeIsland(int32_t minLevel, float mantissa = 1,
                               std::vector<std::string> pictures = {}, int32_t spriteMin = 1,
                               int32_t spriteMax = 100) {
    GameObject& o = scene->CreateObject("island" + std::to_string(islands.size()));
    o.transform().SetSizeDelta({600, 600});
    o.AddComponent<Image>();
    auto& ic = o.AddComponent<IslandController>();
    ic.SetEnabled(false);
    ic.minLevel = minLevel;
    ic.modifierMantissa = mantissa;
    auto& sprites = o.AddComponent<IslandSpriteController>();
    sprites.sprites = std::move(pictures);
    // This range limits when the picture may grow. It is separate from the controller's minLevel
    // above, which decides from which level the island counts as opened.
    sprites.minLevel = spriteMin;
    sprites.maxLevel = spriteMax;
    sprites.changeSpriteEffectPref = [](GameObject&) {};  // a burst that only shows
    // Taken before the push below, so the first island gets number 1 and keeps its picture step
    // under IslandSpriteLevel_1, the key the tests read and write.
    sprites.islandNumber = static_cast<int32_t>(islands.size()) + 1;
    islands.push_back(&ic);
    return ic;
  }

  // The quests panel only lends its goal levels here; it stays hidden.
  PanelQuests& MakeQuests(const std::vector<int32_t>& levels) {
    GameObject& o = scene->CreateObject("quests");
    o.SetActive(false);
    auto& q = o.AddComponent<PanelQuests>();
    for (int32_t l : levels) q.levels.push_back({l, QuestRewardType::MONEY});
    return q;
  }

  // The queue with the level-up window as its only window, its parts, and a
  // paying button under the collect button that pays `multiplier` times and
  // closes the window.
  WindowLevelUp& MakeWindow(PanelQuests* quests, float multiplier = 1) {
    GameObject& windows = scene->CreateObject("windows");
    queue = &windows.AddComponent<InterfaceIerarchy>();
    GameObject& o = windows.CreateChild("levelUp");
    auto& w = o.AddComponent<WindowLevelUp>();
    queue->windows.push_back(&w);

    // Opening and closing switch this child on and off, while the window's own object stays active
    // and keeps getting frames for its timed sequence.
    GameObject& back = o.CreateChild("back");
    back.SetActive(false);
    w.back = &back;
    w.rewardObject = &back.CreateChild("reward");
    // The two groups start on the sides opposite to where the window puts them, and with y and z
    // that are not zero. A position that was never set, or a y or z that was overwritten, then
    // shows up in the spacing test.
    w.rewardObject->transform().SetLocalPosition({7, 40, 1});
    w.levelRewardObject = &back.CreateChild("levelReward");
    w.levelRewardObject->transform().SetLocalPosition({-7, 40, 1});
    w.textField = &w.rewardObject->AddComponent<Text>();
    w.islandBackground = &back.CreateChild("islandBackground").AddComponent<Image>();
    w.islandFill = &back.CreateChild("islandFill").AddComponent<Image>();
    w.islandProgressText = &back.CreateChild("islandProgress").AddComponent<Text>();
    for (const auto& i : islands) w.islandsList.push_back(i);
    w.quest = quests;

    GameObject& line = back.CreateChild("rewardText");
    // The reward line and the collect button start switched off, so a test can tell when the
    // sequence reveals each of them.
    line.SetActive(false);
    w.rewardText = &line.AddComponent<Animation>();
    w.rewardText->AddClip("RewardTextShow", 0.3f);
    GameObject& collect = back.CreateChild("rewardButton");
    collect.SetActive(false);
    w.rewardButton = &collect.AddComponent<Animation>();
    // The window plays both clips on this one button, the show first and the pulse after it, and
    // picks them by name.
    w.rewardButton->AddClip("NewLevelButtonShow", 0.3f);
    w.rewardButton->AddClip("BonusPulse", 0.6f);
    pay = &collect.AddComponent<Button>();
    // The listeners hold a Ref and test it, so a click does nothing once the window is gone.
    // Paying is added before closing.
    Ref<WindowLevelUp> win(&w);
    pay->AddListener([win, multiplier] { if (win) win->AddLevelReward(multiplier); });
    pay->AddListener([win] { if (win) win->Close(); });
    window = &w;
    // The queue and the window get one frame before the test raises the level, so both have
    // started by then.
    Frame(kDt);
    return w;
  }

  // Raises the level by one: the queue opens the window.
  void LevelUp() { Store().LevelUp(); }
  // The times given are often no whole number of frames, as 0.35 s is 11.2 frames, so the tests
  // look at a moment inside a phase and not at its exact edge.
  void Wait(double s) { Run(s, kDt); }
  IslandSpriteController& SpritesOf(size_t i) const {
    return *islands[i]->gameObject().GetComponent<IslandSpriteController>();
  }

  std::vector<IslandController*> islands;
  // These three are null until MakeWindow sets them, so a test that builds its window by hand
  // cannot use them.
  InterfaceIerarchy* queue = nullptr;
  WindowLevelUp* window = nullptr;
  Button* pay = nullptr;
};

// The reward is the sum over opened islands of Reward x steps x 16. Steps run from 1 to 25 and
// then start again: level 25 gives 25, level 26 gives 1, level 50 gives 25 and level 51 gives 1.
// An island counts from its minLevel on, so the second one joins at level 26 and the third, which
// opens at 60, in none of the cases.
TEST_F(LevelUpFixture, RewardGrowsWithTheLevelInsideEachBlockOfTwentyFiveOverOpenedIslands) {
  struct Case {
    int32_t level;
    int32_t steps;  // level - the block's start
    size_t opened;  // islands counted
  } cases[] = {{1, 1, 1}, {25, 25, 1}, {26, 1, 2}, {50, 25, 2}, {51, 1, 2}};
  for (const Case& c : cases) {
    NewScene();
    islands.clear();
    Boot(c.level);
    MakeIsland(1, 1);
    MakeIsland(26, 2);
    MakeIsland(60, 5);  // never opened here
    WindowLevelUp& win = MakeWindow(nullptr);
    // Reward can be called on a closed window: it works out the money and writes the text without
    // opening anything.
    win.Reward();
    BigDigit expected;
    // The island's own Reward is used here, so this test checks only the window's factors. The
    // next test pins the actual amount.
    for (size_t i = 0; i < c.opened; ++i) expected += islands[i]->Reward() * c.steps * 16.0f;
    EXPECT_EQ(win.money(), expected) << c.level;
    EXPECT_EQ(win.textField->text, "+" + expected.ToString());
  }
}

TEST_F(LevelUpFixture, AtLevelTwentyFiveOneIslandPaysItsRewardTimesTwentyFiveTimesSixteen) {
  Boot(25);
  IslandController& i = MakeIsland(1, 1);
  WindowLevelUp& w = MakeWindow(nullptr);
  w.Reward();
  // Asserted first, so that a change in the island's curve is reported here and not as a wrong
  // factor below.
  ASSERT_EQ(i.Reward().ToDouble(), 634.0);  // the island curve at 25
  // 634 x 25 x 16 = 253600.
  EXPECT_EQ(w.money().ToDouble(), 634.0 * 25 * 16);
}

// The distance shrinks as the amount gets more digits. It changes at 100, 1000 and 10000: mantissa
// 6 gives 96 and 180, 6.25 gives exactly 100 and 150, 62 gives 992 and still 150, 63 gives 1008
// and 90, 624 gives 9984 and still 90, and 625 gives 10000 and 0.
TEST_F(LevelUpFixture, TheTwoGroupsStandApartByTheSizeOfTheAmount) {
  struct Case {
    float mantissa;  // at level 1 the reward is mantissa x 16
    float x;
  } cases[] = {{6, 180}, {6.25f, 150}, {7, 150}, {62, 150}, {63, 90}, {624, 90}, {625, 0}};
  for (const Case& c : cases) {
    NewScene();
    islands.clear();
    Boot(1);
    MakeIsland(1, c.mantissa);
    WindowLevelUp& w = MakeWindow(nullptr);
    w.Reward();
    SCOPED_TRACE(w.money().ToString());
    const Vec3 a = w.rewardObject->transform().localPosition();
    const Vec3 b = w.levelRewardObject->transform().localPosition();
    EXPECT_EQ(a.x, -c.x);
    EXPECT_EQ(b.x, c.x);
    // Only x moves.
    EXPECT_EQ(a.y, 40);
    EXPECT_EQ(a.z, 1);
    EXPECT_EQ(b.y, 40);
  }
}

// The waits add up, and the comments with a time count from the opening: the fill runs from 0.4 s
// to 1.4 s, the progress line lights up and settles by 1.75 s, the reward line is there at 1.9 s,
// the button at 2.3 s and its pulse at 2.8 s. A change to one wait moves every check after it.
TEST_F(LevelUpFixture, OpeningFillsTheIslandTowardsTheMilestoneThenRevealsTheRewardAndPaysThroughItsButton) {
  Boot(6);
  MakeIsland(1, 1, {"a0", "a1"});
  MakeIsland(1, 1, {"b0", "b1", "b2"});
  WindowLevelUp& w = MakeWindow(&MakeQuests({5, 10, 30}), 2);
  // A known balance, so the checks before and after the click can tell that only the click pays.
  Store().ChangeMoney(BigDigit(1000));

  LevelUp();  // to 7: previous 5, next 10
  ASSERT_TRUE(w.Opened());
  EXPECT_TRUE(w.back->activeSelf());
  // The island that grows at the milestone, one step on.
  EXPECT_EQ(w.islandBackground->sprite, "a1");
  EXPECT_EQ(w.islandFill->sprite, "a1");
  // The picture starts at the share of the level just left, (6 - 5) / 5 = 0.2, and fills to the
  // share of the new one, (7 - 5) / 5 = 0.4.
  EXPECT_FLOAT_EQ(w.islandFill->fillAmount, 0.2f);
  EXPECT_EQ(w.islandProgressText->text, "Island Up: 40%");
  // The line already has its text but is transparent and at half size. It is revealed only after
  // the fill has ended.
  EXPECT_EQ(w.islandProgressText->color.a, 0.0f);
  EXPECT_EQ(w.islandProgressText->gameObject().transform().localScale().x, 0.5f);
  // The amount is worked out on opening, so it can be kept here and compared with what the click
  // pays.
  const BigDigit reward = w.money();
  ASSERT_GT(reward, 0);

  Wait(0.35);  // the fill waits 0.4 s
  EXPECT_FLOAT_EQ(w.islandFill->fillAmount, 0.2f);
  Wait(0.55);  // half-way through the one-second fill
  // 0.9 s have passed, and less the 0.4 s wait that is half of the fill: 0.2 + 0.5 x 0.2 = 0.3.
  // One frame moves it by 0.2 / 32 = 0.00625, so the tolerance covers about three frames.
  EXPECT_NEAR(w.islandFill->fillAmount, 0.3f, 0.02f);
  Wait(0.55);  // the fill is over, the line not yet lit
  EXPECT_FLOAT_EQ(w.islandFill->fillAmount, 0.4f);
  EXPECT_EQ(w.islandProgressText->color.a, 0.0f);
  Wait(0.15);  // lit and grown
  EXPECT_EQ(w.islandProgressText->color, Color::White());
  EXPECT_GT(w.islandProgressText->gameObject().transform().localScale().x, 1.0f);
  Wait(0.15);  // and back to its size
  EXPECT_FLOAT_EQ(w.islandProgressText->gameObject().transform().localScale().x, 1.0f);
  EXPECT_FALSE(w.rewardText->gameObject().activeSelf());

  Wait(0.15);  // 1.9 s: the reward line
  EXPECT_TRUE(w.rewardText->gameObject().activeSelf());
  EXPECT_TRUE(w.rewardText->IsPlaying("RewardTextShow"));
  EXPECT_FALSE(w.rewardButton->gameObject().activeSelf());
  Wait(0.4);  // 2.3 s: the collect button
  EXPECT_TRUE(w.rewardButton->gameObject().activeSelf());
  EXPECT_TRUE(w.rewardButton->IsPlaying("NewLevelButtonShow"));
  Wait(0.5);  // 2.8 s: its pulse
  EXPECT_TRUE(w.rewardButton->IsPlaying("BonusPulse"));
  EXPECT_EQ(Store().Money().ToDouble(), 1000.0);  // nothing paid yet

  pay->Click();
  // Twice the amount, from the multiplier 2 given to MakeWindow. The same click also closes the
  // window, which hides everything the sequence revealed.
  EXPECT_EQ(Store().Money(), BigDigit(1000) + reward * 2.0f);
  EXPECT_FALSE(w.Opened());
  EXPECT_FALSE(w.back->activeSelf());
  EXPECT_FALSE(w.rewardText->gameObject().activeSelf());
  EXPECT_FALSE(w.rewardButton->gameObject().activeSelf());
  EXPECT_TRUE(queue->Done());

  // The milestone is not reached: once the queue is done the islands burst,
  // and their pictures stay.
  ASSERT_NE(SpritesOf(0).changeSpriteEffect(), nullptr);
  // The burst object exists by now but is still off, because the islands react a moment after the
  // queue is done and not in the click itself.
  EXPECT_FALSE(SpritesOf(0).changeSpriteEffect()->activeSelf());
  Wait(0.6);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(SpritesOf(i).changeSpriteEffect()->activeSelf());
    EXPECT_EQ(SpritesOf(i).IslandSpriteLevel(), 0);
  }
  // The window's entry in onDone is used once. If it stayed, a later end of the queue would run it
  // again.
  EXPECT_TRUE(queue->onDone.empty());
}

TEST_F(LevelUpFixture, ReachingTheMilestoneStepsTheIslandsPicturesWhenTheQueueIsDone) {
  Boot(29);
  // Both islands hear of the same milestone at 30, but only this one has 30 in its picture range
  // of 1..30. The other starts at 31 and has to stay at its first picture.
  MakeIsland(1, 1, {"a0", "a1"}, 1, 30);
  MakeIsland(26, 1, {"b0", "b1"}, 31, 60);
  WindowLevelUp& w = MakeWindow(&MakeQuests({20, 30}));

  LevelUp();  // to 30
  EXPECT_EQ(w.islandProgressText->text, "NEW ISLAND: 100%");
  EXPECT_EQ(w.islandBackground->sprite, "a1");  // the island that grows at 30
  Wait(3.0);
  pay->Click();
  EXPECT_EQ(SpritesOf(0).IslandSpriteLevel(), 0);  // not before the queue's end
  Wait(0.8);
  // Each island steps if its own range allows.
  EXPECT_EQ(SpritesOf(0).IslandSpriteLevel(), 1);
  // The step is saved as well as shown, so the grown picture is kept in the prefs.
  EXPECT_EQ(prefs.GetInt("IslandSpriteLevel_1"), 1);
  EXPECT_EQ(SpritesOf(1).IslandSpriteLevel(), 0);
  EXPECT_EQ(prefs.GetInt("IslandSpriteLevel_2"), 0);
}

TEST_F(LevelUpFixture, ClosingWithoutAPayingButtonPaysNothing) {
  Boot(6);
  MakeIsland(1, 1);
  WindowLevelUp& w = MakeWindow(&MakeQuests({5, 10}));
  LevelUp();
  // Three seconds cover the whole sequence, so the collect button is on show and Close has
  // something to hide.
  Wait(3.0);
  const BigDigit before = Store().Money();
  w.Close();
  EXPECT_EQ(Store().Money(), before);
  EXPECT_TRUE(queue->Done());
  EXPECT_FALSE(w.rewardButton->gameObject().activeSelf());
}

// The sign of the multiplier is dropped, so -2 pays twice the reward and takes nothing away. Zero
// pays nothing, and 0.5 pays half.
TEST_F(LevelUpFixture, EachPayingButtonPaysTheRewardTimesTheSizeOfItsMultiplier) {
  Boot(10);
  MakeIsland(1, 1);
  WindowLevelUp& w = MakeWindow(nullptr);
  // The window is never opened here, so the amount has to be worked out by hand before any
  // payment.
  w.Reward();
  const BigDigit reward = w.money();
  struct Case {
    float modifier;
    double times;
  } cases[] = {{0, 0}, {1, 1}, {-2, 2}, {3, 3}, {0.5f, 0.5}};
  for (const Case& c : cases) {
    // Read again for each case, since the payments add up. The reward itself is not used up by
    // paying, so one value serves all five cases.
    const BigDigit before = Store().Money();
    w.AddLevelReward(c.modifier);
    EXPECT_EQ(Store().Money(), before + reward * c.times) << c.modifier;
  }
}

// Without a quests panel, or with an empty list, there is nothing to measure and the picture stays
// empty. Past the last milestone it stays full, also when that milestone is listed twice and the
// span between the two has no width.
TEST_F(LevelUpFixture, ScenesWithoutMilestonesAheadStillRunTheWindowAndPayWithoutAStep) {
  struct Case {
    bool withQuests;
    std::vector<int32_t> levels;
    const char* text;
    float fill;
  } cases[] = {{false, {}, "Island Up: 0%", 0},
               {true, {}, "Island Up: 0%", 0},
               {true, {10}, "ALL ISLANDS GROWN", 1},
               {true, {10, 10}, "ALL ISLANDS GROWN", 1}};
  for (const Case& c : cases) {
    NewScene();
    islands.clear();
    // This loop does not clear the prefs, so the picture step is set back to 0 by hand for each
    // case.
    prefs.SetInt("IslandSpriteLevel_1", 0);
    Boot(11);
    MakeIsland(1, 1, {"a0", "a1"});
    WindowLevelUp& w = MakeWindow(c.withQuests ? &MakeQuests(c.levels) : nullptr);
    LevelUp();  // to 12, past every milestone given
    SCOPED_TRACE(c.levels.size());
    EXPECT_EQ(w.islandProgressText->text, c.text);
    EXPECT_EQ(w.islandFill->fillAmount, c.fill);
    EXPECT_EQ(w.islandBackground->sprite, "a0");  // the island as it stands
    Wait(3.0);
    // The old and the new share are equal here, so the fill must not move during the whole
    // sequence.
    EXPECT_EQ(w.islandFill->fillAmount, c.fill);
    ASSERT_TRUE(w.rewardButton->gameObject().activeSelf());
    const BigDigit before = Store().Money();
    pay->Click();
    // MakeWindow's default multiplier is 1, so the click pays exactly the shown amount.
    EXPECT_EQ(Store().Money(), before + w.money());
    Wait(0.8);
    EXPECT_EQ(SpritesOf(0).IslandSpriteLevel(), 0);  // only the burst
  }
}

TEST_F(LevelUpFixture, WithoutAnyPictureTheImagesAreHiddenNotDrawnBlank) {
  Boot(4);
  MakeIsland(1, 1, {});
  WindowLevelUp& w = MakeWindow(&MakeQuests({3, 5, 7, 9}));
  // A leftover picture, so the check proves that the window clears the sprite and does not merely
  // leave it empty.
  w.islandBackground->sprite = "old";
  LevelUp();  // to 5
  EXPECT_EQ(w.islandBackground->sprite, "");
  EXPECT_FALSE(w.islandBackground->gameObject().activeSelf());
  EXPECT_FALSE(w.islandFill->gameObject().activeSelf());
}

// The percentages follow from the milestones listed below: 7 lies in 5..8, so 2 / 3 = 67%; 10 lies
// in 8..12, so 2 / 4 = 50%; 25 closes 12..25 at 100%; and 50 lies in 30..60, so 20 / 30 = 67%.
TEST_F(LevelUpFixture, ThePictureIsTheStepOfTheIslandTheMilestoneGrows) {
  struct Case {
    int32_t savedStepA;
    int32_t to;
    const char* picture;
    const char* text;
  } cases[] = {
      {1, 7, "a2", "Island Up: 67%"},     // island a one step on
      {3, 10, "a2", "Island Up: 50%"},    // at its last picture it stays there
      {3, 25, "b1", "NEW ISLAND: 100%"},  // the new island, as it grows at 25
      {3, 50, "b0", "Next quest: 67%"},   // 60 grows nothing: the newest island as it is
  };
  for (const Case& c : cases) {
    // Two islands of three pictures each, growing in 1..24 and 25..49.
    NewScene();
    islands.clear();
    // Only the first island's step is preset. A step of 3 is already past its last picture, a2,
    // and must not read beyond the list. No case closes its window, so the second island is never
    // stepped and still stands at b0 in the last one.
    prefs.SetInt("IslandSpriteLevel_1", c.savedStepA);
    // One level below the target, so that the LevelUp further down arrives exactly at it.
    Boot(c.to - 1);
    MakeIsland(1, 1, {"a0", "a1", "a2"}, 0, 24);
    MakeIsland(25, 1, {"b0", "b1", "b2"}, 25, 49);
    WindowLevelUp& w = MakeWindow(&MakeQuests({3, 5, 8, 12, 25, 30, 60}));
    LevelUp();
    SCOPED_TRACE(c.to);
    EXPECT_EQ(w.islandBackground->sprite, c.picture);
    EXPECT_TRUE(w.islandBackground->gameObject().activeSelf());
    EXPECT_EQ(w.islandProgressText->text, c.text);
  }
}

TEST_F(LevelUpFixture, AWindowOutsideAQueueOrOnAHiddenObjectStillOpensPaysAndCloses) {
  for (bool hidden : {false, true}) {
    NewScene();
    islands.clear();
    Boot(7);
    MakeIsland(1, 1, {"a0", "a1"});
    GameObject& o = scene->CreateObject("alone");
    o.SetActive(!hidden);
    auto& w = o.AddComponent<WindowLevelUp>();
    GameObject& fill = scene->CreateObject("fill");
    // Only the fill image, the quests and the islands are set. The background, the texts and the
    // buttons are left out, and opening, paying and closing have to work without them.
    w.islandFill = &fill.AddComponent<Image>();
    w.quest = &MakeQuests({5, 10});
    for (const auto& i : islands) w.islandsList.push_back(i);
    Frame(kDt);
    // There is no queue to open the window on a level-up, so the test opens it itself.
    w.Open({});
    Wait(3.0);
    SCOPED_TRACE(hidden);
    // Level 7 in 5..10 gives 2 / 5 = 0.4 in both cases. The visible window gets there through its
    // timed fill, and 3 s are enough for that.
    EXPECT_FLOAT_EQ(w.islandFill->fillAmount, 0.4f);  // without frames, at once
    const BigDigit before = Store().Money();
    w.AddLevelReward(1);
    EXPECT_EQ(Store().Money(), before + w.money());
    EXPECT_GT(w.money(), 0);
    w.Close();
    EXPECT_FALSE(w.Opened());
  }
}

// The level reward label.
class LevelRewardTest : public LevelUpFixture {
 protected:
  // A pier group with piers opening at these levels; lifeless, as only its
  // levels are read.
  PiersUpgrade& MakeGroup(const std::vector<int32_t>& minLvls) {
    GameObject& o = scene->CreateObject("group" + std::to_string(groups.size()));
    o.SetActive(false);
    auto& g = o.AddComponent<PiersUpgrade>();
    for (int32_t l : minLvls) {
      auto& p = o.CreateChild("pier").AddComponent<PierManager>();
      p.minLvl = l;
      g.piers.push_back(&p);
    }
    groups.push_back(&g);
    return g;
  }
  // The label, hidden until shown.
  LevelReward& MakeLabel() {
    GameObject& o = scene->CreateObject("levelReward");
    o.SetActive(false);
    o.AddComponent<Text>();
    auto& r = o.AddComponent<LevelReward>();
    // The label copies the islands and groups present now, so a test makes them before it calls
    // MakeLabel.
    for (const auto& i : islands) r.islandsList.push_back(i);
    for (const auto& g : groups) r.piersList.push_back(g);
    r.levelsToShipsText = &o.CreateChild("line").AddComponent<Text>();
    // The three texts are for one level, for several and for no ship ahead. The first two get the
    // number put in front, as in "3 levels to a new ship", and the last is shown as it is.
    r.oneLevelToShip = "level to a new ship";
    r.someLevelsToShip = "levels to a new ship";
    r.noLevelsToShip = "every ship is yours";
    return r;
  }
  // Plain pointers into the scene, like islands, so a test that makes groups in several scenes
  // clears this after each NewScene.
  std::vector<PiersUpgrade*> groups;
};

// The steps count as in the window, so level 52 gives 2, but the factor is not the window's 16. It
// is 13 in the cases with one opened island (levels 3 and 25) and 12 in those with two (26 and
// 52).
TEST_F(LevelRewardTest, ShowsTheOpenedIslandsRewardWithItsOwnFactorsEachTimeItIsShown) {
  struct Case {
    int32_t level;
    int32_t steps;
    float factor;
    size_t opened;
  } cases[] = {{3, 3, 13, 1}, {25, 25, 13, 1}, {26, 1, 12, 2}, {52, 2, 12, 2}};
  for (const Case& c : cases) {
    NewScene();
    islands.clear();
    Boot(c.level);
    MakeIsland(1, 1);
    MakeIsland(26, 3);
    LevelReward& r = MakeLabel();
    // Activation alone works out the amount and writes the text. No frame is run before the
    // checks.
    r.gameObject().SetActive(true);
    BigDigit expected;
    for (size_t i = 0; i < c.opened; ++i) expected += islands[i]->Reward() * c.steps * c.factor;
    EXPECT_EQ(r.money(), expected) << c.level;
    EXPECT_EQ(r.gameObject().GetComponent<Text>()->text, expected.ToString());
  }
}

TEST_F(LevelRewardTest, CountsTheLevelUpsToTheNearestShipStillAhead) {
  // At level 9.
  struct Case {
    std::vector<int32_t> first, second;
    // The smallest distance from level 9 to a pier that opens later, over both groups: with 12 and
    // 20 ahead it is the lesser of 3 and 11. When no pier is ahead the count is 999.
    int32_t levelsToShip;
    const char* line;
  } cases[] = {
      {{1, 5, 12}, {20}, 3, "3 levels to a new ship"},  // 10, 11, 12
      {{1, 11}, {30}, 2, "2 levels to a new ship"},
      {{1, 10}, {30}, 1, "1 level to a new ship"},      // the very next level-up
      {{1, 9}, {9}, 999, "every ship is yours"},        // opened now, nothing ahead
      {{9, 10}, {}, 1, "1 level to a new ship"},        // the one opened now is not ahead
      {{}, {}, 999, "every ship is yours"},
  };
  for (const Case& c : cases) {
    NewScene();
    islands.clear();
    groups.clear();
    Boot(9);
    MakeGroup(c.first);
    MakeGroup(c.second);
    LevelReward& r = MakeLabel();
    r.gameObject().SetActive(true);
    EXPECT_EQ(r.levelsToShip(), c.levelsToShip) << c.line;
    EXPECT_EQ(r.levelsToShipsText->text, c.line);
  }
}

TEST_F(LevelRewardTest, ItsButtonAddsTheShownAmount) {
  Boot(4);
  MakeIsland(1, 2);
  LevelReward& r = MakeLabel();
  r.gameObject().SetActive(true);
  ASSERT_GT(r.money(), 0);
  const BigDigit before = Store().Money();
  r.AddLevelReward();
  // Adding the amount does not use it up, so a second call pays the same again.
  r.AddLevelReward();
  EXPECT_EQ(Store().Money(), before + r.money() + r.money());
}

}  // namespace
}  // namespace cove
