// A ship's bonus pick-up on its way out and its border pointer: what each
// kind of bonus gives, what gives nothing, the pointer's countdown, its show
// and hide, and the closing of the ship's trigger area until its coin is caught.
#include "fleet/ship_click.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/effects.h"
#include "engine/haptics.h"
#include "engine/physics.h"
#include "engine/ui.h"
#include "fleet/coin_catcher.h"
#include "fleet/island_controller.h"
#include "fleet/ship.h"
#include "fleet/ship_template.h"
#include "fleet/bonus_behavior.h"
#include "fleet/bonus_point.h"
#include "ui/flying_text.h"
#include "rewards/lifebuoy_manager.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Collected : public Component {
 public:
  COVE_COMPONENT(Collected)
  std::vector<std::pair<std::string, std::string>> heard;
  void On(const EventArgs& a) {
    const auto* name = ArgAt<std::string>(a, 0);
    const auto* kind = ArgAt<std::string>(a, 1);
    heard.emplace_back(name ? *name : "?", kind ? *kind : "?");
  }
};

// The flying text as the game's template has it: five hidden lines and a
// float-up animation that ends its life.
void FlyingTextTemplate(GameObject& root) {
  auto& text = root.AddComponent<FlyingText>();
  auto line = [&root](const char* name) {
    GameObject& o = root.CreateChild(name);
    o.AddComponent<Text>();
    o.SetActive(false);
    return Ref<GameObject>(o);
  };
  text.expText = line("exp");
  text.moneyText = line("money");
  text.speedText = line("speed");
  text.wheelText = line("wheel");
  text.rewardText = line("reward");
  auto& anim = root.AddComponent<Animation>();
  anim.AddClip("Fly", 1.0f);
  anim.playAutomatically = true;
}

constexpr Color kShipColor{1.0f, 0.5f, 0.25f, 1.0f};
constexpr float kTop = Screen::kDesignHeight / 2;
constexpr float kSide = Screen::kDesignWidth / 2;

class ShipBonus : public testing::SceneFixture {
 protected:
  ShipBonus() { Boot(3); }

