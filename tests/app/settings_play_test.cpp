// The settings panel as a player uses it: each switch flips, is shown as it
// stands and survives a restart; with sound off nothing is heard; a reset
// of the progress starts the game anew and keeps the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/driver_fixture.h"
#include "support/kept_copy.h"
#include "support/temp_dir.h"

namespace cove {
namespace {

using nlohmann::json;

const std::string kPanel = "UI/SettingsWindow/Panel/";

class Settings : public testing::DriverFixture {
 protected:
  Settings() : DriverFixture(3) { Step(0.5); }

  json Sounds() { return Ok({{"cmd", "sounds"}}); }
  size_t Heard() { return Sounds()["count"]; }
  std::string Shows(const std::string& row) { return Ok({{"cmd", "get"}, {"path", kPanel + row + "Switch/Text"}})["text"]; }
  void OpenSettings() {
    Tap("UI/Settings");
    Step(0.3);
  }
  void CloseSettings() {
    Tap(kPanel + "Close");
    Step(0.3);
  }
  void Flip(const std::string& row) {
    Tap(kPanel + row + "Switch");
    Step(0.1);
  }
  json Pref(const std::string& key) {
    const json all = Prefs();
    return all.contains(key) ? all[key]["value"] : json();
  }
  json Haptics() { return Ok({{"cmd", "haptics"}})["patterns"]; }
};

TEST_F(Settings, EachSwitchFlipsShowsItsStateAndSurvivesARestart) {
  // A new player has everything on, and the sea music plays.
  OpenSettings();
  for (const char* row : {"Effects", "Music", "Vibration", "Motion"}) EXPECT_EQ(Shows(row), "ON") << row;
  EXPECT_EQ(Sounds()["music"], "sea");
  for (const char* key : {"SoundEffects", "Music", "TapTic"}) EXPECT_EQ(Pref(key), 1) << key;
  // The motion follows the system's setting until the player chooses.
  EXPECT_TRUE(Pref("AmbientMotion").is_null());

  Flip("Effects");
  Flip("Music");
  Flip("Vibration");
  Flip("Motion");
  for (const char* row : {"Effects", "Music", "Vibration", "Motion"}) EXPECT_EQ(Shows(row), "OFF") << row;
  for (const char* key : {"SoundEffects", "Music", "TapTic", "AmbientMotion"}) EXPECT_EQ(Pref(key), 0) << key;
  EXPECT_EQ(Sounds()["music"], "");
  CloseSettings();

  for (bool graceful : {false, true}) {
    Ok({{"cmd", "restart"}, {"graceful", graceful}});
    Step(0.5);
    const json s = Sounds();
    EXPECT_FALSE(s["effectsOn"]);
    EXPECT_FALSE(s["musicOn"]);
    EXPECT_EQ(s["music"], "");
    OpenSettings();
    for (const char* row : {"Effects", "Music", "Vibration", "Motion"}) EXPECT_EQ(Shows(row), "OFF") << row;
    CloseSettings();
  }

  // On again: the switch answers with a click, and the music comes back.
  OpenSettings();
  const size_t before = Heard();
  Flip("Effects");
  EXPECT_EQ(Heard(), before + 1);
  EXPECT_EQ(Sounds()["played"].back()["name"], "switch");
  Flip("Music");
  EXPECT_EQ(Sounds()["music"], "sea");
  EXPECT_EQ(Shows("Effects"), "ON");
  EXPECT_EQ(Shows("Music"), "ON");
}

TEST_F(Settings, WithSoundEffectsOffPlayingMakesNoSound) {
  OpenSettings();
  Flip("Effects");
  CloseSettings();
  const size_t before = Heard();
  // What makes the most sounds: taps, a purchase, windows, a level-up.
  for (int i = 0; i < 60; ++i) {
    Tap("World/Islands/Island1/Island");
    Step(0.15);
  }
  Tap("World/Islands/Island1/ScreenUI/PierButton");
  Step(0.3);
  Tap("UI/UpgradeMenu/Pages/Content/Page1/UpgradeButton");
  Tap("UI/UpgradeMenu/Pages/Close");
  Step(20);
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9}});
  SetInt("ExpExponent", 20);
  Ok({{"cmd", "restart"}});
  Step(1);
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  CloseWindows();
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 2);
  EXPECT_EQ(Heard(), before);
  // The music is a switch of its own.
  EXPECT_EQ(Sounds()["music"], "sea");
}

