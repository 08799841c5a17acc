// Purchases in the shipped game as a player makes them: a refused one shakes
// its button and flashes its price, a paid one pops the button and its new
// value, and each effect leaves the button where and as it was. The upgrade
// buttons say what the next level does, in words that fit at every level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/big_digit.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/driver_fixture.h"
#include "support/text_fit.h"
#include "upgrades/global_upgrade_button.h"
#include "upgrades/pier_manager.h"
#include "upgrades/upgrade_effect_text.h"

namespace cove {
namespace {

using nlohmann::json;

// Plays purchases through driver commands and checks the effects and texts the player gets. At
// writes a save and restarts on it; a test then notes how a button rests, taps it, steps into the
// middle of the effect, and steps on past its end to compare the pose again. Another test goes
// through a table of saved levels and reads the line describing the next upgrade. The last one
// taps nothing: it walks the piers and global buttons of the scene and measures the texts they
// would produce at successive levels.
constexpr const char* kEarnings = "World/Islands/Island1/ScreenUI/Upgrades/GlobalEarnings";
// This is the first page of the ship window whichever island opened it: the schooner case on
// island 2 uses the same path.
constexpr const char* kSloopPage = "UI/UpgradeMenu/Pages/Content/Page1";

// What an effect may disturb: where the object stands, its size, its colour.
struct Pose {
  Vec2 position;
  Vec3 scale;
  Color color;
  // The floats are compared exactly, so an effect has to put back the values it found; ending
  // merely close to them fails.
  bool operator==(const Pose& o) const {
    return position.x == o.position.x && position.y == o.position.y && scale.x == o.scale.x &&
           scale.y == o.scale.y && scale.z == o.scale.z && color == o.color;
  }
};

class PurchaseFeedback : public testing::DriverFixture {
 protected:
  PurchaseFeedback() : DriverFixture(5) {}

