// The automation driver, played against the game's own scene file.
#include "app/driver.h"
#include "support/driver_fixture.h"
#include "support/kept_copy.h"
#include "support/temp_dir.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace cove {
namespace {

using nlohmann::json;

class Drive : public testing::DriverFixture {
 protected:
  double Money() {
    json m = Ok({{"cmd", "state"}})["money"];
    return m["mantissa"].get<double>() * std::pow(10.0, m["exponent"].get<double>());
  }
};

TEST_F(Drive, AFreshStart) {
  json s = Ok({{"cmd", "state"}});
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["money"]["text"], "0");
  EXPECT_EQ(s["maxExp"]["text"], "120");
  json prefs = Ok({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["GlobalResetting"]["value"], 3);
  EXPECT_EQ(prefs["GlobalResetting"]["type"], "int");
  // The world and the interface come to life on the first frame.
  EXPECT_FALSE(Ok({{"cmd", "get"}, {"path", "World"}})["activeInHierarchy"]);
  Step(0.1);
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", "World"}})["activeInHierarchy"]);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/TopMenu/Level/Title"}})["text"], "Level 1");
}

TEST_F(Drive, TapsOnTheIslandPayAndAKilledGameKeepsThem) {
  Step(0.5);
  for (int i = 0; i < 10; ++i) {
    Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/Island"}});
    Step(0.2);
  }
  double earned = Money();
  EXPECT_GE(earned, 10);
  EXPECT_EQ(Ok({{"cmd", "haptics"}})["patterns"].size(), 10u);
  Ok({{"cmd", "restart"}});  // as a killed process: no notification at all
  EXPECT_EQ(Money(), earned);
}

