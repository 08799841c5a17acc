// The lucky wheel: scripted first spins kept across restarts, random spins,
// paying with lifebuoys, the eased turn and its speed-up, the three kinds of
// sector reward with the upgrade steps, and the flourishes of a win.
#include "rewards/roulette_rotation.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/haptics.h"
#include "engine/ui.h"
#include "fleet/bonus_behavior.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "rewards/flying_wheel_reward.h"
#include "rewards/lifebuoy_manager.h"
#include "rewards/sector_controller.h"
#include "rewards/wheel_win_banner.h"
#include "support/pier_config.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"

namespace cove {
namespace {

// Frames of a quarter second: every duration below is a whole number of steps.
constexpr double kDt = 0.25;
constexpr float kPerItem = 45.0f;  // eight sectors

using Type = RouletteRotation::RewardType;

// The sectors of the test wheel.
constexpr int kMoney = 0;      // pays 100
constexpr int kBonus = 1;      // three bonuses of kind 1
constexpr int kBlackMark = 2;  // shows "X5", pays one mark
constexpr int kBigMoney = 3;   // pays 5000

// Records what the wheel sends over the event bus. Restart() creates a new one with each scene, so
// both lists start empty after a restart and hold only what that session sent.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<std::pair<std::string, int32_t>> spins;
  std::vector<std::pair<float, Component*>> upgrades;
  void OnSpin(const EventArgs& a) { spins.emplace_back(*ArgAt<std::string>(a, 0), *ArgAt<int32_t>(a, 1)); }
  void OnUpgrade(const EventArgs& a) {
    // A failed ASSERT returns from this handler only, before the arguments are indexed. The test
    // itself runs on, marked as failed.
    ASSERT_EQ(a.size(), 2u);
    upgrades.emplace_back(*ArgAt<float>(a, 0), ArgAt<Ref<Component>>(a, 1)->get());
  }
};

// The panel's opener as the wheel sees it.
class Opener : public Component, public WheelPanelOpener {
 public:
  COVE_COMPONENT(Opener)
  int opened = 0;
  void WheelSwitchOn() override { ++opened; }
};

// What a test may vary about the wheel. Tests fill it with designated initialisers, which have to
// follow the declaration order of the fields, so a new field must be placed with the existing
// calls in mind.
struct WheelSetup {
  std::vector<int32_t> nums{};
  float time = 1;
  Ease curve = Ease::Linear;
  std::vector<int32_t> levels{};
  std::vector<float> modifiers{};
  int32_t sectorCount = 8;
};

// Fixture that builds a whole small game around one wheel. The pointers below belong to the
// current scene and are renewed by each Restart(), so a test must not keep its own copies across
// one. Values a test writes to prefs before Boot() are there when the scene is built, which is how
// saved states are set up.
class Wheel : public testing::SceneFixture {
 protected:
  // A saved game at this level, booted with the wheel on its panel.
  void Boot(int32_t level, WheelSetup s = {}) {
    // Kept in the fixture because a later Restart() builds the wheel again from the same setup.
    setup = std::move(s);
    testing::SaveGameAt(prefs, level);
    Restart();
  }
  // As a killed and restarted game: same store, fresh scene.
  void Restart() {
    // The old scene has to be gone before the new one is built. With the assignment alone, the new
    // scene would be constructed while the old one was still alive on the same store.
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, &haptics});
    faults.Watch(*scene);
    scene->SetLogSink(nullptr);
    // Overwritten in place, so the address given to the scene stays good while the pulses of the
    // previous session are dropped. Tests that restart for each case count pulses from zero
    // because of this.
    haptics = RecordingHaptics();
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kWheelSpinned, heard, &Heard::OnSpin);
    EventManager::Subscribe(*scene, EventNames::kUpgradeWheel, heard, &Heard::OnUpgrade);
    // The opener, lifebuoys, sea and pier come before the wheel, since BuildWheel() copies their
    // pointers into the wheel and its sectors.
    opener = &scene->CreateObject("opener").AddComponent<Opener>();
    BuildLifebuoys();
    BuildSea();
    BuildPier();
    BuildWheel();
  }

  // The upgrade and the manager refer to each other. The manager gets its pointer while it is
  // being set up; the upgrade gets its own afterwards, when the manager exists. Lifebuoys() reads
  // the count under "GlobalSpins1_current", which is spelled from the modifier name and island
  // number used here, so these have to change together.
  void BuildLifebuoys() {
    GameObject& u = scene->Instantiate(
        [](GameObject& root) {
          auto& g = root.AddComponent<GlobalUpgradeButton>();
          g.islandNumber = 1;
          g.modifierName = "GlobalSpins";
          g.startPriceMantissa = 1;
          g.startPriceExponent = 2;
          g.increase = 2;
          g.startReward = 3;  // capacity 3
          g.modifier = 1;
          g.maxReward = 10;
        },
        "spins");
    auto* up = u.GetComponent<GlobalUpgradeButton>();
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          auto& m = root.AddComponent<LifebuoyManager>();
          m.upgrade = up;
          m.seconds = 100000;  // no refill during a test
        },
        "lifebuoys");
    lm = o.GetComponent<LifebuoyManager>();
    up->lifebuoys = lm;
  }

  void BuildSea() {
    GameObject& o = scene->Instantiate(
        [](GameObject& root) {
          auto& g = root.AddComponent<BonusGenerator>();
          g.bonusDelay = 100000;  // only the wheel places bonuses here
          // Returns the setup function for one kind of bonus. The flag is captured by value
          // because the function is called long after this one has returned.
          auto kind = [](bool money) {
            return [money](GameObject& b) {
              b.transform().SetSizeDelta({80, 40});
              auto& beh = b.AddComponent<BonusBehavior>();
              beh.bonusMoney = money;
              beh.bonusSpeed = !money;
            };
          };
          // The order matters: a sector's bonusId picks from this list, and kBonus uses 1, the
          // speed bonus. The five points below leave room for the three bonuses that sector pays.
          g.bonuses = {cove::Bonus("Money", kind(true), 1, 1), cove::Bonus("Speed", kind(false), 1, 1)};
          for (int i = 0; i < 5; ++i) root.CreateChild("point" + std::to_string(i)).AddComponent<BonusPoint>();
        },
        "sea");
    sea = o.GetComponent<BonusGenerator>();
  }

  void BuildPier() {
    GameObject& o = scene->Instantiate(
        [](GameObject& root) {
          // The ship name is also the prefix of the keys the tests read and write,
          // "Black_blackMark" and "Black_maxLvl".
          testing::PierConfig{.shipName = "Black",
                              .black = true,
                              .details = {{{.name = "Hull"}, {.name = "Sail"}, {.name = "Guns"}}}}
              .ApplyTo(root.AddComponent<PierManager>());
        },
        "pier");
    pier = o.GetComponent<PierManager>();
  }

  void BuildWheel() {
    // The panel stays pending until the Release() at the end of this method, by which time the
    // wheel, its sectors, the button and the banner are all wired to each other.
    GameObject& panel = scene->CreatePending("panel");
    arrow = &panel.CreateChild("arrow");
    GameObject& w = panel.CreateChild("wheel");
    wheel = &w.AddComponent<RouletteRotation>();
    wheel->rouletteName = "Lucky";
    wheel->time = setup.time;
    wheel->animationCurve = setup.curve;
    wheel->wb = opener;
    wheel->lm = lm;
    wheel->arrow = arrow;
    wheel->sectorCount = setup.sectorCount;
    wheel->levels = setup.levels;
    wheel->modifiers = setup.modifiers;
    wheel->nums = setup.nums;
    wheel->flyingReward = [](GameObject& root) {
      auto& f = root.AddComponent<FlyingWheelReward>();
      f.text = &root.CreateChild("text").AddComponent<Text>();
      f.image = &root.CreateChild("image").AddComponent<Image>();
      auto& anim = root.AddComponent<Animation>();
      anim.AddClip("fly", 1.0f);
      anim.playAutomatically = true;
    };
    wheel->rewardEffect = [](GameObject& root) { root.AddComponent<ParticleEffect>().duration = 1; };
    // Eight sectors are built whatever setup.sectorCount says. A larger count or a script outside
    // 0 to 7 therefore yields sections that have no sector, which one test relies on. Each sector
    // has its own sprite and shade of red, so a flying copy can be traced to its source.
    for (int i = 0; i < 8; ++i) {
      GameObject& so = w.CreateChild("sector" + std::to_string(i));
      auto& icon = so.AddComponent<Image>();
      icon.sprite = "sector" + std::to_string(i);
      icon.color = Color{0.1f * static_cast<float>(i), 0.5f, 1, 1};
      auto& s = so.AddComponent<SectorController>();
      s.title = &so.CreateChild("title").AddComponent<Text>();
      s.type = Type::Money;
      // A reward is mantissa times ten to the exponent. The plain sectors pay 1 x 10 = 10, kMoney
      // raises the exponent to 2 for 100, and kBigMoney uses 5 and 3 for 5000.
      s.startRewardMantissa = 1;
      s.startRewardExponent = 1;
      if (i == kMoney) s.startRewardExponent = 2;
      if (i == kBigMoney) {
        s.startRewardMantissa = 5;
        s.startRewardExponent = 3;
      }
      if (i == kBonus) {
        s.type = Type::Bonus;
        s.startReward = 3;
        s.bonusId = 1;
        s.bg = sea;
      }
      if (i == kBlackMark) {
        s.type = Type::BlackMark;
        s.startReward = 5;
        s.blackShip = pier;
      }
      wheel->sectors.emplace_back(&s);
    }
    auto& b = panel.CreateChild("spin").AddComponent<Button>();
    wheel->spinButton = &b;
    wheel->winText = &panel.CreateChild("won").AddComponent<Text>();
    GameObject& bannerRoot = panel.CreateChild("banner");
    banner = &bannerRoot.AddComponent<WheelWinBanner>();
    banner->banner = &bannerRoot.CreateChild("box");
    banner->prize = &banner->banner->CreateChild("prize").AddComponent<Text>();
    wheel->winBanner = banner;
    // The button's listener holds a Ref and tests it at each click, rather than relying on a raw
    // pointer to the wheel.
    Ref<RouletteRotation> self(wheel);
    b.AddListener([self] {
      if (self) self->Roll();
    });
    scene->Release(panel);
  }

  Island& store() { return Island::Instance(*scene); }
  SectorController& Sector(int i) { return *wheel->sectors[static_cast<size_t>(i)]; }
  Button& SpinButton() { return *wheel->spinButton; }
  // Goes through the button as a player would. Tests that want to get past a disabled button call
  // wheel->Roll() directly.
  void Press() { SpinButton().Click(); }
  float RawAngle() const { return wheel->transform().eulerAngles().z; }
  float RestAngle() const { return std::fmod(RawAngle(), 360.0f); }
  // The angle between 0 and 360 at which a section comes to rest. Section 3 gives 45 x 9.5 =
  // 427.5, so 67.5; section 0 gives 292.5. The half sector in 6.5 puts each result at 22.5 plus a
  // multiple of 45, well away from the wrap at 360 where a rounding error would turn a near match
  // into a difference of a full turn.
  static float RestAngleOf(int32_t section) {
    return std::fmod(kPerItem * (static_cast<float>(section) + 6.5f), 360.0f);
  }
  int32_t Lifebuoys() const { return prefs.GetInt("GlobalSpins1_current"); }
  // Moves the count one at a time through the manager instead of writing the key, so the running
  // game takes part in the change. At most one of the two loops does anything.
  void SetLifebuoys(int32_t n) {
    while (lm->GetLifebuoy() < n) lm->AddLifebuoy();
    while (lm->GetLifebuoy() > n) lm->SubtractLifebuoy();
  }
  // A whole spin: press and wait until the wheel rests.
  void Spin() {
    Press();
    // A spin lasts five times the wheel's time. With time 1 that is 5 seconds, or 20 frames, and
    // the last of them both stops the wheel and pays the win.
    Run(5 * wheel->time, kDt);
  }
  // Counts the bonuses lying on the sea's points. Destroyed objects can still be listed among the
  // children, so they are skipped here and in Live().
  int Bonuses() const {
    int n = 0;
    for (auto& p : sea->gameObject().children()) {
      for (auto& b : p->children()) n += !b->destroyed() && b->GetComponent<BonusBehavior>() != nullptr;
    }
    return n;
  }
  std::vector<GameObject*> Live(GameObject& parent, const std::string& name) const {
    std::vector<GameObject*> out;
    for (auto& c : parent.children()) {
      if (!c->destroyed() && c->name() == name) out.push_back(c.get());
    }
    return out;
  }

  RecordingHaptics haptics;
  WheelSetup setup;
  Heard* heard = nullptr;
  Opener* opener = nullptr;
  LifebuoyManager* lm = nullptr;
  BonusGenerator* sea = nullptr;
  PierManager* pier = nullptr;
  GameObject* arrow = nullptr;
  RouletteRotation* wheel = nullptr;
  WheelWinBanner* banner = nullptr;
  // Looks at the box inside the banner object, and through the hierarchy, so a hidden panel also
  // counts as not shown.
  bool BannerShown() const { return banner->banner->activeInHierarchy(); }
};

