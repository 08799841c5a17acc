// The ship's raid cycle: circling, automatic and tapped raids, raid time and
// reward with their boosts, the return, the tutorial, the wake.
#include "fleet/ship.h"

#include <cmath>
#include <optional>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/effects.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "fleet/coin_catcher.h"
#include "fleet/island_controller.h"
#include "fleet/ship_click.h"
#include "fleet/ship_template.h"
#include "fleet/tail_controller.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Drives a ship built from the test template through whole raids in a stepped scene, and judges it
// by its own state, by what lands in the saved preferences and by the events a listener component
// collects. The fixture boots a scene with an event manager, that listener and an island; a test
// then makes ships under the island and steps frames, for a set time or until a condition holds. A
// ship passes from circling to raid, to the sail back with its coin, and to circling again.
// Settings a ship reads on its first frame must be in place before that frame is run.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  struct Raid {
    std::string ship;
    bool fromIsland;
    double at;
  };
  std::vector<Raid> raids;
  std::vector<std::string> clicked;
  int exp = 0;
  void OnRaid(const EventArgs& a) {
    // Both arguments are dereferenced unchecked, so the event has to carry a string first and a
    // bool second.
    raids.push_back({*ArgAt<std::string>(a, 0), *ArgAt<bool>(a, 1), scene().time()});
  }
  void OnClicked(const EventArgs& a) { clicked.push_back(*ArgAt<std::string>(a, 0)); }
  // Counts events, not amounts: a catch worth zero still adds one here.
  void OnExp(const EventArgs&) { ++exp; }
};

// The defaults give round numbers to reckon with: 600 units a second is 10 units in a frame of a
// sixtieth, and a reward of 50 is paid as 50 while the earnings factor and the boosts are 1.
struct Config {
  float raidTime = 5;
  float speedLinear = 600;
  float speedRaidModifier = 1;
  double reward = 50;
  std::string name = "Sloop";
  testing::ShipShape shape{};
};

class Fleet : public testing::SceneFixture {
 protected:
  // Every test starts in a booted scene outside the tutorial; one that needs the tutorial or a
  // changed save calls Restart before it makes its ship.
  Fleet() { Boot(false); }

  void Boot(bool tutorial) {
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kShipGoToRaid, heard, &Heard::OnRaid);
    EventManager::Subscribe(*scene, EventNames::kShipClicked, heard, &Heard::OnClicked);
    EventManager::Subscribe(*scene, EventNames::kAddExp, heard, &Heard::OnExp);
    // The island: its ships, then its tap controller as the second child.
    GameObject& island = scene->CreateObject("island");
    ships = &island.CreateChild("ships");
    tap = &island.CreateChild("tap").AddComponent<IslandController>();
    tap->SetEnabled(false);  // its own payouts are not under test here
    store().SetParameter("GlobalSpeed1", 1.0f);
    store().SetParameter("GlobalEarnings1", 1.0f);
    store().SetParameter("ShipTutorial", tutorial ? 1 : 0);
  }
  void Restart(bool tutorial = false) {
    NewScene();
    Boot(tutorial);
  }
  Island& store() { return Island::Instance(*scene); }

  // The ship comes back before its first frame, so a test can still change its fields or
  // callbacks, then call Frame to let it start.
  Ship& MakeShip(const Config& c = Config{}) {
    GameObject& o = scene->Instantiate(testing::ShipTemplate(c.shape), c.name, ships);
    Ship& s = *o.GetComponent<Ship>();
    // 300 is the orbit's radius, seen later as the icon's local x of -300, and 20 is the turn in
    // degrees a second.
    s.CreateShip(300, 0, 1, "sloop", 20, c.speedLinear, c.speedRaidModifier, c.raidTime,
                 BigDigit(c.reward), 1, c.name, tap);
    return s;
  }
  static GameObject& Coin(Ship& s) { return *s._coin; }
  // Zero on the orbit. Away from it the sign depends on the side the ship is on, which is why many
  // checks take the absolute value.
  static float IconY(Ship& s) { return s._icon->transform().localPosition().y; }

  // Frames until the predicate holds; the scene time then, or none.
  std::optional<double> RunUntil(const std::function<bool()>& done, double limit = 120) {
    // The limit is in scene seconds. The condition is tested after a frame, so one that already
    // holds still costs one frame.
    double end = scene->time() + limit;
    while (scene->time() < end) {
      Frame();
      if (done()) return scene->time();
    }
    return std::nullopt;
  }

  Heard* heard = nullptr;
  GameObject* ships = nullptr;
  IslandController* tap = nullptr;
};

