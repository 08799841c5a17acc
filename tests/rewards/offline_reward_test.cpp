// The offline reward: the ten-minute threshold, the cap, the islands' money,
// the ships' experience, the scattered bonuses, the "QuitTime" stamp, focus
// returns, and the window shown on the first frame that pays through its
// controls.
#include "rewards/offline_reward.h"

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/local_clock.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "progression/button_manager.h"
#include "fleet/bonus_behavior.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Counts the store's experience notices.
class ExpLog : public Component {
 public:
  COVE_COMPONENT(ExpLog)
  int adds = 0;
  void Start() override { EventManager::Subscribe(scene(), EventNames::kAddExp, this, &ExpLog::OnAdd); }
  void OnAdd(const EventArgs&) { ++adds; }
};

struct ShipSetup {
  double reward;
  float raidTime;
};

class OfflineRewardTest : public testing::SceneFixture {
 protected:
  // A saved game at `level`, last active `away` before now (no stamp when
  // `away` is null).
  void Boot(int32_t level, const TimeSpan* away) {
    testing::SaveGameAt(prefs, level);
    if (away) prefs.SetString("QuitTime", FormatTimestamp(clock.Now().Add(TimeSpan(-away->Count()))));
    GameObject& bus = scene->CreateObject("bus");
    bus.AddComponent<EventManager>();
    expLog = &bus.AddComponent<ExpLog>();
  }
  void BootAway(int32_t level, double seconds) {
    const TimeSpan away = TimeSpan::FromSeconds(seconds);
    Boot(level, &away);
  }
  Island& Store() const { return Island::Instance(*scene); }

  // An island whose tap reward at level 1 is `mantissa`; its own income is
  // switched off.
  IslandController& MakeIsland(int32_t minLevel, float mantissa) {
    auto& ic = scene->CreateObject("island").AddComponent<IslandController>();
    ic.SetEnabled(false);
    ic.minLevel = minLevel;
    ic.modifierMantissa = mantissa;
    islands.push_back(&ic);
    return ic;
  }
  // A container of ships; lifeless, as only their reward and raid time are read.
  GameObject& MakeShips(const std::vector<ShipSetup>& ships) {
    GameObject& container = scene->CreateObject("ships");
    container.SetActive(false);
    for (const ShipSetup& s : ships) {
      container.CreateChild("ship").AddComponent<Ship>().SetRaid(s.raidTime, BigDigit(s.reward));
    }
    container.CreateChild("notAShip");
    shipsLists.push_back(&container);
    return container;
  }
  // A sea area with free spawn points and one kind of bonus; its own rhythm
  // is too slow to place anything during a test.
  BonusGenerator& MakeSea(int32_t points) {
    GameObject& o = scene->Instantiate(
        [points](GameObject& root) {
          auto& g = root.AddComponent<BonusGenerator>();
          g.bonusDelay = 100000;
          g.bonuses = {cove::Bonus(
              "Money", [](GameObject& b) { b.AddComponent<BonusBehavior>().bonusMoney = true; }, 1, 1)};
          for (int32_t i = 0; i < points; ++i) root.CreateChild("point").AddComponent<BonusPoint>();
        },
        "sea" + std::to_string(seas.size()));
    seas.push_back(o.GetComponent<BonusGenerator>());
    return *seas.back();
  }
  static int Placed(const BonusGenerator& g) {
    int n = 0;
    for (auto& p : g.gameObject().children()) n += p->GetComponent<BonusPoint>()->active;
    return n;
  }

