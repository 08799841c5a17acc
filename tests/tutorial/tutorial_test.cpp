// The first-run tutorial: a fresh player through the six stages, a restart at
// any stage, the finish, damaged saves, stray watchers, stage hints, the
// stage-3 text fade-in and the text suppression on inset screens.
#include "tutorial/tutorial.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_template.h"
#include "progression/panel_quests.h"
#include "rewards/lifebuoy_manager.h"
#include "support/pier_config.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "tutorial/tut1.h"
#include "tutorial/tut2.h"
#include "tutorial/tut3.h"
#include "tutorial/tut4.h"
#include "tutorial/tut5.h"
#include "tutorial/tut6.h"
#include "upgrades/pier_manager.h"

namespace cove {
namespace {

constexpr double kShipPrice = 500;
constexpr double kHullPrice = 100;  // the first upgrade after the purchase
constexpr int kStages = 6;

class TutorialScene : public testing::SceneFixture {
 protected:
  TutorialScene() { Boot(); }

  // The pieces the stages look at: the first island with its pier and ship
  // holder, a second holder for stage 4, the quests panel, the objects kept
  // hidden until the end, and the tutorial with its six stage objects.
  // pierShown false: the pier's island is not shown yet.
  void Boot(bool pierShown = true) {
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& counter = scene->CreateObject("lifebuoys");
    counter.SetActive(false);
    auto& lifebuoys = counter.AddComponent<LifebuoyManager>();
    island = &scene->CreateObject("island");
    ships = &island->CreateChild("ships");
    tap = &island->CreateChild("tap").AddComponent<IslandController>();
    tap->SetEnabled(false);  // no income of its own: the tests pay by hand
    ships2 = &scene->CreateObject("ships2");
    store().SetParameter("GlobalSpeed1", 1.0f);
    store().SetParameter("GlobalEarnings1", 1.0f);
    GameObject& pierObject = scene->Instantiate(
        [&](GameObject& root) {
          auto& p = root.AddComponent<PierManager>();
          testing::PierConfig{
              .shipName = "Sloop",
              .shipIcon = "sloop",
              .shipPref = testing::ShipTemplate(),
              .rise = 300,
              .startPriceMantissa = 5,
              .startPriceExponent = 2,
              .startRaidTime = 30,
              .startReward = 50,
              .speedAngle = 20,
              .speedLinear = 600,
              .details = {{{.name = "Hull", .maxLvl = 1, .startCostMantissa = 1, .startCostExponent = 2},
                           {.name = "Sail", .maxLvl = 1, .startCostMantissa = 2, .startCostExponent = 2},
                           {.name = "Guns", .maxLvl = 1, .startCostMantissa = 3, .startCostExponent = 2}}},
          }.ApplyTo(p);
          p.ships = ships;
          p.islandController = tap;
          p.lifebuoys = &lifebuoys;
          pier = &p;
        },
        "pier", island);
    if (!pierShown) pierObject.SetActive(false);
    quests = &scene->CreateObject("quests").AddComponent<PanelQuests>();
    hidden.clear();
    for (const char* name : {"worldButton", "dailyButton"}) {
      GameObject& h = scene->CreateObject(name);
      h.SetActive(false);
      hidden.push_back(&h);
    }
    scene->Instantiate([&](GameObject& root) { BuildTutorial(root); }, "tutorial");
  }

  // Every stage object starts hidden and carries a text label on a child;
  // stage 5 has a hand and an arrow, stage 6 the upgrade hint first.
  void BuildTutorial(GameObject& root) {
    tutorial = &root.AddComponent<Tutorial>();
    stages.clear();
    labels.clear();
    for (int i = 0; i < kStages; ++i) {
      GameObject& s = root.CreateChild("stage" + std::to_string(i + 1));
      s.SetActive(false);
      if (i == 5) upgradeHint = &s.CreateChild("upgradeHint");
      if (i == 4) {
        s.CreateChild("hand");
        s.CreateChild("arrow");
      }
      GameObject& text = s.CreateChild("text");
      labels.push_back(&text.AddComponent<Text>());
      stages.push_back(&s);
      tutorial->tutorials.emplace_back(&s);
    }
    labels[2]->color = Color{1, 1, 1, 0};  // stage 3's text fades in
    stages[0]->AddComponent<Tut1>().pier = pier;
    stages[1]->AddComponent<Tut2>().pier = pier;
    auto& t3 = stages[2]->AddComponent<Tut3>();
    t3.ships = ships;
    t3.quests = quests;
    t3.text = labels[2]->gameObject();
    stages[3]->AddComponent<Tut4>().ships = ships2;
    stages[4]->AddComponent<Tut5>();
    stages[5]->AddComponent<Tut6>().pier = pier;
    for (GameObject* h : hidden) tutorial->activateList.emplace_back(h);
  }

