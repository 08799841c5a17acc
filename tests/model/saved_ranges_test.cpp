// An edited or damaged save holds any value; each record reads its values
// back inside the range the game's rules give them, says so once in the log,
// and leaves the save as it is until the game writes the value itself.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "core/island.h"
#include "model/daily_record.h"
#include "model/global_upgrade_record.h"
#include "model/lifebuoy_record.h"
#include "model/pier_record.h"
#include "model/ship_detail.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class SavedRanges : public testing::SceneFixture {
 public:
  SavedRanges() {
    Island::Instance(*scene);
    details[0] = Detail("Hull", 5, 0.1f, {"sloop_2"});
    details[1] = Detail("Sail", 3, -0.05f, {});
    details[2] = Detail("Guns", 2, 0.2f, {"sloop_3", "sloop_4"});
  }
  static ShipDetail Detail(const char* name, int32_t maxLvl, float sizeModifier, std::vector<std::string> sprites) {
    ShipDetail d;
    d.name = name;
    d.maxLvl = maxLvl;
    d.sizeModifier = sizeModifier;
    d.shipSprites = std::move(sprites);
    return d;
  }
  PierRecord& Sloop() { return PierRecord::Of(*scene, "Sloop", details, 0.8f, "sloop", true); }
  // Capacity upgrade: 3 at level 1, one more per level, complete at 10 (level 8).
  static constexpr UpgradeSteps kSpins{3, 1, 10};
  LifebuoyRecord& Spins() { return LifebuoyRecord::Of(*scene, "GlobalSpins1", kSpins, 120); }
  // Earnings: 1 at level 1, 0.1 more per level, complete at 2 (level 11).
  static constexpr UpgradeSteps kEarnings{1, 0.1f, 2};
  GlobalUpgradeRecord& Earnings() { return GlobalUpgradeRecord::Of(*scene, "GlobalEarnings1", kEarnings); }

  Scene& Current() { return *scene; }
  int LinesNaming(const std::string& key) const {
    int n = 0;
    for (const std::string& line : scene->logLines()) n += line.find("saved " + key + " ") != std::string::npos;
    return n;
  }

  ShipDetails details;
};

using Saved = std::variant<int32_t, float, std::string>;

struct Case {
  const char* key;
  Saved saved;
  // What the record reads, as a number (a picture as its index in the list below).
  std::function<double(SavedRanges&)> read;
  double expected;
};

TEST_F(SavedRanges, EachValueOutOfItsRangeReadsAsTheNearestOneInsideIt) {
  const std::vector<std::string> pictures{"sloop", "sloop_2", "sloop_3"};
  auto picture = [&](SavedRanges& t) {
    const std::string p = t.Sloop().shipIcon();
    return static_cast<double>(std::find(pictures.begin(), pictures.end(), p) - pictures.begin());
  };
  const Case cases[] = {
      // Detail levels into their tables: a raid at INT_MIN levels lasts years.
      {"Sloop_Hull", INT_MIN, [](SavedRanges& t) { return t.Sloop().level(0); }, 0},
      {"Sloop_Hull", INT_MAX, [](SavedRanges& t) { return t.Sloop().level(0); }, 5},
      {"Sloop_Guns", -1, [](SavedRanges& t) { return t.Sloop().level(2); }, 0},
      {"Sloop_Sail", 4, [](SavedRanges& t) { return t.Sloop().level(1); }, 3},
      // The size between what the details can give, the configured one for a NaN.
      {"Sloop_size", kNaN, [](SavedRanges& t) { return t.Sloop().size(); }, 0.8f},
      {"Sloop_size", kInf, [](SavedRanges& t) { return t.Sloop().size(); }, 0.8f + 0.1f + 0.2f},
      {"Sloop_size", -kInf, [](SavedRanges& t) { return t.Sloop().size(); }, 0.8f - 0.05f},
      {"Sloop_size", 0.0f, [](SavedRanges& t) { return t.Sloop().size(); }, 0.8f - 0.05f},
      // A picture that is none of the ship's is the one its details give: the
      // hull, held at the top of its table above, gave "sloop_2".
      {"Sloop_shipIcon", std::string(1 << 20, 'x'), picture, 1},
      {"Sloop_shipIcon", std::string("../../etc/passwd"), picture, 1},
      {"Sloop_blackMark", -1, [](SavedRanges& t) { return t.Sloop().blackMark(); }, 0},
      {"Sloop_blackMark", INT_MAX, [](SavedRanges& t) { return t.Sloop().blackMark(); }, PierRecord::kMostBlackMarks},
      // Lifebuoys: the level into the upgrade's, the count into what a label
      // holds, the countdown into one period (-1 would pay at once: "4/3").
      {"GlobalSpins1_level", INT_MIN, [](SavedRanges& t) { return t.Spins().level(); }, 1},
      {"GlobalSpins1_level", INT_MAX, [](SavedRanges& t) { return t.Spins().level(); }, 8},
      {"GlobalSpins1_current", -5, [](SavedRanges& t) { return t.Spins().current(); }, 0},
      {"GlobalSpins1_current", INT_MAX, [](SavedRanges& t) { return t.Spins().current(); },
       LifebuoyRecord::kMostLifebuoys},
      {"GlobalSpins1_timer", -1, [](SavedRanges& t) { return t.Spins().timer(); }, 0},
      {"GlobalSpins1_timer", INT_MAX, [](SavedRanges& t) { return t.Spins().timer(); }, 120},
      // A global upgrade: its value into the values it puts in force (a NaN:
      // the value of the level held), its level into its table.
      {"GlobalEarnings1", kInf, [](SavedRanges& t) { return t.Earnings().value(); }, kEarnings.maxReward},
      {"GlobalEarnings1", -1.0f, [](SavedRanges& t) { return t.Earnings().value(); }, 1.0f},
      {"GlobalEarnings1", kNaN, [](SavedRanges& t) { return t.Earnings().value(); }, 1.0f},
      {"GlobalEarnings1_level", INT_MIN, [](SavedRanges& t) { return t.Earnings().level(); }, 1},
      {"GlobalEarnings1_level", INT_MAX, [](SavedRanges& t) { return t.Earnings().level(); }, 11},
      // The daily cycle has seven cells.
      {"DailyDaysARaw", -1, [](SavedRanges& t) { return DailyRecord::Of(t.Current()).daysARaw(); }, 0},
      {"DailyDaysARaw", INT_MAX, [](SavedRanges& t) { return DailyRecord::Of(t.Current()).daysARaw(); }, 7},
  };
  for (const Case& c : cases) {
    std::visit([&](const auto& v) {
      using T = std::decay_t<decltype(v)>;
      if constexpr (std::is_same_v<T, int32_t>) prefs.SetInt(c.key, v);
      if constexpr (std::is_same_v<T, float>) prefs.SetFloat(c.key, v);
      if constexpr (std::is_same_v<T, std::string>) prefs.SetString(c.key, v);
    }, c.saved);
    const int before = LinesNaming(c.key);
    EXPECT_FLOAT_EQ(static_cast<float>(c.read(*this)), static_cast<float>(c.expected)) << c.key;
    c.read(*this);
    EXPECT_EQ(LinesNaming(c.key), before + 1) << c.key << ": one line per value read out of range";
    // Left as it is: the game writes it when it would anyway.
    EXPECT_TRUE(prefs.HasKey(c.key));
  }
}