  // The offline window, showing as the first frame leaves it, with the amount
  // label inside carrying the reward; or, `kept`, the reward on an object
  // that stays active, pointing at the label.
  OfflineReward& MakeReward(int32_t modifier = 60, int32_t maxTime = 7200, int32_t expModifier = 1,
                            int32_t bonusModifier = 1, bool kept = false) {
    window = &scene->CreateObject("offlineWindow");
    GameObject& label = window->CreateChild("amount");
    amount = &label.AddComponent<Text>();
    amount->text = "label";
    OfflineReward* made = nullptr;
    if (kept) {
      made = &scene->CreateObject("keeper").AddComponent<OfflineReward>();
      made->text = amount;
    } else {
      made = &label.AddComponent<OfflineReward>();
    }
    OfflineReward& r = *made;
    r.window = window;
    r.modifier = modifier;
    r.maxTime = maxTime;
    r.expModifier = expModifier;
    r.bonusModifier = bonusModifier;
    for (auto* i : islands) r.islands.push_back(i);
    for (auto* s : shipsLists) r.shipsList.push_back(s);
    for (auto* g : seas) r.bgs.push_back(g);
    reward = &r;
    return r;
  }
  // The first frame and the physics step the computation waits for.
  void Settle() { Run(0.1); }
  std::string Stamp() const { return prefs.GetString("QuitTime"); }
  const std::string& Label() const { return amount->text; }

  std::vector<IslandController*> islands;
  std::vector<GameObject*> shipsLists;
  std::vector<BonusGenerator*> seas;
  GameObject* window = nullptr;
  OfflineReward* reward = nullptr;
  Text* amount = nullptr;
  ExpLog* expLog = nullptr;
};

TEST_F(OfflineRewardTest, CreditsTenMinutesOrMoreUpToTheCapAndStampsTheReturn) {
  struct Case {
    double away;
    bool credited;
    int32_t timeModifier;
  } cases[] = {
      {9 * 60 + 59, false, 0},  // the stamp keeps whole seconds
      {10 * 60, true, 600},
      {65 * 60, true, 3900},         // the hour counts
      {3 * 3600, true, 7200},        // capped
      {26 * 3600 + 30, true, 7200},  // days count too
  };
  for (const Case& c : cases) {
    prefs.DeleteAll();
    NewScene();
    islands.clear();
    shipsLists.clear();
    seas.clear();
    BootAway(1, c.away);
    MakeIsland(1, 5);
    MakeShips({{100, 10}});
    BonusGenerator& sea = MakeSea(50);
    const std::string before = Stamp();
    OfflineReward& r = MakeReward();
    Settle();
    SCOPED_TRACE(c.away);
    EXPECT_TRUE(r.rewardGained());
    EXPECT_EQ(window->activeSelf(), c.credited);
    if (!c.credited) {
      EXPECT_EQ(Stamp(), before);
      EXPECT_EQ(Store().Exp(), BigDigit::zero);
      EXPECT_EQ(expLog->adds, 0);
      EXPECT_EQ(Placed(sea), 0);
      EXPECT_EQ(Label(), "label");
      continue;
    }
    EXPECT_EQ(r.timeModifier(), c.timeModifier);
    const double expectedMoney = 5.0 * (c.timeModifier / 60) + 100;
    EXPECT_EQ(r.money().ToDouble(), expectedMoney);
    EXPECT_EQ(Label(), r.money().ToString());
    EXPECT_EQ(Store().Exp().ToDouble(), 100.0 / 10 * c.timeModifier);
    EXPECT_EQ(expLog->adds, 1);
    EXPECT_EQ(Placed(sea), std::min(c.timeModifier, 50));
    EXPECT_EQ(Stamp(), FormatTimestamp(clock.Now()));
    // Offered, not paid.
    EXPECT_EQ(Store().Money(), BigDigit::zero);
  }
}

TEST_F(OfflineRewardTest, ThreeHoursAwayWithOneIslandPaysItsRewardPerMinuteAndAHundred) {
  BootAway(1, 3 * 3600);
  MakeIsland(1, 5);
  OfflineReward& r = MakeReward(60, 7200);
  Settle();
  EXPECT_EQ(r.timeModifier(), 7200);
  EXPECT_EQ(r.money().ToDouble(), 700.0);
  EXPECT_EQ(Label(), "700");
  EXPECT_TRUE(window->activeSelf());
  // The same sum asked for any absence, the cap applied.
  EXPECT_EQ(r.IslandsMoney(3 * 3600), r.money());
  EXPECT_EQ(r.IslandsMoney(30 * 60).ToDouble(), 5 * 30 + 100.0);
  EXPECT_EQ(r.IslandsMoney(-60).ToDouble(), 100.0);
}