TEST_F(Wheel, TheScriptedSpinsAreUsedOnceAcrossRestarts) {
  Boot(1, {.nums = {3, 1}});
  Frame(kDt);
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 0);
  EXPECT_TRUE(prefs.HasKey("Lucky_num"));
  EXPECT_FLOAT_EQ(wheel->anglePerItem(), kPerItem);

  Spin();
  EXPECT_EQ(heard->spins, (std::vector<std::pair<std::string, int32_t>>{{"Lucky", 3}}));
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 1);
  // The first frame of a fresh save filled the counter to its capacity of 3, and the spin took
  // one.
  EXPECT_EQ(Lifebuoys(), 2);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_FLOAT_EQ(RestAngle(), RestAngleOf(3));

  Restart();
  Frame(kDt);
  EXPECT_EQ(wheel->num(), 1);
  Spin();
  // One entry, not two: the listener is new since the restart, and only the position in the script
  // came back from the store.
  EXPECT_EQ(heard->spins, (std::vector<std::pair<std::string, int32_t>>{{"Lucky", 1}}));
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 2);

  // The script is spent: from now on every spin is drawn, and the key stays.
  Restart();
  Frame(kDt);
  for (int i = 0; i < 4; ++i) {
    SetLifebuoys(1);
    Spin();
  }
  ASSERT_EQ(heard->spins.size(), 4u);
  std::set<int32_t> seen;
  for (auto& [name, section] : heard->spins) seen.insert(section);
  EXPECT_GT(seen.size(), 1u);
  EXPECT_FLOAT_EQ(RestAngle(), RestAngleOf(heard->spins.back().second));
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 2);
}

