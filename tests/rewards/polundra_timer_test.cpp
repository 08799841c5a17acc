// The "POLUNDRA" timer: its level gate, the countdown with its fill bar, the
// announcement and the ten bonus waves on the opened sea areas, the reset
// after a long absence; and the coin-rush banner's rotating line.
#include "rewards/polundra_timer.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/animation.h"
#include "engine/local_clock.h"
#include "engine/ui.h"
#include "rewards/bonus_generator.h"
#include "fleet/bonus_point.h"
#include "rewards/coin_rush_text_switcher.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

// Quarter-second frames: the one-second countdown steps land on frames.
constexpr double kDt = 0.25;
constexpr int32_t kMinLevel = 5;
constexpr int32_t kSeconds = 60;
constexpr float kAnnouncement = 1.0f;

class Polundra : public testing::SceneFixture {
 public:  // the cases of a table reach in too
  void Save(int32_t level) {
    testing::SaveGameAt(prefs, level);
  }

  // The bus, `areas` sea areas of `points` spawn points each (their own
  // spawning far too slow to matter) and the timer over them. The timer's
  // first frame is left to the caller.
  PolundraTimer& Build(int32_t areas = 3, int32_t points = 30) {
    bus = &scene->CreateObject("bus").AddComponent<EventManager>();
    seas.clear();
    for (int32_t a = 0; a < areas; ++a) {
      GameObject& o = scene->Instantiate(
          [points](GameObject& root) {
            auto& g = root.AddComponent<BonusGenerator>();
            g.bonusDelay = 1000000;
            g.bonuses = {cove::Bonus("Money", [](GameObject& b) { b.SetTag("Bonus"); }, 1, 1)};
            for (int32_t i = 0; i < points; ++i) {
              root.CreateChild("point" + std::to_string(i)).AddComponent<BonusPoint>();
            }
          },
          "sea" + std::to_string(a));
      seas.push_back(o.GetComponent<BonusGenerator>());
    }
    GameObject& o = scene->Instantiate(
        [this](GameObject& root) {
          auto& p = root.AddComponent<PolundraTimer>();
          p.minLevel = kMinLevel;
          p.seconds = kSeconds;
          GameObject& pack = root.CreateChild("pack");
          p.pack = &pack;
          p.timer = &pack.CreateChild("timer").AddComponent<Text>();
          p.fill = &pack.CreateChild("fill").AddComponent<Image>();
          GameObject& message = root.CreateChild("message");
          auto& anim = message.AddComponent<Animation>();
          anim.AddClip("PolundraAnimation", kAnnouncement);
          anim.playAutomatically = true;
          message.SetActive(false);
          p.message = &message;
          for (BonusGenerator* g : seas) p.bgs.emplace_back(g);
        },
        "polundra");
    timer = o.GetComponent<PolundraTimer>();
    return *timer;
  }
  PolundraTimer& Boot(int32_t level, int32_t areas = 3, int32_t points = 30) {
    Save(level);
    Build(areas, points);
    Frame(kDt);
    return *timer;
  }

  void Wait(double seconds) { Run(seconds, kDt); }
  const std::string& Shown() const { return timer->timer->text; }
  float Fill() const { return timer->fill->fillAmount; }
  Animation& Announcement() const { return *timer->message->GetComponent<Animation>(); }
  // Bonuses placed on one area so far.
  int Bonuses(size_t area) const {
    int n = 0;
    for (auto& c : seas[area]->gameObject().children()) {
      if (auto* p = c->GetComponent<BonusPoint>()) n += p->active;
    }
    return n;
  }
  int AllBonuses() const {
    int n = 0;
    for (size_t a = 0; a < seas.size(); ++a) n += Bonuses(a);
    return n;
  }
  // Away from the game for this long: focus lost, the clock moves on, focus back.
  void Away(double seconds) {
    scene->NotifyFocus(false);
    clock.AdvanceSeconds(seconds);
    scene->NotifyFocus(true);
  }

  EventManager* bus = nullptr;
  std::vector<BonusGenerator*> seas;
  PolundraTimer* timer = nullptr;
};