// The time to the raid is the limit divided by the speed: 200 / 20 gives 10 seconds, and the
// tutorial's 400 / 8 gives 50.
TEST_F(Fleet, AShipRaidsByItselfAfterTurningItsSetAngle) {
  struct Case {
    bool tutorial;
    float speedAngle;
    float circleMax;
    double after;
  } cases[] = {{false, -20, 200, 10}, {true, -8, 400, 50}};
  for (const Case& c : cases) {
    Restart(c.tutorial);
    Ship& s = MakeShip();
    Frame();
    double start = scene->time();
    EXPECT_EQ(s.speedAngle(), c.speedAngle) << c.tutorial;
    EXPECT_EQ(s.circleMax(), c.circleMax) << c.tutorial;
    auto at = RunUntil([&] { return !heard->raids.empty(); });
    ASSERT_TRUE(at) << c.tutorial;
    EXPECT_NEAR(*at - start, c.after, 0.05) << c.tutorial;
    EXPECT_TRUE(heard->raids[0].fromIsland);
    EXPECT_EQ(heard->raids[0].ship, "Sloop");
    // A raid the ship starts by itself clears the turn count; a tapped one keeps it.
    EXPECT_EQ(s.circle(), 0.0f);
    EXPECT_TRUE(s.InRaid());
  }
}

// What the HUD's income a second counts on: the time from one automatic raid
// to the next, as the ship plays it.
TEST_F(Fleet, AWholeRaidCycleTakesTheTimeTheShipSays) {
  struct Case {
    const char* what;
    bool tutorial;
    float globalSpeed;
    float speedRaidModifier;
  } cases[] = {
      {"plain", false, 1, 1},
      {"a faster island", false, 2, 1},
      {"a faster way out", false, 1, 3},
      {"the tutorial's slow turn", true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart(c.tutorial);
    store().SetParameter("GlobalSpeed1", c.globalSpeed);
    Config config;
    config.speedRaidModifier = c.speedRaidModifier;
    Ship& s = MakeShip(config);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return heard->raids.size() == 2; }, 200));
    const double cycle = s.CycleSeconds();
    EXPECT_GT(cycle, s.raidTime());
    EXPECT_NEAR(heard->raids[1].at - heard->raids[0].at, cycle, 0.1);
  }
}

TEST_F(Fleet, WithoutGlobalSpeedAShipNeitherCirclesNorSails) {
  prefs.DeleteKey("GlobalSpeed1");
  Ship& s = MakeShip();
  EXPECT_EQ(s.CycleSeconds(), 0.0);  // it never comes round
  Run(2);
  EXPECT_EQ(s.angle(), 0.0f);
  s.BeginRaid();
  Run(2);
  EXPECT_TRUE(s.InRaid());
  EXPECT_EQ(IconY(s), 0.0f);
}

TEST_F(Fleet, ATappedRaidKeepsTheTurnCountedSoFar) {
  Ship& s = MakeShip();
  Run(5);
  const float turned = s.circle();
  EXPECT_NEAR(turned, -100, 1);
  s.BeginRaid();
  EXPECT_EQ(s.circle(), turned);
  ASSERT_TRUE(RunUntil([&] { return s.IsRotate(); }));
  EXPECT_EQ(s.circle(), turned);
  // Circling the other way now, the signed count unwinds before it reaches
  // the limit on the other side: 300 more degrees at 20 degrees a second.
  double back = scene->time();
  // The tapped raid is the first entry, so the second is the one the ship starts by itself.
  auto at = RunUntil([&] { return heard->raids.size() == 2; });
  ASSERT_TRUE(at);
  EXPECT_NEAR(*at - back, 15, 0.05);
  EXPECT_TRUE(heard->raids[1].fromIsland);
}

