// Piers: the purchase, detail upgrades in order, prices, reward and raid time,
// the maximum, black marks, the ship the pier creates and its look after a restart.
#include "upgrades/pier_manager.h"

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/ui.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_click.h"
#include "fleet/ship_template.h"
#include "rewards/lifebuoy_manager.h"
#include "support/pier_config.h"
#include "support/printers.h"
#include "support/scene_fixture.h"
#include "engine/memory_preferences.h"

namespace cove {
namespace {

// Keeps what the pier announces, in order. The handlers dereference the arguments directly, so
// they rely on a ship name first and, for an upgrade, an int32_t ship level second.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  std::vector<std::string> bought;
  std::vector<std::pair<std::string, int32_t>> upgraded;
  void OnBought(const EventArgs& a) { bought.push_back(*ArgAt<std::string>(a, 0)); }
  void OnUpgraded(const EventArgs& a) {
    upgraded.emplace_back(*ArgAt<std::string>(a, 0), *ArgAt<int32_t>(a, 1));
  }
};

constexpr Color kRed{1, 0, 0, 1};

// Each test starts with a configured pier that has not had its first frame, so it can still change
// details or the save before calling Frame. Saved values live in prefs, which outlasts a scene;
// Boot sets all the pointers below again after a restart.
class Piers : public testing::SceneFixture {
 protected:
  Piers() { Boot(); }

  // The order matters: the bus comes before its subscribers, and the listener, ship list and tap
  // controller come before the pier that is linked to them or heard by them.
  void Boot() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kShipBought, heard, &Heard::OnBought);
    EventManager::Subscribe(*scene, EventNames::kShipUpgraded, heard, &Heard::OnUpgraded);
    GameObject& counter = scene->CreateObject("lifebuoys");
    counter.SetActive(false);  // only handed over, never shown here
    lifebuoys = &counter.AddComponent<LifebuoyManager>();
    GameObject& island = scene->CreateObject("island");
    ships = &island.CreateChild("ships");
    ships->CreateChild("earlier");  // the new ship goes in front of it in the list
    tap = &island.CreateChild("tap").AddComponent<IslandController>();
    tap->SetEnabled(false);
    Island::Instance(*scene).SetParameter("GlobalSpeed1", 1.0f);
    Island::Instance(*scene).SetParameter("GlobalEarnings1", 1.0f);
    Island::Instance(*scene).SetParameter("ShipTutorial", 0);
    // Configured before it comes to life, as the scene builds it.
    scene->Instantiate([this](GameObject& o) { Configure(*(pier = &o.AddComponent<PierManager>())); },
                       "pier");
  }
  // Prices are a mantissa and a power of ten: 5 and 2 make the ship cost 500. A detail's next
  // level costs its start plus one increase per level held, so the hull goes 100, 150, 200. The
  // maxima 3, 2 and 2 allow seven upgrades after the purchase.
  void Configure(PierManager& p) {
    testing::PierConfig{
        .shipName = "Sloop",
        .shipIcon = "sloop",
        .shipPref = testing::ShipTemplate(),
        .size = 1,
        .rise = 300,
        .angle = 30,
        .startPriceMantissa = 5,
        .startPriceExponent = 2,
        .startRaidTime = 30,
        .startReward = 50,
        .speedAngle = 20,
        .speedLinear = 600,
        .speedRaidModifier = 1,
        .details = {{{.name = "Hull", .maxLvl = 3, .changeReward = 10, .changeRaidTime = -1, .sizeModifier = 0.1f,
                      .startCostMantissa = 1, .startCostExponent = 2, .costIncreaseMantissa = 5,
                      .costIncreaseExponent = 1, .shipSprites = {"hull1", "hull2"}},
                     {.name = "Sail", .maxLvl = 2, .changeReward = 100, .changeRaidTime = -2, .sizeModifier = 0.2f,
                      .startCostMantissa = 1, .startCostExponent = 3, .costIncreaseMantissa = 5,
                      .costIncreaseExponent = 2, .shipSprites = {"sail1"}},
                     {.name = "Guns", .maxLvl = 2, .changeReward = 1000, .changeRaidTime = -3, .sizeModifier = 0.3f,
                      .startCostMantissa = 1, .startCostExponent = 4, .costIncreaseMantissa = 5,
                      .costIncreaseExponent = 3}}},
    }.ApplyTo(p);
    p.ships = ships;
    p.color = kRed;
    p.islandController = tap;
    p.lifebuoys = lifebuoys;
  }
  // Replaces the scene but keeps the save, as closing and reopening the game would. Changes a test
  // made on the old pier, such as black or a detail's maximum, are lost and must be made again
  // before Frame.
  void Restart() {
    NewScene();
    Boot();
  }
  Island& store() { return Island::Instance(*scene); }
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void Give(double amount) { ASSERT_TRUE(store().ChangeMoney(BigDigit(amount))); }
  // Pays exactly the next price and upgrades.
  void Buy() {
    // Adds the price to whatever is already held, so the balance ends at zero only if it was zero
    // before.
    Give(pier->GetUpgradeCost().ToDouble());
    pier->Upgrade();
  }

  Heard* heard = nullptr;
  LifebuoyManager* lifebuoys = nullptr;
  GameObject* ships = nullptr;
  IslandController* tap = nullptr;
  PierManager* pier = nullptr;
};

