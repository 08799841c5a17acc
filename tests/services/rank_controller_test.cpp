// The rank panel: the rank found at start, switching only at a listed
// level-up, the bar toward the next rank, and tables that do not fit.
#include "services/rank_controller.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Drives a RankController in a headless scene and checks the rank, the two texts and the bar it
// leaves. Each test saves a level, builds the panel with its tables and runs one frame, which
// settles the starting rank. Later level-ups go through the shared Island and their result is read
// without another frame, so the panel has to react within the level-up itself. The display
// pointers belong to the current scene and go stale when NewScene replaces it, until Make sets
// them again.
class Ranks : public testing::SceneFixture {
 protected:
  RankController& Make(int32_t level, std::vector<int32_t> levels,
                       std::vector<std::string> names = {"Cabin boy", "Sailor", "Captain"}) {
    // Saved before the components are added, so the level is in the store by the time anything
    // loads it.
    testing::SaveGameAt(prefs, level);
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& panel = scene->CreateObject("rank");
    bar = &panel.CreateChild("bar").AddComponent<Image>();
    // No test expects 0.25, so a bar the controller never wrote fails the check instead of passing
    // by luck.
    bar->fillAmount = 0.25f;
    number = &panel.CreateChild("number").AddComponent<Text>();
    number->text = "unset";
    name = &panel.CreateChild("name").AddComponent<Text>();
    name->text = "unset";
    auto& r = panel.AddComponent<RankController>();
    r.progress = bar;
    r.rankNumber = number;
    r.rankName = name;
    r.levels = std::move(levels);
    r.names = std::move(names);
    // The frame comes last because it picks the starting rank from the tables and displays
    // assigned above.
    Frame();
    return r;
  }
  // Climbs one level at a time, so a threshold on the way is met and not jumped over; a target at
  // or below the current level does nothing.
  void LevelUpTo(int32_t level) {
    Island& island = Island::Instance(*scene);
    while (island.Level() < level) island.LevelUp();
  }

  Image* bar = nullptr;
  Text* number = nullptr;
  Text* name = nullptr;
};

TEST_F(Ranks, FirstFrameShowsTheRankOfTheNearestThresholdBelow) {
  struct Case {
    int32_t level;
    int32_t rank;
    const char* name;
    // The share of the way to the next threshold: level 4 between 1 and 5 gives 3 / 4 = 0.75,
    // level 9 between 5 and 15 gives 4 / 10 = 0.4. From the last threshold on there is no next one
    // and the bar is full.
    float fill;
  } cases[] = {
      {1, 0, "Cabin boy", 0.0f}, {4, 0, "Cabin boy", 0.75f}, {5, 1, "Sailor", 0.0f},
      {9, 1, "Sailor", 0.4f},    {15, 2, "Captain", 1.0f},   {80, 2, "Captain", 1.0f},
      {2147483647, 2, "Captain", 1.0f},  // the last level there is: found at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The old scene goes before the store is emptied, so nothing the previous case left reaches
    // the next one.
    NewScene();
    prefs.DeleteAll();
    RankController& r = Make(c.level, {1, 5, 15});
    EXPECT_EQ(r.currentRank(), c.rank);
    EXPECT_EQ(name->text, c.name);
    EXPECT_EQ(number->text, std::to_string(c.rank + 1));
    EXPECT_FLOAT_EQ(bar->fillAmount, c.fill);
  }
}

TEST_F(Ranks, LevelUpToAThresholdSwitchesRankOtherwiseOnlyTheBarMoves) {
  RankController& r = Make(9, {1, 5, 15});
  LevelUpTo(10);
  EXPECT_EQ(r.currentRank(), 1);
  EXPECT_EQ(name->text, "Sailor");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);

  // A rank changed elsewhere is not rewritten by a level-up between thresholds.
  name->text = "changed elsewhere";
  // Levels 11 to 14 are not in the table, so only the bar moves, to (14 - 5) / (15 - 5) = 0.9.
  LevelUpTo(14);
  EXPECT_EQ(name->text, "changed elsewhere");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.9f);

  LevelUpTo(15);
  EXPECT_EQ(r.currentRank(), 2);
  EXPECT_EQ(name->text, "Captain");
  EXPECT_EQ(number->text, "3");
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(Ranks, NoThresholdAtOrBelowTheLevelLeavesTheTexts) {
  // Rank 0 is also what a level below the whole table reports, so only the untouched texts tell it
  // from a real first rank. The share here is (3 - 5) / (10 - 5) = -0.4.
  RankController& r = Make(3, {5, 10, 20});
  EXPECT_EQ(r.currentRank(), 0);
  EXPECT_EQ(name->text, "unset");
  EXPECT_EQ(number->text, "unset");
  // Below the first rank the bar is empty (the image clamps the negative share).
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
  // The index is 0 before and after this level-up, yet the texts must appear: reaching a listed
  // level writes them, not a change of index.
  LevelUpTo(5);
  EXPECT_EQ(name->text, "Cabin boy");
  EXPECT_EQ(number->text, "1");
}

TEST_F(Ranks, TablesThatDoNotFit) {
  {
    SCOPED_TRACE("no thresholds: the texts stay, the bar is full");
    Make(7, {}, {});
    EXPECT_EQ(name->text, "unset");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    LevelUpTo(8);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  }
  {
    SCOPED_TRACE("fewer names than thresholds: the number shows, the name stays");
    NewScene();
    prefs.DeleteAll();
    RankController& r = Make(12, {1, 5, 10}, {"Cabin boy"});
    EXPECT_EQ(r.currentRank(), 2);
    EXPECT_EQ(number->text, "3");
    EXPECT_EQ(name->text, "unset");
  }
  {
    SCOPED_TRACE("two equal thresholds: a full bar, not 0 / 0");
    NewScene();
    prefs.DeleteAll();
    // The first of the equal thresholds is taken, index 1, so the distance to the next is 5 - 5 =
    // 0.
    RankController& r = Make(5, {1, 5, 5});
    EXPECT_EQ(r.currentRank(), 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  }
}

TEST_F(Ranks, PanelWithoutItsDisplaysStillFollowsTheLevel) {
  testing::SaveGameAt(prefs, 6);
  scene->CreateObject("bus").AddComponent<EventManager>();
  auto& r = scene->CreateObject("rank").AddComponent<RankController>();
  r.levels = {1, 5, 15};
  r.names = {"a", "b", "c"};
  Frame();
  EXPECT_EQ(r.currentRank(), 1);
  LevelUpTo(15);
  EXPECT_EQ(r.currentRank(), 2);
}

TEST_F(Ranks, HiddenPanelKeepsListening) {
  RankController& r = Make(9, {1, 5, 15});
  // Hidden only after Make has run the first frame, so the panel has already started when it goes
  // inactive.
  r.gameObject().SetActive(false);
  LevelUpTo(15);
  EXPECT_EQ(r.currentRank(), 2);
  EXPECT_EQ(name->text, "Captain");
}

}  // namespace
}  // namespace cove
