// Every number the shipped scene shows, read through the driver on a save
// whose values have grown past what any label was drawn for: each one in the
// game's short form, and the labels that carry them still on one line.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "support/driver_fixture.h"
#include "support/short_form.h"
#include "support/text_fit.h"

namespace cove {
namespace {

using nlohmann::json;

class NumberTexts : public testing::DriverFixture {
 protected:
  NumberTexts() : DriverFixture(5) { Step(0.5); }

  void SetFloat(const std::string& key, double v) {
    Ok({{"cmd", "set_pref"}, {"key", key}, {"type", "float"}, {"value", v}});
  }
  // Every text of the scene, shown or not, with the path it is read at.
  std::vector<std::pair<std::string, std::string>> AllTexts() {
    std::vector<std::pair<std::string, std::string>> out;
    const json found = Ok({{"cmd", "find"}, {"component", "Text"}});
    EXPECT_GT(found["paths"].size(), 100u);
    for (const json& path : found["paths"]) {
      const json got = Ok({{"cmd", "get"}, {"path", path}});
      if (got.contains("text")) out.emplace_back(path.get<std::string>(), got["text"].get<std::string>());
    }
    return out;
  }
  void ExpectEveryNumberInShortForm(const std::string& stage) {
    for (const auto& [path, text] : AllTexts()) {
      for (const std::string& n : testing::NumbersNotInShortForm(text)) {
        ADD_FAILURE() << stage << ": " << path << " shows \"" << text << "\", whose " << n
                      << " is not in the short form";
      }
    }
  }
  void ExpectOneLine(const std::string& path) {
    GameObject* o = session->scene().Find(path);
    ASSERT_NE(o, nullptr) << path;
    const Text& t = *o->GetComponent<Text>();
    EXPECT_TRUE(measure.FitsOneLine(t)) << "\"" << t.text << "\" (" << path << ") is " << measure.Width(t)
                                        << " wide in a box of " << t.transform().rect().width;
  }

  testing::TextMeasure measure;
};

TEST_F(NumberTexts, ASaveGrownPastEveryLabelStillReadsInTheShortForm) {
  SaveGameAt(80, kTutorialsOver);
  SetInt("QuestOpened", 1);
  for (const char* ship : {"Sloop", "Brig", "BlackPearl", "Schooner", "Corvette", "BlackWidow", "Frigate", "Galleon",
                           "BlackKraken", "ManOWar", "Xebec", "FlyingDutchman"}) {
    SetInt(std::string(ship) + "_shipExist", 1);
  }
  // Money and experience past the last suffix, an earnings upgrade bought
  // far past its table, and more lifebuoys than a counter holds.
  SetFloat("MoneyMantissa", 9.99);
  SetInt("MoneyExponent", 28);
  SetFloat("ExpMantissa", 5.5);
  SetInt("ExpExponent", 25);
  for (const char* island : {"1", "4"}) {
    SetInt(std::string("GlobalEarnings") + island + "_level", INT_MAX);
    SetInt(std::string("GlobalSpeed") + island + "_level", INT_MAX);
    SetInt(std::string("GlobalSpins") + island + "_current", INT_MAX);
  }
  Ok({{"cmd", "restart"}});
  Step(1.5);
  CloseWindows();
  ExpectEveryNumberInShortForm("after the start");

  const std::string island = "World/Islands/Island4/ScreenUI/";
  for (const char* u : {"GlobalEarnings", "GlobalSpeed", "GlobalSpins"}) ExpectOneLine(island + "Upgrades/" + u + "/Reward");
  ExpectOneLine(island + "Lifebuoys/Count");

  // The ship window's raid times, rewards and steps, page by page.
  Tap("World/Islands/Island4/ScreenUI/PierButton");
  Step(1);
  for (int page = 1; page <= 3; ++page) {
    ExpectEveryNumberInShortForm("ship window page " + std::to_string(page));
    Ok({{"cmd", "drag"}, {"from", {350, 300}}, {"to", {-350, 300}}, {"seconds", 0.3}});
    Step(1.5);
  }
}

}  // namespace
}  // namespace cove
