// Global upgrades: levels, prices, the complete state, payments and restarts.
#include "upgrades/global_upgrade_button.h"

#include <cmath>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "ui/feedback_effect.h"
#include "support/printers.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Counts the calls to UpdateInfo, so a test can show that a paid purchase tells the listener once
// and a refused one not at all.
class Capacity : public Component, public LifebuoyCapacityListener {
 public:
  COVE_COMPONENT(Capacity)
  int told = 0;
  void UpdateInfo() override { ++told; }
};

// Keeps a copy of the arguments of each kUpgradeBought event, so both the number of purchases and
// what each one announced can be checked afterwards.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<EventArgs> bought;
  void OnBought(const EventArgs& a) { bought.push_back(a); }
};

constexpr Color kAffordable{0, 1, 0, 1};
constexpr Color kNot{1, 0, 0, 1};

// Builds one upgrade for island 2 with the texts, icon and listener it writes to, and leaves the
// first frame to the test. Fields that the button reads on that frame, such as startReward, can
// therefore still be changed before Frame() is called.
class GlobalUpgrades : public testing::SceneFixture {
 protected:
  GlobalUpgrades() { Boot(); }

  // Kept apart from the constructor so that Restart can build the same objects again in a new
  // scene. It overwrites heard, capacity and button, so a reference taken from them before a
  // restart must not be used after it.
  void Boot() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kUpgradeBought, heard, &Heard::OnBought);
    capacity = &scene->CreateObject("lifebuoys").AddComponent<Capacity>();
    GameObject& o = scene->CreateObject("speed");
    button = &o.AddComponent<GlobalUpgradeButton>();
    button->islandNumber = 2;
    button->modifierName = "GlobalSpeed";
    button->descriptionName = "Speed";
    // Mantissa 1 and exponent 2 make a first price of 100, and increase multiplies it by 1.5 per
    // level: 100, 150, 225 and so on.
    button->startPriceMantissa = 1;
    button->startPriceExponent = 2;
    button->modifier = 0.1f;
    button->increase = 1.5f;
    button->startReward = 1;
    button->maxReward = 2;
    button->cost = &o.CreateChild("cost");
    button->descriptionText = &o.CreateChild("description").AddComponent<Text>();
    button->rewardText = &o.CreateChild("reward").AddComponent<Text>();
    button->stateText = &o.CreateChild("state").AddComponent<Text>();
    button->costText = &button->cost->CreateChild("price").AddComponent<Text>();
    button->effectText = &o.CreateChild("effect").AddComponent<Text>();
    button->buttonIcon = &o.AddComponent<Image>();
    // Order matters: the first colour is shown when the upgrade can be bought, the second when
    // money is short or the upgrade is complete.
    button->buttonColors = {kAffordable, kNot};
    button->lifebuoys = capacity;
  }
  // Only the scene is replaced. The prefs stay, so the new button starts from whatever levels and
  // values were saved before.
  void Restart() {
    NewScene();
    Boot();
    Frame();
  }
  Island& island() { return Island::Instance(*scene); }
  // A failed ASSERT_TRUE returns from this helper only; the calling test is marked failed but runs
  // on.
  void Give(const BigDigit& amount) { ASSERT_TRUE(island().ChangeMoney(amount)); }

  Heard* heard = nullptr;
  Capacity* capacity = nullptr;
  GlobalUpgradeButton* button = nullptr;
};

TEST_F(GlobalUpgrades, AnUpgradeNotStartedYetAnswersFromItsSave) {
  // On an island not shown yet: no first frame has run.
  prefs.SetInt("GlobalSpeed2_level", 3);
  ASSERT_FALSE(button->started());
  // Level 3 is two steps above the start: 100 x 1.5 x 1.5 = 225, and the value is 1 + 2 x 0.1 =
  // 1.2.
  EXPECT_EQ(button->price(), BigDigit(225));
  EXPECT_FLOAT_EQ(button->reward(), 1.2f);
  EXPECT_FALSE(button->max());
  // Before the first frame the answers follow the saved level at each call, so this change shows
  // at once: 1 + 10 x 0.1 reaches the maximum of 2.
  prefs.SetInt("GlobalSpeed2_level", 11);
  EXPECT_TRUE(button->max());
}

