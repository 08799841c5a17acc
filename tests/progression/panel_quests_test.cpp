// The quests panel: drawing the current goal, claiming with its saved index,
// the reward bursts on every opened sea, redrawing at a level-up, and the
// one-time slide-in.
#include "progression/panel_quests.h"

#include <limits>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Frames of 1/20 s: the 0.2 s gaps and the 0.5 s slide land on whole frames.
constexpr double kDt = 0.05;
constexpr float kMessageLength = 0.6f;

using Quest = PanelQuests::LevelReward;

// A bonus object that tells its kind by its tag.
Template Tagged(const char* kind) {
  return [kind](GameObject& o) {
    o.SetTag(kind);
    o.transform().SetSizeDelta({10, 10});
  };
}

class QuestsPanel : public testing::SceneFixture {
 protected:
  // With slidIn false the QuestOpened key is left out, not set to 0, as in a game whose panel has
  // never slid in. The preferences are written before the objects exist, so what those load is
  // this save.
  void Boot(int32_t level, int32_t questLevel = 0, bool slidIn = true) {
    testing::SaveGameAt(prefs, level);
    prefs.SetInt("QuestLevel", questLevel);
    if (slidIn) prefs.SetInt("QuestOpened", 1);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }

  // A sea whose table holds experience, speed and money at 0, 1 and 2, with
  // its own rhythm too slow to interfere.
  BonusGenerator& Sea(const std::string& name, int points = 20) {
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          auto& g = root.AddComponent<BonusGenerator>();
          g.bonusDelay = 100000;
          g.bonuses = {cove::Bonus("Exp", Tagged("exp"), 1, 1),
                       cove::Bonus("Speed", Tagged("speed"), 1, 1),
                       cove::Bonus("Money", Tagged("money"), 1, 1)};
          // The default of twenty points leaves room for a full burst of ten; with only four
          // points a burst stops at four.
          for (int i = 0; i < points; ++i) root.CreateChild("p" + std::to_string(i)).AddComponent<BonusPoint>();
        },
        name);
    return *o.GetComponent<BonusGenerator>();
  }

  // Bonuses of a kind (any kind: empty) on a sea.
  static int Count(const BonusGenerator& sea, const std::string& kind = {}) {
    int n = 0;
    for (auto& p : sea.gameObject().children()) {
      // Destroyed bonuses that are still listed under their point are left out; the condition adds
      // 0 or 1.
      for (auto& b : p->children()) n += !b->destroyed() && (kind.empty() || b->tag() == kind);
    }
    return n;
  }

  PanelQuests& Panel(std::vector<Quest> quests, std::vector<BonusGenerator*> seas = {}, int32_t repeatEvery = 0) {
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          auto& p = root.AddComponent<PanelQuests>();
          p.levels = std::move(quests);
          p.textPattern = "Reach level {0}";
          p.repeatEvery = repeatEvery;
          GameObject& b = root.CreateChild("claim");
          b.SetActive(false);
          p.button = &b;
          p.progressBar = &root.CreateChild("bar").AddComponent<Image>();
          p.lvlText = &root.CreateChild("lvl").AddComponent<Text>();
          p.questText = &root.CreateChild("quest").AddComponent<Text>();
          p.rankText = &root.CreateChild("rank").AddComponent<Text>();
          GameObject& m = root.CreateChild("message");
          auto& a = m.AddComponent<Animation>();
          a.AddClip("PolundraAnimation", kMessageLength);
          a.playAutomatically = true;
          m.SetActive(false);
          p.message = &m;
          for (BonusGenerator* s : seas) p.bgs.emplace_back(s);
        },
        "quests");
    panel = o.GetComponent<PanelQuests>();
    Run(kDt, kDt);
    return *panel;
  }

  bool ButtonShown() const { return panel->button->activeSelf(); }
  std::string Drawn() const {
    return panel->lvlText->text + " | " + panel->questText->text + " | rank " + panel->rankText->text;
  }
  void LevelUpTo(int32_t level) {
    Island& island = Island::Instance(*scene);
    while (island.Level() < level) island.LevelUp();
  }
  Vec2 Position() const { return panel->transform().anchoredPosition(); }

  // Points into the current scene: after NewScene() it is stale until Panel() or the test sets it
  // again.
  PanelQuests* panel = nullptr;
};