TEST_F(Wheel, RandomSpinsReachEverySectorAndStopOnIt) {
  Boot(1);
  Frame(kDt);
  std::set<int32_t> seen;
  for (int i = 0; i < 80; ++i) {
    // Each spin costs a lifebuoy and nothing refills them during a test, so one is supplied for
    // each round.
    SetLifebuoys(1);
    heard->spins.clear();
    Spin();
    ASSERT_EQ(heard->spins.size(), 1u);
    const int32_t s = heard->spins[0].second;
    ASSERT_GE(s, 0);
    ASSERT_LT(s, 8);
    EXPECT_EQ(wheel->section(), s);
    EXPECT_NEAR(RestAngle(), RestAngleOf(s), 1e-3) << "spin " << i;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 8u);
  // A wheel without a script counts its first spin only: it is no longer new.
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 1);
}

TEST_F(Wheel, TheFirstFrameFillsTheCounterOnlyWhileNoScriptedSpinIsUsed) {
  struct Case {
    const char* what;
    std::optional<int32_t> savedNum;
    std::vector<int32_t> nums;
    int32_t expected;
  };
  const Case cases[] = {
      {"fresh save", std::nullopt, {3, 1}, 3},
      {"script begun", 1, {3, 1}, 0},
      {"script spent", 2, {3, 1}, 0},
      {"no script: the key never grows", 0, {}, 3},
  };
  for (const Case& c : cases) {
    prefs.DeleteAll();
    prefs.SetInt("GlobalSpins1_current", 0);
    // An absent key and a stored 0 are separate cases, so nothing is written for the fresh save.
    if (c.savedNum) prefs.SetInt("Lucky_num", *c.savedNum);
    Boot(1, {.nums = c.nums});
    Frame(kDt);
    EXPECT_EQ(Lifebuoys(), c.expected) << c.what;
    // Without a lifebuoy the button does not invite a press.
    EXPECT_EQ(SpinButton().interactable, c.expected > 0) << c.what;
  }
}

