// The lifebuoy counter: saved keys and capacity, lifebuoys earned while the
// game was closed, the countdown with its label and its saved seconds, the
// refill on level-up, spending and the display.
#include "rewards/lifebuoy_manager.h"

#include <optional>
#include <string>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/local_clock.h"
#include "engine/ui.h"
#include "ui/text_manager.h"
#include "support/saved_game.h"
#include "support/scene_fixture.h"
#include "upgrades/global_upgrade_button.h"

namespace cove {
namespace {

// Frames of a quarter second: the countdown's one-second waits are exact.
constexpr double kDt = 0.25;

// Counts the lifebuoy events it receives and ignores their arguments. Tests compare the count
// before and after an action, so they don't depend on how many events one change sends.
class Heard : public Component {
 public:
  COVE_COMPONENT(Heard)
  int lifebuoy = 0;
  void OnLifebuoy(const EventArgs&) { ++lifebuoy; }
};

// Builds one counter and its upgrade over saved keys. The keys have to be written before Boot,
// because the counter reads them as it is activated. The raw pointers below belong to the current
// scene, and each Boot sets them again.
class Lifebuoys : public testing::SceneFixture {
 protected:
  // A saved game: level, capacity upgrade level (capacity 3 + lvl - 1) and count.
  void Save(int32_t level, std::optional<int32_t> lvl = {}, std::optional<int32_t> current = {}) {
    testing::SaveGameAt(prefs, level);
    if (lvl) prefs.SetInt("GlobalSpins1_level", *lvl);
    if (current) prefs.SetInt("GlobalSpins1_current", *current);
  }
  // Dates the quit stamp back from the fake clock, so the absence is measured from whatever time
  // the test has set.
  void QuitSecondsAgo(double s) { prefs.SetString("QuitTime", FormatTimestamp(clock.Now().AddSeconds(-s))); }

  // Puts the event manager and the listener in place before the counter exists, so events sent
  // during its activation are counted too. No frame runs here: what a test reads straight after
  // Boot is the work of activation alone.
  LifebuoyManager& Boot(int32_t seconds = 120, bool shown = true) {
    scene->CreateObject("bus").AddComponent<EventManager>();
    heard = &scene->CreateObject("heard").AddComponent<Heard>();
    EventManager::Subscribe(*scene, EventNames::kAddLifebuoy, heard, &Heard::OnLifebuoy);
    GameObject& u = scene->Instantiate(
        [](GameObject& root) {
          auto& g = root.AddComponent<GlobalUpgradeButton>();
          g.islandNumber = 1;
          g.modifierName = "GlobalSpins";
          g.startPriceMantissa = 1;
          g.startPriceExponent = 2;
          g.increase = 2;
          g.startReward = 3.9f;  // capacities are whole: 3.9 counts as 3
          g.modifier = 1.7f;     // and 1.7 as 1
          g.maxReward = 10;
        },
        "spins");
    upgrade = u.GetComponent<GlobalUpgradeButton>();
    GameObject& o = scene->Instantiate(
        [&](GameObject& root) {
          // The fields are filled inside the builder because tests find the saved count and
          // offline earnings already worked out when Boot returns, before a frame could pick up
          // later assignments.
          auto& m = root.AddComponent<LifebuoyManager>();
          m.upgrade = upgrade;
          m.seconds = seconds;
          GameObject& count = root.CreateChild("count");
          count.AddComponent<Text>();
          m.tm = &count.AddComponent<TextManager>();
          m.bar = &root.CreateChild("bar").AddComponent<Image>();
          GameObject& t = root.CreateChild("timer");
          t.AddComponent<Text>();
          m.timer = &t.AddComponent<TextManager>();
          m.timer->text = ":";
          GameObject& flag = root.CreateChild("flag");
          flag.CreateChild("label").AddComponent<Text>();
          m.flag = &flag;
          // Deactivated while still being built, the counter never goes through activation. Hiding
          // it after Boot would test a different state, one with its keys already loaded.
          if (!shown) root.SetActive(false);
        },
        "lifebuoys");
    // The counter and the upgrade refer to each other, so this second link can only be made once
    // both exist.
    upgrade->lifebuoys = o.GetComponent<LifebuoyManager>();
    lm = o.GetComponent<LifebuoyManager>();
    return *lm;
  }
  // Replaces the scene but keeps the saved keys, so the new counter starts from what the last one
  // wrote. Use it only after a Boot that left the keys as the test needs them.
  void Restart(int32_t seconds = 120) {
    NewScene();
    Boot(seconds);
  }