TEST_F(Settings, AResetNamesWhatIsLostAndCancellingKeepsIt) {
  SetInt("Level", 7);
  SetInt("tutorial_stage", 6);
  Ok({{"cmd", "restart"}});
  CloseWindows();
  OpenSettings();
  Tap(kPanel + "Reset");
  Step(0.3);
  const std::string warning = Ok({{"cmd", "get"}, {"path", "UI/SettingsWindow/Confirm/Panel/Text"}})["text"];
  for (const char* lost : {"money", "levels", "ships", "upgrades", "islands"}) {
    EXPECT_NE(warning.find(lost), std::string::npos) << lost;
  }
  EXPECT_NE(warning.find("settings are kept"), std::string::npos);
  // The panel under the question cannot be used meanwhile.
  EXPECT_FALSE(Do({{"cmd", "tap"}, {"path", kPanel + "Close"}})["ok"]);
  Tap("UI/SettingsWindow/Confirm/Panel/Cancel");
  Step(0.3);
  EXPECT_FALSE(Shown("UI/SettingsWindow/Confirm"));
  CloseSettings();
  Step(2);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 7);
  EXPECT_EQ(Pref("tutorial_stage"), 6);
}

TEST_F(Settings, AResetClearsTheProgressKeepsTheSettingsAndStartsAgain) {
  // A player some way in, who turned the music and vibration off.
  SetInt("Level", 12);
  SetInt("tutorial_stage", 6);
  SetInt("Sloop_shipExist", 1);
  SetInt("Brig_shipExist", 1);
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 4}});
  SetInt("MoneyExponent", 5);
  Ok({{"cmd", "restart"}});
  CloseWindows();
  OpenSettings();
  Flip("Music");
  Flip("Vibration");
  Flip("Motion");
  Tap(kPanel + "Reset");
  Step(0.3);
  Tap("UI/SettingsWindow/Confirm/Panel/Reset");
  // The game starts again within the same step.
  Step(1);

  const json prefs = Prefs();
  EXPECT_EQ(prefs["Level"]["value"], 1);
  EXPECT_EQ(prefs["MoneyMantissa"]["value"], 0.0);
  for (const char* gone : {"Sloop_shipExist", "Brig_shipExist"}) {
    EXPECT_TRUE(!prefs.contains(gone) || prefs[gone]["value"] == 0) << gone;
  }
  EXPECT_EQ(prefs["tutorial_stage"]["value"], 0);
  EXPECT_EQ(prefs["GlobalResetting"]["value"], 3);
  EXPECT_EQ(prefs["SoundEffects"]["value"], 1);
  EXPECT_EQ(prefs["Music"]["value"], 0);
  EXPECT_EQ(prefs["TapTic"]["value"], 0);
  EXPECT_EQ(prefs["AmbientMotion"]["value"], 0);
  // The screen is a new game's: level 1, the first tutorial, no ships.
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 1);
  EXPECT_TRUE(Shown("UI/Tutorial/Stage1"));
  EXPECT_FALSE(Shown("UI/SettingsWindow"));
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "World/Islands/Island1/Island/Ships/Sloop"}})["ok"]);
  // And the kept settings still rule it.
  EXPECT_EQ(Sounds()["music"], "");
  const size_t patterns = Haptics().size();
  Tap("World/Islands/Island1/Island");
  EXPECT_EQ(Haptics().size(), patterns) << "vibration stays off";
  // Restarted again later, it is still that new game.
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 1);
  EXPECT_EQ(Prefs()["Music"]["value"], 0);
}

// A reset from the settings is a wipe like the game's own: a copy of the
// save is kept aside first, and the log says where.
class SettingsOnDisk : public testing::DriverFixture {
 protected:
  SettingsOnDisk() : DriverFixture(7, (dir = std::make_unique<testing::TempDir>("cove-reset"))->path()) {}
  static inline std::unique_ptr<testing::TempDir> dir;
};

TEST_F(SettingsOnDisk, AResetKeepsACopyOfTheSaveAndSaysWhere) {
  SetInt("Level", 12);
  SetInt("Sloop_shipExist", 1);
  Ok({{"cmd", "restart"}});
  CloseWindows();
  Tap("UI/Settings");
  Step(0.3);
  Tap(std::string("UI/SettingsWindow/Panel/") + "Reset");
  Step(0.3);
  Tap("UI/SettingsWindow/Confirm/Panel/Reset");
  Step(1);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 1);
  const json log = Ok({{"cmd", "log"}});
  const std::string copy = testing::CopyNamedInLog(log);
  ASSERT_FALSE(copy.empty()) << "no line names the copy: " << log.dump();
  ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
  // The copy holds the save as it was.
  EXPECT_EQ(testing::IntInStoreFile(copy, "Level"), 12);
}

}  // namespace
}  // namespace cove
