// Notifications in a JSON file: what survives a restart, cancelling, unknown
// channels, fired versus pending by the clock, damaged files, an unusable
// folder and a write that fails.
#include "engine/platform/file_notifications.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/local_clock.h"

namespace cove {

// Prints a DateTime as a readable stamp when googletest has to show one. It stands in namespace
// cove, beside the type, because googletest finds PrintTo through the argument's namespace. The
// stamp has whole seconds only, so two times that differ by a fraction look the same in a message.
inline void PrintTo(const DateTime& t, std::ostream* os) { *os << FormatTimestamp(t); }

namespace testing {
namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary folder and a clock stopped at noon. The file lies in a data
// subfolder that does not exist at first, so FileNotifications has to create it. A restart is
// played by constructing a second object on the same path.
class FileNotify : public ::testing::Test {
 protected:
  FileNotify() : clock(*DateTime::From(2026, 3, 7, 12, 0, 0)) {}
  fs::path File() const { return dir.path() / "data" / FileNotifications::kFileName; }
  void Write(const std::string& text) {
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << text;
  }
  Notification Note(std::string title, DateTime fire) {
    return {std::move(title), "text of " + title, fire, "icon_0", "icon_1"};
  }

  TempDir dir{"cove-notify"};
  FakeClock clock;
  const NotificationChannel daily{"daily", "Daily Notifications", Importance::High, "Channel for daily notifications"};
};

TEST_F(FileNotify, ChannelsAndNotificationsSurviveARestartExactly) {
  // A fire time with a fraction of a second reads back unchanged.
  const DateTime fire = clock.Now().AddSeconds(3600.25);
  int32_t first = 0;
  {
    FileNotifications n(File(), clock);
    n.RegisterChannel(daily);
    first = n.SendNotification(Note("A", fire), "daily");
    EXPECT_GT(first, 0);
  }
  // A value that is neither empty nor a real notice, so the check shows that a clean load clears
  // the string.
  std::string notice = "unset";
  FileNotifications again(File(), clock, &notice);
  EXPECT_EQ(notice, "");
  EXPECT_EQ(again.channels(), std::vector<NotificationChannel>{daily});
  ASSERT_EQ(again.notifications().size(), 1u);
  EXPECT_EQ(again.notifications()[0], (ScheduledNotification{first, "daily", Note("A", fire)}));
  // Identifiers keep growing across runs.
  EXPECT_GT(again.SendNotification(Note("B", fire), "daily"), first);
}

TEST_F(FileNotify, CancelUnknownChannelsAndChannelUpdates) {
  FileNotifications n(File(), clock);
  // 0 means refused, which is why accepted identifiers are checked to be above 0.
  EXPECT_EQ(n.SendNotification(Note("lost", clock.Now().AddDays(1)), "daily"), 0);  // no such channel
  EXPECT_TRUE(n.notifications().empty());
  n.RegisterChannel(daily);
  // Registering a known id replaces that channel's name, importance and description instead of
  // adding a second entry.
  n.RegisterChannel({"daily", "Daily", Importance::Low, "renamed"});
  EXPECT_EQ(n.channels(), (std::vector<NotificationChannel>{{"daily", "Daily", Importance::Low, "renamed"}}));
  n.SendNotification(Note("A", clock.Now().AddDays(1)), "daily");
  n.SendNotification(Note("B", clock.Now().AddSeconds(-5)), "daily");  // already shown
  n.CancelAllNotifications();
  EXPECT_TRUE(n.notifications().empty());
  // A fresh object reads the file, which shows that the cancelling was saved and not just done in
  // memory.
  EXPECT_TRUE(FileNotifications(File(), clock).notifications().empty());
}

TEST_F(FileNotify, ANotificationCountsAsShownOnceItsFireTimeHasCome) {
  FileNotifications n(File(), clock);
  n.RegisterChannel(daily);
  n.SendNotification(Note("soon", clock.Now().AddHours(3)), "daily");
  n.SendNotification(Note("later", clock.Now().AddDays(1)), "daily");
  EXPECT_EQ(n.Pending().size(), 2u);
  // The boundary belongs to Shown: at 15:00 a notification due at 15:00 has left Pending. The
  // object sees the move because it reads the fixture's clock at each query.
  clock.AdvanceSeconds(3 * 3600);  // exactly at its fire time
  ASSERT_EQ(n.Shown().size(), 1u);
  EXPECT_EQ(n.Shown()[0].notification.title, "soon");
  ASSERT_EQ(n.Pending().size(), 1u);
  EXPECT_EQ(n.Pending()[0].notification.title, "later");
}

TEST_F(FileNotify, ADamagedFileIsMovedAsideAndAFreshRecordStarted) {
  // In turn: text that is no JSON, a missing nextId with an object where the list belongs, a fire
  // date of February 30, and an importance of 9. One bad entry condemns the whole file.
  const char* cases[] = {
      "not json at all",
      R"({"channels": [], "notifications": {}})",
      R"({"nextId": 2, "channels": [], "notifications": [{"id": 1, "channel": "daily", "title": "t",
         "text": "x", "fireTime": "2026-02-30T10:00:00", "smallIcon": "a", "largeIcon": "b"}]})",
      R"({"nextId": 1, "channels": [{"id": "d", "name": "n", "importance": 9, "description": ""}],
         "notifications": []})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // Files set aside by the previous pass must go first, or the exists check below would pass on
    // a leftover. The += joins the suffix straight to the file name, where /= would start a new
    // path component.
    fs::remove(fs::path(File()) += ".damaged");
    fs::remove(fs::path(File()) += ".damaged.1");
    Write(text);
    std::string notice;
    FileNotifications n(File(), clock, &notice);
    EXPECT_NE(notice.find("moved to"), std::string::npos) << notice;
    EXPECT_TRUE(n.channels().empty());
    EXPECT_TRUE(fs::exists(fs::path(File()) += ".damaged"));
    n.RegisterChannel(daily);
    // The path is usable again after the move: the new channel is saved and read back.
    EXPECT_EQ(FileNotifications(File(), clock).channels().size(), 1u);
  }
  // A second damaged file does not replace the first one kept aside.
  Write("damaged again");
  // This relies on the loop's last pass having left its .damaged file in place, so the next free
  // name is .damaged.1.
  FileNotifications n(File(), clock);
  EXPECT_TRUE(fs::exists(fs::path(File()) += ".damaged"));
  EXPECT_TRUE(fs::exists(fs::path(File()) += ".damaged.1"));
}