TEST_F(Wheel, WithoutALifebuoyNothingTurnsAndNothingIsSent) {
  prefs.SetInt("GlobalSpins1_current", 0);
  // Needed beside the empty counter: with the script not yet begun, the first frame would fill the
  // counter to 3 and the press below would spin.
  prefs.SetInt("Lucky_num", 1);
  Boot(1, {.nums = {3, 1}});
  Frame(kDt);
  const BigDigit money = store().Money();
  Press();
  wheel->Roll();  // even past the button
  Run(6, kDt);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_TRUE(heard->spins.empty());
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 1);
  EXPECT_EQ(Lifebuoys(), 0);
  EXPECT_FLOAT_EQ(RawAngle(), 0.0f);
  EXPECT_EQ(store().Money(), money);
  EXPECT_TRUE(haptics.played().empty());

  // A lifebuoy earned later lights the button up again.
  lm->AddLifebuoy();
  EXPECT_TRUE(SpinButton().interactable);
  Spin();
  EXPECT_EQ(heard->spins, (std::vector<std::pair<std::string, int32_t>>{{"Lucky", 1}}));
}

TEST_F(Wheel, ASpinTurnsAlongItsCurveForFiveTimesItsTime) {
  Boot(1, {.nums = {3, 0}});
  Frame(kDt);
  Press();
  EXPECT_TRUE(wheel->IsRolling());
  EXPECT_TRUE(SpinButton().interactable);  // a second press would speed it up
  EXPECT_EQ(Lifebuoys(), 2);
  // Linear curve: 0.4 of the way after 2 of the 5 seconds.
  Run(2, kDt);
  // Two full turns plus the section's offset: 720 + 427.5 = 1147.5 degrees. At 0.4 of the way the
  // wheel stands at 459.
  const float target = 360.0f + 360.0f + kPerItem * 9.5f;
  EXPECT_FLOAT_EQ(RawAngle(), target * 0.4f);
  // Stops at 4.75 seconds, one frame short of the end, to show that the money comes with the last
  // frame and not before.
  Run(2.75, kDt);
  EXPECT_TRUE(wheel->IsRolling());
  EXPECT_EQ(store().Money(), BigDigit::zero);
  Frame(kDt);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_FLOAT_EQ(RawAngle(), target);
  EXPECT_EQ(store().Money(), BigDigit(5000));

  // The next spin starts from where the wheel rests, read as 0..360, so it
  // turns the full way again rather than a few degrees.
  Press();
  EXPECT_FLOAT_EQ(RawAngle(), RestAngleOf(3));
  Run(5, kDt);
  // Section 0 lies at 720 + 292.5 = 1012.5 degrees, counted from zero and not from the 67.5 where
  // this spin began. Its 100 joins the 5000 already won.
  EXPECT_FLOAT_EQ(RawAngle(), 720.0f + kPerItem * 6.5f);
  EXPECT_EQ(store().Money(), BigDigit(5100));
}

