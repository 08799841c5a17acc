// Island tapping: the reward curve, the payout rhythm, the tap counter and
// its bar, the coin rush, the pulse and the pools.
#include "fleet/island_controller.h"

#include <cmath>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/effects.h"
#include "engine/haptics.h"
#include "engine/ui.h"
#include "fleet/island_flying_coin.h"
#include "fleet/island_flying_experience.h"
#include "ui/progress_bar.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Frames of 1/16 s: every delay below is a whole number of exact steps.
constexpr double kDt = 1.0 / 16.0;

// Hears the store's money changes and coin rushes.
class Ledger : public Component {
 public:
  COVE_COMPONENT(Ledger)
  std::vector<double> payouts;
  std::vector<int32_t> rushes;
  double last = 0;
  void OnMoney(const EventArgs&) {
    double now = Island::Instance(scene()).Money().ToDouble();
    payouts.push_back(now - last);
    last = now;
  }
  void OnRush(const EventArgs& a) {
    const int32_t* level = ArgAt<int32_t>(a, 0);
    rushes.push_back(level ? *level : -1);
  }
};

TEST(IslandRewardCurve, SinglePrecisionPowerCutToInt) {
  struct Case {
    int32_t x, f;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 7}, {10, 89}, {25, 634}};
  for (const Case& c : cases) EXPECT_EQ(IslandRewardCurve(c.x), c.f) << c.x;
  EXPECT_EQ(IslandRewardCurve(-3), 1);  // no NaN into an int
  EXPECT_GT(IslandRewardCurve(1000000), 0);  // holds at the top, never wraps
}