TEST_F(QuestsPanel, DrawsTheCurrentGoal) {
  struct Case {
    int32_t level, questLevel;
    const char* drawn;
    float fill;
    bool button;
  } cases[] = {
      {3, 0, "3/5 | Reach level 5 | rank 1", 0.6f, false},
      {5, 0, "5/5 | Reach level 5 | rank 1", 1.0f, true},
      {7, 0, "7/5 | Reach level 5 | rank 1", 1.0f, true},
      {7, 1, "7/10 | Reach level 10 | rank 2", 0.7f, false},
      {12, 2, "10/10 | All quests done! | rank 2", 1.0f, false},  // all claimed, after a restart
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    prefs.DeleteAll();
    NewScene();
    Boot(c.level, c.questLevel);
    Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}});
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_FLOAT_EQ(panel->progressBar->fillAmount, c.fill);
    EXPECT_EQ(ButtonShown(), c.button);
    EXPECT_EQ(panel->questLevel(), c.questLevel);
  }
}

// Past the list the chain goes on every repeatEvery levels, its kinds taken
// from the list in turn: the panel always names a goal, claimable as any.
TEST_F(QuestsPanel, PastTheListAGoalComesEveryFewLevels) {
  struct Case {
    int32_t level, questLevel;
    const char* drawn;
    bool button;
  } cases[] = {
      {12, 2, "12/15 | Reach level 15 | rank 3", false},
      {15, 2, "15/15 | Reach level 15 | rank 3", true},
      {31, 3, "31/20 | Reach level 20 | rank 4", true},  // a restart far past an unclaimed goal
      {40, 7, "40/40 | Reach level 40 | rank 8", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    prefs.DeleteAll();
    NewScene();
    Boot(c.level, c.questLevel);
    Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}}, {}, 5);
    EXPECT_EQ(Drawn(), c.drawn);
    EXPECT_EQ(ButtonShown(), c.button);
  }
  EXPECT_EQ(panel->Quest(2).rewardType, QuestRewardType::MONEY);
  EXPECT_EQ(panel->Quest(3).rewardType, QuestRewardType::SPEED);
  EXPECT_EQ(panel->Quest(4).rewardType, QuestRewardType::MONEY);
  // The chain ends at the last level there is; a save edited past it reads
  // as every quest done, with numbers that fit.
  const int32_t count = panel->QuestCount();
  EXPECT_EQ(panel->Quest(count - 1).level, Island::kLastLevel);
  EXPECT_LT(panel->Quest(count - 2).level, Island::kLastLevel);
  EXPECT_EQ(panel->Quest(std::numeric_limits<int32_t>::max()).level, Island::kLastLevel);
  prefs.DeleteAll();
  NewScene();
  Boot(Island::kLastLevel, std::numeric_limits<int32_t>::max());
  Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}}, {}, 5);
  EXPECT_EQ(Drawn(), "9999/9999 | All quests done! | rank " + std::to_string(count));
  EXPECT_FALSE(ButtonShown());

  // The claim at the last listed goal moves on to the first repeated one.
  prefs.DeleteAll();
  NewScene();
  Boot(10, 1);
  Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}}, {}, 5);
  panel->QuestDone();
  EXPECT_EQ(prefs.GetInt("QuestLevel", -1), 2);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Drawn(), "10/15 | Reach level 15 | rank 3");
}

// Past the list the chain's own words name what the goal brings a new
// voyage: the renown gained per level, on top of the renown in force.
TEST_F(QuestsPanel, PastTheListTheGoalsNameTheNextVoyagesRenown) {
  struct Case {
    int32_t level, questLevel;
    float renown;  // saved, from earlier voyages
    const char* drawn;
  } cases[] = {
      {10, 1, 1, "10/10 | Reach level 10 | rank 2"},  // still the list's goal
      {12, 2, 1, "12/15 | Renown x1.15 at 15 | rank 3"},
      {21, 3, 1, "21/20 | Renown x1.20 at 20 | rank 4"},
      {12, 2, 2.5f, "12/15 | Renown x2.65 at 15 | rank 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    prefs.DeleteAll();
    NewScene();
    Boot(c.level, c.questLevel);
    if (c.renown != 1) prefs.SetFloat("Renown", c.renown);
    Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}}, {}, 5);
    panel->chainPattern = "Renown x{1} at {0}";
    panel->renownPerLevel = 0.01f;
    panel->UpdateInfo();
    EXPECT_EQ(Drawn(), c.drawn);
  }
  // Every goal claimed: the words that lead on to the next voyage.
  prefs.DeleteAll();
  NewScene();
  Boot(Island::kLastLevel, std::numeric_limits<int32_t>::max());
  Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}}, {}, 5);
  panel->allDoneText = "New voyage!";
  panel->UpdateInfo();
  EXPECT_EQ(panel->questText->text, "New voyage!");
}