TEST_F(Wheel, ASecondPressSpeedsTheSpinUpAndAThirdDoesNothing) {
  Boot(1, {.nums = {3}, .time = 2, .curve = Ease::OutCubic});
  Frame(kDt);
  Press();
  Run(1, kDt);
  Press();
  EXPECT_TRUE(wheel->speedUp());
  EXPECT_FALSE(SpinButton().interactable);
  wheel->Roll();  // a third press, past the button
  // Still 2, from a full counter of 3: only the press that started the spin was paid for, and only
  // that one was announced.
  EXPECT_EQ(Lifebuoys(), 2);
  EXPECT_EQ(heard->spins.size(), 1u);
  // The rest takes 0.5 x time, not the 9 s the spin had left, and ends a
  // full turn short of a normal spin, on the same section.
  Run(0.75, kDt);
  // With time 2 the shortened rest is 1 second, or four frames. Three have passed here and the
  // next one ends the spin.
  EXPECT_TRUE(wheel->IsRolling());
  Frame(kDt);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_FALSE(wheel->speedUp());
  EXPECT_EQ(wheel->section(), 3);
  EXPECT_FLOAT_EQ(RawAngle(), 720.0f + kPerItem * 9.5f);
  EXPECT_EQ(store().Money(), BigDigit(5000));
  EXPECT_TRUE(SpinButton().interactable);
  EXPECT_EQ(Lifebuoys(), 2);
}

