// The game's own scene behind the automation driver, on an in-memory store
// and a fake clock: the ground of the tests that play the game as a tester would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/driver.h"
#include "core/island.h"
#include "support/faults.h"

namespace cove::testing {

// The tutorials a saved game has behind it.
struct Past {
  bool tutorial = false;       // the six first-run stages
  bool shipTutorial = false;   // the first ship's tap hint
  bool bonusTutorial = false;  // the three tutorial bonuses
};

class DriverFixture : public ::testing::Test {
 protected:
  using json = nlohmann::json;

  // With a data folder, the game's own SQLite store in it; with sceneText, a
  // scene of the test's own instead of the game's.
  explicit DriverFixture(uint64_t seed = 7, const std::filesystem::path& dataDir = {}, std::string sceneText = "") {
    SessionOptions o;
    o.sceneText = std::move(sceneText);
    o.memoryStore = dataDir.empty();
    o.dataDir = dataDir;
    o.fakeClock = true;
    o.seed = seed;
    o.clockStart = *ParseTimestamp("03/07/2026 12:00:00");
    o.onFault = faults.Handler();
    session = std::make_unique<GameSession>(o);
    driver = std::make_unique<Driver>(*session);
  }

  json Do(const json& cmd) { return driver->Handle(cmd.dump()); }
  // A command that must succeed.
  json Ok(const json& cmd) {
    json a = Do(cmd);
    EXPECT_TRUE(a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
    return a;
  }
  void Step(double s) { Ok({{"cmd", "step"}, {"seconds", s}}); }
  void Tap(const std::string& path) { Ok({{"cmd", "tap"}, {"path", path}}); }
  bool Shown(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["activeInHierarchy"]; }
  void SetInt(const std::string& key, int v) {
    Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "int"}, {"value", v}});
  }
  static constexpr Past kTutorialsOver{true, true, true};
  // A saved game at `level`, of this save version so that loading keeps it;
  // the game plays it from the next restart.
  void SaveGameAt(int level, Past past = {}) {
    SetInt("GlobalResetting", Island::kResetVersion);
    SetInt("Level", level);
    if (past.tutorial) SetInt("tutorial_stage", 6);
    if (past.shipTutorial) SetInt("ShipTutorial", 0);
    if (past.bonusTutorial) SetInt("BonusTutorial", 1);
  }
  json Prefs() { return Ok({{"cmd", "prefs"}})["prefs"]; }
  // Drags the world's view up a screen at a time, as a finger would, until
  // `path` shows (the page past the last island, say), then lets it settle.
  void DragUpUntilOnScreen(const std::string& path) {
    for (int i = 0; i < 12 && !Ok({{"cmd", "get"}, {"path", path}})["onScreen"].get<bool>(); ++i) {
      Ok({{"cmd", "drag"}, {"from", {-450, 600}}, {"to", {-450, -600}}, {"seconds", 0.3}});
      Step(0.5);
    }
    Step(1);
  }
  // Closes whatever the level-up queue or the start put up, as a player would.
  void CloseWindows() {
    for (int round = 0; round < 8; ++round) {
      Step(2.5);
      bool closed = false;
      for (const char* ok : {"UI/Offline/Window/Panel/Collect", "UI/WindowQueue/LevelUp/Back/Panel/Collect",
                             "UI/WindowQueue/NewIsland/Back/Panel/Ok", "UI/WindowQueue/NewShip/Back/Panel/Ok",
                             "UI/WindowQueue/UnlockWheel/Back/Panel/Ok", "UI/WindowQueue/UpgradeWheel/Back/Panel/Ok"}) {
        if (Shown(ok)) {
          Tap(ok);
          closed = true;
        }
      }
      if (!closed) return;
    }
  }

  FaultWatch faults;  // before the session, which hands it faults until it goes
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Driver> driver;
};

}  // namespace cove::testing