  void Restart(bool pierShown = true) {
    NewScene();
    Boot(pierShown);
  }
  // A save written by an earlier run (the store is loaded by the bus).
  void RestartAt(int32_t stage) {
    prefs.SetInt("tutorial_stage", stage);
    Restart();
  }

  Island& store() { return Island::Instance(*scene); }
  void Give(double amount) { ASSERT_TRUE(store().ChangeMoney(BigDigit(amount))); }
  int32_t Saved() { return prefs.GetInt("tutorial_stage"); }
  // The stage objects shown now, by index.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < kStages; ++i) {
      if (stages[static_cast<size_t>(i)]->activeInHierarchy()) out.push_back(i);
    }
    return out;
  }
  bool Finished() const {
    return !tutorial->gameObject().activeSelf() && hidden[0]->activeSelf() && hidden[1]->activeSelf();
  }
  Ship& MakeSecondShip() {
    GameObject& o = scene->Instantiate(testing::ShipTemplate(), "Brig", ships2);
    Ship& s = *o.GetComponent<Ship>();
    s.CreateShip(400, 90, 1, "brig", 20, 600, 1, 30, BigDigit(80), 1, "Brig", tap);
    return s;
  }

  GameObject* island = nullptr;
  GameObject* ships = nullptr;
  GameObject* ships2 = nullptr;
  IslandController* tap = nullptr;
  PierManager* pier = nullptr;
  PanelQuests* quests = nullptr;
  Tutorial* tutorial = nullptr;
  std::vector<GameObject*> stages;
  std::vector<Text*> labels;
  std::vector<GameObject*> hidden;
  GameObject* upgradeHint = nullptr;
};

using V = std::vector<int>;

