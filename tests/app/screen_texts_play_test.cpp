// The small texts of the shipped scene as a player reads them: a tapped
// bonus's hint, the "POLUNDRA!" announcement, the lifebuoy countdown, the
// claimed daily cell, the level-up window and the ships' names.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "fleet/bonus_behavior.h"
#include "rewards/bonus_generator.h"
#include "rewards/lifebuoy_manager.h"
#include "support/driver_fixture.h"
#include "support/text_fit.h"

namespace cove {
namespace {

using nlohmann::json;

class ScreenTexts : public testing::DriverFixture {
 protected:
  ScreenTexts() : DriverFixture(5) { Step(0.5); }

  // A saved game at `level` past the tutorials, restarted on it; with a full
  // bar the level-up button is up.
  void At(int level, bool fullBar = false) {
    SaveGameAt(level, kTutorialsOver);
    if (fullBar) {
      Ok({{"cmd", "set_pref"}, {"key", "ExpMantissa"}, {"type", "float"}, {"value", 9.9}});
      SetInt("ExpExponent", 30);
    }
    Ok({{"cmd", "restart"}});
    Step(1.5);
  }
  std::string TextAt(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}})["text"]; }
  GameObject& Object(const std::string& path) {
    GameObject* o = session->scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  const Text& Label(const std::string& path) { return *Object(path).GetComponent<Text>(); }
  // Fits on one line, and says so on failure.
  void ExpectOneLine(const Text& t) {
    EXPECT_TRUE(measure.FitsOneLine(t)) << "\"" << t.text << "\" is " << measure.Width(t) << " wide in a box of "
                                        << t.transform().rect().width;
  }

  testing::TextMeasure measure;
};

TEST_F(ScreenTexts, ATappedBonusOfEachKindShowsItsHintInViewForAMoment) {
  At(5);
  auto* sea = Object("World/Islands/Island1/Bonuses").GetComponent<BonusGenerator>();
  ASSERT_EQ(sea->bonuses.size(), 4u);
  // Points in view: high up, low down, left and right of the island.
  const char* points[] = {"Point2", "Point7", "Point6", "Point8"};
  Rect view = Camera::Main(session->scene())->ViewRect();
  // A hair of slack for the rounding of a hint moved flush to the edge.
  view = {view.x - 0.01f, view.y - 0.01f, view.width + 0.02f, view.height + 0.02f};
  for (size_t k = 0; k < sea->bonuses.size(); ++k) {
    SCOPED_TRACE(sea->bonuses[k].name);
    const std::string point = std::string("World/Islands/Island1/Bonuses/") + points[k];
    GameObject& p = Object(point);
    for (auto& old : p.children()) old->Destroy();
    Step(0.1);
    sea->SetBonus(p.transform(), sea->bonuses[k].template_);
    Step(0.1);
    ASSERT_EQ(p.childCount(), 1u);
    GameObject& bonus = *p.child(0);
    const std::string path = point + "/" + bonus.name();
    Tap(path);
    Step(0.1);

    const auto* b = bonus.GetComponent<BonusBehavior>();
    ASSERT_NE(b->_textOnClick(), nullptr) << "no hint";
    const Text* line = b->_textOnClick()->GetComponentInChildren<Text>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, b->textOnClick);
    EXPECT_FALSE(line->text.empty());
    ExpectOneLine(*line);
    const Rect r = b->_textOnClick()->transform().WorldRect();
    EXPECT_TRUE(view.Contains({r.xMin(), r.yMin()}) && view.Contains({r.xMax(), r.yMax()}))
        << "the hint leaves the screen: " << r.xMin() << ".." << r.xMax() << ", " << r.yMin() << ".." << r.yMax() << " in " << view.xMin() << ".." << view.xMax();

    // It goes after a moment; the bonus stays for a ship to take.
    Step(3);
    EXPECT_EQ(b->_textOnClick(), nullptr);
    EXPECT_TRUE(Shown(path));
  }
}