  // The island and its frame of borders stand at `page`: the centre of the
  // island's view.
  void Boot(int32_t level, Vec2 page = {}) {
    scene.reset();
    scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, &haptics});
    faults.Watch(*scene);
    scene->SetLogSink(nullptr);
    testing::SaveGameAt(prefs, level);
    prefs.SetInt("ShipTutorial", 0);
    scene->CreateObject("bus").AddComponent<EventManager>();
    collected = &scene->CreateObject("collected").AddComponent<Collected>();
    EventManager::Subscribe(*scene, EventNames::kBonusCollected, collected, &Collected::On);
    store().SetParameter("GlobalSpeed1", 1.0f);
    store().SetParameter("GlobalEarnings1", 1.0f);

    GameObject& island = scene->CreateObject("island");
    island.transform().SetPosition({page, 0});
    ships = &island.CreateChild("ships");
    tap = &island.CreateChild("tap").AddComponent<IslandController>();
    tap->SetEnabled(false);  // its own payouts are not under test here
    tap->modifierMantissa = 10;
    buoys = &scene->CreateObject("lifebuoys").AddComponent<LifebuoyManager>();

    // The screen's frame, just outside the view.
    struct Edge {
      const char* name;
      Vec2 at, size;
    } edges[] = {{"TopBorder", {0, kTop + 10}, {3000, 20}},
                 {"BottomBorder", {0, -kTop - 10}, {3000, 20}},
                 {"LeftBorder", {-kSide - 10, 0}, {20, 6000}},
                 {"RightBorder", {kSide + 10, 0}, {20, 6000}}};
    for (const Edge& e : edges) {
      GameObject& b = scene->CreateObject(e.name);
      b.SetTag("Border");
      b.transform().SetPosition({e.at + page, 0});
      auto& area = b.AddComponent<TriggerArea>();
      area.shape = AreaShape::Box;
      area.size = e.size;
    }
  }
  void Restart(int32_t level = 3, Vec2 page = {}) {
    haptics = RecordingHaptics();
    Boot(level, page);
  }
  Island& store() { return Island::Instance(*scene); }

  struct Made {
    Ship* ship;
    ShipClick* click;
    GameObject* pointer;
  };
  // A ship at 300 from the island, its arm turned by `angle`: at 0 it sails
  // straight up out of the screen, at 90 to the left, at 180 down, at -90 right.
  Made MakeShip(float angle = 0, float raidTime = 5, const std::string& name = "Sloop") {
    GameObject& o = scene->Instantiate(testing::ShipTemplate(), name, ships);
    Ship& s = *o.GetComponent<Ship>();
    s.CreateShip(300, angle, 1, "sloop", 20, 600, 1, raidTime, BigDigit(50), 1, name, tap);
    ShipClick& c = *s._icon->GetComponent<ShipClick>();
    GameObject& pointer = o.CreateChild("pointer");
    c.arrow = &pointer.CreateChild("arrow").AddComponent<Image>();
    GameObject& clockObject = pointer.CreateChild("clock");
    c.clock = &clockObject.AddComponent<Text>();
    clockObject.SetActive(false);
    pointer.SetActive(false);
    c.pointer = &pointer;
    c.color = kShipColor;
    c.flyingText = FlyingTextTemplate;
    c.lifebuoys = buoys;
    return {&s, &c, &pointer};
  }
  // Shown, then sent on a raid before it has turned.
  Made Launch(float angle = 0, float raidTime = 5) {
    Made m = MakeShip(angle, raidTime);
    Frame();
    m.ship->BeginRaid();
    return m;
  }
  // A border to hand to the ship by hand.
  GameObject& Border(const char* name) { return *scene->Find(name); }

  static Vec3 IconAt(const Made& m) { return m.ship->_icon->transform().position(); }
  static TriggerArea& Area(const Made& m) { return *m.ship->_icon->GetComponent<TriggerArea>(); }
  static GameObject& Coin(const Made& m) { return *m.ship->_coin; }

  std::optional<double> RunUntil(const std::function<bool()>& done, double limit = 60) {
    double end = scene->time() + limit;
    while (scene->time() < end) {
      Frame();
      if (done()) return scene->time();
    }
    return std::nullopt;
  }
  // Runs on until `at` seconds after `from`.
  void RunTo(double from, double at) { Run(from + at - scene->time()); }

  RecordingHaptics haptics;
  Collected* collected = nullptr;
  GameObject* ships = nullptr;
  IslandController* tap = nullptr;
  LifebuoyManager* buoys = nullptr;
};