TEST(PolundraTimerString, MinutesAndPaddedSeconds) {
  struct Case {
    int32_t seconds;
    const char* text;
  } cases[] = {{150, "2:30"}, {65, "1:05"}, {0, "0:00"},  {60, "1:00"},
               {9, "0:09"},   {10, "0:10"}, {600, "10:00"}, {59, "0:59"}};
  for (const Case& c : cases) EXPECT_EQ(PolundraTimer::SecondsToTimerString(c.seconds), c.text);
}

TEST_F(Polundra, BelowItsLevelThePanelIsHiddenUntilTheLevelUp) {
  Boot(kMinLevel - 2);
  EXPECT_FALSE(timer->pack->activeSelf());
  EXPECT_FALSE(timer->timerRoutine().IsRunning());
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 1u);
  Island::Instance(*scene).LevelUp();  // still one short
  EXPECT_FALSE(timer->pack->activeSelf());
  Wait(200);
  EXPECT_EQ(AllBonuses(), 0);

  Island::Instance(*scene).LevelUp();
  EXPECT_TRUE(timer->pack->activeSelf());
  EXPECT_EQ(Shown(), "2:30");
  EXPECT_TRUE(timer->timerRoutine().IsRunning());
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);
  // Later level-ups leave the running countdown alone.
  Wait(10);
  Island::Instance(*scene).LevelUp();
  EXPECT_EQ(Shown(), "2:20");
}

TEST_F(Polundra, TheFirstCountdownLastsTwoAndAHalfMinutes) {
  Boot(kMinLevel);
  EXPECT_TRUE(timer->pack->activeSelf());
  EXPECT_EQ(bus->ListenerCount(EventNames::kLevelUp), 0u);
  struct Step {
    double at;  // seconds since the first frame
    const char* shown;
    float fill;
  } steps[] = {
      {0.5, "2:30", 0.0f},   // 1 - 150/60, held at empty
      {1.5, "2:29", 0.0f},   {90.5, "1:00", 0.0f}, {120.5, "0:30", 0.5f},
      {149.5, "0:01", 1.0f - 1.0f / 60.0f},        {150.5, "0:00", 1.0f},
      {151.5, "POLUNDRA", 1.0f},
  };
  double t = 0;
  for (const Step& s : steps) {
    Wait(s.at - t);
    t = s.at;
    EXPECT_EQ(Shown(), s.shown) << "at " << s.at;
    EXPECT_FLOAT_EQ(Fill(), s.fill) << "at " << s.at;
  }
  EXPECT_TRUE(timer->message->activeSelf());
  EXPECT_TRUE(Announcement().IsPlaying("PolundraAnimation"));
}

TEST_F(Polundra, TenWavesFollowTheAnnouncementThenTheRegularCountdown) {
  Boot(30);  // areas 0 and 1 are open
  Wait(150.5);
  ASSERT_EQ(Shown(), "0:00");
  // Fine frames from here, noting when the announcement and each wave come.
  constexpr double kFine = 0.01;
  while (Shown() != "POLUNDRA" && scene->time() < 200) Frame(kFine);
  const double announced = scene->time();
  EXPECT_TRUE(Announcement().IsPlaying("PolundraAnimation"));
  EXPECT_EQ(AllBonuses(), 0);
  std::vector<double> waves;
  double countdownAt = -1;
  while (countdownAt < 0 && scene->time() < announced + 10) {
    Frame(kFine);
    if (timer->wave() > static_cast<int32_t>(waves.size()) && waves.size() < 10) {
      waves.push_back(scene->time());
      EXPECT_EQ(Bonuses(0), timer->wave());
      EXPECT_EQ(Bonuses(1), timer->wave());
      EXPECT_EQ(Shown(), "POLUNDRA");
    }
    if (Shown() == "1:00") countdownAt = scene->time();
  }
  ASSERT_EQ(waves.size(), 10u);
  EXPECT_GE(waves[0] - announced, kAnnouncement);
  EXPECT_LT(waves[0] - announced, kAnnouncement + 3 * kFine);
  for (size_t i = 1; i < waves.size(); ++i) {
    EXPECT_NEAR(waves[i] - waves[i - 1], 0.2, 1.5 * kFine) << "wave " << i;
  }
  EXPECT_NEAR(countdownAt - waves[9], 0.2, 1.5 * kFine);
  EXPECT_EQ(Bonuses(0), 10);
  EXPECT_EQ(Bonuses(1), 10);
  EXPECT_EQ(Bonuses(2), 0);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_EQ(Announcement().playCount(), 1);

  // The next shower comes `seconds` + 1 later and replays the announcement.
  Wait(30.5);
  EXPECT_EQ(Shown(), "0:30");
  EXPECT_EQ(AllBonuses(), 20);
  Wait(31);
  EXPECT_EQ(Shown(), "POLUNDRA");
  EXPECT_EQ(Announcement().playCount(), 2);
  Wait(kAnnouncement + 3.0);
  EXPECT_EQ(Bonuses(0), 20);
  EXPECT_EQ(Bonuses(1), 20);
}