TEST_F(GlobalUpgrades, AFreshGameRegistersTheKeysAndWritesTheStartValue) {
  button->startReward = 1.25f;
  EXPECT_FALSE(prefs.HasKey("GlobalSpeed2"));
  Frame();
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 1);
  // Registered as 1.0, then overwritten by the first refresh.
  EXPECT_EQ(prefs.GetFloat("GlobalSpeed2"), 1.25f);
  EXPECT_EQ(button->price(), BigDigit(1, 2));
  EXPECT_EQ(button->descriptionText->text, "Speed");
  EXPECT_EQ(button->stateText->text, "Upgrade\n");
  EXPECT_EQ(button->costText->text, "100");
  EXPECT_EQ(button->rewardText->text, "1.25");
}

TEST_F(GlobalUpgrades, LevelsRaiseValueAndPriceUntilTheMaximum) {
  Frame();
  // Start 1, step 0.1, maximum 2; prices 100 x 1.5^(n-1).
  struct Row {
    int32_t level;
    const char* value;
    float stored;
    bool max;
  } rows[] = {
      {2, "1.1", 1.1f, false},        {3, "1.2", 1.2f, false},   {4, "1.3", 1.3f, false},
      {5, "1.4", 1.4f, false},        {6, "1.5", 1.5f, false},   {7, "1.6", 1.6f, false},
      {8, "1.7", 1.7f, false},        {9, "1.8", 1.8f, false},   {10, "1.9", 1.9f, false},
      {11, "2", 2.0f, true},  // the completing level is paid for: its value is stored
  };
  for (const Row& r : rows) {
    BigDigit paid = button->price();
    // r.level is the level after the purchase, so the price paid belongs to the level before it,
    // hence the exponent level - 2. Level 2 costs 100 x 1.5^0 = 100, level 4 costs 100 x 1.5^2 =
    // 225.
    EXPECT_NEAR(paid.ToDouble(), 100.0 * std::pow(1.5, r.level - 2), 1e-9) << r.level;
    // Exactly the price is given, so the balance must return to zero each round; a wrong charge
    // would show there.
    Give(paid);
    button->Upgrade(*button);
    EXPECT_TRUE(island().Money().EqualsZero()) << r.level;
    EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), r.level);
    EXPECT_NEAR(prefs.GetFloat("GlobalSpeed2"), r.stored, 1e-6) << r.level;
    EXPECT_EQ(button->rewardText->text, r.value) << r.level;
    EXPECT_EQ(button->max(), r.max) << r.level;
    EXPECT_EQ(button->stateText->text, r.max ? "Max" : "Upgrade\n") << r.level;
    EXPECT_EQ(button->cost->activeSelf(), !r.max) << r.level;
    // The game starts at level 1, so reaching level n takes n - 1 purchases, with one event and
    // one call to the listener for each.
    ASSERT_EQ(heard->bought.size(), static_cast<size_t>(r.level - 1));
    const EventArgs& a = heard->bought.back();
    EXPECT_EQ(std::get<std::string>(a[0]), "GlobalSpeed");
    EXPECT_EQ(std::get<int32_t>(a[1]), r.level);
    EXPECT_EQ(std::get<int32_t>(a[2]), 2);
    EXPECT_EQ(capacity->told, r.level - 1);
  }
  // Complete: a click does nothing, however rich the player.
  Give(BigDigit(1, 9));
  button->Upgrade(*button);
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 11);
  EXPECT_EQ(island().Money(), BigDigit(1, 9));
  EXPECT_EQ(heard->bought.size(), 10u);
  // The icon takes its colour during a frame, so one must run before the check. The money would
  // suffice here; being complete is what selects the second colour.
  Frame();
  EXPECT_EQ(button->buttonIcon->color, kNot);
}