class IslandTapping : public testing::SceneFixture {
 protected:
  IslandTapping() {
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, &haptics});
    faults.Watch(*scene);
    scene->SetLogSink(nullptr);
  }

  // A saved game at `level`; the ship tutorial over unless asked for.
  void Save(int32_t level, bool shipTutorial = false) {
    testing::SaveGameAt(prefs, level);
    if (!shipTutorial) prefs.SetInt("ShipTutorial", 0);
  }

  IslandController& Boot(int32_t level, bool shipTutorial = false) {
    Save(level, shipTutorial);
    scene->CreateObject("bus").AddComponent<EventManager>();
    ledger = &scene->CreateObject("ledger").AddComponent<Ledger>();
    EventManager::Subscribe(*scene, EventNames::kChangeMoney, ledger, &Ledger::OnMoney);
    EventManager::Subscribe(*scene, EventNames::kCoinRush, ledger, &Ledger::OnRush);
    ledger->last = island().Money().ToDouble();

    GameObject& o = scene->CreateObject("island");
    o.transform().SetSizeDelta({400, 300});
    ctl = &o.AddComponent<IslandController>();
    ctl->minLevel = 1;
    ctl->maxClickCount = 10;
    ctl->clickCountDecrease = 0;
    ctl->autoclickStartDelay = 2.0f;
    ctl->autoclickMinDelay = 1.0f;
    ctl->clickDelay = 0.25f;
    ctl->forcingMoneyDuration = 5.0f;
    ctl->modifierMantissa = 1.0f;
    ctl->modifierExponent = 0;
    // The island's control: a tap is a click of its button.
    button = &o.AddComponent<Button>();
    button->AddListener([c = ctl] { c->Click(); });

    GameObject& coins = scene->CreateObject("coins");
    for (const char* name : {"coin0", "coin1"}) {
      scene->Instantiate(
          [](GameObject& root) {
            root.CreateChild("amount").AddComponent<Text>();
            root.AddComponent<Animator>();
            root.AddComponent<IslandFlyingCoin>();
          },
          name, &coins);
    }
    ctl->moneySet = &coins;
    GameObject& numbers = scene->CreateObject("numbers");
    scene->Instantiate(
        [](GameObject& root) {
          root.CreateChild("amount").AddComponent<Text>();
          root.AddComponent<Animator>();
          root.AddComponent<IslandFlyingExperience>();
        },
        "exp0", &numbers);
    ctl->experienceSet = &numbers;
    GameObject& effects = scene->CreateObject("effects");
    effect = &effects.CreateChild("splash").AddComponent<ParticleEffect>();
    ctl->clickEffectSet = &effects;

    GameObject& barObject = scene->CreateObject("bar");
    bar = &barObject.AddComponent<ProgressBar>();
    bar->progress = &barObject.CreateChild("fill").AddComponent<Image>();
    bar->progressForced = &barObject.CreateChild("fillForced").AddComponent<Image>();
    bar->timer = &barObject.CreateChild("timer").AddComponent<Text>();
    bar->label = &barObject.CreateChild("label").AddComponent<Text>();
    ctl->progressbar = bar;
    GameObject& fountain = scene->CreateObject("fountain");
    fountain.SetActive(false);
    ctl->fontain = &fountain;
    return *ctl;
  }

  Island& island() { return Island::Instance(*scene); }

  // Runs frames until the routine waits for a tap (past the first frame and
  // the cool-down), without paying anything.
  void ReachTheWait() { Run(kDt + ctl->clickDelay + kDt, kDt); }

  // A tap answered in this frame, then the cool-down; returns what it paid.
  double Tap() {
    size_t before = ledger->payouts.size();
    button->Click();
    Run(ctl->clickDelay + kDt, kDt);
    double paid = 0;
    for (size_t i = before; i < ledger->payouts.size(); ++i) paid += ledger->payouts[i];
    return paid;
  }

  // Scene time of each payout from now on, for `seconds`.
  std::vector<double> PayoutTimes(double seconds) {
    std::vector<double> times;
    double end = scene->time() + seconds;
    while (scene->time() < end) {
      size_t n = ledger->payouts.size();
      Frame(kDt);
      if (ledger->payouts.size() != n) times.push_back(scene->time());
    }
    return times;
  }

  const std::string& CoinText(size_t i) {
    return ctl->moneySet->child(i)->child(0)->GetComponent<Text>()->text;
  }

  RecordingHaptics haptics;
  Ledger* ledger = nullptr;
  IslandController* ctl = nullptr;
  Button* button = nullptr;
  ParticleEffect* effect = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(IslandTapping, RewardRestartsFiveThousandTimesHigherEveryTwentyFiveLevels) {
  struct Case {
    int32_t level;
    float mantissa;
    int64_t exponent;
    BigDigit reward;
  } cases[] = {
      {1, 1, 0, BigDigit(1)},          {25, 1, 0, BigDigit(634)},
      {26, 1, 0, BigDigit(5000)},      {27, 1, 0, BigDigit(15000)},
      {51, 1, 0, BigDigit(2.5, 7)},    {60, 1, 0, BigDigit(2.5, 7) * 89},
      {10, 2.5f, 3, BigDigit(2.5, 3) * 89},
  };
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    IslandController& ic = Boot(c.level);
    ic.modifierMantissa = c.mantissa;
    ic.modifierExponent = c.exponent;
    EXPECT_EQ(ic.Reward(), c.reward) << c.level;
    EXPECT_EQ(ic.ForcedReward(), c.reward) << c.level;  // an empty counter raises nothing
  }
}

TEST_F(IslandTapping, TenCountedTapsStartACoinRush) {
  Boot(1);
  ReachTheWait();
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(Tap(), 1.0 + k * 0.05, 1e-6) << "tap " << k + 1;
    EXPECT_FALSE(ctl->forced());
  }
  EXPECT_EQ(ctl->clickCounter(), 9.0f);
  EXPECT_TRUE(ledger->rushes.empty());

  // The tenth tap pays at a 90 % fill, then the lump sum of 20 rewards.
  EXPECT_NEAR(Tap(), 1.45 + 20, 1e-6);
  EXPECT_TRUE(ctl->forced());
  EXPECT_EQ(ledger->rushes, std::vector<int32_t>{1});
  EXPECT_EQ(CoinText(1), "20");  // the lump sum flew last
  EXPECT_TRUE(ctl->fontain->activeSelf());
  EXPECT_TRUE(bar->Force());
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->timer->text, "0:05");

  // During the rush taps pay 1.5 rewards and are not counted.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(Tap(), 1.5, 1e-6);
  EXPECT_EQ(ctl->clickCounter(), 10.0f);
  EXPECT_EQ(ledger->rushes.size(), 1u);
}