TEST_F(TutorialScene, AFreshPlayerWalksThroughTheSixStages) {
  Frame();
  EXPECT_TRUE(prefs.HasKey("tutorial_stage"));
  EXPECT_EQ(Saved(), 0);
  EXPECT_EQ(Shown(), V{0});

  // 1: the money for the first ship.
  Run(1);
  EXPECT_EQ(tutorial->stage(), 0);
  Give(kShipPrice - 1);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 0);
  Give(1);
  Frame();
  EXPECT_EQ(tutorial->stage(), 1);
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(Shown(), V{});
  Frame();
  EXPECT_EQ(Shown(), V{1});

  // 2: the ship is bought.
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 1);
  pier->Upgrade();
  ASSERT_TRUE(pier->shipExist());
  Run(0.1);
  EXPECT_EQ(Saved(), 2);
  EXPECT_EQ(Shown(), V{2});

  // 3: the ship sets off on a raid, which lets the quests panel in.
  auto* t3 = stages[2]->GetComponent<Tut3>();
  ASSERT_NE(pier->ship(), nullptr);
  EXPECT_EQ(t3->ship(), pier->ship());
  Run(1);
  EXPECT_EQ(tutorial->stage(), 2);
  EXPECT_FALSE(quests->opened);
  pier->ship()->BeginRaid();
  Frame();
  EXPECT_EQ(Saved(), 3);
  EXPECT_TRUE(quests->opened);
  Run(1);
  EXPECT_EQ(prefs.GetInt("QuestOpened"), 1);  // the panel slid in and stays
  EXPECT_EQ(Shown(), V{3});

  // 4: its own ship, which appears only after the stage opened.
  auto* t4 = stages[3]->GetComponent<Tut4>();
  EXPECT_EQ(t4->ship(), nullptr);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 3);
  Ship& brig = MakeSecondShip();
  Run(0.5);
  EXPECT_EQ(t4->ship(), &brig);
  EXPECT_EQ(tutorial->stage(), 3);
  brig.BeginRaid();
  Run(0.1);
  EXPECT_EQ(Saved(), 4);
  EXPECT_EQ(Shown(), V{4});

  // 5: level 2; the hints come once the bar is full.
  auto* t5 = stages[4]->GetComponent<Tut5>();
  EXPECT_EQ(t5->maxExp(), store().GetMaxExp());
  for (const auto& c : stages[4]->children()) EXPECT_FALSE(c->activeSelf()) << c->name();
  EXPECT_FALSE(t5->active());
  store().ExpUp(store().GetMaxExp() - BigDigit(1));
  Run(0.2);
  EXPECT_FALSE(t5->active());
  store().ExpUp(BigDigit(1));
  Frame();
  EXPECT_TRUE(t5->active());
  for (const auto& c : stages[4]->children()) EXPECT_TRUE(c->activeSelf()) << c->name();
  EXPECT_EQ(tutorial->stage(), 4);
  store().LevelUp();
  Run(0.1);
  EXPECT_EQ(Saved(), 5);
  EXPECT_EQ(Shown(), V{5});

  // 6: level 3; the upgrade hint follows what the purse affords.
  Run(0.2);
  EXPECT_FALSE(upgradeHint->activeSelf());
  ASSERT_EQ(pier->GetUpgradeCost(), BigDigit(kHullPrice));
  Give(kHullPrice);
  Frame();
  EXPECT_TRUE(upgradeHint->activeSelf());
  ASSERT_TRUE(store().ChangeMoney(BigDigit(-1)));
  Frame();
  EXPECT_FALSE(upgradeHint->activeSelf());
  store().LevelUp();
  Frame();
  EXPECT_EQ(Saved(), 6);
  EXPECT_EQ(tutorial->stage(), 6);
  EXPECT_FALSE(hidden[0]->activeSelf());  // the finish comes on the controller's next frame
  Frame();
  EXPECT_TRUE(Finished());
  EXPECT_EQ(Shown(), V{});

  // Never again.
  Restart();
  Frame();
  EXPECT_TRUE(Finished());
  EXPECT_EQ(tutorial->stage(), 6);
  EXPECT_EQ(Saved(), 6);
}

TEST_F(TutorialScene, MoneyAlreadyThereWhenStageOneOpensPassesItOnItsFirstFrame) {
  Give(kShipPrice * 3);
  Frame();
  EXPECT_EQ(Shown(), V{0});
  Frame();  // the watcher's first frame
  EXPECT_EQ(Saved(), 1);
  EXPECT_EQ(Shown(), V{});
  Frame();
  EXPECT_EQ(Shown(), V{1});
}

TEST_F(TutorialScene, ARestartResumesAtTheSavedStageOnly) {
  // A save past stage 3 comes with a bought ship.
  for (int32_t saved = 0; saved < kStages; ++saved) {
    prefs.SetInt("Sloop_shipExist", saved >= 2 ? 1 : 0);
    RestartAt(saved);
    Frame();
    EXPECT_EQ(tutorial->stage(), saved);
    EXPECT_EQ(Shown(), V{saved}) << "saved " << saved;
    EXPECT_FALSE(Finished()) << "saved " << saved;
    EXPECT_EQ(Saved(), saved);
  }
}

TEST_F(TutorialScene, QuittingDuringStageFourResumesThereAndWatchesTheShipAgain) {
  Give(kShipPrice);
  Run(0.1);
  pier->Upgrade();
  Run(0.1);
  pier->ship()->BeginRaid();
  Run(0.1);
  ASSERT_EQ(Saved(), 3);

  // The player now has the money for stage 1 again, which must not matter.
  Restart();
  Give(kShipPrice * 2);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 3);
  EXPECT_EQ(Shown(), V{3});
  EXPECT_NE(pier->ship(), nullptr);  // rebuilt from the save
  Ship& brig = MakeSecondShip();
  Run(0.2);
  brig.BeginRaid();
  Run(0.1);
  EXPECT_EQ(Saved(), 4);
  EXPECT_EQ(Shown(), V{4});
}