TEST_F(Polundra, TheAnnouncementShowsForItsMomentOnly) {
  Boot(kMinLevel);
  for (int shower = 1; shower <= 2; ++shower) {
    SCOPED_TRACE("shower " + std::to_string(shower));
    while (Shown() != "POLUNDRA") Frame(kDt);
    EXPECT_TRUE(timer->message->activeSelf());
    Wait(kAnnouncement + kDt);
    EXPECT_FALSE(timer->message->activeSelf());
    Wait(kSeconds / 2.0);  // through the waves and well into the countdown
    EXPECT_FALSE(timer->message->activeSelf());
  }

  // A long absence that cuts the announcement takes it away too.
  while (Shown() != "POLUNDRA") Frame(kDt);
  ASSERT_TRUE(timer->message->activeSelf());
  Away(11 * 60);
  EXPECT_FALSE(timer->message->activeSelf());
}

TEST_F(Polundra, EachWaveDropsOneBonusPerOpenedAreaWhilePointsLast) {
  struct Case {
    int32_t level;
    int32_t areas;
    int32_t points;
    std::vector<int> expected;
  } cases[] = {
      {kMinLevel, 1, 30, {10}},        // one area: at most ten
      {kMinLevel, 1, 6, {6}},          // fewer free points, fewer bonuses
      {kMinLevel, 3, 30, {10, 0, 0}},  // only area 0 is open below level 25
      {25, 3, 30, {10, 10, 0}},
      {75, 2, 30, {10, 10}},           // more opened areas than configured
  };
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Boot(c.level, c.areas, c.points);
    Wait(151.5 + kAnnouncement + 3.0);
    for (size_t a = 0; a < c.expected.size(); ++a) {
      EXPECT_EQ(Bonuses(a), c.expected[a]) << "level " << c.level << ", area " << a;
    }
  }
}

TEST_F(Polundra, FocusLossStampsPauseTime) {
  Save(kMinLevel);
  prefs.SetString("PauseTime", "01/01/2026 08:00:00");
  Build();
  Frame(kDt);
  EXPECT_EQ(prefs.GetString("PauseTime"), "01/01/2026 08:00:00");  // kept when present
  Wait(5);
  scene->NotifyFocus(false);
  EXPECT_EQ(prefs.GetString("PauseTime"), FormatTimestamp(clock.Now()));

  NewScene();
  prefs.DeleteKey("PauseTime");
  Build();
  Frame(kDt);
  EXPECT_TRUE(prefs.HasKey("PauseTime"));  // made on the first frame
}

TEST_F(Polundra, OnlyMoreThanTenMinutesAwayRestartsTheCountdown) {
  struct Case {
    double away;
    const char* shown;
  } cases[] = {
      {9 * 60, "2:20"},           // goes on where it stood
      {10 * 60 - 1, "2:20"},
      {11 * 60, "2:30"},          // back to the first countdown
      {3 * 24 * 3600.0, "2:30"},
      {-3600, "2:20"},            // a clock set back is no absence
  };
  for (const Case& c : cases) {
    NewScene();
    prefs.DeleteAll();
    Boot(kMinLevel);
    Wait(10);
    ASSERT_EQ(Shown(), "2:20");
    Away(c.away);
    EXPECT_EQ(Shown(), c.shown) << "away " << c.away << " s";
    EXPECT_TRUE(timer->timerRoutine().IsRunning());
    // The countdown runs on from what it shows, once only.
    Wait(1);
    EXPECT_EQ(Shown(), std::string(c.shown) == "2:30" ? "2:29" : "2:19") << "away " << c.away;
  }
}

