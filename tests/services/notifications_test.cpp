// The come-back notifications: the three channels, the three notifications
// of each pause with their fire times, texts and icons, cancel-on-pause,
// nothing on resume, the random level-up text and lists that do not fit.
#include "services/notifications.h"

#include <memory>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/island.h"
#include "engine/platform/file_notifications.h"
#include "support/scene_fixture.h"

namespace cove {

// Shows fire times as readable timestamps when a comparison fails.
inline void PrintTo(const DateTime& t, std::ostream* os) { *os << FormatTimestamp(t); }

namespace {

class Notify : public testing::SceneFixture {
 protected:
  // The service gets the same clock as the scene, so advancing that clock also moves what counts
  // as pending or shown.
  Notify() : service(std::filesystem::path(), clock) {
    prefs.SetInt("GlobalResetting", Island::kResetVersion);
    // Replaces the scene with one whose last service is the notifications service declared below.
    scene = std::make_unique<Scene>(
        Services{&prefs, &clock, &random, nullptr, nullptr, nullptr, &service});
    faults.Watch(*scene);
    scene->SetLogSink(nullptr);
    scene->CreateObject("bus").AddComponent<EventManager>();
  }
  // The service is a member of this class and is destroyed before the base's scene, so the scene
  // that points at it is released first.
  ~Notify() override { scene.reset(); }

  // The texts are filled in before the frame is run, so the component starts with its complete
  // lists. The default lists hold three matching pairs.
  Notifications& Make(std::vector<std::string> titles = {"Level up 0", "Level up 1", "Level up 2"},
                      std::vector<std::string> texts = {"Text 0", "Text 1", "Text 2"}) {
    auto& n = scene->CreateObject("notifications").AddComponent<Notifications>();
    n.levelUpTitle = std::move(titles);
    n.levelUpDescription = std::move(texts);
    n.dailyTitle = "Daily";
    n.dailyDescription = "Your daily chest waits";
    n.sevenDaysTitle = "Ahoy";
    n.sevenDaysDescription = "The fleet misses you";
    Frame();
    return n;
  }

  void Pause() { scene->NotifyPause(true); }

  std::vector<std::string> PendingTitles() const {
    std::vector<std::string> out;
    for (const auto& s : service.Pending()) out.push_back(s.notification.title);
    return out;
  }

  FileNotifications service;
};

TEST_F(Notify, FirstFrameRegistersTheThreeChannels) {
  Make();
  const std::vector<NotificationChannel> expected = {
      {"daily", "Daily Notifications", Importance::High, "Channel for daily notifications"},
      {"levelup", "Level Up Notifications", Importance::High, "Channel for level up notifications"},
      {"sevendays", "Seven Days Notifications", Importance::High, "Channel for seven days notifications"},
  };
  EXPECT_EQ(service.channels(), expected);
  // Starting up only registers channels; nothing is scheduled until a pause.
  EXPECT_TRUE(service.notifications().empty());
}

TEST_F(Notify, APauseSchedulesTheDailyTheLevelUpAndTheSevenDayNotification) {
  Make();
  // Drawing from a copy foretells the component's choice without moving the real generator. The
  // copy has to be taken before the pause, and the component's draw has to be the next one from
  // the generator with the same range.
  Random expectedDraw = random;
  const int32_t r = expectedDraw.Range(0, 3);
  const DateTime now = clock.Now();
  Pause();
  const auto& list = service.notifications();
  // Stops the test before the entries are read by index.
  ASSERT_EQ(list.size(), 3u);
  const std::string rs = std::to_string(r);
  // The expected id is taken from the entry itself, so ids are left out of the comparison while
  // all the other fields are checked.
  EXPECT_EQ(list[0], (ScheduledNotification{list[0].id, "daily",
                                            {"Daily", "Your daily chest waits", now.AddDays(1), "icon_0", "icon_1"}}));
  EXPECT_EQ(list[1], (ScheduledNotification{list[1].id, "levelup",
                                            {"Level up " + rs, "Text " + rs, now.AddHours(3), "icon_0", "icon_1"}}));
  EXPECT_EQ(list[2], (ScheduledNotification{list[2].id, "sevendays",
                                            {"Ahoy", "The fleet misses you", now.AddDays(7), "icon_0", "icon_1"}}));
}

TEST_F(Notify, EachPauseReplacesWhatThePreviousOneScheduled) {
  Make();
  Pause();
  scene->NotifyPause(false);  // resuming changes nothing
  EXPECT_EQ(service.notifications().size(), 3u);
  Run(90);
  // Read right before the second pause: all three fire times must count from here. A total of
  // three shows that the first pause's entries were cancelled, not added to.
  const DateTime second = clock.Now();
  Pause();
  const auto& list = service.notifications();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].notification.fireTime, second.AddDays(1));
  EXPECT_EQ(list[1].notification.fireTime, second.AddHours(3));
  EXPECT_EQ(list[2].notification.fireTime, second.AddDays(7));
}