TEST_F(ScreenTexts, PolundraIsAnnouncedForAMomentAtEveryShower) {
  At(5);  // the timer runs from level 4: a first countdown of 150 seconds, then 300
  const std::string message = "UI/Polundra/Message";
  double waited = 0;
  for (double countdown : {150.0, 300.0}) {
    SCOPED_TRACE(countdown);
    EXPECT_FALSE(Shown(message));
    double shownAt = -1;
    for (double t = 0; t < countdown + 10 && shownAt < 0; t += 0.25) {
      Step(0.25);
      if (Shown(message)) shownAt = t;
    }
    ASSERT_GE(shownAt, countdown - 5) << "too early";
    EXPECT_EQ(TextAt(message), "POLUNDRA!");
    Step(2.5);  // its moment, and the showers after it
    EXPECT_FALSE(Shown(message));
    waited += shownAt;
  }
  EXPECT_GT(waited, 0);
}

TEST_F(ScreenTexts, TheLifebuoyCountdownReadsMinutesAndSeconds) {
  // Every island open, and one lifebuoy spent on each: each counts down its
  // 120 seconds.
  At(80);
  for (int i = 1; i <= 4; ++i) {
    auto* lifebuoys = Object("World/Islands/Island" + std::to_string(i) + "/ScreenUI/Lifebuoys")
                          .GetComponent<LifebuoyManager>();
    ASSERT_TRUE(lifebuoys->SubtractLifebuoy());
  }
  Step(0.1);
  EXPECT_EQ(TextAt("World/Islands/Island1/ScreenUI/Lifebuoys/Timer"), "+1 in 2:00");
  // Minutes, a colon, two-digit seconds, whatever is left.
  const std::regex form(R"(\+1 in (\d+):(\d\d))");
  for (double wait : {5.0, 60.0, 50.0}) {
    Step(wait);
    for (int i = 1; i <= 4; ++i) {
      const std::string lifebuoys = "World/Islands/Island" + std::to_string(i) + "/ScreenUI/Lifebuoys";
      SCOPED_TRACE(lifebuoys);
      const int left = Ok({{"cmd", "get"}, {"path", lifebuoys}})["fields"]["LifebuoyManager"]["s"];
      const std::string text = TextAt(lifebuoys + "/Timer");
      std::smatch m;
      ASSERT_TRUE(std::regex_match(text, m, form)) << text;
      // The label writes itself out a frame after its parts change.
      const int shown = std::stoi(m[1]) * 60 + std::stoi(m[2]);
      EXPECT_TRUE(shown == left || shown == left + 1) << text << " with " << left << " s left";
      ExpectOneLine(Label(lifebuoys + "/Timer"));
    }
  }
}

TEST_F(ScreenTexts, AClaimedDailyCellIsTickedNotFlaggedAsWaiting) {
  At(5);
  const json badge = Ok({{"cmd", "get"}, {"path", "UI/DailyActivator/DailyButton/Badge"}});
  Tap("UI/DailyActivator/DailyButton");
  Step(0.3);
  Tap("UI/Daily/Panel/Claim");
  Step(0.3);
  const json mark = Ok({{"cmd", "get"}, {"path", "UI/Daily/Panel/Cells/Day1/Claimed"}});
  EXPECT_TRUE(mark["activeInHierarchy"]);
  // The "!" badge calls the player to a waiting reward; a done cell says done.
  EXPECT_NE(mark["sprite"], badge["sprite"]);
  EXPECT_EQ(mark["sprite"], "tick");
}

