// A store that stops saving during play: the window says so on screen for as
// long as it lasts, and the headless run fails instead of reporting success.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless.h"
#include "app/save_warning.h"
#include "engine/platform/sqlite_preferences.h"
#include "render/text_metrics.h"
#include "support/faults.h"
#include "support/forwarding_preferences.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

// Passes everything to another store, and reports a failure while told to,
// as a store whose disk has filled up does.
class FailingStore final : public testing::ForwardingPreferences {
 public:
  using ForwardingPreferences::ForwardingPreferences;
  std::string SaveFailure() const override { return failure; }

  // Empty means that saving works. It is public so that a test can set and clear it in the middle
  // of a session.
  std::string failure;
};

SessionOptions Options() {
  SessionOptions o;
  o.onFault = testing::FailOnFault;
  o.memoryStore = true;
  o.fakeClock = true;
  o.seed = 3;
  o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
  return o;
}

// The texts of what the window draws, in drawing order.
std::vector<const DrawCmd*> Texts(const DrawList& list) {
  std::vector<const DrawCmd*> out;
  for (const DrawCmd& c : list.cmds) {
    // The pointers lead into the list's own commands, so the list must outlive the result and stay
    // unchanged.
    if (c.kind == DrawCmd::Kind::Text) out.push_back(&c);
  }
  return out;
}

bool ShowsWarning(const DrawList& list) {
  for (const DrawCmd* t : Texts(list)) {
    if (t->text == kSaveWarningTitle) return true;
  }
  return false;
}

TEST(SaveFailure, TheWindowShowsItOnTopWhileItLastsInTextsThatFit) {
  // Filled in by the wrapStore hook below. The session takes over the store itself, so this
  // pointer is good only while the session lives.
  FailingStore* store = nullptr;
  SessionOptions o = Options();
  o.wrapStore = [&](std::unique_ptr<Preferences> inner) -> std::unique_ptr<Preferences> {
    auto s = std::make_unique<FailingStore>(std::move(inner));
    store = s.get();
    return s;
  };
  GameSession session(o);
  session.Step(0.1);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(ShowsWarning(WindowDrawList(session)));

  store->failure = "could not save /home/player/.local/share/corsair-cove/prefs.db "
                   "(database or disk is full (No space left on device))";
  session.Step(0.1);
  const DrawList shown = WindowDrawList(session);
  // Sizes are unsigned: with fewer than three commands the subtractions below would wrap round and
  // index far outside the list.
  ASSERT_GE(shown.cmds.size(), 3u);
  // The band and its two lines come last, over everything the game draws.
  const DrawCmd& band = shown.cmds[shown.cmds.size() - 3];
  const DrawCmd& title = shown.cmds[shown.cmds.size() - 2];
  const DrawCmd& reason = shown.cmds.back();
  EXPECT_EQ(band.kind, DrawCmd::Kind::Sprite);
  EXPECT_EQ(title.text, kSaveWarningTitle);
  EXPECT_EQ(reason.text, store->failure);
  TextMetrics metrics;
  for (const DrawCmd* t : {&title, &reason}) {
    // Measured at the width of the text's own rectangle, so a reason that wraps to more lines
    // shows up as extra height.
    const TextMetrics::Extent e = metrics.Measure(t->text, t->fontSize, t->bold, t->rect.width);
    EXPECT_LE(e.width, t->rect.width) << t->text;
    EXPECT_LE(e.height, t->rect.height) << t->text;
    EXPECT_GE(t->rect.yMin(), band.rect.yMin()) << t->text;
    EXPECT_LE(t->rect.yMax(), band.rect.yMax()) << t->text;
  }

  // Saved again: the band goes.
  store->failure.clear();
  // No frame is stepped after the clearing, so the list has to reflect the store's state at the
  // moment it is built.
  EXPECT_FALSE(ShowsWarning(WindowDrawList(session)));
}

TEST(SaveFailure, AVeryLongReasonIsCutBetweenCharacters) {
  DrawList list;
  // The prefix is 16 bytes, so 192 two-byte characters bring the text to exactly 400, each
  // starting at an even offset. A cut at an odd offset past the prefix would split one.
  std::string failure = "could not save /";
  while (failure.size() < 400) failure += "\xc3\xa9";  // é, two bytes each
  AddSaveWarning(list, failure);
  const std::string& reason = list.cmds.back().text;
  // Being strictly shorter also keeps failure[kept.size()] below within range.
  ASSERT_LT(reason.size(), failure.size());
  EXPECT_EQ(reason.substr(reason.size() - 3), "...");
  const std::string kept = reason.substr(0, reason.size() - 3);
  EXPECT_EQ(failure.compare(0, kept.size(), kept), 0);
  // In UTF-8 every byte after a character's first has the top bits 10. The first byte left out
  // must not be one: 0xC3 & 0xC0 gives 0xC0 and passes, while 0xA9 & 0xC0 gives 0x80 and fails.
  EXPECT_NE(static_cast<unsigned char>(failure[kept.size()]) & 0xC0, 0x80) << "cut inside a character";
}

TEST(SaveFailure, TheHeadlessRunFailsWhileTheProgressIsNotSaved) {
  FailingStore* store = nullptr;
  SessionOptions o = Options();
  o.wrapStore = [&](std::unique_ptr<Preferences> inner) -> std::unique_ptr<Preferences> {
    auto s = std::make_unique<FailingStore>(std::move(inner));
    store = s.get();
    return s;
  };
  GameSession session(o);
  HeadlessOptions run;
  // Three seconds for each run.
  run.minutes = 0.05;
  std::ostringstream saved;
  // The same session first succeeds with a working store, so the later failure can come only from
  // the reported text.
  EXPECT_TRUE(RunHeadless(session, run, saved)) << saved.str();

  store->failure = "could not save /data/prefs.db (disk I/O error)";
  std::ostringstream unsaved;
  EXPECT_FALSE(RunHeadless(session, run, unsaved));
  EXPECT_NE(unsaved.str().find("progress not saved: " + store->failure), std::string::npos) << unsaved.str();
}

// The real store, blocked by another program during play: the failure reaches
// the window, and goes once the store can write again.
TEST(SaveFailure, ARealStoreThatCannotWriteShowsOnTheWindow) {
  // Declared before the session so that it is destroyed after it, when the store in the folder is
  // no longer in use.
  testing::TempDir tmp{"cove-unsaved"};
  SessionOptions o = Options();
  o.memoryStore = false;
  o.dataDir = tmp.path();
  GameSession session(o);
  session.Step(0.1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((tmp.path() / SqlitePreferences::kFileName).c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock at once, without changing anything, so a write from the session's
  // connection cannot go through until the COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  session.prefs().SetInt("Level", 2);
  EXPECT_TRUE(ShowsWarning(WindowDrawList(session)));
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The warning is checked only after another write, since that is what shows the store can save
  // again.
  session.prefs().SetInt("Level", 2);
  EXPECT_FALSE(ShowsWarning(WindowDrawList(session)));
}

}  // namespace
}  // namespace cove