TEST_F(OfflineRewardTest, OnlyIslandsOpenedAtThePlayersLevelCountEachWithItsHundred) {
  BootAway(10, 3600);
  IslandController& open = MakeIsland(1, 2);
  MakeIsland(11, 1000);  // not yet opened: not even the 100
  OfflineReward& r = MakeReward(600, 7200);
  Settle();
  EXPECT_EQ(r.money(), open.Reward() * 6 + BigDigit(100.0));
}

TEST_F(OfflineRewardTest, AModifierOfZeroStillPaysTheHundredPerIsland) {
  BootAway(1, 3600);
  MakeIsland(1, 5);
  MakeIsland(1, 7);
  OfflineReward& r = MakeReward(0);
  Settle();
  EXPECT_EQ(r.money().ToDouble(), 200.0);
}

TEST_F(OfflineRewardTest, ShipsEarnTheirRewardPerWholeRaidSecondOverTheDivisorAndShortRaidsEarnNothing) {
  BootAway(1, 3600);
  MakeShips({{120, 12.9f}, {50, 5}});   // 120 / 12 and 50 / 5 per second
  MakeShips({{1000, 0.5f}, {1000, 0}, {1000, -3}});  // under one second: nothing, no division
  OfflineReward& r = MakeReward(60, 7200, 4);
  Settle();
  const double expected = (120.0 / 12 * 3600 / 4) + (50.0 / 5 * 3600 / 4);
  EXPECT_EQ(r.expToAdd().ToDouble(), expected);
  EXPECT_EQ(Store().Exp().ToDouble(), expected);
}

TEST_F(OfflineRewardTest, DivisorsBelowOneEarnNothingInsteadOfDividingByZero) {
  for (int32_t expModifier : {0, -2}) {
    prefs.DeleteAll();
    NewScene();
    shipsLists.clear();
    islands.clear();
    seas.clear();
    BootAway(1, 3600);
    MakeIsland(1, 1);
    MakeShips({{120, 12}});
    BonusGenerator& sea = MakeSea(5);
    OfflineReward& r = MakeReward(60, 7200, expModifier, 0);  // a bonus divisor of 0 too
    Settle();
    EXPECT_TRUE(r.rewardGained());
    EXPECT_EQ(r.expToAdd(), BigDigit::zero);
    EXPECT_EQ(Store().Exp(), BigDigit::zero);
    EXPECT_EQ(Placed(sea), 0);
    EXPECT_EQ(r.money().ToDouble(), 60.0 + 100);  // the islands still pay
  }
}

TEST_F(OfflineRewardTest, BonusesFallOnTheSeasOpenedAtThePlayersLevel) {
  struct Case {
    int32_t level;
    std::vector<int> placed;
  } cases[] = {{24, {6, 0, 0}}, {25, {6, 6, 0}}, {49, {6, 6, 0}}, {50, {6, 6, 4}}, {120, {6, 6, 4}}};
  for (const Case& c : cases) {
    prefs.DeleteAll();
    NewScene();
    islands.clear();
    shipsLists.clear();
    seas.clear();
    BootAway(c.level, 3600);
    MakeSea(20);
    MakeSea(20);
    MakeSea(4);  // fewer points than bonuses: the sea fills up
    MakeReward(60, 7200, 1, 600);  // 3600 / 600 = 6 each
    Settle();
    std::vector<int> placed;
    for (auto* s : seas) placed.push_back(Placed(*s));
    EXPECT_EQ(placed, c.placed) << c.level;
  }
}

TEST_F(OfflineRewardTest, AClockSetBackTwoHoursOffersOnlyTheIslandsBasePay) {
  BootAway(1, -2 * 3600);
  MakeIsland(1, 5);
  MakeShips({{100, 10}});
  BonusGenerator& sea = MakeSea(10);
  OfflineReward& r = MakeReward();
  Settle();
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(r.money(), BigDigit(100));
  EXPECT_EQ(Store().Exp(), BigDigit::zero);
  EXPECT_EQ(Placed(sea), 0);
}

TEST_F(OfflineRewardTest, AClockSetBackMinutesOffersNothing) {
  BootAway(1, -5 * 60);
  MakeIsland(1, 5);
  OfflineReward& r = MakeReward();
  Settle();
  EXPECT_TRUE(r.rewardGained());
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(r.money(), BigDigit::zero);
}