// The first frame writes a zero for each missing level and flag, and stores the starting size and
// picture, so later reads find a complete save.
TEST_F(Piers, AFreshPierRegistersItsKeys) {
  Frame();
  EXPECT_EQ(pier->startPrice(), BigDigit(500));
  EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(500));
  EXPECT_EQ(pier->spriteForMenu, "sloop");
  for (const char* k : {"Sloop_Hull", "Sloop_Sail", "Sloop_Guns", "Sloop_maxLvl", "Sloop_shipExist"}) {
    EXPECT_TRUE(prefs.HasKey(k)) << k;
    EXPECT_EQ(prefs.GetInt(k), 0) << k;
  }
  EXPECT_EQ(prefs.GetFloat("Sloop_size"), 1.0f);
  EXPECT_EQ(prefs.GetString("Sloop_shipIcon"), "sloop");
  // The mark counter is registered only for a black pier; this one is ordinary.
  EXPECT_FALSE(prefs.HasKey("Sloop_blackMark"));
  EXPECT_EQ(pier->ship(), nullptr);
}

TEST_F(Piers, APierNotStartedYetAnswersFromItsSave) {
  // A pier on an island not shown yet: no first frame has run.
  store().SetParameter("Sloop_shipExist", 1);
  // With hull 2 saved, the next price is 100 + 2 * 50 = 200, the reward 50 + 2 * 10 = 70 and the
  // raid time 30 - 2 = 28. The size is read from its own key, not worked out from the levels.
  store().SetParameter("Sloop_Hull", 2);
  store().SetParameter("Sloop_size", 1.1f);
  ASSERT_FALSE(pier->started());
  EXPECT_TRUE(pier->shipExist());
  EXPECT_FALSE(pier->maxLvl());
  EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(200));
  EXPECT_EQ(pier->GetReward(), BigDigit(70));
  EXPECT_EQ(pier->GetRaidTime(), 28.0f);
  EXPECT_FLOAT_EQ(pier->currentSize(), 1.1f);
  // What it is told before its first frame is kept: a purchase made now is the save's.
  Give(200);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_Hull"), 3);
  // The first frame has to take over the hull level 3 just saved. Starting from zero instead would
  // lose the upgrade that was paid for.
  Frame();
  EXPECT_EQ(pier->Levels()[0], 3);
  ASSERT_NE(pier->ship(), nullptr);
  EXPECT_EQ(pier->ship()->reward(), BigDigit(80));
}

