// The money counter's count towards the store's money, and the money pulse.
#include "rewards/coin_manager.h"

#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/effects.h"
#include "engine/ui.h"
#include "rewards/change_money_pulse.h"
#include "support/printers.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Frames of 1/8 s: a half-second count is four exact steps.
constexpr double kDt = 0.125;

class MoneyCounter : public testing::SceneFixture {
 protected:
  // The money is written to the prefs before the counter exists, and one frame is run at the end,
  // so a case starts with a counter that already shows startMoney and is not counting.
  void Boot(double startMoney) {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    prefs.SetFloat("MoneyMantissa", static_cast<float>(startMoney));
    prefs.SetInt("MoneyExponent", 0);
    scene->CreateObject("bus").AddComponent<EventManager>();
    GameObject& o = scene->CreateObject("counter");
    label = &o.AddComponent<Text>();
    counter = &o.AddComponent<CoinManager>();
    Frame(kDt);
  }
  Island& island() { return Island::Instance(*scene); }
  double Shown() const { return counter->Money().ToDouble(); }

  Text* label = nullptr;
  CoinManager* counter = nullptr;
};

TEST_F(MoneyCounter, ShowsTheStoresMoneyOnItsFirstFrame) {
  Boot(1234);
  EXPECT_EQ(counter->Money(), BigDigit(1234));
  EXPECT_EQ(label->text, BigDigit(1234).CustomString());
  EXPECT_FALSE(counter->counting());
}

// Each frame covers 0.125 / 0.5 = a quarter of the change, so a rise from 1000 to 2000 shows 1250
// after one frame. The fifth frame repeats the target, and only after it is the counter required
// to have stopped counting.
TEST_F(MoneyCounter, CountsUpOrDownToTheNewAmountInHalfASecond) {
  struct Case {
    const char* name;
    double start, change;
    std::vector<double> steps;  // shown after each frame, from the frame that sees the change
  } cases[] = {
      {"rise", 1000, 1000, {1250, 1500, 1750, 2000, 2000}},
      {"purchase", 2000, -1000, {1750, 1500, 1250, 1000, 1000}},
  };
  for (const Case& c : cases) {
    NewScene();
    // Removes the previous case's money before Boot writes the new start, since a new scene alone
    // keeps the prefs.
    prefs.DeleteAll();
    Boot(c.start);
    ASSERT_TRUE(island().ChangeMoney(BigDigit(c.change))) << c.name;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      Frame(kDt);
      EXPECT_DOUBLE_EQ(Shown(), c.steps[i]) << c.name << " step " << i;
    }
    EXPECT_FALSE(counter->counting()) << c.name;
    EXPECT_EQ(counter->Money(), island().Money()) << c.name;
    EXPECT_EQ(label->text, island().Money().CustomString()) << c.name;
  }
}

// The new count runs from the amount on screen, not from the old start or the old target, so the
// number never jumps. After two frames 500 is shown; the second change moves the target to 2000,
// which leaves 1500 to cover in a fresh half second.
TEST_F(MoneyCounter, AChangeDuringACountRestartsFromTheShownAmount) {
  Boot(0);
  island().ChangeMoney(BigDigit(1000));
  Frame(kDt);
  Frame(kDt);
  ASSERT_DOUBLE_EQ(Shown(), 500);

  island().ChangeMoney(BigDigit(1000));  // 0.25 s into the first count
  Frame(kDt);
  EXPECT_DOUBLE_EQ(counter->oldMoney().ToDouble(), 500);
  // One frame into the new count: 500 + 375 = 875.
  EXPECT_DOUBLE_EQ(Shown(), 500 + 1500 * 0.25);
  Frame(kDt);
  Frame(kDt);
  EXPECT_TRUE(counter->counting());
  Frame(kDt);  // 0.5 s after the second change was seen
  EXPECT_DOUBLE_EQ(Shown(), 2000);
  Frame(kDt);
  EXPECT_FALSE(counter->counting());
  EXPECT_EQ(counter->Money(), BigDigit(2000));
}

TEST_F(MoneyCounter, TheLastStepOfAnUnevenCountEndsOnTheExactAmount) {
  Boot(0);
  island().ChangeMoney(BigDigit(3, 6));
  // Seven frames of 0.07 s reach 0.49 s and the eighth reaches 0.56 s, so no frame lands on the
  // half second. The last step has to be cut to the target for the exact comparison to hold.
  Run(1.0, 0.07);
  EXPECT_FALSE(counter->counting());
  EXPECT_EQ(counter->Money(), BigDigit(3, 6));
  EXPECT_EQ(label->text, "3.000M");
}

TEST_F(MoneyCounter, ALongFrameNeverShowsAnAmountPastTheTargetNorBelowZero) {
  // The Sloop bought at 151 for 150: a count down to 1; then a long frame.
  struct Case {
    double start, change;
    double frames[3];
  } cases[] = {{151, -150, {0.4, 0.3, 0.2}}, {151, -151, {0.45, 0.4, 0.1}}, {10, 90, {0.3, 0.35, 0.2}}};
  // In the first case 0.4 s shows 151 - 150 * 0.8 = 31. The next frame brings the time to 0.7 s,
  // where an uncut count would give 151 - 150 * 1.4 = -59 instead of 1. The third case checks the
  // same on the way up, where 0.65 s would give 127 for a target of 100.
  for (const Case& c : cases) {
    NewScene();
    Boot(c.start);
    island().ChangeMoney(BigDigit(c.change));
    const double target = c.start + c.change;
    for (double dt : c.frames) {
      Frame(dt);
      SCOPED_TRACE(c.start + c.change);
      EXPECT_GE(Shown(), 0.0);
      if (c.change < 0) {
        EXPECT_GE(Shown(), target);
      } else {
        EXPECT_LE(Shown(), target);
      }
      EXPECT_EQ(label->text.find('-'), std::string::npos) << label->text;
    }
  }
}

TEST_F(MoneyCounter, WithoutALabelItStillCounts) {
  prefs.SetInt("GlobalResetting", Island::kResetVersion);
  scene->CreateObject("bus").AddComponent<EventManager>();
  // Boot is not used because it adds a Text beside the counter. No money is saved here either, so
  // the count runs from zero to 80.
  auto& bare = scene->CreateObject("bare").AddComponent<CoinManager>();
  Frame(kDt);
  island().ChangeMoney(BigDigit(80));
  Run(1.0, kDt);
  EXPECT_EQ(bare.Money(), BigDigit(80));
}

class MoneyPulse : public testing::SceneFixture {};

TEST_F(MoneyPulse, AddMoneyPulseFiresTheCountersTrigger) {
  scene->CreateObject("bus").AddComponent<EventManager>();
  GameObject& o = scene->CreateObject("counter");
  auto& anim = o.AddComponent<Animator>();
  o.AddComponent<ChangeMoneyPulse>();
  Frame();
  // The event carries an unrelated string to show that the pulse does not depend on its arguments;
  // exactly one trigger must fire.
  EventManager::SendEvent(*scene, EventNames::kAddMoneyPulse, {std::string("ignored")});
  EXPECT_EQ(anim.fired(), std::vector<std::string>{"AddMoney"});
}

}  // namespace
}  // namespace cove