TEST_F(FileNotify, AFolderThatCannotBeCreatedIsAClearError) {
  // The temporary stream closes at the end of this statement, so a plain file already blocks the
  // folder's name when the constructor runs.
  std::ofstream(dir.path() / "data") << "a file, not a folder";
  EXPECT_THROW(FileNotifications(File(), clock), std::runtime_error);
}

TEST_F(FileNotify, AFailedWriteIsCaughtUpByTheNextChange) {
  FileNotifications n(File(), clock);
  n.RegisterChannel(daily);
  const fs::path tmp = fs::path(File()) += ".tmp";
  fs::create_directories(tmp);  // blocks the write beside the file
  n.SendNotification(Note("A", clock.Now().AddDays(1)), "daily");
  EXPECT_TRUE(n.HasUnsavedChanges());
  // The file still holds the last good save, made when the channel was registered.
  EXPECT_TRUE(FileNotifications(File(), clock).notifications().empty());
  fs::remove(tmp);
  // A save writes the whole record, so this one carries A along with B.
  n.SendNotification(Note("B", clock.Now().AddDays(7)), "daily");
  EXPECT_FALSE(n.HasUnsavedChanges());
  EXPECT_EQ(FileNotifications(File(), clock).notifications().size(), 2u);
}

TEST_F(FileNotify, AnEmptyPathKeepsEverythingInMemory) {
  FileNotifications n(fs::path(), clock);
  n.RegisterChannel(daily);
  EXPECT_GT(n.SendNotification(Note("A", clock.Now().AddDays(1)), "daily"), 0);
  EXPECT_EQ(n.notifications().size(), 1u);
  // With no file to write, changes do not count as unsaved.
  EXPECT_FALSE(n.HasUnsavedChanges());
}

}  // namespace
}  // namespace testing
}  // namespace cove