// Upgrade does two jobs: with no ship it buys one at the start price, and afterwards it raises
// details. The purchase is saved and announced at once, but the ship object is created on the
// following frame.
TEST_F(Piers, ThePurchaseBuysTheShipWhichAppearsOnTheNextFrame) {
  Frame();
  Give(500);
  pier->Upgrade();
  EXPECT_TRUE(store().Money().EqualsZero());
  EXPECT_EQ(prefs.GetInt("Sloop_shipExist"), 1);
  EXPECT_EQ(heard->bought, (std::vector<std::string>{"Sloop"}));
  // A purchase is announced as bought and not also as an upgrade, and no detail level moves with
  // it.
  EXPECT_TRUE(heard->upgraded.empty());
  EXPECT_EQ(prefs.GetInt("Sloop_Hull"), 0);
  EXPECT_EQ(pier->shipObject(), nullptr);
  Frame();
  ASSERT_NE(pier->ship(), nullptr);
  Ship& s = *pier->ship();
  EXPECT_EQ(ships->child(0), pier->shipObject());
  EXPECT_EQ(s.ShipName(), "Sloop");
  EXPECT_EQ(s.rise(), 300.0f);
  EXPECT_EQ(s.size(), 1.0f);
  EXPECT_EQ(s.picture(), "sloop");
  EXPECT_EQ(s.raidTime(), 30.0f);
  EXPECT_EQ(s.reward(), BigDigit(50));
  EXPECT_EQ(s.islandNumber(), 1);
  auto* click = s._icon->GetComponent<ShipClick>();
  EXPECT_EQ(click->color, kRed);
  EXPECT_EQ(click->lifebuoys.get(), lifebuoys);
  EXPECT_EQ(click->islandController.get(), tap);
  Frame();  // the ship's first frame places it on its arm
  EXPECT_EQ(s._rise->transform().localEulerAngles().z, 30.0f);
  Frame();
  // Two children are the earlier one and the new ship. A third would mean that a later frame had
  // created the ship again.
  EXPECT_EQ(ships->childCount(), 2u);  // one ship, created once
}

// A detail is raised only when the ones before it are full, so the sail waits for hull 3 and the
// guns for sail 2. The announced ship level is one plus all detail levels: 3, 2 and 1 give 7.
TEST_F(Piers, DetailsRiseStrictlyInOrderAtLinearPrices) {
  Frame();
  Buy();
  struct Step {
    double price;
    int32_t hull, sail, guns;
    int32_t shipLevel;
  } steps[] = {
      {100, 1, 0, 0, 2},     {150, 2, 0, 0, 3},     {200, 3, 0, 0, 4},
      {1000, 3, 1, 0, 5},    {1500, 3, 2, 0, 6},    {10000, 3, 2, 1, 7},
      {15000, 3, 2, 2, 8},
  };
  for (const Step& st : steps) {
    // Read before Buy, because the upgrade moves the price on to the next level.
    EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(st.price)) << st.shipLevel;
    Buy();
    EXPECT_TRUE(store().Money().EqualsZero()) << st.shipLevel;
    EXPECT_EQ(prefs.GetInt("Sloop_Hull"), st.hull) << st.shipLevel;
    EXPECT_EQ(prefs.GetInt("Sloop_Sail"), st.sail) << st.shipLevel;
    EXPECT_EQ(prefs.GetInt("Sloop_Guns"), st.guns) << st.shipLevel;
    // Stops the test before back() is called on an empty vector, which would be undefined
    // behaviour.
    ASSERT_FALSE(heard->upgraded.empty());
    EXPECT_EQ(heard->upgraded.back(), (std::pair<std::string, int32_t>{"Sloop", st.shipLevel}));
  }
  EXPECT_TRUE(pier->maxLvl());
  EXPECT_EQ(prefs.GetInt("Sloop_maxLvl"), 1);
  // At the maximum nothing is sold.
  Give(1e6);
  pier->Upgrade();
  EXPECT_EQ(store().Money(), BigDigit(1e6));
  // Seven is 3 + 2 + 2, so the refused upgrade at the maximum sent no event either.
  EXPECT_EQ(heard->upgraded.size(), 7u);
}