TEST_F(Wheel, EachKindOfSectorPaysAndShowsItsWin) {
  struct Case {
    int sector;
    const char* title;
    const char* won;
  };
  const Case cases[] = {{kMoney, "100", "You won 100 coins!"},
                        {kBigMoney, "5000", "You won 5000 coins!"},
                        {kBonus, "X3", "You won 3 bonuses on the sea!"},
                        {kBlackMark, "X5", "You won a black mark!"}};  // one, whatever the title
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Without this, the saved position of the previous case would mark the one-entry script as
    // spent and the next spin would be drawn at random. Money and black marks would carry over
    // too.
    prefs.DeleteAll();
    Boot(1, {.nums = {c.sector}});
    Frame(kDt);
    EXPECT_EQ(Sector(c.sector).title->text, c.title);
    EXPECT_EQ(wheel->winText->text, "");
    Spin();
    EXPECT_EQ(wheel->winText->text, c.won);
    EXPECT_EQ(store().Money(), BigDigit(c.sector == kMoney ? 100 : c.sector == kBigMoney ? 5000 : 0));
    EXPECT_EQ(Bonuses(), c.sector == kBonus ? 3 : 0);
    EXPECT_EQ(pier->GetBlackMark(), c.sector == kBlackMark ? 1 : 0);
    EXPECT_EQ(prefs.GetInt("Black_blackMark"), c.sector == kBlackMark ? 1 : 0);

    // The flying copy beside the wheel carries the sector's label and icon.
    GameObject& panel = *wheel->gameObject().parent();
    auto copies = Live(panel, "flyingReward");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], wheel->_flyingReward());
    auto* fly = copies[0]->GetComponent<FlyingWheelReward>();
    EXPECT_EQ(fly->text->text, c.title);
    EXPECT_EQ(fly->image->sprite, "sector" + std::to_string(c.sector));
    EXPECT_EQ(fly->image->color, (Color{0.1f * static_cast<float>(c.sector), 0.5f, 1, 1}));
    EXPECT_EQ(Live(*arrow, "rewardEffect").size(), 1u);
    EXPECT_EQ(haptics.played(), std::vector<std::string>{"light"});

    // It lives as long as its animation.
    Run(1.25, kDt);
    EXPECT_TRUE(Live(panel, "flyingReward").empty());
  }
}

TEST_F(Wheel, BonusesOfTheSectorsKindLandOnTheSea) {
  Boot(1, {.nums = {kBonus}});
  Frame(kDt);
  Spin();
  int speed = 0;
  for (auto& p : sea->gameObject().children()) {
    for (auto& b : p->children()) {
      if (auto* beh = b->GetComponent<BonusBehavior>()) speed += beh->bonusSpeed;
    }
  }
  EXPECT_EQ(speed, 3);
}

TEST_F(Wheel, ACompletePierRefusesTheBlackMark) {
  // Both keys must be stored before Boot() so that the pier starts out complete with two marks.
  // The spin still runs and is announced, but the count stays at 2.
  prefs.SetInt("Black_maxLvl", 1);
  prefs.SetInt("Black_blackMark", 2);
  Boot(1, {.nums = {kBlackMark}});
  Frame(kDt);
  Spin();
  EXPECT_EQ(prefs.GetInt("Black_blackMark"), 2);
  EXPECT_EQ(heard->spins.size(), 1u);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_EQ(wheel->winText->text, "Your black ship is complete");  // no win claimed
  EXPECT_FALSE(BannerShown());
}