TEST_F(GlobalUpgrades, MoneyEqualToThePriceIsEnoughAndLessIsRefused) {
  Frame();
  Give(BigDigit(99));
  Frame();
  EXPECT_EQ(button->buttonIcon->color, kNot);
  button->Upgrade(*button);
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 1);
  EXPECT_EQ(island().Money(), BigDigit(99));
  EXPECT_TRUE(heard->bought.empty());
  EXPECT_EQ(capacity->told, 0);

  // 99 + 1 is exactly the price of 100, the smallest balance that is accepted.
  Give(BigDigit(1));
  Frame();
  EXPECT_EQ(button->buttonIcon->color, kAffordable);
  button->Upgrade(*button);
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 2);
  EXPECT_TRUE(island().Money().EqualsZero());
  Frame();
  EXPECT_EQ(button->buttonIcon->color, kNot);
}

TEST_F(GlobalUpgrades, TheButtonPassedPaysAndThisUpgradeRises) {
  GameObject& o = scene->CreateObject("earnings");
  auto& other = o.AddComponent<GlobalUpgradeButton>();
  other.modifierName = "GlobalEarnings";
  other.startPriceMantissa = 3;
  other.startPriceExponent = 1;
  other.maxReward = 5;
  Frame();
  Give(BigDigit(100));
  // The argument decides the price and the receiver decides what rises: 100 less the other
  // button's 30 leaves 70, while this button's own price would have taken all 100.
  button->Upgrade(other);
  EXPECT_EQ(island().Money(), BigDigit(70));
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 2);
  // islandNumber was not set on the other button, so its key carries the default, 1.
  EXPECT_EQ(prefs.GetInt("GlobalEarnings1_level"), 1);
}

TEST_F(GlobalUpgrades, TheSpinsUpgradeShowsItsValueOutOfTheMaximum) {
  button->modifierName = "GlobalSpins";
  button->startReward = 3;
  button->modifier = 1;
  button->maxReward = 10;
  Frame();
  EXPECT_EQ(button->rewardText->text, "3/10");
}

TEST_F(GlobalUpgrades, ValuesPastFourDigitsReadInTheShortForm) {
  button->modifierName = "GlobalSpins";
  button->startReward = 12345;
  button->modifier = 1;
  // This is 2^31, one more than an int32_t can hold and exact as a float, so the text has to be
  // made without passing through that type.
  button->maxReward = 2147483648.0f;
  Frame();
  EXPECT_EQ(button->rewardText->text, "12.34K/2.147B");
}

TEST_F(GlobalUpgrades, AStepPastTheMaximumStoresTheMaximum) {
  // 1, 1.3, 1.6, 1.9, then 2.2: complete, and the ships get 2, not more.
  button->modifier = 0.3f;
  Frame();
  for (int i = 0; i < 4; ++i) {
    // The price is asked for anew in each round because it grows with the level: 100, 150, 225,
    // then 337.5.
    Give(button->price());
    button->Upgrade(*button);
  }
  EXPECT_TRUE(button->max());
  EXPECT_EQ(prefs.GetFloat("GlobalSpeed2"), 2.0f);
}

TEST_F(GlobalUpgrades, ALevelAndTheCompleteStateSurviveARestart) {
  prefs.SetInt("GlobalSpeed2_level", 5);
  Restart();
  EXPECT_EQ(button->rewardText->text, "1.4");
  // Level 5 is four steps up: 1 + 4 x 0.1 = 1.4, and 100 x 1.5^4 = 506.25.
  EXPECT_NEAR(button->price().ToDouble(), 506.25, 1e-9);

  prefs.SetInt("GlobalSpeed2_level", 11);
  // As a save from before the completing level's value was stored keeps it.
  prefs.SetFloat("GlobalSpeed2", 1.9f);
  Restart();
  EXPECT_TRUE(button->max());
  EXPECT_EQ(button->stateText->text, "Max");
  EXPECT_FALSE(button->cost->activeSelf());
  // The first frame works the value out from the level and writes it back, so the older 1.9 is
  // replaced.
  EXPECT_EQ(prefs.GetFloat("GlobalSpeed2"), 2.0f);
}