// A level above the maximum counts as full, so NextDetail returns index 1, the sail. Price and
// upgrade must skip the same details, or the player would pay for one and receive another.
TEST_F(Piers, ADetailSavedAboveItsMaximumIsPassedOverByThePriceAsByTheUpgrade) {
  // A hull saved at 5 of a maximum the scene has since lowered to 3.
  store().SetParameter("Sloop_shipExist", 1);
  store().SetParameter("Sloop_Hull", 5);
  Frame();
  EXPECT_EQ(pier->NextDetail(), 1);
  EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(1000));  // the sail's first level
  Buy();
  // The saved 5 is left as it is, not cut down to the maximum.
  EXPECT_EQ(prefs.GetInt("Sloop_Hull"), 5);
  EXPECT_EQ(prefs.GetInt("Sloop_Sail"), 1);
  EXPECT_TRUE(store().Money().EqualsZero());
}

// Level 0 of 0 is already full, so after the purchase and three hull levels the next price is the
// guns' first, 10000. The ship level then is 1 + 3 + 0 + 1 = 5.
TEST_F(Piers, ADetailWithMaximumZeroIsSkipped) {
  pier->details[1].maxLvl = 0;
  Frame();
  Buy();
  for (int i = 0; i < 3; ++i) Buy();
  EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(1, 4));
  Buy();
  EXPECT_EQ(prefs.GetInt("Sloop_Sail"), 0);
  EXPECT_EQ(prefs.GetInt("Sloop_Guns"), 1);
  EXPECT_EQ(heard->upgraded.back().second, 5);
}

// Completeness is judged by the last detail: the guns at 0 of 0 make the pier complete although
// the hull is at 0 of 3. The purchase itself must still go through and produce its ship.
TEST_F(Piers, APierWhoseLastDetailHasMaximumZeroIsCompleteOnPurchase) {
  pier->details[2].maxLvl = 0;
  Frame();
  Buy();
  EXPECT_TRUE(pier->maxLvl());
  EXPECT_EQ(prefs.GetInt("Sloop_maxLvl"), 1);
  // The ship that was paid for still appears.
  Frame();
  ASSERT_NE(pier->ship(), nullptr);
  Give(1e6);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_Hull"), 0);
}

// Pins the edge of the comparison: 499 of 500 is refused with nothing taken and nothing announced,
// and one more coin buys the ship and leaves zero.
TEST_F(Piers, MoneyExactlyEqualToThePriceIsEnough) {
  Frame();
  Give(499);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_shipExist"), 0);
  EXPECT_TRUE(heard->bought.empty());
  EXPECT_EQ(store().Money(), BigDigit(499));
  Give(1);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_shipExist"), 1);
  EXPECT_TRUE(store().Money().EqualsZero());
}

// Both values are the start plus each detail's step times its level. Levels 3, 2 and 1 give a
// reward of 50 + 30 + 200 + 1000 = 1280 and a raid time of 30 - 3 - 4 - 3 = 20.
TEST_F(Piers, RewardAndRaidTimeFollowTheLevelsAndReachTheShip) {
  struct Case {
    int32_t hull, sail, guns;
    double reward;
    float raidTime;
  } cases[] = {
      {0, 0, 0, 50, 30}, {2, 0, 0, 70, 28}, {3, 2, 1, 1280, 20},
  };
  for (const Case& c : cases) {
    for (auto [detail, level] : {std::pair{"Sloop_Hull", c.hull}, {"Sloop_Sail", c.sail}, {"Sloop_Guns", c.guns}}) {
      // Writing the levels straight to the store works because the pier has had no frame yet and
      // still answers from its save.
      store().SetParameter(detail, level);
    }
    EXPECT_EQ(pier->GetReward(), BigDigit(c.reward)) << c.reward;
    EXPECT_EQ(pier->GetRaidTime(), c.raidTime) << c.reward;
  }
  // Steps that would make the raid negative stop at zero.
  pier->details[2].changeRaidTime = -100;
  // The levels are still 3, 2 and 1 here, so the sum would be 30 - 3 - 4 - 100 = -77.
  EXPECT_EQ(pier->GetRaidTime(), 0.0f);

  // Levels and step are put back before the first frame, so the pier starts out as a fresh one.
  for (const char* detail : {"Sloop_Hull", "Sloop_Sail", "Sloop_Guns"}) store().SetParameter(detail, 0);
  pier->details[2].changeRaidTime = -3;
  Frame();
  Buy();
  Frame();
  Buy();
  // The ship already existed when hull 1 was bought, so the upgrade has to pass the new raid time
  // and reward on to it.
  EXPECT_EQ(pier->ship()->raidTime(), 29.0f);
  EXPECT_EQ(pier->ship()->reward(), BigDigit(60));
}

