// The chart as the player reads it: every island on one screen, their mark
// on the last island their level opened, a locked island a silhouette
// naming its level, a route leading on from every island, and the world
// list's island buttons moving the chart without pushing any of it away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/driver_fixture.h"

namespace cove {
namespace {

using nlohmann::json;

class Chart : public testing::DriverFixture {
 protected:
  json Get(const std::string& path) { return Ok({{"cmd", "get"}, {"path", path}}); }
  int MarkedEntry() { return Get("World/Map/Content/Mark")["fields"]["ChartMarker"]["entry"]; }
  // The mark's centre above its island's, in world units.
  json Offset(int isle) {
    const json m = Get("World/Map/Content/Mark")["worldRect"];
    const json e = Get("World/Map/Content/Isle" + std::to_string(isle))["worldRect"];
    auto cy = [](const json& r) { return r["y"].get<float>() + r["height"].get<float>() / 2; };
    return cy(m) - cy(e);
  }
};

TEST_F(Chart, TheMarkStandsByTheLastIslandOpened) {
  struct Case {
    int level, isle;
  };
  for (const Case c : {Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{74, 3}, Case{80, 4}, Case{300, 4}}) {
    SCOPED_TRACE(c.level);
    SaveGameAt(c.level, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
    Ok({{"cmd", "restart"}});
    Step(0.2);
    EXPECT_EQ(MarkedEntry(), c.isle - 1);
    EXPECT_NEAR(Offset(c.isle).get<float>(), 0.7f, 0.01f);
  }
}

TEST_F(Chart, ALockedIslandIsASilhouetteThatNamesItsLevelAndEveryIslandHasItsRoute) {
  SaveGameAt(30, {.tutorial = true, .shipTutorial = true, .bonusTutorial = true});
  Ok({{"cmd", "restart"}});
  Step(0.2);
  for (int isle = 1; isle <= 4; ++isle) {
    SCOPED_TRACE(isle);
    EXPECT_TRUE(Get("World/Map/Content/Isle" + std::to_string(isle) + "/Route")["ok"]);
  }
  EXPECT_FALSE(Do({{"cmd", "get"}, {"path", "World/Map/Content/Isle2/Lock"}})["ok"]) << "opened: no silhouette";
  const json veil = Get("World/Map/Content/Isle3/Lock/Veil");
  EXPECT_TRUE(veil["activeInHierarchy"]);
  EXPECT_EQ(veil["sprite"], "island3") << "the island's own outline";
  EXPECT_EQ(Get("World/Map/Content/Isle3/Opens")["text"], "from level 50");
}

// A box on the screen, [x0, y0, x1, y1] in design units.
struct Box {
  std::string what;
  float x0, y0, x1, y1;
  // More than touching: two boxes laid edge to edge may share a unit of rounding.
  bool Meets(const Box& o) const { return x0 + 1 < o.x1 && o.x0 + 1 < x1 && y0 + 1 < o.y1 && o.y0 + 1 < y1; }
};

class WholeChart : public Chart {
 protected:
  // The chart opened as a player opens it: the MAP button beside WORLD.
  void OpenAt(int level) {
    SaveGameAt(level, kTutorialsOver);
    Ok({{"cmd", "restart"}});
    Step(1.5);
    CloseWindows();
    Tap("UI/WorldPanel/Button/Map");
    Step(2);
    ASSERT_EQ(Get("World/Drag")["fields"]["CameraScroll"]["place"], 1);
  }
  bool BoxOf(const std::string& path, Box* out) {
    const json a = Do({{"cmd", "get"}, {"path", path}});
    if (!a.value("ok", false) || !a.contains("screenRect")) return false;
    const json& r = a["screenRect"];
    *out = {path, r[0], r[1], r[2], r[3]};
    return true;
  }
  // What of the chart a player reads: the pictures, and the texts that say something.
  void ChartParts(std::vector<Box>* pictures, std::vector<Box>* texts) {
    Box b;
    for (int n = 1; n <= 5; ++n) {
      const std::string e = "World/Map/Content/Isle" + std::to_string(n);
      if (BoxOf(e, &b)) pictures->push_back(b);
      for (const char* t : {"/Name", "/Opens"}) {
        if (BoxOf(e + t, &b) && !Get(e + t)["text"].get<std::string>().empty()) texts->push_back(b);
      }
    }
    if (BoxOf("World/Map/Content/Mark/Caption", &b)) texts->push_back(b);
    if (BoxOf("World/Map/Content/Title", &b)) texts->push_back(b);
  }
  // The interface drawn over the chart: nothing of the chart may lie under it.
  std::vector<Box> Controls() {
    std::vector<Box> out;
    Box b;
    for (const char* p : {"UI/TopMenu", "UI/Quests", "UI/Rank", "UI/WorldPanel/Button", "UI/WorldPanel/Button/Map",
                          "UI/DailyActivator/DailyButton", "UI/Polundra/Pack", "UI/Settings"}) {
      if (BoxOf(p, &b)) out.push_back(b);
    }
    // Folded away under WORLD, the list covers nothing.
    if (!Get("UI/WorldPanel")["fields"]["WorldButton"]["isOpened"]) return out;
    for (int n = 1; n <= 5; ++n) {
      if (BoxOf("UI/WorldPanel/List/Isle" + std::to_string(n), &b)) out.push_back(b);
    }
    return out;
  }
  void ExpectWhole(const std::string& at) {
    std::vector<Box> pictures, texts;
    ChartParts(&pictures, &texts);
    ASSERT_EQ(pictures.size(), 5u) << at;
    const std::vector<Box> controls = Controls();
    std::vector<Box> all = pictures;
    all.insert(all.end(), texts.begin(), texts.end());
    Box mark;
    ASSERT_TRUE(BoxOf("World/Map/Content/Mark", &mark)) << at;
    all.push_back(mark);
    for (const Box& p : all) {
      EXPECT_TRUE(p.x0 >= -562.5f && p.x1 <= 562.5f && p.y0 >= -1218 && p.y1 <= 1218) << at << ": " << p.what
                                                                                      << " leaves the screen";
      for (const Box& c : controls) EXPECT_FALSE(p.Meets(c)) << at << ": " << p.what << " lies under " << c.what;
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
      for (size_t j = i + 1; j < pictures.size(); ++j) {
        EXPECT_FALSE(pictures[i].Meets(pictures[j])) << at << ": " << pictures[i].what << " on " << pictures[j].what;
      }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      for (size_t j = i + 1; j < texts.size(); ++j) {
        EXPECT_FALSE(texts[i].Meets(texts[j])) << at << ": " << texts[i].what << " on " << texts[j].what;
      }
    }
  }
  float Middle(const std::string& path) {
    const json r = Get(path)["worldRect"];
    return r["y"].get<float>() + r["height"].get<float>() / 2;
  }
};

TEST_F(WholeChart, EveryIslandLiesOnOneScreenWhereverTheListMovesTheChart) {
  for (int level : {3, 30, 80, 160}) {
    const std::string at = "level " + std::to_string(level);
    OpenAt(level);
    ExpectWhole(at + ", as opened");
    Tap("UI/WorldPanel/Button");
    Step(1);
    ExpectWhole(at + ", the list open");
    const float home = Middle("World/Map/Content/Isle1");
    const float quarter = Get("World/Map/Content")["worldRect"]["height"].get<float>() / 4;
    for (int id = 4; id >= 0; --id) {
      Tap("UI/WorldPanel/List/Isle" + std::to_string(id + 1));
      Step(1);
      const std::string chosen = at + ", island " + std::to_string(id + 1) + " chosen";
      // A quarter of the content's height per island, and the list lights the one chosen.
      EXPECT_NEAR(Middle("World/Map/Content/Isle1") - home, quarter * static_cast<float>(id), 1e-3) << chosen;
      EXPECT_EQ(Get("UI/WorldPanel")["fields"]["WorldButton"]["curId"], id) << chosen;
      ExpectWhole(chosen);
    }
  }
}

// The pin bobs on the chart in view, and stands still on the still screen;
// the mark itself, and so where it stands, never moves with it.
TEST_F(WholeChart, ThePinBobsUnlessTheScreenIsStill) {
  for (const int motion : {1, 0}) {
    SCOPED_TRACE(motion);
    SetInt("AmbientMotion", motion);
    OpenAt(30);
    const json pin = Get("World/Map/Content/Mark/Pin")["worldRect"], mark = Get("World/Map/Content/Mark")["worldRect"];
    Step(0.6);
    EXPECT_EQ(Get("World/Map/Content/Mark/Pin")["worldRect"] != pin, motion == 1);
    EXPECT_EQ(Get("World/Map/Content/Mark")["worldRect"], mark);
  }
}

}  // namespace
}  // namespace cove