TEST_F(Fleet, BonusesTakenOnTheWayOutShapeTheRaid) {
  store().SetParameter("GlobalEarnings1", 2.5f);
  Config c;
  c.raidTime = 60;
  Ship& s = MakeShip(c);
  Frame();
  s.BeginRaid();
  Frame();
  // Two speed bonuses of modifier 1 and a material bonus of modifier 2, as
  // the pick-up would apply them while the ship sails out.
  s.raidTimeModifier += 1;
  s.raidTimeModifier += 1;
  s.rewardModifier += 2;
  // The two speed bonuses together cut the 60 seconds to a quarter.
  EXPECT_EQ(s.RaidTime(), 15.0f);
  // Raid time runs from the moment the ship reaches the border, so the sail out is left out of the
  // measurement.
  auto off = RunUntil([&] { return std::fabs(IconY(s)) >= s.riseOutOfScreen; });
  ASSERT_TRUE(off);
  auto paid = RunUntil([&] { return Coin(s).activeSelf(); });
  ASSERT_TRUE(paid);
  EXPECT_NEAR(*paid - *off, 15, 0.05);
  // 50 for the raid, times 2.5 for earnings, times 3 for the reward modifier (1 plus the bonus of
  // 2), makes 375.
  EXPECT_EQ(Coin(s).GetComponent<CoinCatcher>()->money(), BigDigit(375));
  // The turn resets the boosts for the next raid.
  EXPECT_EQ(s.rewardModifier, 1);
  EXPECT_EQ(s.raidTimeModifier, 0.0f);
  // Sailing back is a state of its own: the raid is over, yet the ship does not circle.
  EXPECT_FALSE(s.InRaid());
  EXPECT_FALSE(s.IsRotate());
}

TEST_F(Fleet, AfterARaidTheShipFacesAndCirclesTheOtherWay) {
  Ship& s = MakeShip();
  Frame();
  RectTransform& icon = s._icon->transform();
  EXPECT_EQ(icon.localEulerAngles().z, 180.0f);
  EXPECT_EQ(icon.localScale().x, 1.0f);
  float before = s.angle();
  Run(1);
  EXPECT_LT(s.angle(), before);
  s.BeginRaid();
  ASSERT_TRUE(RunUntil([&] { return s.IsRotate(); }));
  EXPECT_TRUE(s.Direction());
  EXPECT_EQ(icon.localEulerAngles().z, 0.0f);
  // The icon is mirrored as well as turned.
  EXPECT_EQ(icon.localScale().x, -1.0f);
  // Back on the orbit, within the tolerance (not snapped).
  EXPECT_LE(std::fabs(IconY(s)), 2 * 600 / 60.0f + 1e-3f);
  EXPECT_EQ(icon.localPosition().x, -300.0f);
  before = s.angle();
  Run(1);
  EXPECT_GT(s.angle(), before);
  EXPECT_NEAR(s._rise->transform().localEulerAngles().z, s.angle(), 1e-4);
}

TEST_F(Fleet, AShipComesHomeEvenWhenALongFrameStepsPastTheOrbit) {
  Ship& s = MakeShip();
  Frame();
  s.BeginRaid();
  ASSERT_TRUE(RunUntil([&] { return Coin(s).activeSelf(); }));
  // A stall on the way back: 180 units a frame against a tolerance of 20.
  for (int i = 0; i < 20 && !s.IsRotate(); ++i) {
    // At 600 units a second this step covers 180 units, so the twenty steps allow 3600 units for
    // the way home.
    scene->Step(0.3);
  }
  EXPECT_TRUE(s.IsRotate());
  EXPECT_LT(std::fabs(IconY(s)), 180.0f);
}

TEST_F(Fleet, TheRaidCoinIsCaughtAtTheReturnAtTheNextRaidOrByATap) {
  struct Case {
    const char* what;
    std::function<void(Ship&)> act;  // while the ship sails back with its coin
  } cases[] = {
      {"return", [](Ship&) {}},
      {"next raid", [](Ship& s) { s.BeginRaid(); }},
      {"tap on the coin", [](Ship& s) { s._coin->GetComponent<Button>()->Click(); }},
  };
  for (const Case& c : cases) {
    // Wiped before the restart, so that experience begins at zero in each case and Boot can write
    // its parameters afterwards.
    prefs.DeleteAll();
    Restart();
    Ship& s = MakeShip();
    Frame();
    s.BeginRaid();
    ASSERT_TRUE(RunUntil([&] { return Coin(s).activeSelf(); })) << c.what;
    // The pick-up switched the capsule off at the border and a bonus boosted the ship.
    auto* area = s._icon->GetComponent<TriggerArea>();
    area->SetEnabled(false);
    // Set after the coin has its amount, so the payout checked below must stay 50 and not become
    // 200.
    s.rewardModifier = 4;
    Frame();  // the coin's first frame: its button now catches it
    // An hour passes before the catch, so a quit time stamped earlier would be far too old for the
    // check of one second.
    clock.AdvanceSeconds(3600);
    c.act(s);
    ASSERT_TRUE(RunUntil([&] { return !Coin(s).activeSelf(); }, 10)) << c.what;
    EXPECT_EQ(store().Exp(), BigDigit(50)) << c.what;
    EXPECT_EQ(heard->exp, 1) << c.what;
    EXPECT_TRUE(area->enabled()) << c.what;
    EXPECT_EQ(s.rewardModifier, 1) << c.what;
    auto stamp = ParseTimestamp(prefs.GetString("QuitTime"));
    ASSERT_TRUE(stamp) << c.what;
    EXPECT_LE((clock.Now() - *stamp).TotalSeconds(), 1.0) << c.what;
    // Nothing is paid twice: a return after the catch finds no coin.
    Run(4);
    EXPECT_EQ(heard->exp, 1) << c.what;
  }
}