// Only a detail's first level adds its size modifier: 1 + 0.1 for the hull, + 0.2 for the sail, +
// 0.3 for the guns, making 1.6. When a detail has no picture for the new level, the last one shown
// stays.
TEST_F(Piers, SizeGrowsOnceADetailStartsAndPicturesComeFromItsList) {
  Frame();
  Buy();
  Frame();
  // Taken after the frame that creates the ship. The same object is then checked at each step, so
  // upgrades must change it in place.
  Ship& s = *pier->ship();
  struct Step {
    float size;
    const char* picture;  // on the ship and under Sloop_shipIcon
  } steps[] = {
      {1.1f, "hull1"}, {1.1f, "hull2"}, {1.1f, "hull2"},  // a list shorter than the level
      {1.3f, "sail1"}, {1.3f, "sail1"},                   // likewise
      {1.6f, "sail1"},                                    // no pictures at all
  };
  for (const Step& st : steps) {
    Buy();
    EXPECT_FLOAT_EQ(pier->currentSize(), st.size) << st.picture;
    EXPECT_FLOAT_EQ(prefs.GetFloat("Sloop_size"), st.size) << st.picture;
    EXPECT_FLOAT_EQ(s.size(), st.size) << st.picture;
    EXPECT_EQ(s.picture(), st.picture);
    EXPECT_EQ(prefs.GetString("Sloop_shipIcon"), st.picture);
  }
}

// Size and picture come back from the save, while the reward is worked out again from hull 2 as 50
// + 20 = 70.
TEST_F(Piers, ARestartedShipLooksAsThePlayerLeftIt) {
  Frame();
  Buy();
  Buy();  // hull 1: size 1.1, picture hull1
  Buy();  // hull 2: picture hull2
  Frame();
  Restart();
  Frame();
  ASSERT_NE(pier->ship(), nullptr);
  Ship& s = *pier->ship();
  EXPECT_FLOAT_EQ(s.size(), 1.1f);
  EXPECT_EQ(s.picture(), "hull2");
  // The restored size reaches the icon's scale on the ship's own first frame, one frame after the
  // pier creates it.
  Frame();
  EXPECT_FLOAT_EQ(s._icon->transform().localScale().y, 1.1f);
  EXPECT_EQ(pier->Levels()[0], 2);
  EXPECT_EQ(s.reward(), BigDigit(70));
  // The size grows from where it was, and is saved so.
  Buy();
  Buy();  // sail 1
  // The sail's 0.2 is added to the restored 1.1. Had the restart lost the saved size, the sum
  // would come out smaller.
  EXPECT_FLOAT_EQ(pier->currentSize(), 1.3f);
  EXPECT_FLOAT_EQ(prefs.GetFloat("Sloop_size"), 1.3f);
}

// Older saves name pictures several ships once shared ("ship_2"): such a
// name is none of this ship's, and its levels tell which one it earned.
TEST_F(Piers, ASavedPictureThatIsNotTheShipsOwnGivesWayToTheOneItsLevelsEarned) {
  Frame();
  for (int i = 0; i < 5; ++i) Buy();  // bought, hull 3 of 3, sail 1
  Frame();
  struct Case {
    const char* saved;
    const char* shown;
  } cases[] = {
      {"ship_2", "sail1"},  // a shared name: the levels decide
      {"hull1", "hull1"},   // one of its own: kept as saved
      {"sloop", "sloop"},   // its base picture, likewise
  };
  for (const Case& c : cases) {
    // Written before Restart, so the new pier meets this name on its first frame. With hull 3 and
    // sail 1, the picture earned last is sail1, which stands in for a name the ship does not know.
    prefs.SetString("Sloop_shipIcon", c.saved);
    Restart();
    Frame();
    ASSERT_NE(pier->ship(), nullptr) << c.saved;
    EXPECT_EQ(pier->ship()->picture(), c.shown) << c.saved;
    // The save keeps its name until an upgrade writes a new one.
    EXPECT_EQ(prefs.GetString("Sloop_shipIcon"), c.saved);
  }
}

