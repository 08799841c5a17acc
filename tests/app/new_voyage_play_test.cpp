// A new voyage as a player starts one: the offer on the page past the last
// island from level 100, a question first, then the game from level 1 with
// the settings and the renown kept and a copy of the old save taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/big_digit.h"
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
  void SailUpToTheOffer() { DragUpUntilOnScreen(kOffer); }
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
  EXPECT_FALSE(Shown("UI/TopMenu/Renown"));  // no renown yet
}

// Past the last listed goal (level 100) the quests name what the next
// voyage would bring once the goal is reached, the figure its offer shows.
TEST_F(Voyage, PastLevelOneHundredTheQuestsNameTheNextVoyagesRenown) {
  Ok({{"cmd", "delete_prefs"}});
  SaveGameAt(105, kTutorialsOver);
  SetInt("QuestLevel", 22);  // every listed goal claimed, up to level 100
  SetInt("QuestOpened", 1);
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  auto text = [&](const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"].get<std::string>(); };
  EXPECT_EQ(text("UI/Quests/Goal"), "Renown x2.57");
  EXPECT_EQ(text("UI/Quests/Level"), "105/105");
  ASSERT_TRUE(Shown("UI/Quests/Claim"));
  Shot("voyage-quest");
  SailUpToTheOffer();
  Tap(kOffer);
  Step(0.5);
  EXPECT_EQ(text(kAsk + "/Panel/Gain"), "Renown x2.57");
  Tap(kAsk + "/Panel/Cancel");
  Step(0.5);
  // Claimed, the next goal five levels on.
  Tap("UI/Quests/Claim");
  Step(0.5);
  EXPECT_EQ(text("UI/Quests/Goal"), "Renown x2.65");
  EXPECT_EQ(text("UI/Quests/Level"), "105/110");
  EXPECT_FALSE(Shown("UI/Quests/Claim"));
}

TEST_F(Voyage, TheOfferAsksFirstThenStartsOverKeepingSettingsAndRenown) {
  At(100);
  SetInt("SoundEffects", 0);
  SetInt("AmbientMotion", 0);
  ASSERT_TRUE(Shown(kOffer));
  SailUpToTheOffer();
  Shot("voyage-offer");
  Tap(kOffer);
  Step(0.5);
  ASSERT_TRUE(Shown(kAsk));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", kAsk + "/Panel/Gain"}})["text"], "Renown x2.50");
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
  EXPECT_FLOAT_EQ(prefs["Renown"]["value"].get<float>(), 2.5f);
  for (const char* setting : {"SoundEffects", "AmbientMotion"}) {
    EXPECT_EQ(prefs.contains(setting) ? prefs[setting]["value"] : json(), 0) << setting << ", a setting, kept";
  }
  for (const char* gone : {"QuestLevel", "Sloop_shipExist", "tutorial_stage"}) {
    EXPECT_TRUE(!prefs.contains(gone) || prefs[gone]["value"] == 0) << gone;
  }
  // The store's own wipe ran, the one that keeps a copy of the save first.
  bool wiped = false;
  for (const std::string& line : session->log()) wiped = wiped || line.find("starts afresh") != std::string::npos;
  EXPECT_TRUE(wiped);
  bool logged = false;
  const json analytics = Ok({{"cmd", "analytics"}});
  for (const json& e : analytics["events"]) {
    if (e["name"] == "NewVoyage") {
      logged = true;
      EXPECT_EQ(e["parameters"][0][0], "Level");
      EXPECT_EQ(e["parameters"][0][1], 100);
    }
  }
  EXPECT_TRUE(logged);
  EXPECT_FALSE(Shown(kOffer));
  // The renown stands on the HUD from now on.
  ASSERT_TRUE(Shown("UI/TopMenu/Renown"));
  EXPECT_EQ(Ok({{"cmd", "get"}, {"path", "UI/TopMenu/Renown"}})["text"], "Renown x2.50");
  CloseWindows();
  Shot("voyage-hud");
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

// Renown multiplies what the island pays a tap and what a raid brings back:
// the same play, seed and time, with renown 1 and 2.
TEST_F(Voyage, RenownMultipliesATapAndARaid) {
  struct Earned {
    double money, exp;
  };
  auto play = [&](float renown) {
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(1, kTutorialsOver);
    SetInt("Sloop_shipExist", 1);
    if (renown != 1) Ok({{"cmd", "set_pref"}, {"key", "Renown"}, {"type", "float"}, {"value", renown}});
    Ok({{"cmd", "restart"}});
    Step(0.5);
    CloseWindows();
    const json before = Ok({{"cmd", "state"}});
    Tap("World/Islands/Island1/Island");
    Step(0.1);
    const json tapped = Ok({{"cmd", "state"}});
    double exp = 0;
    for (int i = 0; i < 60 && exp == 0; ++i) {
      Step(0.5);
      const json s = Ok({{"cmd", "state"}});
      exp = BigDigit(s["exp"]["mantissa"], s["exp"]["exponent"]).ToDouble();
    }
    const auto amount = [](const json& s) { return BigDigit(s["money"]["mantissa"], s["money"]["exponent"]).ToDouble(); };
    return Earned{amount(tapped) - amount(before), exp};
  };
  const Earned plain = play(1), famed = play(2);
  ASSERT_GT(plain.money, 0);
  ASSERT_GT(plain.exp, 0) << "no raid came back";
  EXPECT_DOUBLE_EQ(famed.money, 2 * plain.money);
  EXPECT_DOUBLE_EQ(famed.exp, 2 * plain.exp);
}

}  // namespace
}  // namespace cove