TEST_F(Fleet, ACatchResetsTheBoostsAndStampsTimeEvenForNothing) {
  Ship& s = MakeShip();
  Frame();
  auto& coin = *Coin(s).GetComponent<CoinCatcher>();
  coin.ActivateCoin(BigDigit::zero);
  s.rewardModifier = 3;
  s.raidTimeModifier = 2;
  coin.CatchCoin();
  EXPECT_EQ(s.rewardModifier, 1);
  EXPECT_EQ(s.raidTimeModifier, 0.0f);
  // No frame runs between the catch and this line, so the stamp can be compared exactly.
  EXPECT_EQ(prefs.GetString("QuitTime"), FormatTimestamp(clock.Now()));
  EXPECT_EQ(heard->exp, 1);
  EXPECT_TRUE(store().Exp().EqualsZero());
  EXPECT_FALSE(Coin(s).activeSelf());
}

TEST_F(Fleet, ASecondActivationReplacesTheAmount) {
  Ship& s = MakeShip();
  Frame();
  auto& coin = *Coin(s).GetComponent<CoinCatcher>();
  coin.ActivateCoin(BigDigit(10));
  coin.ActivateCoin(BigDigit(70));
  coin.CatchCoin();
  // The amounts are not added up: 70, not 80.
  EXPECT_EQ(store().Exp(), BigDigit(70));
}

TEST_F(Fleet, TheCoinPictureFollowsTheLevelTier) {
  struct Case {
    int32_t level;
    std::vector<std::string> sprites;
    const char* shown;
  } cases[] = {
      {24, {"c0", "c1", "c2"}, "c0"}, {25, {"c0", "c1", "c2"}, "c1"},
      {49, {"c0", "c1", "c2"}, "c1"}, {50, {"c0", "c1", "c2"}, "c2"},
      {50, {"c0", "c1"}, "plain"},
  };
  for (const Case& c : cases) {
    // Saved before the restart, because the new scene's store takes its level from the save.
    testing::SaveGameAt(prefs, c.level);
    Restart();
    Config cfg;
    cfg.shape.coinSprites = c.sprites;
    Ship& s = MakeShip(cfg);
    // A marker picture: it shows whether activation left the image alone, as it does at level 50
    // with two sprites, where the third tier has none.
    Coin(s).GetComponent<Image>()->sprite = "plain";
    Coin(s).GetComponent<CoinCatcher>()->ActivateCoin(BigDigit(1));
    EXPECT_EQ(Coin(s).GetComponent<Image>()->sprite, c.shown) << c.level;
  }
}

TEST_F(Fleet, AConfiguredIslandWinsOverTheSceneShapeLookup) {
  // A ship straight under the scene root: the fifth ancestor does not exist.
  GameObject& elsewhere = scene->CreateObject("elsewhere");
  auto& island = elsewhere.AddComponent<IslandController>();
  island.SetEnabled(false);
  for (bool configured : {false, true}) {
    Restart();
    GameObject& o = scene->Instantiate(testing::ShipTemplate(), "Loose");
    Ship& s = *o.GetComponent<Ship>();
    s.CreateShip(300, 0, 1, "sloop", 20, 600, 1, 5, BigDigit(50), 1, "Loose", nullptr);
    GameObject& other = scene->CreateObject("other");
    auto& controller = other.AddComponent<IslandController>();
    controller.SetEnabled(false);
    auto& coin = *Coin(s).GetComponent<CoinCatcher>();
    if (configured) coin.islandController = &controller;
    coin.ActivateCoin(BigDigit(9));
    coin.CatchCoin();
    // With no island to be found the amount is credited nowhere, but the catch still completes and
    // stamps the time.
    EXPECT_EQ(store().Exp(), configured ? BigDigit(9) : BigDigit::zero) << configured;
    EXPECT_TRUE(prefs.HasKey("QuitTime")) << configured;
  }
}