  Island& island() { return Island::Instance(*scene); }
  std::string Count() const { return lm->tm->content(); }
  std::string Countdown() const { return lm->timer->content(); }
  bool TimerShown() const { return lm->timer->gameObject().activeSelf(); }
  bool FlagShown() const { return lm->flag->activeSelf(); }
  std::string FlagText() const { return lm->flag->GetComponentInChildren<Text>(true)->text; }
  // The key prefix is the modifier name "GlobalSpins" followed by island number 1, both set in
  // Boot.
  int32_t Saved(const char* suffix) const { return prefs.GetInt(std::string("GlobalSpins1") + suffix); }

  Heard* heard = nullptr;
  GlobalUpgradeButton* upgrade = nullptr;
  LifebuoyManager* lm = nullptr;
};

TEST_F(Lifebuoys, AFreshGameStartsFullAtThreeOfThree) {
  Save(1);
  Boot();
  // The starting values are already saved before the first frame runs.
  EXPECT_EQ(Saved("_current"), 3);
  EXPECT_EQ(Saved("_level"), 1);
  EXPECT_EQ(Saved("_timer"), 0);
  Run(1, kDt);
  EXPECT_EQ(lm->modifierName(), "GlobalSpins1");
  EXPECT_EQ(lm->max(), 3);
  EXPECT_EQ(Count(), "3/3");
  EXPECT_FLOAT_EQ(lm->bar->fillAmount, 1.0f);
  EXPECT_TRUE(FlagShown());
  EXPECT_EQ(FlagText(), "3");
  EXPECT_FALSE(TimerShown());
  EXPECT_FALSE(lm->isTimer());
}

TEST_F(Lifebuoys, TimeAwayEarnsOnePerPeriodUpToCapacity) {
  // Capacity 5 (upgrade level 3), one lifebuoy per 120 s; the fake clock
  // stands at 03/07/2026 12:00:00.
  struct Case {
    const char* what;
    std::optional<std::string> quitTime;
    int32_t current;
    // Whole periods earned before the capacity is applied, with the fraction dropped toward zero:
    // 119 s / 120 gives 0, -30 / 120 gives 0 and -7200 / 120 gives -60.
    int32_t offline;
    // Earnings fill up to capacity only: 1 + 5 stops at 5. A count already above it, such as 8,
    // stays, and negative earnings take nothing away.
    int32_t after;
  } cases[] = {
      {"10 minutes with 1 of 5: 5 earned, 4 fit", "03/07/2026 11:50:00", 1, 5, 5},
      {"3 minutes", "03/07/2026 11:57:00", 1, 1, 2},
      {"just under one period", "03/07/2026 11:58:01", 1, 0, 1},
      {"one-digit parts of the stamp", "3/7/2026 11:50:00", 0, 5, 5},
      {"two days, counter above capacity", "03/05/2026 12:00:00", 8, 1440, 8},
      {"clock set back two hours", "03/07/2026 14:00:00", 1, -60, 1},
      {"clock set back 30 seconds", "03/07/2026 12:00:30", 1, 0, 1},
      {"never stamped", std::nullopt, 2, 0, 2},
      {"empty stamp", "", 2, 0, 2},
      {"unreadable stamp", "last tuesday", 2, 0, 2},
      {"impossible date", "02/31/2026 11:00:00", 2, 0, 2},
      {"five-digit year", "12/31/10009 11:01:16", 2, 0, 2},
  };
  for (const Case& c : cases) {
    prefs.DeleteAll();
    // The stamps in the table are absolute, so every case has to start from the same noon.
    clock.Set(*DateTime::From(2026, 3, 7, 12, 0, 0));
    NewScene();
    Save(4, 3, c.current);
    if (c.quitTime) prefs.SetString("QuitTime", *c.quitTime);
    Boot();
    EXPECT_EQ(lm->lifebuoysOffline(), c.offline) << c.what;
    EXPECT_EQ(lm->cur(), c.after) << c.what;
    EXPECT_EQ(Saved("_current"), c.after) << c.what;
    // Activation went on: the counter is drawn and, below capacity, counts down.
    Run(0.5, kDt);
    EXPECT_EQ(Count(), std::to_string(c.after) + "/5") << c.what;
    EXPECT_EQ(lm->isTimer(), c.after < 5) << c.what;
  }
}

TEST_F(Lifebuoys, TheSavedCountdownIsNotShortenedByTimeAway) {
  Save(4, 3, 0);
  prefs.SetInt("GlobalSpins1_timer", 50);
  // 250 s away pays two periods of 120 s, and the 10 s left over are not taken off the saved 50.
  QuitSecondsAgo(250);
  Boot();
  EXPECT_EQ(lm->cur(), 2);
  EXPECT_EQ(lm->s(), 50);
  // A saved countdown resumes during activation, so it ends exactly 50 s after Boot. A new one
  // starts on the first frame and ends a quarter second later than its length.
  Run(49.75, kDt);
  EXPECT_EQ(lm->cur(), 2);
  Run(0.25, kDt);
  EXPECT_EQ(lm->cur(), 3);
}

TEST_F(Lifebuoys, TheCountdownShowsMinutesAndSecondsAndAddsOneLifebuoy) {
  Save(4, 3, 2);
  Boot(125);
  Run(0.5, kDt);  // started on the first frame, drawn by the next
  EXPECT_EQ(Countdown(), "+1 in 2:05");
  EXPECT_EQ(Saved("_timer"), 125);
  Run(1, kDt);
  EXPECT_EQ(Countdown(), "+1 in 2:04");
  // The time is now 6.5 s and the countdown began at 0.25 s, so 6.25 s have passed and 119 s
  // remain, shown as 1:59.
  Run(5, kDt);
  EXPECT_EQ(Countdown(), "+1 in 1:59");
  EXPECT_EQ(Saved("_timer"), 120);  // saved only in the first ten seconds of a minute
  Run(66, kDt);
  EXPECT_EQ(Countdown(), "+1 in 0:53");
  // Seconds 69 to 60 fell in the saving window and 59 to 53 did not, so the key still holds 60
  // while the label shows 53.
  EXPECT_EQ(Saved("_timer"), 60);
  EXPECT_EQ(lm->cur(), 2);
  // At 125.0 s only 124.75 s of the countdown have passed, so nothing may be added yet.
  Run(52.5, kDt);  // t = 125.0
  EXPECT_EQ(lm->cur(), 2);
  Run(0.25, kDt);  // 125 s after the start
  EXPECT_EQ(lm->cur(), 3);
  EXPECT_EQ(Saved("_current"), 3);
  Run(0.5, kDt);
  EXPECT_TRUE(lm->isTimer());  // still below capacity: the next one
  EXPECT_EQ(Countdown(), "+1 in 2:05");
}

TEST_F(Lifebuoys, AtCapacityTheCountdownStopsAndAboveItNoneStarts) {
  Save(4, 3, 4);
  Boot();
  Run(10, kDt);
  ASSERT_TRUE(lm->isTimer());
  EXPECT_TRUE(TimerShown());
  lm->AddLifebuoy();  // a wheel bonus
  // The countdown is stopped by a frame that finds the counter full, not by AddLifebuoy itself, so
  // a frame has to run before the checks.
  Run(0.25, kDt);
  EXPECT_FALSE(lm->isTimer());
  EXPECT_FALSE(TimerShown());
  EXPECT_EQ(Saved("_timer"), 0);
  for (int i = 0; i < 3; ++i) lm->AddLifebuoy();  // a daily reward of 3
  // Longer than one 120 s period, so a countdown still running unseen would have raised the count
  // to 9.
  Run(200, kDt);
  EXPECT_EQ(lm->cur(), 8);
  EXPECT_EQ(Count(), "8/5");
  EXPECT_FLOAT_EQ(lm->bar->fillAmount, 1.0f);
  EXPECT_FALSE(TimerShown());
  EXPECT_TRUE(FlagShown());
  EXPECT_EQ(FlagText(), "8");
  island().LevelUp();  // a level-up never takes any away
  EXPECT_EQ(lm->cur(), 8);
}

TEST_F(Lifebuoys, YearsOfBonusesStopAtTheLargestCountTheLabelHolds) {
  Save(4, 3, 5);
  Boot();
  Run(0.25, kDt);
  // Capacity doesn't limit bonuses, but 999 does: 5 + 12340 would otherwise give 12345.
  for (int i = 0; i < 12340; ++i) lm->AddLifebuoy();  // years of wheel bonuses and daily rewards
  Run(0.25, kDt);
  ASSERT_EQ(lm->cur(), 999);
  EXPECT_EQ(Count(), "999/5");
  EXPECT_EQ(FlagText(), "999");
}

// The count goes from 3 to 6 between two frames, so no frame sees it at exactly 5 and the
// countdown isn't stopped. It pays its one lifebuoy, making 7, and no other starts above capacity.
TEST_F(Lifebuoys, ARunningCountdownStillCompletesAboveCapacity) {
  Save(4, 3, 3);
  Boot();
  Run(20.25, kDt);  // 100 s left
  ASSERT_EQ(lm->s(), 100);
  for (int i = 0; i < 3; ++i) lm->AddLifebuoy();  // 6 of 5
  Run(100, kDt);
  EXPECT_EQ(lm->cur(), 7);
  Run(300, kDt);
  EXPECT_EQ(lm->cur(), 7);
  EXPECT_FALSE(lm->isTimer());
}

TEST_F(Lifebuoys, ALevelUpRefillsAShownCounter) {
  Save(4, 3, 1);
  Boot();
  Run(1, kDt);
  island().LevelUp();
  EXPECT_EQ(lm->cur(), 5);
  EXPECT_EQ(Saved("_current"), 5);
  Run(0.25, kDt);
  EXPECT_FALSE(lm->isTimer());
  // A hidden one is not listening.
  lm->gameObject().SetActive(false);
  // Spending works on a hidden counter and is saved: 5 becomes 4, and the level-up that follows
  // leaves it at 4.
  EXPECT_TRUE(lm->SubtractLifebuoy());
  island().LevelUp();
  EXPECT_EQ(Saved("_current"), 4);
}

TEST_F(Lifebuoys, SpendingTheLastLifebuoy) {
  Save(4, 3, 1);
  Boot();
  Run(1, kDt);
  // Activation and the first frames may already have sent events, so only the increase from here
  // on counts.
  const int heardBefore = heard->lifebuoy;
  EXPECT_TRUE(lm->SubtractLifebuoy());
  EXPECT_GT(heard->lifebuoy, heardBefore);  // the wheel's button refreshes
  EXPECT_EQ(lm->GetLifebuoy(), 0);
  EXPECT_EQ(Saved("_current"), 0);
  // At zero the spend is refused and the count doesn't go negative.
  EXPECT_FALSE(lm->SubtractLifebuoy());
  EXPECT_EQ(lm->GetLifebuoy(), 0);
  EXPECT_EQ(Saved("_current"), 0);
  Run(0.25, kDt);
  EXPECT_FALSE(FlagShown());
  EXPECT_EQ(Count(), "0/5");
  EXPECT_FLOAT_EQ(lm->bar->fillAmount, 0.0f);
  EXPECT_TRUE(lm->isTimer());
  const int heardAdd = heard->lifebuoy;
  lm->AddLifebuoy();
  EXPECT_GT(heard->lifebuoy, heardAdd);
}

// The regular saving leaves gaps, so each of these notices has to write the exact second. Pause
// and focus do so in both directions.
TEST_F(Lifebuoys, TheCountdownIsSavedOnPauseFocusAndQuitAndResumesThere) {
  struct Case {
    const char* what;
    void (*notify)(Scene&);
  } cases[] = {
      {"paused", [](Scene& s) { s.NotifyPause(true); }},
      {"resumed", [](Scene& s) { s.NotifyPause(false); }},
      {"focus lost", [](Scene& s) { s.NotifyFocus(false); }},
      {"focus gained", [](Scene& s) { s.NotifyFocus(true); }},
      {"quit", [](Scene& s) { s.NotifyQuit(); }},
  };
  for (const Case& c : cases) {
    prefs.DeleteAll();
    NewScene();
    Save(4, 3, 2);
    Boot();
    Run(20.25, kDt);
    ASSERT_EQ(lm->s(), 100) << c.what;
    // 100 s is 1:40, outside the first ten seconds of a minute, so the key still holds the last
    // regular save, 120, until the notice arrives.
    EXPECT_EQ(Saved("_timer"), 120) << c.what;
    c.notify(*scene);
    EXPECT_EQ(Saved("_timer"), 100) << c.what;
    Restart();
    EXPECT_EQ(lm->s(), 100) << c.what;
    Run(0.5, kDt);
    EXPECT_EQ(Countdown(), "+1 in 1:40") << c.what;
    Run(99.5, kDt);
    EXPECT_EQ(lm->cur(), 3) << c.what;
  }
}

// A countdown above capacity still completes, so a stale saved value would pay out after the
// restart. Stopping therefore has to clear the key at once, since a killed app sends no quit
// notice, and quitting must not write the old 100 s back.
TEST_F(Lifebuoys, AStoppedCountdownDoesNotComeBackAfterARestart) {
  for (bool quit : {true, false}) {  // a clean quit, or the app killed
    prefs.DeleteAll();
    NewScene();
    Save(4, 3, 4);
    Boot();
    Run(20.25, kDt);
    lm->AddLifebuoy();  // full: the countdown stops at 100 s left
    Run(0.25, kDt);
    for (int i = 0; i < 3; ++i) lm->AddLifebuoy();  // 8 of 5
    if (quit) scene->NotifyQuit();
    Restart();
    EXPECT_EQ(lm->s(), 0) << quit;
    // Long enough for a leftover 100 s countdown to finish, which would show as 9.
    Run(300, kDt);
    EXPECT_EQ(lm->cur(), 8) << quit;
  }
}

TEST_F(Lifebuoys, HidingTheCounterMidCountdownResumesItWhenShown) {
  Save(4, 3, 2);
  Boot(90);
  Run(10.25, kDt);  // 80 s left
  ASSERT_EQ(lm->s(), 80);
  lm->gameObject().SetActive(false);
  EXPECT_FALSE(lm->isTimer());
  // Time spent hidden neither shortens the countdown nor adds a lifebuoy.
  Run(60, kDt);
  lm->gameObject().SetActive(true);
  // The countdown is running again as soon as the object is shown, before any frame.
  EXPECT_TRUE(lm->isTimer());
  EXPECT_EQ(lm->s(), 80);
  Run(79.75, kDt);
  EXPECT_EQ(lm->cur(), 2);
  Run(0.25, kDt);
  EXPECT_EQ(lm->cur(), 3);
  Run(0.25, kDt);
  EXPECT_TRUE(lm->isTimer());  // and the next one runs
}

TEST_F(Lifebuoys, BuyingCapacityRaisesItAtOnce) {
  // With no upgrade level or count saved, the counter starts at level 1 with 3 of 3. Raising the
  // capacity to 4 gives no lifebuoy, so the counter is one short and a countdown begins.
  Save(4);
  Boot();
  Run(0.5, kDt);
  ASSERT_TRUE(island().ChangeMoney(BigDigit(1000.0)));
  upgrade->Upgrade(*upgrade);
  EXPECT_EQ(Saved("_level"), 2);
  // The new capacity can be read without waiting for a frame.
  EXPECT_EQ(lm->max(), 4);
  Run(0.5, kDt);
  EXPECT_EQ(Count(), "3/4");
  EXPECT_TRUE(lm->isTimer());
  EXPECT_TRUE(TimerShown());
}

TEST_F(Lifebuoys, ACounterNeverShownTellsItsSavedCountAndCapacity) {
  // A wheel asking another island's counter, hidden since the start, whether
  // a spin can be paid.
  Save(4, 2, 7);
  // No frame runs in this test, and the counter is never activated, so both answers have to come
  // from the saved keys: 7 lifebuoys, and 3 + 2 - 1 = 4 for capacity.
  Boot(120, false);
  EXPECT_EQ(lm->GetLifebuoy(), 7);
  EXPECT_EQ(lm->max(), 4);
  EXPECT_TRUE(lm->SubtractLifebuoy());
  EXPECT_EQ(Saved("_current"), 6);
  EXPECT_EQ(lm->GetLifebuoy(), 6);
}

TEST_F(Lifebuoys, ACounterNeverShownKeepsItsSavedCount) {
  // Another island's counter, hidden since the start, is handed a lifebuoy
  // by a ship's wheel bonus.
  Save(4, 2, 7);
  Boot(120, false);
  // The saved 7 has to be loaded before adding. Counting up from an unloaded zero would overwrite
  // it with 1.
  lm->AddLifebuoy();
  EXPECT_EQ(Saved("_current"), 8);
  EXPECT_EQ(lm->max(), 4);

  // On a fresh game its keys start as on activation: 3 lifebuoys, level 1.
  prefs.DeleteAll();
  NewScene();
  Save(4);
  Boot(120, false);
  // Asking for an update is enough to write the missing starting keys, even though the counter is
  // still hidden.
  lm->UpdateInfo();
  EXPECT_EQ(Saved("_level"), 1);
  EXPECT_EQ(lm->max(), 3);
  lm->AddLifebuoy();
  // The starting 3 plus one, above the capacity of 3, because a bonus isn't held to capacity on a
  // hidden counter either.
  EXPECT_EQ(Saved("_current"), 4);
}

}  // namespace
}  // namespace cove