TEST_F(GlobalUpgrades, APurchaseWithoutALifebuoyCounterStillWorks) {
  button->lifebuoys = nullptr;
  Frame();
  Give(BigDigit(100));
  button->Upgrade(*button);
  EXPECT_EQ(prefs.GetInt("GlobalSpeed2_level"), 2);
}

TEST_F(GlobalUpgrades, TheButtonSaysWhatTheNextLevelAddsUntilItIsComplete) {
  Frame();
  // Start 1, step 0.1, maximum 2: every level adds a tenth of the base.
  for (int32_t level = 1; level <= 10; ++level) {
    // Checked before the purchase, since the text describes the next level. The tenth purchase
    // completes the upgrade, after which the text is emptied and its object hidden.
    EXPECT_EQ(button->effectText->text, "+10% speed") << level;
    EXPECT_TRUE(button->effectText->gameObject().activeSelf()) << level;
    Give(button->price());
    button->Upgrade(*button);
  }
  EXPECT_TRUE(button->max());
  EXPECT_EQ(button->effectText->text, "");
  EXPECT_FALSE(button->effectText->gameObject().activeSelf());
  EXPECT_EQ(button->stateText->text, "Max");
}

TEST_F(GlobalUpgrades, SpinsReadAsACountAndMultipliersAsAPercentage) {
  button->modifierName = "GlobalSpins";
  button->descriptionName = "Spins";
  button->startReward = 3;
  button->modifier = 1;
  button->maxReward = 10;
  Frame();
  EXPECT_EQ(button->effectText->text, "+1 spin");
  button->modifier = 2;
  button->Upgrade(*button);  // not paid: the text is only refreshed by a purchase
  Give(button->price());
  button->Upgrade(*button);
  EXPECT_EQ(button->effectText->text, "+2 spins");
  button->modifierName = "GlobalEarnings";
  button->descriptionName = "Earnings";
  // The percentage comes from the step alone: 0.25 reads as 25% even though startReward is still
  // 3.
  button->modifier = 0.25f;
  Give(button->price());
  button->Upgrade(*button);
  EXPECT_EQ(button->effectText->text, "+25% earnings");
}

TEST_F(GlobalUpgrades, ARefusedPurchaseShakesAndFlashesAndAPaidOnePops) {
  // The effects sit on three separate objects, the button, its price and its value, so the test
  // can tell which of them reacts to a click.
  auto& shake = button->gameObject().AddComponent<FeedbackEffect>();
  auto& flash = button->costText->gameObject().AddComponent<FeedbackEffect>();
  auto& value = button->rewardText->gameObject().AddComponent<FeedbackEffect>();
  Frame();
  // There is no money yet, so the click is refused: the button shakes and the price flashes, but
  // the value has not changed and stays still.
  button->Upgrade(*button);
  EXPECT_EQ(shake.playing(), FeedbackEffect::Kind::Shake);
  EXPECT_EQ(flash.playing(), FeedbackEffect::Kind::Flash);
  EXPECT_EQ(value.playing(), FeedbackEffect::Kind::None);
  // Gives the refusal's effects time to run out before the paid click, whose own effects are
  // checked next.
  Run(0.4);
  Give(button->price());
  button->Upgrade(*button);
  EXPECT_EQ(shake.playing(), FeedbackEffect::Kind::Pop);
  EXPECT_EQ(value.playing(), FeedbackEffect::Kind::Pop);
  EXPECT_EQ(flash.playing(), FeedbackEffect::Kind::None);
  EXPECT_EQ(button->rewardText->text, "1.1");
}

}  // namespace
}  // namespace cove