TEST_F(Fleet, ATapOnTheShipStartsARaidAndIsReported) {
  Ship& s = MakeShip();
  Frame();
  auto tapShip = [&] {
    // Read anew for each tap, since the icon keeps moving between them.
    Vec2 at = s._icon->transform().position().xy();
    scene->PointerDown(at);
    scene->PointerUp(at);
    Frame();
  };
  tapShip();
  ASSERT_EQ(heard->raids.size(), 1u);
  // False marks a raid begun by a tap; those the ship starts by itself report true.
  EXPECT_FALSE(heard->raids[0].fromIsland);
  EXPECT_EQ(heard->clicked, (std::vector<std::string>{"Sloop"}));
  // A tap while sailing out is reported but starts nothing.
  Run(0.5);
  tapShip();
  EXPECT_EQ(heard->raids.size(), 1u);
  EXPECT_EQ(heard->clicked.size(), 2u);
}

TEST_F(Fleet, ATapWhileSailingBackSendsTheShipOutFromWhereItIs) {
  Ship& s = MakeShip();
  Frame();
  s.BeginRaid();
  ASSERT_TRUE(RunUntil([&] { return Coin(s).activeSelf(); }));
  Run(1);
  const float y = IconY(s);
  // Makes sure the ship is still well short of the orbit, so the second raid really begins on the
  // way back.
  ASSERT_GT(y, 100.0f);
  s.BeginRaid();
  EXPECT_TRUE(s.InRaid());
  EXPECT_FALSE(Coin(s).activeSelf());
  // It sails on the way it faces: across the orbit and off the far side.
  ASSERT_TRUE(RunUntil([&] { return IconY(s) <= -s.riseOutOfScreen; }, 10));
  ASSERT_TRUE(RunUntil([&] { return s.IsRotate(); }));
  // Two raids, two turns: the ship faces as it did at the start.
  EXPECT_FALSE(s.Direction());
  EXPECT_LE(std::fabs(IconY(s)), 20.0f);
}

// The distance is the larger of the configured one and 1.05 times half the safe area's diagonal,
// the latter capped at 5000. A 4000 square gives about 2970, a 20000 square would give about 14849
// and is cut to 5000, while a configured 6000 stays above the cap.
TEST_F(Fleet, OffScreenDistanceFollowsTheSafeArea) {
  struct Case {
    Rect safe;
    float configured;
    float expected;
  } cases[] = {
      {{0, 0, 1125, 2436}, 1700, 1700},
      {{0, 0, 4000, 4000}, 1700, 1.05f * std::sqrt(2000.0f * 2000 + 2000.0f * 2000)},
      {{0, 0, 20000, 20000}, 1700, 5000},
      {{0, 0, 1125, 2436}, 6000, 6000},
  };
  for (const Case& c : cases) {
    Restart();
    // Has to precede the first frame, which works out the distance.
    scene->screen().safeArea = c.safe;
    Ship& s = MakeShip();
    s.riseOutOfScreen = c.configured;
    Frame();
    EXPECT_FLOAT_EQ(s.riseOutOfScreen, c.expected) << c.safe.width;
  }
}

TEST_F(Fleet, TheFirstTapInTheTutorialEndsItForEveryShip) {
  Restart(true);
  Ship& a = MakeShip();
  Config other;
  other.name = "Brig";
  Ship& b = MakeShip(other);
  Frame();
  a.BeginRaid();
  EXPECT_EQ(prefs.GetInt("ShipTutorial"), 0);
  EXPECT_FALSE(tap->ShipTutorial());
  // The other ship keeps its tutorial pace until its own next raid ends.
  EXPECT_EQ(b.speedAngle(), -8.0f);
  EXPECT_EQ(b.circleMax(), 400.0f);
  ASSERT_TRUE(RunUntil([&] { return a.IsRotate(); }));
  // Positive now, as the turn after the raid has also reversed the circling.
  EXPECT_EQ(a.speedAngle(), 20.0f);
  EXPECT_EQ(a.circleMax(), 200.0f);
}