TEST_F(Drive, ARaidBringsBackACoinThatPaysExperience) {
  Ok({{"cmd", "set_pref"}, {"key", "Sloop_shipExist"}, {"type", "int"}, {"value", 1}});
  Ok({{"cmd", "restart"}});
  Step(0.1);
  json ships = Ok({{"cmd", "find"}, {"component", "Ship"}})["paths"];
  ASSERT_EQ(ships.size(), 1u);
  std::string ship = ships[0];
  Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon"}});  // sends it on a raid, ends the ship tutorial
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", ship}})["fields"]["Ship"]["InRaid"]);
  // Out in 1.6 s, away 6 s: the coin shows while the ship sails home, and
  // is tapped once it is on the screen, as a finger can.
  Step(7.6);
  json coin;
  for (int i = 0; i < 40; ++i) {
    coin = Ok({{"cmd", "get"}, {"path", ship + "/Arm/Icon/Coin"}});
    const json& r = coin["screenRect"];
    if (coin["activeInHierarchy"] && std::abs((r[0].get<float>() + r[2].get<float>()) / 2) < 500) break;
    Step(0.1);
  }
  ASSERT_TRUE(coin["activeInHierarchy"]) << coin.dump();
  Ok({{"cmd", "tap"}, {"path", ship + "/Arm/Icon/Coin"}});
  json s = Ok({{"cmd", "state"}});
  EXPECT_EQ(s["exp"]["text"], "15");
  json prefs = Ok({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["ShipTutorial"]["value"], 0);
  EXPECT_EQ(prefs["QuitTime"]["type"], "string");
}

TEST_F(Drive, BadCommandsGetAnErrorAndTheDriverGoesOn) {
  struct Case {
    std::string line, error;
  } cases[] = {
      {"not json", "not a JSON object"},
      {"[1,2]", "not a JSON object"},
      {R"({"cmd":"fly"})", "unknown command \"fly\""},
      {R"({"cmd":"step"})", "missing \"seconds\""},
      {R"({"cmd":"step","seconds":"ten"})", "\"seconds\" has the wrong type"},
      {R"({"cmd":"step","seconds":-1})", "\"seconds\" must be 0 or more"},
      {R"({"cmd":"get","path":"Nowhere"})", "no object at \"Nowhere\""},
      {R"({"cmd":"tap","path":"World/Islands/Island1/Progress/LevelScreen/LevelUp"})", "is hidden"},
      {R"({"cmd":"tap","path":"Systems"})", "nothing on \"Systems\" reacts"},
      {R"({"cmd":"set_pref","key":"x","type":"int","value":"1"})", "must be int, float or string"},
      {R"({"cmd":"app","event":"nap"})", "\"event\" must be"},
      {R"({"cmd":1e99999})", "a number past what a double holds"},
      {R"({"cmd":"step","seconds":1,"fps":1e17})", "\"fps\" must be above 0 and at most 1000"},
      {R"({"cmd":"step","seconds":1,"fps":0})", "\"fps\" must be above 0 and at most 1000"},
      {R"({"cmd":"step","seconds":1e12})", "\"seconds\" must be 0 or more, up to 86400 (a day)"},
      {R"({"cmd":"set_pref","key":"x","type":"int","value":18446744073709551615})", "out of the int range"},
      {R"({"cmd":"set_pref","key":"x","type":"int","value":-2147483649})", "out of the int range"},
      {R"({"cmd":"set_pref","key":"x","type":"float","value":1e39})", "out of the float range"},
      {R"({"cmd":"screenshot","file":"/dev/full"})", "cannot write /dev/full"},
      {R"({"cmd":"screenshot","file":"/proc/self/mem"})", "cannot write /proc/self/mem"},
      {R"({"cmd":"screenshot","file":"shot.png\u0000.txt"})", "\"file\" holds a NUL character"},
      {R"({"cmd":"get","path":"World\u0000"})", "\"path\" holds a NUL character"},
      {"\xEF\xBB\xBF{\"cmd\":\"state\"}", "begins with a byte-order mark"},
      {std::string("{\"cmd\":\"state\"}\0", 16), "holds a NUL byte"},
  };
  Step(0.1);
  for (const Case& c : cases) {
    json a = driver->Handle(c.line);
    EXPECT_FALSE(a["ok"]) << c.line;
    EXPECT_NE(a.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << a.dump();
  }
  Ok({{"cmd", "state"}});
  EXPECT_FALSE(Prefs().contains("x")) << "a value out of range was written anyway";
}

// What the driver writes is read by scripts: every answer is one line of
// valid JSON, whatever bytes the store or a command's error holds.
TEST_F(Drive, EveryAnswerIsOneLineOfValidJson) {
  session->prefs().SetString("Name", "Sloop \xff\xfe");
  std::istringstream in(R"({"cmd":"prefs"})" "\n" R"({"cmd":1e99999})" "\n"
                        R"({"cmd":"get","path":"\u00ff"})" "\n" R"({"cmd":"state"})" "\n");
  std::ostringstream out;
  driver->Run(in, out);
  std::istringstream lines(out.str());
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
  ASSERT_EQ(answers.size(), 4u) << out.str();
  EXPECT_EQ(answers[0]["prefs"]["Name"]["value"], "Sloop \uFFFD\uFFFD");
  EXPECT_FALSE(answers[1]["ok"]);
  EXPECT_FALSE(answers[2]["ok"]);
  EXPECT_TRUE(answers[3]["ok"]);
}

// Each command of the README is one the driver knows, and answers on its own
// line; only "quit" ends the run.
TEST_F(Drive, EveryDocumentedCommandIsKnown) {
  const char* names[] = {"step",  "state",   "find",         "get",          "tap",           "drag",
                         "prefs", "set_pref", "delete_prefs", "clock",        "advance_clock", "app",
                         "restart", "tree",   "screenshot",   "haptics",      "analytics",     "notifications",
                         "ads",   "log",      "quit"};
  for (const char* name : names) {
    bool done = false;
    json a = driver->Handle(json{{"cmd", name}}.dump(), &done);
    EXPECT_EQ(a.value("error", "").find("unknown command"), std::string::npos) << name << " -> " << a.dump();
    EXPECT_EQ(done, std::string(name) == "quit") << name;
  }
}

TEST_F(Drive, ClockPrefsAppEventsAndTools) {
  EXPECT_EQ(Ok({{"cmd", "clock"}})["now"], "03/07/2026 12:00:00");
  Step(1);
  EXPECT_EQ(Ok({{"cmd", "advance_clock"}, {"seconds", 3600}})["now"], "03/07/2026 13:00:01");
  Ok({{"cmd", "set_pref"}, {"key", "Level"}, {"type", "int"}, {"value", 4}});
  Ok({{"cmd", "app"}, {"event", "pause"}});  // saves: the level in memory wins again
  EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["Level"]["value"], 1);
  EXPECT_FALSE(Ok({{"cmd", "tree"}})["tree"].empty());
  json found = Ok({{"cmd", "find"}, {"name", "Island"}})["paths"];
  EXPECT_EQ(found, json::array({"World/Islands/Island1/Island", "World/Islands/Island2/Island",
                                "World/Islands/Island3/Island", "World/Islands/Island4/Island"}));
  auto file = std::filesystem::temp_directory_path() / "cove-driver-shot.png";
  Ok({{"cmd", "screenshot"}, {"file", file.string()}});
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
  Ok({{"cmd", "delete_prefs"}});
  EXPECT_TRUE(Ok({{"cmd", "prefs"}})["prefs"].empty());
  bool done = false;
  driver->Handle(R"({"cmd":"quit"})", &done);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

TEST_F(Drive, TheFirstShipIsBoughtThroughTheUpgradeWindow) {
  Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", 1.2}});
  Ok({{"cmd", "set_pref"}, {"key", "MoneyExponent"}, {"type", "int"}, {"value", 1}});
  Ok({{"cmd", "restart"}});
  Step(0.5);
  // Exactly the price: the marker shows and the page offers the purchase.
  Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/ScreenUI/PierButton"}});
  Step(0.5);
  const std::string page = "UI/UpgradeMenu/Pages/Content/Page1";
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", page + "/UpgradeButton/Caption"}})["text"], "Unlock\n");
  EXPECT_TRUE(Ok({{"cmd", "get"}, {"path", page + "/UpgradeButton"}})["interactable"]);
  Ok({{"cmd", "tap"}, {"path", page + "/UpgradeButton"}});
  EXPECT_EQ(Ok({{"cmd", "state"}})["money"]["text"], "0");
  Step(0.2);
  EXPECT_EQ(Ok({{"cmd", "find"}, {"component", "Ship"}})["paths"].size(), 1u);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", page + "/UpgradeButton/Caption"}})["text"], "Upgrade\n");
  EXPECT_EQ(Ok({{"cmd", "prefs"}})["prefs"]["Sloop_shipExist"]["value"], 1);
  // The window covers the island until it is closed.
  EXPECT_FALSE(Do({{"cmd", "tap"}, {"path", "World/Islands/Island1/Island"}})["ok"]);
  Ok({{"cmd", "tap"}, {"path", "UI/UpgradeMenu/Pages/Close"}});
  Ok({{"cmd", "tap"}, {"path", "World/Islands/Island1/Island"}});
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// The driver presses only where a finger could, and tells why it cannot.
TEST_F(Drive, TapsOnlyWhatAFingerCanReach) {
  SaveGameAt(2, {.tutorial = true});
  Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
  SetInt("ExpExponent", 15);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  struct Case {
    std::string path, error;
  } offOrUnder[] = {
      // The second island lies a page above the view.
      {"World/Islands/Island2/Island", "is off the screen"},
  };
  for (const Case& c : offOrUnder) {
    const json a = Do({{"cmd", "tap"}, {"path", c.path}});
    EXPECT_FALSE(a["ok"]) << c.path;
    EXPECT_NE(a.value("error", "").find(c.error), std::string::npos) << a.dump();
  }
  const json ships = Ok({{"cmd", "get"}, {"path", "World/Islands/Island2/Island"}});
  EXPECT_FALSE(ships["onScreen"]);
  EXPECT_GT(ships["screenRect"][1].get<float>(), 1218);

  // The level-up window is modal: the HUD, the island page and the sea are under it.
  Tap("World/Islands/Island1/Progress/LevelScreen/LevelUp");
  Step(1);
  ASSERT_TRUE(Shown("UI/WindowQueue/LevelUp/Back"));
  for (const char* under : {"UI/Settings", "UI/DailyActivator/DailyButton", "World/Islands/Island1/Island",
                            "World/Islands/Island1/ScreenUI/PierButton"}) {
    const json a = Do({{"cmd", "tap"}, {"path", under}});
    EXPECT_FALSE(a["ok"]) << under;
    EXPECT_NE(a.value("error", "").find("is under the open window \"UI/WindowQueue/LevelUp/Back/Shade\""),
              std::string::npos)
        << a.dump();
  }
  EXPECT_FALSE(Shown("UI/Daily"));
  // Nor does a drag begin on the shade: it is refused as a tap is, and the
  // camera stays.
  const float before = Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>();
  const json drag = Do({{"cmd", "drag"}, {"from", {0, 500}}, {"to", {0, -400}}});
  EXPECT_FALSE(drag["ok"]);
  EXPECT_EQ(drag.value("error", ""),
            "the drag's start (0.000000, 500.000000) is under the open window \"UI/WindowQueue/LevelUp/Back/Shade\"");
  Step(0.5);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>(), before);
  const json window = Ok({{"cmd", "get"}, {"path", "UI/WindowQueue/LevelUp/Back/Panel"}});
  EXPECT_TRUE(window["onScreen"]);
}

TEST_F(Drive, ADragOfTheSeaScrollsTheCameraAsAFingerWould) {
  Step(2);
  Ok({{"cmd", "drag"}, {"from", {0, 500}}, {"to", {0, -200}}});
  Step(0.5);
  EXPECT_GT(Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>(), 1);
}

// A drag begins only where a finger could press: off the screen it is refused
// and nothing moves.
TEST_F(Drive, ADragFromOffTheScreenIsRefused) {
  Step(2);
  const float before = Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>();
  struct Case {
    float x, y;
  };
  for (const Case c : {Case{0, 1300}, Case{-600, 0}, Case{0, -1250}}) {
    const json a = Do({{"cmd", "drag"}, {"from", {c.x, c.y}}, {"to", {0, 0}}});
    EXPECT_FALSE(a["ok"]) << c.x << ", " << c.y;
    EXPECT_NE(a.value("error", "").find("is off the screen"), std::string::npos) << a.dump();
  }
  Step(0.5);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "Camera"}})["worldRect"]["y"].get<float>(), before);
}