TEST_F(Wheel, TheWinBannerHoldsThePrizeUpForAMomentAndTheNextSpinPutsItAway) {
  Boot(1, {.nums = {kMoney, kBonus}});
  Frame(kDt);
  EXPECT_FALSE(BannerShown());
  Spin();
  ASSERT_TRUE(BannerShown());
  EXPECT_EQ(banner->prize->text, Sector(kMoney).title->text);
  // Finer frames than kDt, so the two checks can sit close around the end: 0.3 seconds before it
  // and 0.1 after. The clock starts at the frame on which Spin() ended, when the banner came up.
  Run(banner->duration - 0.3f, 0.02);
  EXPECT_TRUE(BannerShown());
  Run(0.4, 0.02);
  EXPECT_FALSE(BannerShown());

  // A spin while the banner is up is taken at once and puts it away.
  Press();
  // Waits only until the wheel rests, as running longer could let the banner time out. The limit
  // of 100 frames keeps a wheel that never stops from hanging the test.
  for (int i = 0; i < 100 && wheel->IsRolling(); ++i) Frame(kDt);
  ASSERT_TRUE(BannerShown());
  Frame(kDt);
  Press();
  EXPECT_TRUE(wheel->IsRolling());
  EXPECT_FALSE(BannerShown());
  for (int i = 0; i < 100 && wheel->IsRolling(); ++i) Frame(kDt);
  EXPECT_TRUE(BannerShown());
  // The script has two entries and this is the third spin, so its section is random and the
  // expected title is looked up. It also uses the last of the three lifebuoys.
  EXPECT_EQ(banner->prize->text, Sector(wheel->section()).title->text);
}

TEST_F(Wheel, TheWinLineIsClearedWhileTheNextSpinTurns) {
  Boot(1, {.nums = {kMoney, kBonus}});
  Frame(kDt);
  Spin();
  ASSERT_EQ(wheel->winText->text, "You won 100 coins!");
  Press();
  Run(1, kDt);
  EXPECT_TRUE(wheel->IsRolling());
  EXPECT_EQ(wheel->winText->text, "");
  Run(4, kDt);
  EXPECT_EQ(wheel->winText->text, "You won 3 bonuses on the sea!");
}