// A stamp nothing can read (an edit, or one written past year 9999 by an
// older build) counts as now, as a missing one does, and is replaced, so
// that the next absence pays again instead of never.
TEST_F(OfflineRewardTest, AnUnreadableStampCreditsNothingAndIsReplacedByNow) {
  for (const char* stamp : {"yesterday", "", "13/45/2026 25:61:00", "12/31/10009 11:01:16"}) {
    prefs.DeleteAll();
    NewScene();
    std::vector<std::string> log;
    scene->SetLogSink([&](const std::string& line) { log.push_back(line); });
    islands.clear();
    Boot(1, nullptr);
    prefs.SetString("QuitTime", stamp);
    MakeIsland(1, 5);
    OfflineReward& r = MakeReward(60, 7200, 1, 1, /*kept=*/true);
    Settle();
    SCOPED_TRACE(stamp);
    EXPECT_FALSE(window->activeSelf());  // nothing to collect
    EXPECT_EQ(r.money(), BigDigit::zero);
    const DateTime replaced = clock.Now();
    EXPECT_EQ(ParseTimestamp(Stamp()), ParseTimestamp(FormatTimestamp(replaced)));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("QuitTime"), std::string::npos) << log[0];

    // An hour away is an hour away again.
    scene->NotifyFocus(false);
    clock.AdvanceSeconds(3600);
    scene->NotifyFocus(true);
    Settle();
    EXPECT_TRUE(r.rewardGained());
    EXPECT_EQ(r.money().ToDouble(), 5.0 * 60 + 100);
    EXPECT_TRUE(window->activeSelf());
  }
}

TEST_F(OfflineRewardTest, AMissingStampIsWrittenAsNowAndCreditsNothing) {
  Boot(1, nullptr);
  MakeIsland(1, 5);
  OfflineReward& r = MakeReward();
  Settle();
  EXPECT_TRUE(r.rewardGained());
  EXPECT_FALSE(window->activeSelf());
  ASSERT_TRUE(prefs.HasKey("QuitTime"));
  EXPECT_TRUE(ParseTimestamp(Stamp()).has_value());
}

TEST_F(OfflineRewardTest, EachReturnOfFocusAfterALossComputesOnceMore) {
  BootAway(1, 3600);
  MakeIsland(1, 5);
  OfflineReward& kept = MakeReward(60, 7200, 1, 1, /*kept=*/true);
  Settle();
  ASSERT_EQ(kept.timeModifier(), 3600);
  ASSERT_EQ(expLog->adds, 1);
  EXPECT_EQ(Label(), kept.money().ToString());

  // A return of focus without a loss computes nothing.
  clock.AdvanceSeconds(3600);
  scene->NotifyFocus(true);
  Settle();
  EXPECT_EQ(expLog->adds, 1);

  // After a loss, the next return measures from the stamp of the last
  // computation.
  scene->NotifyFocus(false);
  EXPECT_FALSE(kept.rewardGained());
  scene->NotifyFocus(true);
  Settle();
  EXPECT_TRUE(kept.rewardGained());
  EXPECT_EQ(expLog->adds, 2);
  EXPECT_EQ(kept.timeModifier(), 3600);

  // Back within ten minutes: nothing more, and the offer still waits; the
  // two uncollected absences are offered together.
  scene->NotifyFocus(false);
  clock.AdvanceSeconds(5 * 60);
  scene->NotifyFocus(true);
  Settle();
  EXPECT_TRUE(kept.rewardGained());
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(kept.money().ToDouble(), 2 * (5.0 * 60 + 100));
  EXPECT_EQ(expLog->adds, 2);
}