TEST_F(Piers, ABlackPierIsPaidInBlackMarks) {
  // Set before the first frame, because that is when the mark counter is registered.
  pier->black = true;
  Frame();
  EXPECT_EQ(prefs.GetInt("Sloop_blackMark"), 0);
  Give(1e6);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_shipExist"), 0);
  EXPECT_EQ(store().Money(), BigDigit(1e6));

  // Taking a mark from a count of zero is refused, so the count does not go negative.
  EXPECT_FALSE(pier->ChangeBlackMark(-1));
  EXPECT_TRUE(pier->ChangeBlackMark(2));
  EXPECT_EQ(prefs.GetInt("Sloop_blackMark"), 2);
  pier->Upgrade();
  EXPECT_EQ(prefs.GetInt("Sloop_shipExist"), 1);
  // Two marks less the one spent on the ship. The million coins are neither needed nor touched.
  EXPECT_EQ(pier->GetBlackMark(), 1);
  EXPECT_EQ(store().Money(), BigDigit(1e6));

  Restart();
  // Boot builds an ordinary pier, so it has to be made black again before its first frame.
  pier->black = true;
  pier->details[2].maxLvl = 0;
  Frame();
  EXPECT_EQ(pier->GetBlackMark(), 1);
  pier->Upgrade();  // detail 3 has nothing to raise: the pier is complete
  EXPECT_TRUE(pier->maxLvl());
  // A complete pier takes no more marks, and the saved count stays at zero.
  EXPECT_FALSE(pier->ChangeBlackMark(1));
  EXPECT_EQ(prefs.GetInt("Sloop_blackMark"), 0);
}

TEST_F(Piers, ABoughtPierRebuildsItsShipAtStart) {
  // The save is filled before the restart, so the new pier finds a bought ship with hull 1: the
  // reward is 50 + 10 = 60 and the next price 100 + 50 = 150.
  prefs.SetInt("Sloop_shipExist", 1);
  prefs.SetInt("Sloop_Hull", 1);
  Restart();
  Frame();
  ASSERT_NE(pier->ship(), nullptr);
  EXPECT_EQ(pier->ship()->reward(), BigDigit(60));
  EXPECT_EQ(pier->GetUpgradeCost(), BigDigit(150));
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Uses its own scene instead of the fixture. The services are declared before the scene that
// points to them, so they are destroyed after it.
TEST(BlackMarks, APierNeverShownKeepsItsSavedMarks) {
  MemoryPreferences prefs;
  FakeClock clock(*DateTime::From(2026, 1, 1));
  Random random(1);
  Scene scene(Services{&prefs, &clock, &random, nullptr});
  scene.SetLogSink(nullptr);
  scene.CreateObject("bus").AddComponent<EventManager>();
  prefs.SetInt("Pearl_blackMark", 4);
  GameObject& hidden = scene.CreateObject("island2");
  // Switched off before the pier is added, so the pier never starts. The new mark must be added to
  // the saved 4, giving 5; counting from an unloaded zero would save 1 and lose the others.
  hidden.SetActive(false);
  auto& pier = hidden.AddComponent<PierManager>();
  testing::PierConfig{.shipName = "Pearl", .black = true}.ApplyTo(pier);
  EXPECT_TRUE(pier.ChangeBlackMark(1));
  EXPECT_EQ(prefs.GetInt("Pearl_blackMark"), 5);
}

}  // namespace
}  // namespace cove