TEST_F(Wheel, MoneyIsScaledByTheStepsReached) {
  // Steps at levels 5, 10 and 20 with factors 2, 1.5 and 3: they multiply.
  struct Case {
    int32_t level;
    double paid;
    const char* title;
  };
  // A step counts from its own level on. Level 5 gives 100 x 2, level 12 gives 100 x 2 x 1.5 =
  // 300, and level 25 gives 100 x 2 x 1.5 x 3 = 900.
  const Case cases[] = {{1, 100, "100"}, {5, 200, "200"}, {12, 300, "300"}, {25, 900, "900"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    prefs.DeleteAll();
    Boot(c.level, {.nums = {kMoney}, .levels = {5, 10, 20}, .modifiers = {2, 1.5f, 3}});
    Frame(kDt);
    EXPECT_EQ(Sector(kMoney).title->text, c.title);
    EXPECT_EQ(Sector(kBonus).title->text, "X3");  // only money grows
    Spin();
    EXPECT_EQ(store().Money(), BigDigit(c.paid));
    EXPECT_TRUE(heard->upgrades.empty());  // starting up announces nothing
  }
}

TEST_F(Wheel, AStepLevelUpgradesTheRewardsAndOpensThePanel) {
  Boot(9, {.levels = {5, 10, 20}, .modifiers = {2, 1.5f, 3}});
  Frame(kDt);
  EXPECT_EQ(Sector(kMoney).title->text, "200");
  wheel->UpdateInfo();  // level 9 is no step
  wheel->OpenWheel();
  EXPECT_TRUE(heard->upgrades.empty());
  EXPECT_EQ(opener->opened, 0);

  store().LevelUp();
  wheel->UpdateInfo();
  wheel->OpenWheel();
  ASSERT_EQ(heard->upgrades.size(), 1u);
  // The event carries the factor of the step just reached, 1.5, while the sector holds the product
  // of the steps so far, 2 x 1.5 = 3. That turns 100 into 300 and 5000 into 15000.
  EXPECT_FLOAT_EQ(heard->upgrades[0].first, 1.5f);
  EXPECT_EQ(heard->upgrades[0].second, opener);
  EXPECT_EQ(opener->opened, 1);
  EXPECT_FLOAT_EQ(Sector(kMoney).mod(), 3.0f);
  EXPECT_EQ(Sector(kMoney).title->text, "300");
  EXPECT_EQ(Sector(kBigMoney).title->text, "15.00K");

  // Hidden and shown again, a sector keeps the step it was given.
  Sector(kMoney).gameObject().SetActive(false);
  Sector(kMoney).gameObject().SetActive(true);
  EXPECT_EQ(Sector(kMoney).moneyReward(), BigDigit(300));
}

TEST_F(Wheel, StepsWithoutAFactorChangeNothing) {
  // A factor list shorter than the step list gives the steps it has.
  Boot(9, {.levels = {5, 10}, .modifiers = {2}});
  Frame(kDt);
  store().LevelUp();
  wheel->UpdateInfo();
  // Level 10 is still announced as a step, with 2, the only factor in the list. The reward stays
  // at 100 x 2 = 200; applying the factor again would give 400.
  ASSERT_EQ(heard->upgrades.size(), 1u);
  EXPECT_FLOAT_EQ(heard->upgrades[0].first, 2.0f);
  EXPECT_EQ(Sector(kMoney).moneyReward(), BigDigit(200));
}

TEST_F(Wheel, ASectionWithoutASectorStopsThereAndPaysNothing) {
  struct Case {
    const char* what;
    std::vector<int32_t> nums;
    int32_t sectorCount;
  };
  const Case cases[] = {{"scripted past the sectors", {12}, 8},
                        {"scripted below them", {-1}, 8},
                        {"drawn from a wider range", {}, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.DeleteAll();
    Boot(1, {.nums = c.nums, .sectorCount = c.sectorCount});
    Frame(kDt);
    int guard = 0;
    BigDigit before;
    // Spin until a section beyond the sectors comes up.
    do {
      SetLifebuoys(1);
      heard->spins.clear();
      before = store().Money();
      Spin();
      ASSERT_EQ(heard->spins.size(), 1u);
    } while (heard->spins[0].second >= 0 && heard->spins[0].second < 8 && ++guard < 50);
    ASSERT_LT(guard, 50);
    EXPECT_FALSE(wheel->IsRolling());
    EXPECT_EQ(store().Money(), before);
    // A copy from an earlier winning spin cannot be left over: its clip lasts 1 second and the
    // spin after it takes 5.
    EXPECT_TRUE(Live(*wheel->gameObject().parent(), "flyingReward").empty());
    EXPECT_EQ(haptics.played().size(), static_cast<size_t>(guard));
  }
}

TEST_F(Wheel, OnlyTheLastWinsEffectStaysUnderTheArrow) {
  Boot(1, {.nums = {kMoney, kMoney, kMoney}});
  Frame(kDt);
  for (int i = 0; i < 3; ++i) Spin();
  Frame(kDt);
  auto effects = Live(*arrow, "rewardEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], wheel->_rewardEffect());
  EXPECT_EQ(store().Money(), BigDigit(300));
}

TEST_F(Wheel, ASpinCutByHidingTheWheelGoesOnWhenItIsShown) {
  Boot(1, {.nums = {kBigMoney}});
  Frame(kDt);
  Press();
  Run(2, kDt);
  GameObject& panel = *wheel->gameObject().parent();
  panel.SetActive(false);
  // Twice as long as a whole spin, yet none of it counts. The 2 seconds before hiding and the 3
  // after showing make up the full 5.
  Run(10, kDt);
  EXPECT_TRUE(wheel->IsRolling());
  EXPECT_EQ(store().Money(), BigDigit::zero);
  panel.SetActive(true);
  Run(2.5, kDt);
  EXPECT_TRUE(wheel->IsRolling());
  Run(0.5, kDt);
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_EQ(store().Money(), BigDigit(5000));
  EXPECT_FLOAT_EQ(RestAngle(), RestAngleOf(kBigMoney));
  EXPECT_EQ(Lifebuoys(), 2);
}

TEST_F(Wheel, APressBeforeTheWheelsFirstFrameKeepsTheScript) {
  // One scripted spin is already used. If the press ignored the saved position, section 3 would be
  // sent and the key would not reach 2.
  prefs.SetInt("Lucky_num", 1);
  Boot(1, {.nums = {3, 1}});
  Press();  // the wheel has not had its first frame yet
  Run(5.25, kDt);  // no frame has passed at the press: one frame more
  EXPECT_FALSE(wheel->IsRolling());
  EXPECT_EQ(heard->spins, (std::vector<std::pair<std::string, int32_t>>{{"Lucky", 1}}));
  EXPECT_EQ(prefs.GetInt("Lucky_num"), 2);
  EXPECT_FLOAT_EQ(RestAngle(), RestAngleOf(1));
}

}  // namespace
}  // namespace cove