TEST_F(IslandTapping, TheRushEndsAfterItsDurationAndEmptiesTheCounter) {
  Boot(1);
  ReachTheWait();
  for (int k = 0; k < 10; ++k) Tap();
  ASSERT_TRUE(ctl->forced());
  const double left = ctl->forcingTimer();
  EXPECT_NEAR(bar->Progress(), left / 5.0, 1e-6);

  // Untapped payouts keep the rush's rate while it lasts.
  std::vector<double> times = PayoutTimes(left - 2 * kDt);
  EXPECT_FALSE(times.empty());
  for (size_t i = ledger->payouts.size() - times.size(); i < ledger->payouts.size(); ++i) {
    EXPECT_NEAR(ledger->payouts[i], 1.5, 1e-6);
  }
  EXPECT_TRUE(ctl->forced());
  Run(3 * kDt, kDt);
  EXPECT_FALSE(ctl->forced());
  EXPECT_EQ(ctl->clickCounter(), 0.0f);
  EXPECT_FALSE(ctl->fontain->activeSelf());
  EXPECT_FALSE(bar->Force());
  EXPECT_EQ(bar->timer->text, "0:00");
  EXPECT_NEAR(Tap(), 1.0, 1e-6);  // counting again from empty
  EXPECT_EQ(ctl->clickCounter(), 1.0f);
}

TEST_F(IslandTapping, DuringTheShipTutorialTapsPayTheRewardAndCountNothing) {
  Boot(1, /*shipTutorial=*/true);
  EXPECT_TRUE(ctl->ShipTutorial());
  EXPECT_EQ(prefs.GetInt("ShipTutorial"), 1);  // written on first read
  ReachTheWait();
  for (int k = 0; k < 15; ++k) EXPECT_NEAR(Tap(), 1.0, 1e-9) << "tap " << k + 1;
  EXPECT_EQ(ctl->clickCounter(), 0.0f);
  EXPECT_FALSE(ctl->forced());
  EXPECT_TRUE(ledger->rushes.empty());
  // Nor do untapped payouts get raised.
  ASSERT_FALSE(PayoutTimes(5.0).empty());
  EXPECT_NEAR(ledger->payouts.back(), 1.0, 1e-9);
}

TEST_F(IslandTapping, UntappedPayoutsComeOncePerCoolDownAndWait) {
  // The wait shortens from the start delay at level 1 to the minimum at 11.
  struct Case {
    int32_t level;
    double wait;
  } cases[] = {{1, 2.0}, {6, 1.5}, {11, 1.0}, {40, 1.0}};
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Boot(c.level);
    std::vector<double> times = PayoutTimes(8.0);
    ASSERT_GE(times.size(), 3u) << c.level;
    for (size_t i = 1; i < times.size(); ++i) {
      EXPECT_NEAR(times[i] - times[i - 1], 0.25 + c.wait, 1e-9) << c.level;
    }
    const double reward = ctl->Reward().ToDouble();
    for (double p : ledger->payouts) EXPECT_NEAR(p, reward, reward * 1e-9) << c.level;
  }
}

TEST_F(IslandTapping, UntappedPayoutsAreRaisedByTheCounterFill) {
  Boot(1);
  ReachTheWait();
  for (int k = 0; k < 4; ++k) Tap();
  std::vector<double> times = PayoutTimes(3.0);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(ledger->payouts.back(), 1.0 + 0.4 * 0.5, 1e-6);
  EXPECT_EQ(ctl->clickCounter(), 4.0f);  // untapped payouts count nothing
}