TEST_F(Notify, AfterFourHoursAwayTheLevelUpTeaserHasFiredAndTheOthersArePending) {
  Make();
  Pause();
  // Four hours is past the level-up's three but short of the one day and seven days of the others,
  // so just one notification has fired.
  clock.AdvanceSeconds(4 * 3600);
  scene->NotifyPause(false);
  Run(1);
  EXPECT_EQ(PendingTitles(), (std::vector<std::string>{"Daily", "Ahoy"}));
  ASSERT_EQ(service.Shown().size(), 1u);
  EXPECT_EQ(service.Shown()[0].channelId, "levelup");
}

// Only indexes that have both a title and a text may be drawn. Three titles with one text leave
// the single pair A, and empty lists leave out the level-up notification altogether.
TEST_F(Notify, LevelUpTextComesFromTheCompletePairsOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> titles, texts;
    std::vector<std::string> levelUp;  // the level-up title each pause sends, if any
  } cases[] = {
      {"one title", {"Only"}, {"Only text"}, {"Only"}},
      {"no titles", {}, {}, {}},
      {"fewer texts than titles", {"A", "B", "C"}, {"a"}, {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Notifications& n = Make(c.titles, c.texts);
    // The choice is random, so one pause could hit the right title by luck; repeated pauses make a
    // draw from an incomplete pair likely to show.
    for (int pause = 0; pause < 5; ++pause) {
      Pause();
      std::vector<std::string> levelUps;
      for (const auto& s : service.notifications()) {
        if (s.channelId == "levelup") levelUps.push_back(s.notification.title);
      }
      // The daily and seven-day notifications make 2, plus 1 or 0 for the level-up. The total
      // stays the same from pause to pause because each replaces the last.
      EXPECT_EQ(service.notifications().size(), 2u + c.levelUp.size());
      EXPECT_EQ(levelUps, c.levelUp);
    }
    // The component has to be gone before the next case makes its own, or both would answer the
    // same pause.
    n.gameObject().Destroy();
    Frame();
  }
}

TEST_F(Notify, FireTimeAddsTheDelayInItsUnit) {
  Notifications& n = Make();
  const DateTime now = clock.Now();
  using D = Notifications::Delay;
  struct Case {
    D unit;
    int32_t amount;
    DateTime expected;
  } cases[] = {
      {D::Day, 2, now.AddDays(2)},
      {D::Hour, 5, now.AddHours(5)},
      {D::Minutes, 45, now.AddMinutes(45)},
      {D::Seconds, 30, now.AddSeconds(30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.unit));
    // Called directly, without a pause, so nothing is cancelled in between and the newest entry is
    // the last in the list.
    n.SendNotification("t", "x", c.unit, c.amount, "daily");
    EXPECT_EQ(service.notifications().back().notification.fireTime, c.expected);
  }
}

TEST_F(Notify, WithoutANotificationsServiceAPauseDoesNothing) {
  scene.reset();
  scene = std::make_unique<Scene>(Services{&prefs, &clock, &random, nullptr});
  faults.Watch(*scene);
  scene->SetLogSink(nullptr);
  scene->CreateObject("bus").AddComponent<EventManager>();
  // Runs the first frame too, where the channels would be registered, so start-up without a
  // service is covered as well as the pause.
  Make();
  Pause();
  EXPECT_TRUE(service.channels().empty());
  EXPECT_TRUE(service.notifications().empty());
}

}  // namespace
}  // namespace cove