TEST_F(ShipBonus, EachKindOfBonusTakenOnTheWayOutGivesItsBoost) {
  using Line = Ref<GameObject> FlyingText::*;
  struct Case {
    const char* what;
    testing::BonusKind kind;
    float raidTime;
    const char* collected;
    bool FlyingText::*flag;
    Line line;          // null: the line has no text to check
    const char* shown;  // the line's text
    std::function<void(const Made&)> then;
  } cases[] = {
      {"material", {.material = true, .modifier = 2}, 5, "Material", &FlyingText::exp, &FlyingText::expText,
       "+50",
       [this](const Made& m) {
         EXPECT_EQ(m.ship->rewardModifier, 3);
         // The raid pays three times its reward.
         ASSERT_TRUE(RunUntil([&] { return Coin(m).activeSelf(); }));
         EXPECT_EQ(Coin(m).GetComponent<CoinCatcher>()->money(), BigDigit(150));
       }},
      {"money", {.money = true}, 5, "Money", &FlyingText::money, &FlyingText::moneyText, "+1050",
       [this](const Made&) {
         // The island's reward at level 3 (70) times 5 times the level.
         EXPECT_EQ(store().Money(), BigDigit(1050));
       }},
      {"speed", {.speed = true, .modifier = 1}, 60, "Speed", &FlyingText::speed, &FlyingText::speedText, "-30s",
       [this](const Made& m) {
         EXPECT_EQ(m.ship->raidTimeModifier, 1.0f);
         // Away for half the raid time.
         auto off = RunUntil([&] { return std::fabs(m.ship->_icon->transform().localPosition().y) >=
                                             m.ship->riseOutOfScreen; });
         ASSERT_TRUE(off);
         auto back = RunUntil([&] { return Coin(m).activeSelf(); });
         ASSERT_TRUE(back);
         EXPECT_NEAR(*back - *off, 30, 0.05);
       }},
      {"wheel", {.wheel = true}, 5, "WheelSpin", &FlyingText::wheel, nullptr, nullptr,
       [this](const Made&) {
         EXPECT_EQ(buoys->GetLifebuoy(), 4);
         EXPECT_EQ(prefs.GetInt("_current"), 4);
       }},
      // Of several kinds on one bonus only the first, in this order, applies.
      {"material and money", {.material = true, .money = true, .modifier = 2}, 5, "Material", &FlyingText::exp,
       &FlyingText::expText, "+50",
       [this](const Made&) { EXPECT_TRUE(store().Money().EqualsZero()); }},
      {"money and speed", {.money = true, .speed = true}, 5, "Money", &FlyingText::money, &FlyingText::moneyText,
       "+1050", [](const Made& m) { EXPECT_EQ(m.ship->raidTimeModifier, 0.0f); }},
      {"speed and wheel", {.speed = true, .wheel = true}, 60, "Speed", &FlyingText::speed, &FlyingText::speedText,
       "-30s", [this](const Made&) { EXPECT_EQ(buoys->GetLifebuoy(), 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.DeleteAll();
    Restart();
    GameObject& bonus = testing::PlaceBonus(*scene, {-300, 600}, c.kind);
    Ref<GameObject> bonusRef(bonus);
    GameObject& point = *bonus.parent();
    Made m = Launch(0, c.raidTime);
    ASSERT_TRUE(RunUntil([&] { return !bonusRef; }, 5));

    EXPECT_EQ(collected->heard, (std::vector<std::pair<std::string, std::string>>{{"Sloop", c.collected}}));
    EXPECT_FALSE(point.GetComponent<BonusPoint>()->active);
    EXPECT_EQ(haptics.played(), std::vector<std::string>{"light"});
    // The flying text rises where the bonus was, with its one line.
    auto* text = point.GetComponentInChildren<FlyingText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_TRUE(text->*c.flag);
    int flags = text->exp + text->money + text->speed + text->wheel + text->reward;
    EXPECT_EQ(flags, 1);
    if (c.line) {
      EXPECT_TRUE((text->*c.line)->activeSelf());
      EXPECT_EQ((text->*c.line)->GetComponent<Text>()->text, c.shown);
    } else {
      EXPECT_TRUE(text->wheelText->activeSelf());
    }
    c.then(m);
  }
}

TEST_F(ShipBonus, ABonusThatGivesNothingStillGoesButIsNotReported) {
  struct Case {
    const char* what;
    int32_t level;
    testing::BonusKind kind;
    bool island = true;
    bool counter = true;
  } cases[] = {
      {"wheel at level 1", 1, {.wheel = true}},
      {"no kind at all", 3, {}},
      {"money without an island", 3, {.money = true}, false},
      {"wheel without a lifebuoy counter", 3, {.wheel = true}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs.DeleteAll();
    Restart(c.level);
    GameObject& bonus = testing::PlaceBonus(*scene, {-300, 600}, c.kind);
    Ref<GameObject> bonusRef(bonus);
    GameObject& point = *bonus.parent();
    Made m = MakeShip();
    if (!c.island) m.click->islandController = nullptr;
    if (!c.counter) m.click->lifebuoys = nullptr;
    Frame();
    m.ship->BeginRaid();
    ASSERT_TRUE(RunUntil([&] { return !bonusRef; }, 5));
    EXPECT_TRUE(collected->heard.empty());
    EXPECT_FALSE(point.GetComponent<BonusPoint>()->active);
    EXPECT_EQ(buoys->GetLifebuoy(), 3);
    EXPECT_TRUE(store().Money().EqualsZero());
    EXPECT_EQ(m.ship->rewardModifier, 1);
    EXPECT_EQ(m.ship->raidTimeModifier, 0.0f);
    // Made before the kind was known, its flying text shows no line.
    auto* text = point.GetComponentInChildren<FlyingText>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->exp || text->money || text->speed || text->wheel || text->reward);
  }
}

TEST_F(ShipBonus, ABonusTwoShipsReachTogetherPaysOnce) {
  GameObject& bonus = testing::PlaceBonus(*scene, {-300, 600}, {.material = true});
  Ref<GameObject> bonusRef(bonus);
  Made a = MakeShip(0, 5, "Sloop");
  Made b = MakeShip(0, 5, "Brig");
  Frame();
  a.ship->BeginRaid();
  b.ship->BeginRaid();
  ASSERT_TRUE(RunUntil([&] { return !bonusRef; }, 5));
  ASSERT_EQ(collected->heard.size(), 1u);
  EXPECT_EQ(a.ship->rewardModifier + b.ship->rewardModifier, 3);
  EXPECT_EQ(haptics.played().size(), 1u);
}

TEST_F(ShipBonus, BeyondTheBorderBonusesAreLeftOnTheSea) {
  GameObject& bonus = testing::PlaceBonus(*scene, {-300, 1500}, {.material = true});
  Ref<GameObject> bonusRef(bonus);
  Made m = Launch();
  // Out past it, away, and back past it again.
  ASSERT_TRUE(RunUntil([&] { return m.ship->IsRotate(); }));
  EXPECT_TRUE(bonusRef);
  EXPECT_TRUE(bonus.parent()->GetComponent<BonusPoint>()->active);
  EXPECT_TRUE(collected->heard.empty());
  EXPECT_EQ(Coin(m).GetComponent<CoinCatcher>()->money(), BigDigit(50));
}

TEST_F(ShipBonus, AtTheBorderTheWakeGoesAndThePointerCountsDownOnItsOwnClock) {
  struct Case {
    float angle;
    const char* border;
    bool side;
    float extra;  // the countdown's time on top of the raid time
  } cases[] = {
      {0, "TopBorder", false, 0.5f},
      {180, "BottomBorder", false, 0.5f},
      {90, "LeftBorder", true, 1.5f},
      {-90, "RightBorder", true, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    Restart();
    Made m = Launch(c.angle);
    Trail& trail = *m.click->trail;
    EXPECT_FALSE(m.pointer->activeSelf());
    auto out = RunUntil([&] { return m.click->isTimerActive(); }, 5);
    ASSERT_TRUE(out);
    EXPECT_EQ(m.click->borderName(), c.border);
    EXPECT_TRUE(m.pointer->activeSelf());

    // At the border, facing as the ship faces.
    const Vec3 ship = IconAt(m);
    const Vec3 at = m.pointer->transform().position();
    const float top = kTop - 0.5f, bottom = 1.7f - kTop;
    if (c.side) {
      EXPECT_FLOAT_EQ(at.x, ship.x > 0 ? kSide : -kSide);
      EXPECT_NEAR(at.y, ship.y, 1e-3);
    } else {
      EXPECT_NEAR(at.x, ship.x, 1e-3);
      EXPECT_FLOAT_EQ(at.y, ship.y > 0 ? top : bottom);
    }
    EXPECT_NEAR(std::remainder(m.pointer->transform().eulerAngles().z -
                                   m.ship->_icon->transform().eulerAngles().z,
                               360.0f),
                0, 1e-3);

    // The wake goes a moment later.
    RunTo(*out, 0.1);
    EXPECT_TRUE(trail.emitting);
    RunTo(*out, 0.2);
    EXPECT_FALSE(trail.emitting);

    // The countdown runs for the raid time and a little more, then the
    // pointer fades and goes a second later, wherever the ship is.
    const double T = 5 + c.extra;
    RunTo(*out, T - 0.05);
    EXPECT_EQ(m.click->clock->text, "1");
    EXPECT_TRUE(m.click->clock->gameObject().activeSelf());
    RunTo(*out, T + 0.05);
    EXPECT_FALSE(m.click->clock->gameObject().activeSelf());
    RunTo(*out, T + 0.95);
    EXPECT_TRUE(m.pointer->activeSelf());
    RunTo(*out, T + 1.05);
    EXPECT_FALSE(m.pointer->activeSelf());
    EXPECT_TRUE(m.click->isTimerActive());  // the ship itself is still away

    // Back through the same border: the wake returns, the ship is closed.
    auto back = RunUntil([&] { return !m.click->isTimerActive(); }, 10);
    ASSERT_TRUE(back);
    EXPECT_EQ(m.click->borderName(), "");
    EXPECT_FALSE(Area(m).enabled());
    RunTo(*back, 0.3);
    EXPECT_FALSE(trail.emitting);
    RunTo(*back, 0.5);
    EXPECT_TRUE(trail.emitting);
    // Until its coin is caught, at the end of the return.
    ASSERT_TRUE(RunUntil([&] { return m.ship->IsRotate(); }));
    EXPECT_TRUE(Area(m).enabled());
  }
}

TEST_F(ShipBonus, ThePointerStaysAtTheEdgeOfItsIslandsViewWhileTheShipSailsOn) {
  // It once rode on with its ship, far off the screen.
  struct Case {
    Vec2 page;  // where the island's view is centred
    float angle;
    bool side;
  } cases[] = {
      {{0, 0}, 0, false},
      {{0, 0}, 90, true},
      {{0, -2436}, 180, false},  // an island below the one in view
      {{0, 2436}, -90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Restart(3, c.page);
    Made m = Launch(c.angle);
    auto out = RunUntil([&] { return m.click->isTimerActive(); }, 5);
    ASSERT_TRUE(out);
    const Vec3 placed = m.pointer->transform().position();
    const Vec2 from{placed.x - c.page.x, placed.y - c.page.y};
    if (c.side) {
      EXPECT_FLOAT_EQ(std::fabs(from.x), kSide);
    } else {
      EXPECT_FLOAT_EQ(from.y, IconAt(m).y > c.page.y ? kTop - 0.5f : 1.7f - kTop);
    }
    const float turn = m.pointer->transform().eulerAngles().z;
    // While the ship is away, and while the pointer fades at the end.
    for (double at : {1.0, 5.0, 6.0}) {
      RunTo(*out, at);
      ASSERT_TRUE(m.pointer->activeSelf()) << at;
      const Vec3 now = m.pointer->transform().position();
      EXPECT_NEAR(now.x, placed.x, 1e-3) << at;
      EXPECT_NEAR(now.y, placed.y, 1e-3) << at;
      EXPECT_NEAR(std::remainder(m.pointer->transform().eulerAngles().z - turn, 360.0f), 0, 1e-3) << at;
    }
  }
}

TEST_F(ShipBonus, TheClockCountsTheRaidDownAndNeverShowsLessThanOne) {
  Made m = MakeShip(0, 5);
  Frame();
  m.click->OnTriggerEnter(Border("TopBorder"));
  const double start = scene->time();
  // Raid time 5 over a countdown of 5.5 s: each number in turn, then 1 to the end.
  struct Sample {
    double at;
    const char* shown;
  } samples[] = {{0.0, "5"}, {0.5, "5"}, {1.6, "4"}, {2.7, "3"}, {3.8, "2"}, {4.9, "1"}, {5.45, "1"}};
  for (const Sample& s : samples) {
    if (s.at > 0) RunTo(start, s.at);
    EXPECT_EQ(m.click->clock->text, s.shown) << s.at;
    // Upright, whatever way the pointer turns.
    EXPECT_NEAR(m.click->clock->transform().eulerAngles().z, 0, 1e-4);
  }
  EXPECT_NE(m.pointer->transform().eulerAngles().z, 0.0f);
}

TEST_F(ShipBonus, TheArrowFadesInAndOutInTheShipsColour) {
  Made m = MakeShip(0, 1);
  Frame();
  Image& arrow = *m.click->arrow;
  GameObject& clockObject = m.click->clock->gameObject();
  auto scale = [&] { return arrow.transform().localScale().x; };
  m.click->OnTriggerEnter(Border("TopBorder"));
  EXPECT_EQ(arrow.color, (Color{kShipColor.r, kShipColor.g, kShipColor.b, 0}));
  EXPECT_FLOAT_EQ(scale(), 0.2f);
  EXPECT_FALSE(clockObject.activeSelf());

  // In over a tenth of a second, alpha and size together.
  float last = 0;
  bool between = false;
  while (arrow.color.a < 1) {
    Frame();
    ASSERT_LT(scene->time(), 0.5);
    EXPECT_GE(arrow.color.a, last);
    EXPECT_NEAR(scale(), 0.2f + 0.8f * arrow.color.a, 1e-5);
    between |= arrow.color.a > 0 && arrow.color.a < 1;
    if (arrow.color.a < 1) {
      EXPECT_FALSE(clockObject.activeSelf());
    }
    last = arrow.color.a;
  }
  EXPECT_TRUE(between);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_TRUE(clockObject.activeSelf());
  EXPECT_EQ(arrow.color.r, kShipColor.r);

  // Out at the end of the countdown (1.5 s), the clock gone at once.
  Run(1.5 - 0.15);
  EXPECT_EQ(arrow.color.a, 1.0f);
  while (clockObject.activeSelf()) Frame();
  last = arrow.color.a;
  while (arrow.color.a > 0) {
    Frame();
    ASSERT_LT(scene->time(), 3.0);
    EXPECT_LE(arrow.color.a, last);
    EXPECT_NEAR(scale(), 0.2f + 0.8f * arrow.color.a, 1e-5);
    last = arrow.color.a;
  }
  EXPECT_FLOAT_EQ(scale(), 0.2f);
  EXPECT_TRUE(m.pointer->activeSelf());
}

TEST_F(ShipBonus, OnlyTheBorderLeftByClosesThePointerState) {
  Made m = MakeShip();
  Frame();
  GameObject& stray = testing::PlaceBonus(*scene, {900, 900}, {.material = true});
  m.click->OnTriggerEnter(Border("TopBorder"));
  // While away: another border, a bonus and anything else change nothing.
  m.click->OnTriggerEnter(Border("LeftBorder"));
  m.click->OnTriggerEnter(stray);
  m.click->OnTriggerEnter(*scene->Find("island"));
  Frame();
  EXPECT_TRUE(m.click->isTimerActive());
  EXPECT_EQ(m.click->borderName(), "TopBorder");
  EXPECT_FALSE(stray.destroyed());
  EXPECT_TRUE(collected->heard.empty());
  EXPECT_TRUE(Area(m).enabled());
  m.click->OnTriggerEnter(Border("TopBorder"));
  EXPECT_FALSE(m.click->isTimerActive());
  EXPECT_FALSE(Area(m).enabled());
}

TEST_F(ShipBonus, LeavingAgainDuringACountdownStartsAFreshOne) {
  Made m = MakeShip(0, 5);
  Frame();
  m.click->OnTriggerEnter(Border("TopBorder"));
  const double start = scene->time();
  RunTo(start, 3);
  m.click->OnTriggerEnter(Border("TopBorder"));
  m.ship->SetRaid(20, BigDigit(50));
  m.click->OnTriggerEnter(Border("BottomBorder"));
  EXPECT_EQ(m.click->borderName(), "BottomBorder");
  EXPECT_EQ(m.click->clock->text, "20");
  // Past the first countdown's end and its pointer's second: still counting.
  RunTo(start, 5.5 + 1.1);
  EXPECT_TRUE(m.pointer->activeSelf());
  EXPECT_TRUE(m.click->clock->gameObject().activeSelf());
  EXPECT_EQ(m.click->clock->text, "17");
}

}  // namespace
}  // namespace cove