TEST_F(IslandTapping, TheCounterFallsASecondAfterTheLastTapAndTheBarHidesAtZero) {
  Boot(1);
  ctl->clickCountDecrease = 4.0f;
  ReachTheWait();
  Tap();
  Tap();
  EXPECT_FALSE(bar->Visible());  // two taps do not show it
  Tap();
  Tap();
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->Label(), "20");
  // Tap() ran the tap frame and the cool-down: 0.3125 s since the tap.
  const float counted = ctl->clickCounter();
  ASSERT_EQ(counted, 4.0f);
  Run(1.0 - 0.3125 - kDt / 2, kDt);
  EXPECT_EQ(ctl->clickCounter(), counted);
  EXPECT_NEAR(bar->Progress(), 0.4, 1e-6);
  Run(0.5, kDt);
  EXPECT_LT(ctl->clickCounter(), counted);
  EXPECT_GT(ctl->clickCounter(), 0.0f);
  EXPECT_TRUE(bar->Visible());
  Run(0.75, kDt);  // 4 units at 4 per second: empty 2 s after the tap
  EXPECT_EQ(ctl->clickCounter(), 0.0f);
  EXPECT_FALSE(bar->Visible());
}

TEST_F(IslandTapping, OneTapPerCycleAndATapInTheCoolDownWaitsForIt) {
  Boot(1);
  ReachTheWait();
  button->Click();
  Frame(kDt);
  ASSERT_EQ(ledger->payouts.size(), 1u);
  // Three taps in the cool-down: one is remembered and answered when it ends.
  button->Click();
  button->Click();
  Frame(kDt);
  button->Click();
  Run(0.25 - 2 * kDt, kDt);  // the cool-down's four frames began with the tap's
  EXPECT_EQ(ledger->payouts.size(), 1u);
  Frame(kDt);
  EXPECT_EQ(ledger->payouts.size(), 2u);
  EXPECT_EQ(ctl->clickCounter(), 2.0f);
  Run(0.25, kDt);
  EXPECT_EQ(ledger->payouts.size(), 2u);
}

TEST_F(IslandTapping, ATapInTheFrameTheWaitRunsOutEarnsNothing) {
  Boot(1);
  std::vector<double> first = PayoutTimes(3.0);
  ASSERT_EQ(first.size(), 1u);
  // The next untapped payout is due 2.25 s after the first; tap in its frame.
  Run(2.25 - kDt - (scene->time() - first[0]), kDt);
  size_t n = ledger->payouts.size();
  button->Click();
  Frame(kDt);
  EXPECT_EQ(ledger->payouts.size(), n);
  EXPECT_FALSE(ctl->clicked());
  EXPECT_EQ(ctl->clickCounter(), 0.0f);
}

TEST_F(IslandTapping, ALockedIslandPaysNothingUntilTheLevelReachesIt) {
  Boot(1);
  ctl->minLevel = 3;
  Run(6.0, kDt);
  EXPECT_FALSE(ctl->active());
  EXPECT_TRUE(ledger->payouts.empty());
  island().LevelUp();
  Run(3.0, kDt);
  EXPECT_TRUE(ledger->payouts.empty());
  island().LevelUp();
  Frame(kDt);
  EXPECT_TRUE(ctl->active());
  EXPECT_FALSE(PayoutTimes(3.0).empty());
}