TEST_F(Fleet, TheTutorialHandShowsStaysUprightAndGoes) {
  Restart(true);
  int begun = 0;
  Ship& s = MakeShip();
  s.beginBonusTutorial = [&] { ++begun; };
  // The reference tests false once the object is destroyed, which tells a hand that is gone from
  // one merely hidden.
  Ref<GameObject> hand = s.hand;
  Frame();
  EXPECT_EQ(begun, 1);
  // The two runs bracket the moment the hand appears, between 4.4 and 4.6 seconds after the first
  // frame.
  Run(4.4);
  EXPECT_FALSE(hand->activeSelf());
  Run(0.2);
  EXPECT_TRUE(hand->activeSelf());
  Run(1);
  // The world angle is what counts: at 8 degrees a second the ship has turned about 45 degrees by
  // now, and the hand must not tilt with it.
  EXPECT_NEAR(hand->transform().eulerAngles().z, 0, 1e-4);
  EXPECT_NE(s.angle(), 0.0f);
  Run(6);
  ASSERT_TRUE(hand);
  EXPECT_FALSE(hand->activeSelf());
  // Hiding left the hand in place; the raid is what destroys it.
  s.BeginRaid();
  Run(0.1);
  EXPECT_FALSE(hand);
}

TEST_F(Fleet, OutsideTheTutorialTheHandGoesAtOnce) {
  int begun = 0;
  Ship& s = MakeShip();
  s.beginBonusTutorial = [&] { ++begun; };
  Ref<GameObject> hand = s.hand;
  Frame();
  EXPECT_FALSE(hand);
  EXPECT_EQ(begun, 0);
  Config noHand;
  noHand.shape.withHand = false;
  noHand.name = "Brig";
  Restart(true);
  Ship& bare = MakeShip(noHand);
  // Long enough to pass the times at which a hand would have been shown and hidden again.
  Run(12);  // the hand routines find nothing to show, and say nothing
  EXPECT_FALSE(bare.hand);
  EXPECT_NE(bare.angle(), 0.0f);
}

TEST_F(Fleet, TheWakeIsShortAwayAndGoneWhileTheViewIsDragged) {
  GameObject& view = scene->CreateObject("view");
  view.SetTag("GameScrollView");
  view.transform().SetSizeDelta({1125, 2436});
  view.SetLayer(0);
  auto& scroll = view.AddComponent<TailScrollRect>();
  Ship& s = MakeShip();
  Trail& trail = *s._icon->GetComponentInChildren<Trail>();
  Frame();
  EXPECT_EQ(trail.time, 1.0f);
  s.BeginRaid();
  Frame();
  EXPECT_EQ(trail.time, 0.5f);
  scene->PointerDown({400, 800});
  // The pointer stays down after a move of 100 units, so the view counts as dragged during the
  // next frame.
  scene->PointerMove({400, 700});
  Frame();
  EXPECT_TRUE(scroll.Scrolled());
  EXPECT_EQ(trail.time, 0.0f);
  scene->PointerUp({400, 700});
  Frame();
  EXPECT_FALSE(scroll.Scrolled());
  // Back to the short wake, not the full one, because the ship is still on its raid.
  EXPECT_EQ(trail.time, 0.5f);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// The island's speed and the ship's raid factor speed its circling and its
// way out; its way back home runs at its own linear speed alone.
TEST_F(Fleet, TheWayBackTakesNeitherTheGlobalSpeedNorTheRaidFactor) {
  struct Case {
    float globalSpeed, raidFactor;
  } cases[] = {{1, 1}, {3, 1}, {1, 4}, {2, 3}};
  std::optional<double> firstBack, firstOut;
  for (const Case& c : cases) {
    Restart();
    store().SetParameter("GlobalSpeed1", c.globalSpeed);
    Ship& s = MakeShip({.speedRaidModifier = c.raidFactor});
    Frame();
    const double start = scene->time();
    s.BeginRaid();
    // Out: until the coin waits off the screen; back: until home again.
    auto out = RunUntil([&] { return Coin(s).activeSelf(); });
    ASSERT_TRUE(out);
    auto home = RunUntil([&] { return s.IsRotate(); });
    ASSERT_TRUE(home);
    const double back = *home - *out, away = *out - start;
    SCOPED_TRACE(std::to_string(c.globalSpeed) + " x " + std::to_string(c.raidFactor));
    if (!firstBack) {
      firstBack = back;
      firstOut = away;
      continue;
    }
    // Home is within two frames' raid-factor steps of the orbit: that much
    // sooner at most.
    const double frame = 1.0 / 60;
    EXPECT_NEAR(back, *firstBack, 2 * frame * c.raidFactor + 0.02) << "the way back changed with the speeds";
    // The way out is shorter by the product of the two (the raid's 5 s away
    // stay the same).
    const double sail = *firstOut - 5;
    EXPECT_NEAR(away - 5, sail / (c.globalSpeed * c.raidFactor), 0.05);
  }
}

}  // namespace
}  // namespace cove