TEST_F(TutorialScene, StageFourWatchingTheShipOfStageThreeWaitsForItsNextRaid) {
  // Both stages watching one ship: stage 4 opens while that ship is still
  // out on the raid that passed stage 3, which must not pass it too.
  stages[3]->GetComponent<Tut4>()->ships = ships;
  Give(kShipPrice);
  Run(0.1);
  pier->Upgrade();
  Run(0.1);
  Ship& sloop = *pier->ship();
  sloop.BeginRaid();
  Run(0.5);
  ASSERT_EQ(Shown(), V{3});
  EXPECT_EQ(tutorial->stage(), 3);
  // Still away, then back with its coin: not yet.
  for (int i = 0; i < 60 * 60 && sloop.InRaid(); ++i) Frame();
  ASSERT_FALSE(sloop.InRaid());
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 3);
  // Sent out again.
  for (int i = 0; i < 60 * 60 && !sloop.IsRotate(); ++i) Frame();
  sloop.BeginRaid();
  Frame();
  EXPECT_EQ(Saved(), 4);

  // A restart at stage 4 finds the ship home: its next raid passes the stage.
  RestartAt(3);
  stages[3]->GetComponent<Tut4>()->ships = ships;
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 3);
  ASSERT_NE(pier->ship(), nullptr);
  pier->ship()->BeginRaid();
  Frame();
  EXPECT_EQ(Saved(), 4);
}

TEST_F(TutorialScene, ASaveAtOrPastTheEndFinishesAtOnceAndADamagedOneStartsOver) {
  struct Case {
    int32_t saved;
    int32_t stage;
    bool finished;
  } cases[] = {{6, 6, true}, {40, 40, true}, {-3, 0, false}};
  for (const Case& c : cases) {
    RestartAt(c.saved);
    Frame();
    EXPECT_EQ(tutorial->stage(), c.stage) << c.saved;
    EXPECT_EQ(Finished(), c.finished) << c.saved;
    EXPECT_EQ(Shown(), c.finished ? V{} : V{0}) << c.saved;
  }
}

TEST_F(TutorialScene, OnlyTheCurrentStageShowsAndOnlyItsWatcherMovesTheTutorialOn) {
  // A scene that left every stage object showing, with the goals of stages
  // 2 to 6 already met by a player at level 3.
  prefs.SetInt("Sloop_shipExist", 1);
  testing::SaveGameAt(prefs, 3);
  Restart();
  for (GameObject* s : stages) s->SetActive(true);
  Frame();
  EXPECT_EQ(Shown(), V{0});
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 0);
  // Shown again by someone else: still no skipping.
  stages[4]->SetActive(true);
  stages[5]->SetActive(true);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 0);
  EXPECT_EQ(Saved(), 0);
}

TEST_F(TutorialScene, StageOneWaitsForItsPierToKnowThePrice) {
  // The pier sits on an island not shown yet: it has not read its price.
  Restart(false);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 0);
  pier->gameObject().SetActive(true);
  Run(0.5);
  EXPECT_EQ(tutorial->stage(), 0);
  Give(kShipPrice);
  Run(0.1);
  EXPECT_EQ(Saved(), 1);
}

TEST_F(TutorialScene, StageThreeFindsAShipBuiltAfterItOpened) {
  prefs.SetInt("Sloop_shipExist", 1);
  prefs.SetInt("tutorial_stage", 2);
  Restart(false);  // the pier rebuilds the ship only once its island shows
  Run(0.5);
  auto* t3 = stages[2]->GetComponent<Tut3>();
  EXPECT_EQ(Shown(), V{2});
  EXPECT_EQ(t3->ship(), nullptr);
  pier->gameObject().SetActive(true);
  Run(0.1);
  ASSERT_NE(pier->ship(), nullptr);
  EXPECT_EQ(t3->ship(), pier->ship());
  pier->ship()->BeginRaid();
  Frame();
  EXPECT_EQ(Saved(), 3);
  EXPECT_TRUE(quests->opened);
}

