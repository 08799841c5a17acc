// A new voyage as a player starts one: the offer on the page past the last
// island from level 100, a question first, then the game from level 1 with
// the settings and the renown kept and a copy of the old save taken.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/driver_fixture.h"

namespace cove {
namespace {

const std::string kOffer = "World/Islands/Island5/Voyage";
const std::string kAsk = "UI/Voyage/Confirm";

class Voyage : public testing::DriverFixture {
 protected:
  void At(int level) {
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(level, kTutorialsOver);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
  }
  json Prefs() { return Ok({{"cmd", "prefs"}})["prefs"]; }
  // Drags the view up until the page past the last island shows the offer.
  void SailUpToTheOffer() {
    for (int i = 0; i < 12 && !Ok({{"cmd", "get"}, {"path", kOffer}})["onScreen"].get<bool>(); ++i) {
      Ok({{"cmd", "drag"}, {"from", {-450, 600}}, {"to", {-450, -600}}, {"seconds", 0.3}});
      Step(0.5);
    }
    Step(1);
  }
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("COVE_WORLD_SHOTS")) {
      Ok({{"cmd", "screenshot"}, {"file", std::string(dir) + "/" + name + ".png"}});
    }
  }
};

TEST_F(Voyage, NoOfferBeforeLevelOneHundred) {
  At(99);
  EXPECT_FALSE(Shown(kOffer));
  EXPECT_FALSE(Shown(kAsk));
}

TEST_F(Voyage, TheOfferAsksFirstThenStartsOverKeepingSettingsAndRenown) {
  SetInt("SoundEffects", 0);
  At(100);
  SetInt("SoundEffects", 0);
  ASSERT_TRUE(Shown(kOffer));
  SailUpToTheOffer();
  Shot("voyage-offer");
  Tap(kOffer);
  Step(0.5);
  ASSERT_TRUE(Shown(kAsk));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", kAsk + "/Panel/Gain"}})["text"], "Renown x2.00");
  Shot("voyage-question");
  // Cancel changes nothing.
  Tap(kAsk + "/Panel/Cancel");
  Step(0.5);
  EXPECT_FALSE(Shown(kAsk));
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 100);

  Tap(kOffer);
  Step(0.5);
  Tap(kAsk + "/Panel/Sail");
  Step(1.5);
  EXPECT_EQ(Ok({{"cmd", "state"}})["level"], 1);
  const json money = Ok({{"cmd", "state"}})["money"];
  EXPECT_LT(money["exponent"].get<int>(), 2) << "only what the island paid since";
  const json prefs = Prefs();
  EXPECT_FLOAT_EQ(prefs["Renown"]["value"].get<float>(), 2.0f);
  EXPECT_EQ(prefs["SoundEffects"]["value"], 0);  // a setting, kept
  for (const char* gone : {"QuestLevel", "Sloop_shipExist", "tutorial_stage"}) {
    EXPECT_TRUE(!prefs.contains(gone) || prefs[gone]["value"] == 0) << gone;
  }
  // The store's own wipe ran, the one that keeps a copy of the save first.
  bool wiped = false;
  for (const std::string& line : session->log()) wiped = wiped || line.find("starts afresh") != std::string::npos;
  EXPECT_TRUE(wiped);
  EXPECT_FALSE(Shown(kOffer));
}

}  // namespace
}  // namespace cove
