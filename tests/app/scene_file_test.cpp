// The game's own scene file: it builds, and the checks that keep its numbers
// sound name the field when they fail.
#include <gtest/gtest.h>

#include <functional>

#include "app/game_session.h"
#include "engine/effects.h"
#include "engine/ui.h"
#include "engine/memory_preferences.h"
#include "scene/component_registry.h"
#include "scene/scene_builder.h"
#include "core/experience_table.h"
#include "core/island.h"

namespace cove {
namespace {

using nlohmann::json;

// Follows a slash-separated path through the scene's JSON, starting in "objects" and going down
// through "children". The result is a reference into the scene passed in, so writing to it edits
// that scene. A name not found at its level throws, so the pointer is set by the time it is
// returned.
json& ObjectAt(json& scene, const std::string& path) {
  json* list = &scene["objects"];
  json* found = nullptr;
  size_t start = 0;
  // The bound includes path.size(): an empty path, or one ending in a slash, still looks up an
  // empty name instead of leaving the loop with nothing checked.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    // For "UI/Offline" the first pass has start 0 and slash 2 and takes "UI"; the second has start
    // 3 and no slash and takes the rest, "Offline".
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    // The search does not stop at a match, so among siblings of one name the last is taken.
    for (json& o : *list) {
      if (o["name"] == name) found = &o;
    }
    if (!found) throw std::runtime_error("no " + name);
    if (slash == std::string::npos) break;
    // On an object without children the non-const [] adds a null entry. Looping over null visits
    // nothing, so the next name throws as not found.
    list = &(*found)["children"];
    start = slash + 1;
  }
  return *found;
}

// Gives the first component of that type, as a reference into the object so that a case can
// change, add or erase its fields in place.
json& ComponentOf(json& object, const std::string& type) {
  for (json& c : object["components"]) {
    if (c["type"] == type) return c;
  }
  throw std::runtime_error("no " + type);
}

// The expected messages for this pier may begin at "Pier1" instead of the full path, because they
// are searched for as part of the error.
json& Pier(json& scene) {
  return ComponentOf(ObjectAt(scene, "World/Islands/Island1/Island/Piers/Pier1"), "PierManager");
}

class SceneFile : public ::testing::Test {
 protected:
  SceneFile() : file(LoadSceneFile(GameSession::DefaultSceneFile())) {}
  // Builds a changed copy of the shipped scene and gives the SceneError's text, or an empty string
  // if the build went through. Other exceptions are not caught.
  std::string ErrorOf(const std::function<void(json&)>& change) {
    // A copy, so that one case's change does not carry over into the next.
    json j = *file.json;
    // Outside the try block: a mistyped path or component type in a case throws out of here
    // instead of passing for an error of the scene.
    change(j);
    // The scene is handed pointers to these three locals. They are declared before it and so
    // outlive it. The fixed date and seed give each build the same start.
    MemoryPreferences prefs;
    FakeClock clock(*DateTime::From(2026, 1, 1));
    Random random(1);
    Scene scene(Services{&prefs, &clock, &random, nullptr});
    scene.SetLogSink(nullptr);
    try {
      BuildScene(scene, cove::SceneFile{std::make_shared<const json>(j), "scene.json"});
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }
  // The qualified name is needed, since inside this namespace plain SceneFile means the test
  // fixture.
  cove::SceneFile file;
};

// The baseline for the cases below: with no change there is no error, so an error there comes from
// the change.
TEST_F(SceneFile, TheGamesSceneBuilds) { EXPECT_EQ(ErrorOf([](json&) {}), ""); }

TEST_F(SceneFile, UnsoundNumbersStopTheGameWithTheFieldNamed) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* message;
  } cases[] = {
      {"offline experience divisor 0",
       [](json& j) { ComponentOf(ObjectAt(j, "UI/Offline"), "OfflineReward")["expModifier"] = 0; },
       "UI/Offline.OfflineReward.expModifier: must be 1 or more"},
      {"two equal milestones",
       [](json& j) {
         // Equal levels test the strict order: the second must be above the first, not merely no
         // lower, and the error names the later of the two.
         json& levels = ComponentOf(ObjectAt(j, "UI/Quests"), "PanelQuests")["levels"];
         levels[1]["level"] = levels[0]["level"];
       },
       "UI/Quests.PanelQuests.levels[1].level: must be above the one before"},
      {"a single milestone",
       [](json& j) {
         // The new one-element array is built with a copy of the first quest before it replaces
         // the list it was read from.
         json& levels = ComponentOf(ObjectAt(j, "UI/Quests"), "PanelQuests")["levels"];
         levels = json::array({levels[0]});
       },
       "UI/Quests.PanelQuests.levels: needs at least two quests"},
      {"a pier without a price",
       [](json& j) { ComponentOf(ObjectAt(j, "World/Islands/Island1/Island/Piers/Pier1"), "PierManager").erase("startPriceMantissa"); },
       "World/Islands/Island1/Island/Piers/Pier1.PierManager.startPriceMantissa: missing"},
      {"a wheel pointing nowhere",
       [](json& j) { ComponentOf(ObjectAt(j, "World/Islands/Island1/WheelPanel/Disk"), "RouletteRotation")["arrow"] = "/World/Islands/Island1/WheelPanel/Nowhere"; },
       "World/Islands/Island1/WheelPanel/Disk.RouletteRotation.arrow: no object at \"/World/Islands/Island1/WheelPanel/Nowhere\""},
      {"an unknown sector kind",
       [](json& j) { ComponentOf(ObjectAt(j, "World/Islands/Island1/WheelPanel/Disk/Sector0"), "SectorController")["kind"] = "Gold"; },
       "World/Islands/Island1/WheelPanel/Disk/Sector0.SectorController.kind: must be one of"},
      {"a detail below level 0",
       [](json& j) { Pier(j)["details"][1]["maxLvl"] = -1; },
       "Pier1.PierManager.details[1].maxLvl: must be 0 or more"},
      {"a detail starting past its maximum",
       [](json& j) { Pier(j)["details"][0]["currentLvl"] = 11; },
       "Pier1.PierManager.details[0].currentLvl: must be 0 to maxLvl"},
      {"a raid of no time",
       [](json& j) { Pier(j)["startRaidTime"] = 0; },
       "Pier1.PierManager.startRaidTime: must be more than 0"},
      {"a ship that never sails out",
       [](json& j) { Pier(j)["speedRaidModifier"] = 0; },
       "Pier1.PierManager.speedRaidModifier: must be more than 0"},
      {"a ship sailing out backwards",
       [](json& j) { Pier(j)["speedRaidModifier"] = -1.5; },
       "Pier1.PierManager.speedRaidModifier: must be more than 0"},
      {"a cost increase past any shown amount",
       [](json& j) { Pier(j)["details"][2]["costIncreaseMantissa"] = 1e308; },
       "Pier1.PierManager.details[2].costIncreaseMantissa: with its exponent makes more than the game can show"},
      {"a price past any shown amount by its exponent",
       [](json& j) { Pier(j)["startPriceExponent"] = 27; },
       "Pier1.PierManager.startPriceMantissa: with its exponent makes more than the game can show"},
      {"a price that pays the buyer",
       [](json& j) { Pier(j)["details"][0]["startCostMantissa"] = -1; },
       "Pier1.PierManager.details[0].startCostMantissa: must be 0 or more"},
      {"a global upgrade that pays the buyer",
       [](json& j) {
         ComponentOf(ObjectAt(j, "World/Islands/Island1/ScreenUI/Upgrades/GlobalEarnings"),
                     "GlobalUpgradeButton")["startPriceMantissa"] = -2.5;
       },
       "GlobalEarnings.GlobalUpgradeButton.startPriceMantissa: must be 0 or more"},
      {"bonuses before they are due",
       [](json& j) { ComponentOf(ObjectAt(j, "World/Islands/Island1/Bonuses"), "BonusGenerator")["bonusDelay"] = -6; },
       "World/Islands/Island1/Bonuses.BonusGenerator.bonusDelay: must be 0 or more"},
      {"a bonus of negative weight",
       [](json& j) {
         ComponentOf(ObjectAt(j, "World/Islands/Island1/Bonuses"), "BonusGenerator")["bonuses"][1]["chance"] = -10;
       },
       "World/Islands/Island1/Bonuses.BonusGenerator.bonuses[1].chance: must be 0 or more"},
      {"a burst that ends before it starts",
       [](json& j) {
         ComponentOf(ObjectAt(j, "World/Islands/Island1/Island/Effects/Burst0"), "ParticleEffect")["duration"] = -0.5;
       },
       "World/Islands/Island1/Island/Effects/Burst0.ParticleEffect.duration: must be 0 or more"},
      {"two top-level objects of one name",
       [](json& j) { j["objects"].push_back({{"name", "UI"}}); },
       "UI: a second top-level object of that name"},
  };
  // EXPECT lets the remaining cases run after a failure. A change that is wrongly accepted fails
  // too, as its empty text holds no message.
  for (const Case& c : cases) {
    std::string msg = ErrorOf(c.change);
    EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": got \"" << msg << "\"";
  }
}