TEST_F(Polundra, ALongAbsenceEndsARunningShower) {
  Boot(kMinLevel);
  Wait(151.5 + kAnnouncement + 0.5);
  const int placed = AllBonuses();
  EXPECT_GT(placed, 0);
  EXPECT_LT(placed, 10);
  Away(11 * 60);
  EXPECT_EQ(Shown(), "2:30");
  Wait(5);
  EXPECT_EQ(AllBonuses(), placed);
  EXPECT_EQ(Shown(), "2:25");
}

TEST_F(Polundra, ALongAbsenceBelowItsLevelStartsNothing) {
  Boot(kMinLevel - 1);
  Away(11 * 60);
  EXPECT_FALSE(timer->timerRoutine().IsRunning());
  EXPECT_FALSE(timer->pack->activeSelf());
  Island::Instance(*scene).LevelUp();
  EXPECT_EQ(Shown(), "2:30");
  // One countdown, one shower.
  Wait(151.5 + kAnnouncement + 5.0);
  EXPECT_EQ(Bonuses(0), 10);
}

TEST_F(Polundra, AnUnreadablePauseTimeLeavesTheCountdownAloneAndIsReplacedByNow) {
  for (const char* stamp : {"not a time", "12/31/10009 11:01:16"}) {
    NewScene();
    prefs.DeleteAll();
    std::vector<std::string> log;
    scene->SetLogSink([&](const std::string& line) { log.push_back(line); });
    Boot(kMinLevel);
    Wait(10);
    prefs.SetString("PauseTime", stamp);
    clock.AdvanceSeconds(3600);
    scene->NotifyFocus(true);
    EXPECT_EQ(Shown(), "2:20") << stamp;
    EXPECT_EQ(prefs.GetString("PauseTime"), FormatTimestamp(clock.Now())) << stamp;
    EXPECT_EQ(log.size(), 1u) << stamp;
  }
}

TEST_F(Polundra, AResetBeforeTheFirstFrameLeavesOneCountdown) {
  // Focus may come back before the timer's first frame; the first frame's
  // countdown must replace the reset's, not run beside it.
  Save(kMinLevel);
  prefs.SetString("PauseTime", FormatTimestamp(clock.Now().AddHours(-1)));
  Build(1, 30);
  scene->NotifyFocus(true);
  Frame(kDt);
  EXPECT_EQ(Shown(), "2:30");
  Wait(151.5 + kAnnouncement + 5.0);
  EXPECT_EQ(Bonuses(0), 10);
  EXPECT_EQ(Announcement().playCount(), 1);
}

class CoinRushBanner : public testing::SceneFixture {
 protected:
  CoinRushTextSwitcher& Make(std::vector<std::string> texts) {
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          root.AddComponent<Text>().text = "authored";
          root.AddComponent<CoinRushTextSwitcher>().texts = texts;
        },
        "banner");
    label = o.GetComponent<Text>();
    return *o.GetComponent<CoinRushTextSwitcher>();
  }
  Text* label = nullptr;
};

TEST_F(CoinRushBanner, ShowsARandomLineEveryThreeSecondsWhileShown) {
  const std::vector<std::string> texts = {"YO HO!", "GOLD!", "MORE!"};
  CoinRushTextSwitcher& s = Make(texts);
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    const std::string before = label->text;
    Run(1.0, kDt);
    if (i % 3 != 2) {
      EXPECT_EQ(label->text, before) << "changed between switches";
    }
    seen.insert(label->text);
  }
  for (const std::string& t : seen) EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  EXPECT_GT(seen.size(), 1u);

  s.gameObject().SetActive(false);
  label->text = "frozen";
  Run(10, kDt);
  EXPECT_EQ(label->text, "frozen");
  s.gameObject().SetActive(true);
  EXPECT_NE(label->text, "frozen");  // a fresh line as soon as it is shown
}

TEST_F(CoinRushBanner, WithoutLinesTheLabelKeepsItsText) {
  Make({});
  Run(10, kDt);
  EXPECT_EQ(label->text, "authored");
}

}  // namespace
}  // namespace cove