TEST_F(QuestsPanel, ClaimMovesOnSavesAndWaitsForTheNextGoal) {
  Boot(7);
  Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}});
  ASSERT_TRUE(ButtonShown());
  panel->QuestDone();
  EXPECT_EQ(prefs.GetInt("QuestLevel", -1), 1);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Drawn(), "7/10 | Reach level 10 | rank 2");
  EXPECT_FLOAT_EQ(panel->progressBar->fillAmount, 0.7f);

  // Reaching the goal by levelling up offers the claim at once.
  LevelUpTo(9);
  EXPECT_FALSE(ButtonShown());
  LevelUpTo(10);
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(Drawn(), "10/10 | Reach level 10 | rank 2");

  // After the last claim the panel says all are done and offers nothing.
  panel->QuestDone();
  EXPECT_EQ(prefs.GetInt("QuestLevel", -1), 2);
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(Drawn(), "10/10 | All quests done! | rank 2");
  panel->QuestDone();  // nothing pending: no save, no burst
  EXPECT_EQ(prefs.GetInt("QuestLevel", -1), 2);
  LevelUpTo(11);
  EXPECT_FALSE(ButtonShown());

  NewScene();
  scene->CreateObject("bus").AddComponent<EventManager>();
  Panel({{5, QuestRewardType::MONEY}, {10, QuestRewardType::SPEED}});
  EXPECT_EQ(panel->questLevel(), 2);
}

// Goal 1 is met at every level used, so the claim is open at once. The level decides the seas: 7
// opens the first, 30 the first two, 50 all three. Placements wait for the 0.6 s message and then
// follow 0.2 s apart, so the tenth comes near 0.6 + 9 * 0.2 = 2.4 s, within the 2.85 s run in
// total.
TEST_F(QuestsPanel, BurstFollowsTheMessageOnEveryOpenedSea) {
  struct Case {
    QuestRewardType kind;
    int32_t level;
    const char* tag;  // the kind placed; empty for any
    std::vector<int> perSea;
  } cases[] = {
      {QuestRewardType::MONEY, 7, "money", {10, 0, 0}},
      {QuestRewardType::SPEED, 30, "speed", {10, 10, 0}},
      {QuestRewardType::EXP, 50, "exp", {10, 10, 4}},  // the third sea has four points
      {QuestRewardType::RANDOM, 7, "", {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    prefs.DeleteAll();
    NewScene();
    Boot(c.level);
    BonusGenerator& a = Sea("sea0");
    BonusGenerator& b = Sea("sea1");
    BonusGenerator& d = Sea("sea2", 4);
    Panel({{1, c.kind}}, {&a, &b, &d});
    GameObject& message = *panel->message;
    panel->QuestDone();
    EXPECT_TRUE(message.activeSelf());
    EXPECT_EQ(message.GetComponent<Animation>()->playCount(), 1);

    Run(kMessageLength - 0.1, kDt);  // the message still plays
    EXPECT_EQ(Count(a), 0);
    Run(0.15, kDt);  // the first placement
    EXPECT_EQ(Count(a), 1);
    Run(0.2, kDt);
    EXPECT_EQ(Count(a), 2);
    Run(2.0, kDt);
    const BonusGenerator* seas[] = {&a, &b, &d};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Count(*seas[i], c.tag), c.perSea[i]) << "sea " << i;
      // Counting all kinds gives the same number, so nothing but the wanted kind was placed.
      EXPECT_EQ(Count(*seas[i]), c.perSea[i]) << "sea " << i;
    }
  }
}

TEST_F(QuestsPanel, GoneOrMissingSpawnersAndMessageAreSkipped) {
  Boot(30);
  BonusGenerator& a = Sea("sea0");
  BonusGenerator& b = Sea("sea1");
  Panel({{1, QuestRewardType::SPEED}}, {&a, &b});
  panel->message.reset();
  // The sea is destroyed while the panel still lists it. Level 30 opens two seas, and b, second in
  // the list, must still get its full ten.
  a.gameObject().Destroy();
  Frame(kDt);
  panel->QuestDone();
  Run(2.5, kDt);
  EXPECT_EQ(Count(b, "speed"), 10);
}