TEST_F(Drive, TheClockMovesByTheTimeTheSceneStepped) {
  // Frames of ten seconds are capped at a third of a second each, and the
  // clock follows what the scene ran, not what was asked of each frame.
  Ok({{"cmd", "step"}, {"seconds", 10}, {"fps", 0.1}});
  EXPECT_EQ(Ok({{"cmd", "clock"}})["now"], "03/07/2026 12:00:10");
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Emptying a store on disk is a wipe like the game's own: a copy of the save
// is kept aside first, and the log says where.
class DriveOnDisk : public testing::DriverFixture {
 protected:
  DriveOnDisk() : DriverFixture(7, (dir = std::make_unique<testing::TempDir>("cove-drive-wipe"))->path()) {}
  static inline std::unique_ptr<testing::TempDir> dir;
};

TEST_F(DriveOnDisk, DeletePrefsKeepsACopyOfTheSaveFirst) {
  SetInt("Level", 12);
  Ok({{"cmd", "delete_prefs"}});
  EXPECT_TRUE(Ok({{"cmd", "prefs"}})["prefs"].empty());
  const json log = Ok({{"cmd", "log"}});
  const std::string copy = testing::CopyNamedInLog(log);
  ASSERT_FALSE(copy.empty()) << "no line names the copy: " << log.dump();
  EXPECT_EQ(testing::IntInStoreFile(copy, "Level"), 12);
}

}  // namespace
}  // namespace cove