TEST_F(ScreenTexts, TheLevelUpWindowSaysWhatItPaysAndHowFarTheNextShipIs) {
  const std::string panel = "UI/WindowQueue/LevelUp/Back/Panel";
  struct Case {
    int level;
    const char* ships;
    bool newShip;  // a NEW SHIP window follows
  } cases[] = {
      {2, "1 level to the next ship", true},     // the black ship at 3
      {10, "15 levels to the next ship", false},
      {25, "2 levels to the next ship", true},   // the schooner now, the corvette at 27
      {26, "1 level to the next ship", false},
      {50, "2 levels to the next ship", true},
      {75, "2 levels to the next ship", true},
      {79, "Every ship is yours", true},
      {100, "Every ship is yours", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    At(c.level - 1, true);
    const int island = (c.level - 1) / 25 + 1;
    Tap("World/Islands/Island" + std::to_string(island) + "/Progress/LevelScreen/LevelUp");
    Step(3);
    ASSERT_TRUE(Shown(panel + "/Collect"));

    // One amount, on one line, under its caption; COLLECT pays it.
    const Text& amount = Label(panel + "/Reward/Amount");
    ExpectOneLine(amount);
    EXPECT_EQ(amount.text.substr(0, 1), "+");
    EXPECT_TRUE(Shown(panel + "/Reward/Caption"));
    EXPECT_EQ(TextAt(panel + "/Reward/Caption"), "LEVEL REWARD");
    EXPECT_EQ(TextAt(panel + "/LevelReward/Ships"), c.ships);

    // Every text on the panel fits on one line, and none is a bare number.
    GameObject& back = Object(panel);
    std::vector<Text*> texts;
    back.GetComponentsInChildren(texts);
    for (Text* t : texts) {
      if (!t->gameObject().activeInHierarchy() || t->text.empty()) continue;
      ExpectOneLine(*t);
      if (&t->gameObject() != &amount.gameObject()) {
        EXPECT_TRUE(std::regex_search(t->text, std::regex("[A-Za-z]{2,}"))) << "\"" << t->text << "\" says nothing";
      }
    }

    // The milestone line stands out from what lies behind it.
    const Text& progress = Label(panel + "/IslandProgress");
    const Image* behind = testing::ImageBehind(Object("UI/WindowQueue/LevelUp"), progress.gameObject());
    ASSERT_NE(behind, nullptr);
    EXPECT_GE(testing::Contrast(progress.color, testing::ShownColor(session->sprites(), *behind)), 3.0f)
        << "\"" << progress.text << "\" on " << behind->gameObject().name();

    const std::string money = Ok({{"cmd", "state"}})["money"]["text"];
    Tap(panel + "/Collect");
    EXPECT_NE(Ok({{"cmd", "state"}})["money"]["text"], money);
    Step(0.3);
    if (Shown("UI/WindowQueue/NewIsland/Back")) Tap("UI/WindowQueue/NewIsland/Back/Panel/Ok");
    Step(0.3);
    EXPECT_EQ(Shown("UI/WindowQueue/NewShip/Back"), c.newShip);
  }
}

TEST_F(ScreenTexts, ShipsGoByTheirNamesWhileTheirSavesKeepTheCodeNames) {
  const char* names[4][3] = {{"Sloop", "Brig", "Black Pearl"},
                             {"Schooner", "Corvette", "Black Widow"},
                             {"Frigate", "Galleon", "Black Kraken"},
                             {"Man-o'-War", "Xebec", "Flying Dutchman"}};
  for (int i = 0; i < 4; ++i) {
    const std::string isle = "World/Islands/Island" + std::to_string(i + 1);
    // Each island's ship window where a player meets it: on that island's levels.
    At(25 * i + 5);
    Tap(isle + "/ScreenUI/PierButton");
    Step(1);
    for (int p = 0; p < 3; ++p) {
      const std::string title = "UI/UpgradeMenu/Pages/Content/Page" + std::to_string(p + 1) + "/Title";
      EXPECT_EQ(TextAt(title), names[i][p]);
      ExpectOneLine(Label(title));
    }
    Tap("UI/UpgradeMenu/Pages/Close");
    Step(0.5);
  }
  const json prefs = Prefs();
  for (const char* key : {"BlackPearl_shipExist", "ManOWar_shipExist", "FlyingDutchman_Hull"}) {
    EXPECT_TRUE(prefs.contains(key)) << key;
  }

  // The new-ship window too.
  At(74, true);
  Tap("World/Islands/Island3/Progress/LevelScreen/LevelUp");
  Step(3);
  Tap("UI/WindowQueue/LevelUp/Back/Panel/Collect");
  Step(0.3);
  Tap("UI/WindowQueue/NewIsland/Back/Panel/Ok");
  Step(0.3);
  ASSERT_TRUE(Shown("UI/WindowQueue/NewShip/Back"));
  EXPECT_EQ(TextAt("UI/WindowQueue/NewShip/Back/Panel/Name"), "Man-o'-War");
  ExpectOneLine(Label("UI/WindowQueue/NewShip/Back/Panel/Name"));
}

}  // namespace
}  // namespace cove