// Money on the screen is the player's until collected: a short trip away (a
// notification shade) or a kill before COLLECT must not take it back.
TEST_F(OfflineRewardTest, AnUncollectedOfferWaitsAcrossFocusChangesAndRestartsAndIsPaidOnce) {
  BootAway(1, 3600);
  MakeIsland(1, 5);
  MakeReward();
  Settle();
  ASSERT_TRUE(window->activeSelf());
  ASSERT_EQ(reward->money().ToDouble(), 400.0);
  const std::string stamp = Stamp();

  struct Step {
    const char* what;
    double awaySeconds;
    bool restart;
  };
  for (const Step& step : {Step{"a short focus loss", 30, false}, Step{"a kill", 0, true},
                           Step{"a kill and a short absence", 120, true}}) {
    SCOPED_TRACE(step.what);
    if (step.restart) {
      NewScene();
      islands.clear();
      Boot(1, nullptr);
      MakeIsland(1, 5);
      MakeReward();
    } else {
      scene->NotifyFocus(false);
    }
    clock.AdvanceSeconds(step.awaySeconds);
    if (!step.restart) scene->NotifyFocus(true);
    Settle();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(reward->money().ToDouble(), 400.0);
    EXPECT_EQ(Label(), reward->money().ToString());
    EXPECT_EQ(Stamp(), stamp);
  }

  reward->AddOfflineReward(1);
  EXPECT_EQ(Store().Money().ToDouble(), 400.0);
  // Collected: a restart offers nothing more.
  NewScene();
  islands.clear();
  Boot(1, nullptr);
  MakeIsland(1, 5);
  MakeReward();
  Settle();
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(Store().Money().ToDouble(), 400.0);
}

// A second computation right behind the first would find the fresh stamp,
// call the absence too short and hide the offer.
TEST_F(OfflineRewardTest, AFocusReturnWhileTheFirstComputationWaitsLeavesTheOfferShowing) {
  BootAway(1, 3600);
  MakeIsland(1, 5);
  MakeSea(100);
  OfflineReward& r = MakeReward(60, 7200, 1, 60);
  scene->Step(0.001);  // the first frame: the computation waits for a physics step
  scene->NotifyFocus(true);
  Settle();
  EXPECT_TRUE(r.rewardGained());
  EXPECT_EQ(expLog->adds, 1);
  EXPECT_EQ(Placed(*seas[0]), 60);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(r.money().ToDouble(), 5.0 * 60 + 100);
}

TEST_F(OfflineRewardTest, TheWindowShownOnTheFirstFramePaysThroughItsControls) {
  BootAway(1, 3 * 3600);
  MakeIsland(1, 5);
  OfflineReward& r = MakeReward();
  window->SetActive(false);
  auto& buttons = scene->CreateObject("buttons").AddComponent<ButtonManager>();
  buttons.offlineRewardWindow = window;
  // Collect once, collect twice, and close.
  auto& collect = window->CreateChild("collect").AddComponent<Button>();
  auto& doubled = window->CreateChild("double").AddComponent<Button>();
  Ref<OfflineReward> self(&r);
  Ref<GameObject> win(window);
  Ref<ButtonManager> manager(&buttons);
  collect.AddListener([self] { self->AddOfflineReward(1); });
  doubled.AddListener([self] { self->AddOfflineReward(-2); });
  for (Button* b : {&collect, &doubled}) b->AddListener([manager, win] { manager->CloseWindow(win.get()); });

  Frame();
  EXPECT_TRUE(window->activeSelf());
  Settle();
  ASSERT_TRUE(window->activeSelf());
  ASSERT_EQ(r.money().ToDouble(), 700.0);

  collect.Click();
  EXPECT_EQ(Store().Money().ToDouble(), 700.0);
  EXPECT_FALSE(window->activeSelf());
  // Paying does not spend the amount: a second control pays again.
  window->SetActive(true);
  doubled.Click();
  EXPECT_DOUBLE_EQ(Store().Money().ToDouble(), 700.0 + 1400.0);
  r.AddOfflineReward(0);
  EXPECT_DOUBLE_EQ(Store().Money().ToDouble(), 2100.0);
  EXPECT_DOUBLE_EQ(r.paid().ToDouble(), 2100.0);
}

TEST_F(OfflineRewardTest, TheWindowGoesAgainWhenThereIsNothingToCollect) {
  BootAway(1, 60);
  MakeIsland(1, 5);
  MakeReward();
  window->SetActive(false);
  scene->CreateObject("buttons").AddComponent<ButtonManager>().offlineRewardWindow = window;
  Frame();
  EXPECT_TRUE(window->activeSelf());
  Settle();
  EXPECT_FALSE(window->activeSelf());
}

}  // namespace
}  // namespace cove
