// The sea in motion as the shipped scene plays it: the page in view moves,
// a page out of view waits, the settings' switch stills everything, and the
// play itself (presses, money, levels) is the same with the motion on or off.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

const std::string kWave = "World/Islands/Island1/Sea/Waves/Wave0";
const std::string kPalm = "World/Islands/Island1/Island/Life/B";

class AmbientPlay : public testing::DriverFixture {
 protected:
  json Rect(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["worldRect"]; }
};

TEST_F(AmbientPlay, ThePageInViewMovesAndAPageOutOfViewWaits) {
  Step(0.5);
  const json wave = Rect(kWave), far = Rect("World/Islands/Island3/Sea/Waves/Wave0");
  Step(0.7);
  EXPECT_NE(Rect(kWave), wave);
  EXPECT_EQ(Rect("World/Islands/Island3/Sea/Waves/Wave0"), far);
}

TEST_F(AmbientPlay, TheSwitchOffStillsTheSeaFromTheNextStart) {
  SetInt("AmbientMotion", 0);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  const json wave = Rect(kWave);
  Step(1.3);
  EXPECT_EQ(Rect(kWave), wave);
  // A decoration takes no press of its own: a finger on the palm taps the
  // island under it.
  const std::string before = Ok({{"cmd", "state"}})["money"]["text"];
  Tap(kPalm);
  Step(0.2);
  EXPECT_NE(Ok({{"cmd", "state"}})["money"]["text"], before);
}

TEST_F(AmbientPlay, AShipSplashesWhereItTurnsForItsRaidAndWhereItComesHome) {
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    SaveGameAt(5, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
    SetInt("Sloop_shipExist", 1);
    SetInt("AmbientMotion", on);
    Ok({{"cmd", "restart"}});
    Step(0.5);
    CloseWindows();
    const std::string ship = "World/Islands/Island1/Island/Ships/Sloop";
    const json icon = Rect(ship + "/Arm/Icon");
    Tap(ship + "/Arm/Icon");
    Step(0.1);
    EXPECT_EQ(Shown(ship + "/Splash"), on == 1);
    if (on == 0) continue;
    // Left on the water where the ship turned, while the ship sails on.
    const json splash = Rect(ship + "/Splash");
    const float cx = splash["x"].get<float>() + splash["width"].get<float>() / 2;
    const float ix = icon["x"].get<float>() + icon["width"].get<float>() / 2;
    EXPECT_NEAR(cx, ix, 0.2f);
    // It takes no press: one on it would go to the island under it, and a
    // splash lying over another ship would take that ship's tap.
    EXPECT_FALSE(Do({{"cmd", "tap"}, {"path", ship + "/Splash"}})["ok"]);
    Step(1.0);
    EXPECT_EQ(Rect(ship + "/Splash"), splash);
  }
}

// The same player with the motion on and off: what the game counts is the same.
TEST(AmbientRules, PlayIsTheSameWithTheMotionOnOrOff) {
  json ends[2];
  for (int on = 0; on < 2; ++on) {
    struct Play : testing::DriverFixture {
      using DriverFixture::Ok;
      using DriverFixture::SetInt;
      using DriverFixture::Step;
      using DriverFixture::Tap;
      using DriverFixture::Do;
      using DriverFixture::SaveGameAt;
      void TestBody() override {}
    } play;
    // Two ships, so a splash of one could lie over the other when it is tapped.
    play.SaveGameAt(5, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
    play.SetInt("Sloop_shipExist", 1);
    play.SetInt("Brig_shipExist", 1);
    play.SetInt("AmbientMotion", on);
    play.Ok({{"cmd", "restart"}});
    play.Step(0.5);
    for (int i = 0; i < 480; ++i) {
      play.Tap("World/Islands/Island1/Island");
      if (i % 4 == 0) {
        for (const char* ship : {"Sloop", "Brig"}) {
          play.Do({{"cmd", "tap"}, {"path", std::string("World/Islands/Island1/Island/Ships/") + ship + "/Arm/Icon"}});
        }
      }
      play.Step(0.25);
    }
    ends[on] = play.Ok({{"cmd", "state"}});
    ends[on]["sounds"] = play.Ok({{"cmd", "sounds"}})["count"];
    ends[on]["analytics"] = play.Ok({{"cmd", "analytics"}}).dump();
  }
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_GT(ends[1]["money"]["mantissa"].get<double>(), 0);
}

// The system's reduced-motion setting (the browser's) stills the screen of
// a player who has not chosen, at start and whenever it changes; once the
// player flips the switch, their choice holds whatever the system says.
TEST_F(AmbientPlay, TheSystemsReducedMotionRulesUntilThePlayerChooses) {
  auto on = [&] { return Ok({{"cmd", "get"}, {"path", "UI/Settings"}})["fields"]["AmbientMotionSettings"]["on"]; };
  auto moves = [&] {
    const json wave = Rect(kWave);
    Step(0.7);
    return Rect(kWave) != wave;
  };
  auto chosen = [&] { return Prefs().contains("AmbientMotion"); };

  session->SetReducedMotion(true);
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_FALSE(on()) << "a new save starts still";
  EXPECT_FALSE(moves());
  EXPECT_FALSE(chosen()) << "the system's setting is no choice of the player's";
  struct Change {
    bool reduce, motion;
  };
  for (const Change c : {Change{false, true}, Change{true, false}, Change{false, true}}) {
    SCOPED_TRACE(c.reduce);
    session->SetReducedMotion(c.reduce);
    Step(0.1);
    EXPECT_EQ(on(), c.motion);
    EXPECT_EQ(moves(), c.motion);
  }
  EXPECT_FALSE(chosen());

  // The player asks for motion while the system asks for less: theirs holds,
  // through the system's changes and a restart.
  session->SetReducedMotion(true);
  Step(0.1);
  ASSERT_FALSE(on());
  Tap("UI/Settings");
  Step(0.3);
  Tap("UI/SettingsWindow/Panel/MotionSwitch");
  Step(0.1);
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/SettingsWindow/Panel/MotionSwitch/Text"}})["text"], "ON");
  Tap("UI/SettingsWindow/Panel/Close");
  Step(0.3);
  EXPECT_TRUE(chosen());
  for (const bool reduce : {false, true}) {
    session->SetReducedMotion(reduce);
    Step(0.1);
    EXPECT_TRUE(on()) << reduce;
  }
  Ok({{"cmd", "restart"}});
  Step(0.5);
  EXPECT_TRUE(on());
  EXPECT_TRUE(moves());
}

}  // namespace
}  // namespace cove