TEST_F(TutorialScene, StageFiveTakesTheBarAnewAfterARestart) {
  // The bar filled in the earlier run.
  Frame();
  store().ExpUp(store().GetMaxExp());
  RestartAt(4);
  Run(0.1);
  auto* t5 = stages[4]->GetComponent<Tut5>();
  EXPECT_EQ(t5->maxExp(), store().GetMaxExp());
  EXPECT_TRUE(t5->active());
  for (const auto& c : stages[4]->children()) EXPECT_TRUE(c->activeSelf()) << c->name();
}

TEST_F(TutorialScene, StageFiveHintsWaitForTheLevelUpButtonTheyName) {
  // The level screen shows its button a second after the bar filled.
  RestartAt(4);
  GameObject& button = scene->CreateObject("levelUp");
  button.SetActive(false);
  auto* t5 = stages[4]->GetComponent<Tut5>();
  t5->button = button;
  Run(0.1);
  store().ExpUp(store().GetMaxExp());
  Run(0.5);
  EXPECT_FALSE(t5->active());
  for (const auto& c : stages[4]->children()) EXPECT_FALSE(c->activeSelf()) << c->name();
  button.SetActive(true);
  Frame();
  EXPECT_TRUE(t5->active());
  for (const auto& c : stages[4]->children()) EXPECT_TRUE(c->activeSelf()) << c->name();
}

TEST_F(TutorialScene, TheUpgradeHintHidesAtTheMaximumAndBeforeThePurchase) {
  struct Case {
    const char* what;
    bool bought;
    bool atMax;
    double money;
    bool hint;
  } cases[] = {
      {"nothing affordable", true, false, kHullPrice - 1, false},
      {"an upgrade affordable", true, false, kHullPrice, true},
      {"the ship itself affordable", false, false, kShipPrice, true},
      {"at the maximum", true, true, 1e9, false},
  };
  for (const Case& c : cases) {
    prefs.SetInt("Sloop_shipExist", c.bought ? 1 : 0);
    prefs.SetInt("Sloop_maxLvl", c.atMax ? 1 : 0);
    RestartAt(5);
    Give(c.money);
    Run(0.1);
    EXPECT_EQ(upgradeHint->activeSelf(), c.hint) << c.what;
    EXPECT_EQ(tutorial->stage(), 5) << c.what;
  }
}

TEST_F(TutorialScene, StageThreeTextFadesInAfterFourSeconds) {
  prefs.SetInt("Sloop_shipExist", 1);
  RestartAt(2);
  Text& label = *labels[2];
  Run(3.9);
  EXPECT_EQ(label.color.a, 0.0f);
  // One step of 0.05 per frame from here.
  Run(0.2);
  const float partway = label.color.a;
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  Run(1);
  EXPECT_GE(label.color.a, 1.0f);
  EXPECT_LT(label.color.a, 1.0f + Tut3::kFadeStep);
  EXPECT_EQ((Color{label.color.r, label.color.g, label.color.b, 1}), (Color{1, 1, 1, 1}));
  EXPECT_FALSE(stages[2]->GetComponent<Tut3>()->fading());
}

TEST_F(TutorialScene, InsetScreensShowStagesOneToThreeWithoutTheirText) {
  for (bool inset : {false, true}) {
    for (int32_t saved = 0; saved < kStages; ++saved) {
      prefs.SetInt("Sloop_shipExist", saved >= 2 ? 1 : 0);
      RestartAt(saved);
      if (inset) scene->screen().safeArea = Rect{0, 102, 1125, 2334};
      Run(0.1);
      const bool expected = !(inset && saved < 3);
      EXPECT_EQ(labels[static_cast<size_t>(saved)]->enabled(), expected)
          << "stage " << saved + 1 << (inset ? " inset" : " full");
    }
  }
}

TEST_F(TutorialScene, AStageWithoutATextLabelStillRunsOnAnInsetScreen) {
  scene->screen().safeArea = Rect{0, 102, 1125, 2334};
  labels[0]->gameObject().Destroy();
  Frame();
  Frame();
  EXPECT_EQ(Shown(), V{0});
  Give(kShipPrice);
  Run(0.1);
  EXPECT_EQ(Saved(), 1);
}

}  // namespace
}  // namespace cove