TEST_F(QuestsPanel, SlidesInOnceWhenTheTutorialLetsItIn) {
  Boot(1, 0, /*slidIn=*/false);
  Panel({{5, QuestRewardType::MONEY}});
  EXPECT_EQ(Position(), (Vec2{0, 200}));
  EXPECT_FALSE(panel->opened);
  Run(3.0, kDt);
  EXPECT_EQ(Position(), (Vec2{0, 200}));  // out of view until the tutorial's raid

  panel->opened = true;
  // Half of the 0.5 s slide, so the panel must be strictly between 200 and 0; the later 0.3 s
  // carries it past the end.
  Run(0.25, kDt);
  EXPECT_GT(Position().y, 0.0f);
  EXPECT_LT(Position().y, 200.0f);
  // Saved already: a kill now still finds the panel in place next time.
  EXPECT_EQ(prefs.GetInt("QuestOpened", -1), 1);
  Run(0.3, kDt);
  EXPECT_EQ(Position(), (Vec2{0, 0}));
  EXPECT_EQ(prefs.GetInt("QuestOpened", -1), 1);

  // A restart finds it in place at once.
  NewScene();
  scene->CreateObject("bus").AddComponent<EventManager>();
  Panel({{5, QuestRewardType::MONEY}});
  EXPECT_TRUE(panel->opened);
  EXPECT_FALSE(panel->sliding());
  EXPECT_EQ(Position(), (Vec2{0, 0}));
}

TEST_F(QuestsPanel, RestartBeforeTheTutorialStaysOutOfView) {
  Boot(1, 0, /*slidIn=*/false);
  Panel({{5, QuestRewardType::MONEY}});
  NewScene();
  scene->CreateObject("bus").AddComponent<EventManager>();
  Panel({{5, QuestRewardType::MONEY}});
  Run(1.0, kDt);
  EXPECT_FALSE(panel->opened);
  EXPECT_EQ(Position(), (Vec2{0, 200}));
}

TEST_F(QuestsPanel, SlideCutShortByHidingFinishesWhenShownAgain) {
  Boot(1, 0, /*slidIn=*/false);
  Panel({{5, QuestRewardType::MONEY}});
  panel->opened = true;
  Run(0.2, kDt);
  panel->gameObject().SetActive(false);
  Run(1.0, kDt);
  panel->gameObject().SetActive(true);
  // Longer than a whole 0.5 s slide, so the check holds whether the slide resumes where it stopped
  // or starts over.
  Run(0.6, kDt);
  EXPECT_EQ(Position(), (Vec2{0, 0}));
  EXPECT_EQ(prefs.GetInt("QuestOpened", -1), 1);
}

TEST_F(QuestsPanel, LetInBeforeTheFirstFrameIsKept) {
  Boot(1, 0, /*slidIn=*/false);
  // Held pending, the component can be marked opened before its first frame. No QuestOpened key
  // exists, and its absence must not clear the flag.
  GameObject& o = scene->CreatePending("quests");
  auto& p = o.AddComponent<PanelQuests>();
  p.opened = true;
  scene->Release(o);
  panel = &p;
  Run(0.6, kDt);
  EXPECT_EQ(Position(), (Vec2{0, 0}));
  EXPECT_EQ(prefs.GetInt("QuestOpened", -1), 1);
}

TEST(FormatPattern, FillsTheGoalAndKeepsTheRest) {
  struct Case {
    const char* pattern;
    const char* out;
  } cases[] = {{"Reach level {0}", "Reach level 25"}, {"{0}/{0}", "25/25"},
               {"no goal", "no goal"},           {"{{0}} is {0}", "{0} is 25"},
               {"{1} {0", "{1} {0"},             {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FormatPattern(c.pattern, "25"), c.out) << c.pattern;
  // Several values: each number takes its own; one past them stays written.
  EXPECT_EQ(FormatPattern("{1} at {0}, {2}", std::vector<std::string>{"105", "2.05"}), "2.05 at 105, {2}");
  EXPECT_EQ(FormatPattern("{0}{", std::vector<std::string>{"7"}), "7{");
}

}  // namespace
}  // namespace cove