TEST_F(IslandTapping, ATapBuzzesPulsesTheIslandAndRestartsAnEffect) {
  Boot(1);
  ReachTheWait();
  Run(1.0, kDt);
  ASSERT_FALSE(effect->isPlaying());
  EXPECT_TRUE(haptics.played().empty());
  button->Click();
  EXPECT_EQ(haptics.played(), std::vector<std::string>{"light"});
  Frame(kDt);  // the tap is answered and the size tween starts
  EXPECT_TRUE(effect->isPlaying());
  Frame(kDt);
  EXPECT_EQ(ctl->gameObject().transform().sizeDelta(), (Vec2{410, 307.5f}));
  Run(0.25, kDt);
  EXPECT_EQ(ctl->gameObject().transform().sizeDelta(), (Vec2{400, 300}));
  EXPECT_EQ(ctl->original(), (Vec2{400, 300}));
}

TEST_F(IslandTapping, ThePulseUsesTheSuppliedRestingSize) {
  Boot(1);
  ctl->originalSize = [] { return Vec2{200, 100}; };
  ReachTheWait();
  button->Click();
  Run(2 * kDt, kDt);
  EXPECT_EQ(ctl->gameObject().transform().sizeDelta(), (Vec2{205, 102.5f}));
  Run(0.25, kDt);
  EXPECT_EQ(ctl->gameObject().transform().sizeDelta(), (Vec2{200, 100}));
}

TEST_F(IslandTapping, PoolsAreUsedInTurnAndEmptyPoolsStillBook) {
  Boot(1);
  Frame(kDt);
  ctl->GenerateBonusMoney(BigDigit(7));
  ctl->GenerateBonusMoney(BigDigit(8));
  EXPECT_EQ(CoinText(0), "7");
  EXPECT_EQ(CoinText(1), "8");
  EXPECT_EQ(island().Money(), BigDigit::zero);  // only a picture

  ctl->GenerateBonusExp(BigDigit(12));
  EXPECT_EQ(ctl->experienceSet->child(0)->child(0)->GetComponent<Text>()->text, "+12");
  EXPECT_EQ(island().Exp(), BigDigit(12));

  ctl->moneySet = nullptr;
  ctl->experienceSet = nullptr;
  ctl->clickEffectSet = nullptr;
  ctl->GenerateMoney(BigDigit(5));
  ctl->GenerateBonusExp(BigDigit(3));
  ctl->GenerateEffect();
  EXPECT_EQ(island().Money(), BigDigit(5));
  EXPECT_EQ(island().Exp(), BigDigit(15));
}

TEST_F(IslandTapping, HidingAndShowingTheIslandKeepsItPaying) {
  Boot(1);
  ASSERT_FALSE(PayoutTimes(3.0).empty());
  ctl->gameObject().SetActive(false);
  Run(1.0, kDt);
  ctl->gameObject().SetActive(true);
  EXPECT_FALSE(PayoutTimes(3.0).empty());
}

TEST_F(IslandTapping, ASceneWithoutDelaysPaysOncePerFrameInsteadOfHanging) {
  Boot(1);
  ctl->clickDelay = 0;
  ctl->autoclickStartDelay = 0;
  ctl->autoclickMinDelay = 0;
  Run(10 * kDt, kDt);
  EXPECT_LE(ledger->payouts.size(), 10u);
  EXPECT_GE(ledger->payouts.size(), 8u);
  for (double p : ledger->payouts) EXPECT_EQ(p, 1.0);
}

TEST_F(IslandTapping, ACounterSizeOrRushLengthOfZeroPaysNoNaN) {
  Boot(1);
  ctl->maxClickCount = 0;
  ctl->forcingMoneyDuration = 0;
  std::vector<double> times = PayoutTimes(3.0);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(ledger->payouts.back(), 1.0);  // an empty counter raises nothing
  EXPECT_EQ(bar->Progress(), 0.0f);
  EXPECT_NEAR(Tap(), 1.0 + 20, 1e-9);  // the first tap fills it
  EXPECT_FALSE(ctl->forced());         // and the rush is over at once
  EXPECT_EQ(bar->Progress(), 0.0f);
  EXPECT_EQ(island().Money(), BigDigit(22));
}

}  // namespace
}  // namespace cove
