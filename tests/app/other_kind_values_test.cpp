// Keys of the save that the game does not know (a bit flip that renamed
// one, an edit) are named in one line at open; a save of the game's own
// holds none.
//
// A number saved as a value of another kind, as another tool may write it
// (an int key holding the text "19" or the float 19.0): an exact value reads
// as itself; any other cannot be read, and costs only its key, named in the
// log with a copy of the save kept aside, as for any unreadable value.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless.h"
#include "app/unknown_save_keys.h"
#include "core/island.h"
#include "engine/platform/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* what;
  std::function<void(Preferences&)> edit;
  int32_t level;        // as the game reads it
  double money;         // as the game reads it
  const char* unreadable;  // the key the log names, or null when all read
};

int Copies(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The copy's own log files beside it are part of it.
    n += name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
  }
  return n;
}

TEST(OtherKindValues, AnExactNumberReadsAsItselfAndAnyOtherIsUnreadableWithACopyKept) {
  const Case cases[] = {
      {"the float 19.0 for the level", [](Preferences& p) { p.SetFloat("Level", 19.0f); }, 19, 0, nullptr},
      {"the text \"19\" for the level", [](Preferences& p) { p.SetString("Level", "19"); }, 19, 0, nullptr},
      {"the int 5 for the money's mantissa",
       [](Preferences& p) {
         p.SetInt("MoneyMantissa", 5);
         p.SetInt("MoneyExponent", 3);
       },
       1, 5000, nullptr},
      {"the text \"2.5\" for the money's mantissa",
       [](Preferences& p) {
         p.SetString("MoneyMantissa", "2.5");
         p.SetInt("MoneyExponent", 1);
       },
       1, 25, nullptr},
      {"the float 19.5 for the level", [](Preferences& p) { p.SetFloat("Level", 19.5f); }, 1, 0, "Level"},
      {"the text \"nineteen\" for the level", [](Preferences& p) { p.SetString("Level", "nineteen"); }, 1, 0,
       "Level"},
      {"the text \"19 \" for the level", [](Preferences& p) { p.SetString("Level", "19 "); }, 1, 0, "Level"},
      {"a number for the last visit's stamp", [](Preferences& p) { p.SetInt("QuitTime", 7); }, 1, 0, "QuitTime"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir{"cove-kinds"};
    {
      auto store = SqlitePreferences::Open(dir.path());
      store->SetInt("GlobalResetting", Island::kResetVersion);
      c.edit(*store);
    }
    SessionOptions o;
    o.dataDir = dir.path();
    o.fakeClock = true;
    o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
    GameSession session(o);
    session.Start();
    for (int i = 0; i < 5; ++i) session.Step(1.0 / 60.0);
    const Island& island = Island::Instance(session.scene());
    EXPECT_EQ(island.Level(), c.level);
    EXPECT_DOUBLE_EQ(island.Money().ToDouble(), c.money);
    const auto& log = session.log();
    const bool named = c.unreadable && std::any_of(log.begin(), log.end(), [&](const std::string& l) {
      return l.find(std::string("saved ") + c.unreadable + " ") != std::string::npos &&
             l.find("cannot be read") != std::string::npos && l.find("copy of the save was kept") != std::string::npos;
    });
    EXPECT_EQ(named, c.unreadable != nullptr);
    EXPECT_EQ(Copies(dir.path()), c.unreadable ? 1 : 0);
  }
}

SessionOptions OnDisk(const fs::path& dir) {
  SessionOptions o;
  o.dataDir = dir;
  o.fakeClock = true;
  o.clockStart = *DateTime::From(2026, 3, 7, 12, 0, 0);
  return o;
}

TEST(UnknownKeys, AKeyRenamedByABitFlipIsNamedAtOpenAndKept) {
  testing::TempDir dir{"cove-keys"};
  {
    auto store = SqlitePreferences::Open(dir.path());
    store->SetInt("GlobalResetting", Island::kResetVersion);
    store->SetInt("Levem", 19);  // "Level" with its last bit flipped
  }
  GameSession session(OnDisk(dir.path()));
  session.Start();
  const auto& log = session.log();
  const auto line = std::find_if(log.begin(), log.end(),
                                 [](const std::string& l) { return l.find("does not know") != std::string::npos; });
  ASSERT_NE(line, log.end());
  EXPECT_NE(line->find("\"Levem\""), std::string::npos) << *line;
  EXPECT_EQ(Island::Instance(session.scene()).Level(), 1);
  EXPECT_EQ(session.prefs().GetInt("Levem"), 19);  // kept for whoever puts it back
}

TEST(UnknownKeys, TheGamesOwnSaveHoldsNoneAfterHalfAnHourOfPlay) {
  testing::TempDir dir{"cove-keys"};
  {
    SessionOptions o = OnDisk(dir.path());
    o.seed = 4;
    GameSession session(o);
    session.Start();
    HeadlessOptions h;
    h.minutes = 30;
    std::ostringstream out;
    RunHeadless(session, h, out);
  }
  GameSession again(OnDisk(dir.path()));
  again.Start();
  EXPECT_EQ(UnknownSaveKeys(again.scene()), std::vector<std::string>{});
  EXPECT_GT(again.prefs().Entries().size(), 40u);
}

}  // namespace
}  // namespace cove