TEST_F(SavedRanges, ValuesInsideTheirRangeReadAsTheyAreWithoutAWord) {
  prefs.SetInt("Sloop_Hull", 5);
  prefs.SetFloat("Sloop_size", 0.9f);
  prefs.SetString("Sloop_shipIcon", "sloop_3");
  prefs.SetInt("GlobalSpins1_current", 26);  // past capacity, as daily rewards leave it
  prefs.SetInt("GlobalSpins1_timer", 120);
  prefs.SetFloat("GlobalEarnings1", 1.9f);
  prefs.SetInt("GlobalEarnings1_level", 11);
  EXPECT_EQ(Sloop().level(0), 5);
  EXPECT_FLOAT_EQ(Sloop().size(), 0.9f);
  EXPECT_EQ(Sloop().shipIcon(), "sloop_3");
  EXPECT_EQ(Spins().current(), 26);
  EXPECT_EQ(Spins().timer(), 120);
  EXPECT_FLOAT_EQ(Earnings().value(), 1.9f);
  EXPECT_EQ(Earnings().level(), 11);
  EXPECT_TRUE(scene->logLines().empty()) << scene->logLines().front();
}

TEST_F(SavedRanges, CountsStayInsideTheirRangeWhenTheGameAddsToThem) {
  Spins().SetCurrent(LifebuoyRecord::kMostLifebuoys + 1);
  EXPECT_EQ(prefs.GetInt("GlobalSpins1_current"), LifebuoyRecord::kMostLifebuoys);
  Sloop().SetBlackMark(-1);
  EXPECT_EQ(prefs.GetInt("Sloop_blackMark"), 0);
}

TEST(UpgradeSteps, TheLastLevelIsTheOneThatCompletesTheUpgrade) {
  EXPECT_EQ((UpgradeSteps{1, 0.1f, 2}.LastLevel()), 11);
  EXPECT_EQ((UpgradeSteps{3, 1, 10}.LastLevel()), 8);
  EXPECT_EQ((UpgradeSteps{2, 1, 2}.LastLevel()), 1);  // complete from the start
  // Steps that never reach the maximum leave room for one more purchase.
  EXPECT_EQ((UpgradeSteps{1, 0, 2}.LastLevel()), INT_MAX - 1);
  EXPECT_EQ((UpgradeSteps{1, 1e-12f, 2}.LastLevel()), INT_MAX - 1);
  // The float arithmetic's own answer, where rounding decides it.
  EXPECT_EQ((UpgradeSteps{1e8f, 1, 1e8f + 64}.LastLevel()), 61);
}

}  // namespace
}  // namespace cove