// The renderer knows no sprite names: the file says which image is a hole
// and what a burst is drawn with.
TEST_F(SceneFile, TheFileTellsTheRendererWhatIsAHoleAndWhatABurstShows) {
  MemoryPreferences prefs;
  FakeClock clock(*DateTime::From(2026, 1, 1));
  Random random(1);
  Scene scene(Services{&prefs, &clock, &random, nullptr});
  scene.SetLogSink(nullptr);
  BuildScene(scene, file);
  const Image* mask = scene.Find("Camera/Mask")->GetComponent<Image>();
  // ASSERT, because the next line reads through the pointer.
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->coversOutside);
  // Counted because the check inside the loop would pass unseen in a scene without any burst.
  int bursts = 0;
  scene.ForEachObject([&](GameObject& o) {
    if (const auto* fx = o.GetComponent<ParticleEffect>()) {
      ++bursts;
      EXPECT_EQ(fx->sprite, "spark") << o.Path();
    }
  });
  EXPECT_GT(bursts, 0);
}

}  // namespace
}  // namespace cove

namespace cove {
namespace {

TEST_F(SceneFile, TheExperienceTableIsTheFilesAndTodaysByDefault) {
  // The shipped file holds the table the game was tuned with.
  std::vector<BigDigit> shipped;
  for (const json& e : (*file.json)["experienceTable"]) {
    // Each entry is a mantissa and an exponent. The mantissa passes through float, so 1.2 is
    // compared as about 1.2000000477 and not as the double nearest to 1.2.
    shipped.emplace_back(static_cast<double>(static_cast<float>(e[0].get<double>())), e[1].get<int64_t>());
  }
  EXPECT_EQ(shipped, ExperienceTable::Default());

  // A tuned table is what the store asks; past its end the last entry serves.
  json j = *file.json;
  // The amounts, 100, 50 and 2500, are out of order, so that reading the wrong entry shows. Their
  // mantissas are exact in float, so narrowing cannot disturb the comparisons.
  j["experienceTable"] = json::array({json::array({1.0, 2}), json::array({5.0, 1}), json::array({2.5, 3})});
  MemoryPreferences prefs;
  FakeClock clock(*DateTime::From(2026, 1, 1));
  Random random(1);
  Scene scene(Services{&prefs, &clock, &random, nullptr});
  scene.SetLogSink(nullptr);
  BuildScene(scene, cove::SceneFile{std::make_shared<const json>(j), "scene.json"});
  Island& island = Island::Instance(scene);
  // With empty preferences the store asks for entry 1, not entry 0.
  EXPECT_EQ(island.GetMaxExp(), BigDigit(5.0, 1));
  // Two level-ups move from entry 1 to 3, one past the last index, 2, so the last entry must
  // answer.
  island.LevelUp();
  island.LevelUp();
  EXPECT_EQ(island.GetMaxExp(), BigDigit(2.5, 3));

  struct Case {
    json table;
    const char* error;
  };
  // In the three middle tables row 0 is sound and row 1 is not, so "[1]" proves that the error
  // points at the bad row. They try a zero mantissa, a negative exponent and a fractional one.
  for (const Case& c : {Case{json::array({json::array({1.2, 2})}), "at least two"},
                        Case{json::array({json::array({1.2, 2}), json::array({0, 2})}), "[1]: the mantissa"},
                        Case{json::array({json::array({1.2, 2}), json::array({1.2, -1})}), "[1]: the exponent"},
                        Case{json::array({json::array({1.2, 2}), json::array({1.2, 2.5})}), "[1]: must be"},
                        Case{json("many"), "must be a list"}}) {
    SCOPED_TRACE(c.table.dump());
    const std::string error = ErrorOf([&](json& s) { s["experienceTable"] = c.table; });
    // The field and the reason are looked for separately, which leaves the wording between them
    // free.
    EXPECT_NE(error.find("scene.experienceTable"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cove