  // A game at `level`, past the tutorials, with this much money and these
  // keys; restarted on it with every window closed.
  void At(int level, double money, const std::vector<std::pair<std::string, int>>& keys = {}) {
    // The cases of a loop share one store, so it is emptied first, or a ship bought in one case
    // would still be there in the next.
    Ok({{"cmd", "delete_prefs"}});
    SaveGameAt(level, kTutorialsOver);
    const BigDigit m(money);
    Ok({{"cmd", "set_pref"}, {"key", "MoneyMantissa"}, {"type", "float"}, {"value", m.Mantissa()}});
    SetInt("MoneyExponent", static_cast<int>(m.Exponent()));
    // These come after SaveGameAt, so a key given by the test wins over the same key in the
    // general save, and before the restart, so the new start reads them.
    for (const auto& [key, value] : keys) SetInt(key, value);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    // Closing comes after the step so that windows which open during the first second and a half
    // are closed too.
    CloseWindows();
  }
  void OpenShips(int island = 1) {
    Tap("World/Islands/Island" + std::to_string(island) + "/ScreenUI/PierButton");
    Step(1);
  }
  // Objects are looked up by path at each use, so no reference is carried across the restart in
  // At. A wrong path throws and names itself.
  GameObject& Object(const std::string& path) {
    GameObject* o = session->scene().Find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  Pose PoseOf(const std::string& path) {
    GameObject& o = Object(path);
    const Text* t = o.GetComponent<Text>();
    // An object without a Text of its own gets white each time, so for it the colour never decides
    // a comparison.
    return {o.transform().anchoredPosition(), o.transform().localScale(), t ? t->color : Color::White()};
  }
  // Gives the name of the running effect, such as "shake", "flash" or "pop", and an empty string
  // once it has ended.
  std::string Playing(const std::string& path) {
    return Ok({{"cmd", "get"}, {"path", path}})["fields"]["FeedbackEffect"]["playing"];
  }
  std::string TextAt(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  void Shot(const std::string& name) {
    // Pictures are taken only when this variable names a folder; otherwise the call does nothing
    // and the test runs the same.
    if (const char* dir = std::getenv("COVE_FEEDBACK_SHOTS")) {
      Ok({{"cmd", "screenshot"}, {"file", std::string(dir) + "/" + name + ".png"}});
    }
  }
};

TEST_F(PurchaseFeedback, ARefusedPurchaseShakesAndFlashesRedAndEndsWithTheButtonInPlace) {
  struct Case {
    const char* name;
    std::string button;
    bool inShipWindow;
    double money;  // below the price
  };
  const Case cases[] = {
      {"ship detail", std::string(kSloopPage) + "/UpgradeButton", true, 50},
      {"ship", std::string(kSloopPage) + "/UpgradeButton", true, 5},
      {"global upgrade", kEarnings, false, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the "ship" case starts without the sloop, so the same button offers the ship there and
    // a detail in the case before it. The name is turned into a string because comparing two char
    // pointers would compare addresses.
    At(1, c.money, {{"Sloop_shipExist", c.name == std::string("ship") ? 0 : 1}});
    if (c.inShipWindow) OpenShips();
    const std::string priceAt = c.button + "/Cost/Price";
    // The resting poses are read after the window has opened and before the tap; read earlier or
    // later they would catch the window or the button in motion.
    const Pose button = PoseOf(c.button), price = PoseOf(priceAt);
    const std::string priceText = TextAt(priceAt);
    Tap(c.button);
    // The moment has to fall inside both effects and away from any point where the shake passes
    // through its resting place, or the position check below would fail.
    Step(0.07);
    Shot(std::string(c.name) + " refused");
    EXPECT_EQ(Playing(c.button), "shake");
    EXPECT_EQ(Playing(priceAt), "flash");
    EXPECT_NE(PoseOf(c.button).position.x, button.position.x);
    const Color red = PoseOf(priceAt).color;
    EXPECT_GT(red.r, red.g + 0.3f) << "the price is not red";
    // A second press mid-effect starts it again from where the button rests.
    Tap(c.button);
    // The second press came 0.07 s into the first shake, with the button off its place. The new
    // shake still runs after 0.15 s and is over by 0.45 s; had it taken the shifted position as
    // its rest, the final pose would be wrong.
    Step(0.15);
    EXPECT_EQ(Playing(c.button), "shake");
    Step(0.3);
    EXPECT_EQ(Playing(c.button), "");
    EXPECT_EQ(Playing(priceAt), "");
    EXPECT_TRUE(PoseOf(c.button) == button);
    EXPECT_TRUE(PoseOf(priceAt) == price);
    // Nothing was bought.
    EXPECT_EQ(TextAt(priceAt), priceText);
    const json money = Ok({{"cmd", "state"}})["money"];
    EXPECT_GE(BigDigit(money["mantissa"], money["exponent"]).ToDouble(), c.money);  // the island pays on meanwhile
  }
}

TEST_F(PurchaseFeedback, APurchasePopsItsButtonAndShowsTheNewValue) {
  // The money covers all three purchases of this test, two global ones and a ship detail, without
  // another restart.
  At(1, 5e6, {{"Sloop_shipExist", 1}, {"Sloop_Hull", 4}});
  const std::string earnings = kEarnings;
  const Pose button = PoseOf(earnings), value = PoseOf(earnings + "/Reward");
  Tap(earnings);
  Step(0.12);
  Shot("global upgrade bought");
  EXPECT_EQ(Playing(earnings), "pop");
  EXPECT_EQ(Playing(earnings + "/Reward"), "pop");
  EXPECT_GT(PoseOf(earnings).scale.x, button.scale.x);
  EXPECT_EQ(TextAt(earnings + "/Reward"), "1.1");
  // Bought again mid-pop: the second ends where the first began.
  Tap(earnings);
  // The second tap found the button enlarged. If the pop took that size as the one to return to,
  // the button would stay too big.
  Step(0.5);
  EXPECT_TRUE(PoseOf(earnings) == button);
  EXPECT_TRUE(PoseOf(earnings + "/Reward") == value);
  EXPECT_EQ(TextAt(earnings + "/Reward"), "1.2");

  OpenShips();
  const std::string upgrade = std::string(kSloopPage) + "/UpgradeButton";
  const std::string level = std::string(kSloopPage) + "/Characteristics/Level";
  const std::string raid = std::string(kSloopPage) + "/Characteristics/RaidTime";
  const Pose before = PoseOf(upgrade);
  Tap(upgrade);
  Step(0.12);
  Shot("ship detail bought");
  EXPECT_EQ(Playing(upgrade), "pop");
  EXPECT_EQ(Playing(level), "pop");
  EXPECT_EQ(Playing(raid), "pop");
  // The ship counts as one level and the hull, saved at 4, is now 5, giving 6. The total is the
  // ship plus ten levels for each of three details: 1 + 3 * 10 = 31.
  EXPECT_EQ(TextAt(level), "Level 6/31");
  EXPECT_EQ(TextAt(raid), "5.5s");
  Step(0.5);
  EXPECT_TRUE(PoseOf(upgrade) == before);
  EXPECT_EQ(Playing(level), "");
}

TEST_F(PurchaseFeedback, BuyingAShipAtItsPierPopsTheButtonAndItsFirstLevel) {
  At(1, 1e4);
  OpenShips();
  const std::string upgrade = std::string(kSloopPage) + "/UpgradeButton";
  // Makes sure the button is selling the ship itself, not a detail, before the tap.
  ASSERT_EQ(TextAt(upgrade + "/Caption"), "Unlock\n");
  Tap(upgrade);
  Step(0.12);
  Shot("ship bought");
  EXPECT_EQ(Playing(upgrade), "pop");
  EXPECT_EQ(Playing(std::string(kSloopPage) + "/Characteristics/Level"), "pop");
  EXPECT_EQ(TextAt(std::string(kSloopPage) + "/Characteristics/Level"), "Level 1/31");
  // With the ship bought, the same button now offers the first hull level, so the effect line
  // describes that.
  EXPECT_EQ(TextAt(upgrade + "/Effect"), "raid \u22120.1 s, coin +6");
}

TEST_F(PurchaseFeedback, TheNextLevelTextsFollowTheTablesToTheLastLevel) {
  const std::string m = "\u2212";
  struct Case {
    const char* name;
    int level;
    std::vector<std::pair<std::string, int>> keys;
    int island;      // 0: a global upgrade on the island, else that island's ship window
    std::string at;  // the button
    std::string effect;  // empty: no effect line
    std::string caption;
  };
  const std::string earnings = kEarnings, spins = "World/Islands/Island1/ScreenUI/Upgrades/GlobalSpins";
  const std::string speed = "World/Islands/Island1/ScreenUI/Upgrades/GlobalSpeed";
  const std::string sloop = std::string(kSloopPage) + "/UpgradeButton";
  const std::string brig = "UI/UpgradeMenu/Pages/Content/Page2/UpgradeButton";
  // The "last level" cases sit one below "complete": earnings 20 and 21, speed 10 and 11, spins 7
  // and 8. Ship details fill in order, so the sail case needs the hull at 10 and the guns cases
  // need both. The fully bought sloop also carries its own maxLvl key.
  const Case cases[] = {
      {"earnings, first level", 1, {}, 0, earnings, "+10% earnings", "Upgrade\n"},
      {"earnings, last level", 1, {{"GlobalEarnings1_level", 20}}, 0, earnings, "+10% earnings", "Upgrade\n"},
      {"earnings, complete", 1, {{"GlobalEarnings1_level", 21}}, 0, earnings, "", "Max"},
      {"speed, last level", 1, {{"GlobalSpeed1_level", 10}}, 0, speed, "+10% speed", "Upgrade\n"},
      {"speed, complete", 1, {{"GlobalSpeed1_level", 11}}, 0, speed, "", "Max"},
      {"spins, first level", 1, {}, 0, spins, "+1 spin", "Upgrade\n"},
      {"spins, last level", 1, {{"GlobalSpins1_level", 7}}, 0, spins, "+1 spin", "Upgrade\n"},
      {"spins, complete", 1, {{"GlobalSpins1_level", 8}}, 0, spins, "", "Max"},
      {"sloop, first hull", 1, {{"Sloop_shipExist", 1}}, 1, sloop, "raid " + m + "0.1 s, coin +6", "Upgrade\n"},
      {"sloop, sail", 1, {{"Sloop_shipExist", 1}, {"Sloop_Hull", 10}, {"Sloop_Sail", 3}}, 1, sloop,
       "raid " + m + "0.1 s, coin +12", "Upgrade\n"},
      {"sloop, last guns", 1, {{"Sloop_shipExist", 1}, {"Sloop_Hull", 10}, {"Sloop_Sail", 10}, {"Sloop_Guns", 9}},
       1, sloop, "raid " + m + "0.1 s, coin +24", "Upgrade\n"},
      {"sloop, all bought", 1,
       {{"Sloop_shipExist", 1}, {"Sloop_Hull", 10}, {"Sloop_Sail", 10}, {"Sloop_Guns", 10}, {"Sloop_maxLvl", 1}}, 1,
       sloop, "", "MAX LEVEL"},
      {"sloop, not bought", 1, {}, 1, sloop, "", "Unlock\n"},
      {"brig, guns", 2, {{"Brig_shipExist", 1}, {"Brig_Hull", 10}, {"Brig_Sail", 10}}, 1, brig,
       "raid " + m + "0.2 s, coin +120", "Upgrade\n"},
      {"schooner, sail", 25, {{"Schooner_shipExist", 1}, {"Schooner_Hull", 10}}, 2, sloop,
       "raid " + m + "0.1 s, coin +" + BigDigit(1e5).ToString(), "Upgrade\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no money at all, the texts must still describe the next level, whether or not it can be
    // afforded.
    At(c.level, 0, c.keys);
    if (c.island) OpenShips(c.island);
    const std::string effect = c.at + "/Effect";
    // A hidden line may keep an old text, so the text is compared only when the line is shown.
    const bool shown = Ok({{"cmd", "get"}, {"path", effect}})["activeInHierarchy"];
    EXPECT_EQ(shown, !c.effect.empty());
    if (shown) {
      EXPECT_EQ(TextAt(effect), c.effect);
    }
    // Ship buttons keep their caption under "Caption", the global ones under "State".
    EXPECT_EQ(TextAt(c.at + (c.island ? "/Caption" : "/State")), c.caption);
    if (c.name == std::string("sloop, first hull")) Shot("ship window");
    if (c.name == std::string("earnings, first level")) Shot("global upgrades");
  }
}

// Every level of every upgrade in the scene: its words fit its button.
TEST_F(PurchaseFeedback, EveryNextLevelTextFitsItsBoxAtEveryLevel) {
  Step(0.5);
  testing::TextMeasure measure;
  Scene& scene = session->scene();
  std::vector<std::string> problems;
  // Measures inside the real label, so its own font and box apply, then puts the old text back
  // because the ship label is reused for many texts. Misfits are gathered, so one run lists them
  // all.
  auto check = [&](Text& label, const std::string& text, const std::string& what) {
    const std::string was = label.text;
    label.text = text;
    if (!measure.FitsOneLine(label)) problems.push_back(what + ": \"" + text + "\"");
    label.text = was;
  };
  // The label on the first page stands in for those of all ships, which holds only while the pages
  // share one layout.
  Text& shipLabel = *Object(std::string(kSloopPage) + "/UpgradeButton/Effect").GetComponent<Text>();
  int piers = 0, buttons = 0;
  scene.ForEachObject([&](GameObject& o) {
    if (const auto* p = o.GetComponent<PierManager>()) {
      ++piers;
      // The details are raised in order: every levels a ship passes through.
      DetailLevels now{0, 0, 0};
      // The levels carry over from one detail to the next: with ten levels each, the path runs
      // 0/0/0 to 10/0/0, then to 10/10/0 and 10/10/10, which makes thirty texts.
      for (size_t k = 0; k < now.size(); ++k) {
        for (int32_t l = 0; l < p->details[k].maxLvl; ++l) {
          DetailLevels next = now;
          ++next[k];
          check(shipLabel,
                UpgradeEffectText::ForShip(p->RaidTimeAt(next) - p->RaidTimeAt(now), p->RewardAt(next) - p->RewardAt(now)),
                p->shipName + " " + std::to_string(now[0]) + "/" + std::to_string(now[1]) + "/" +
                    std::to_string(now[2]));
          now = next;
        }
      }
    }
    if (auto* g = o.GetComponent<GlobalUpgradeButton>()) {
      ++buttons;
      // Inside the lambda a failure here leaves only this object's visit; the walk goes on with
      // the next one.
      ASSERT_TRUE(g->effectText) << o.Path();
      // Stops once the reward reaches its maximum, so the last text measured is the step onto it.
      // The loop ends only if the reward keeps growing with the level.
      for (int32_t level = 1; g->RewardAt(level) < g->maxReward; ++level) {
        check(*g->effectText,
              UpgradeEffectText::ForGlobal(g->modifierName, g->descriptionName, g->RewardAt(level + 1) - g->RewardAt(level)),
              o.Path() + " level " + std::to_string(level));
      }
    }
  });
  // Without these counts, a scene in which nothing was found would pass with nothing measured.
  EXPECT_GT(piers, 0);
  EXPECT_GT(buttons, 0);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace cove
