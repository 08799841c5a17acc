// A save the game wrote at level 39, on two islands (eighty minutes of the
// bot's play, an offline reward and a daily claim, dumped with the driver's
// "prefs"): it loads unchanged, and the game shows what it holds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/game_session.h"
#include "core/island.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/ui.h"
#include "fleet/ship.h"
#include "model/daily_record.h"
#include "model/global_upgrade_record.h"
#include "model/island_sprite_record.h"
#include "model/lifebuoy_record.h"
#include "model/pier_record.h"
#include "model/player_settings.h"
#include "model/quest_record.h"
#include "model/session_stamps.h"
#include "model/tutorial_flags.h"
#include "model/tutorial_record.h"
#include "model/wheel_record.h"
#include "upgrades/pier_manager.h"

namespace cove {
namespace {

using namespace std::string_literals;

// Writes a fixed table of preference keys into a session held in memory, restarts it, and checks
// the result at three depths: the stored keys, the records built on them, and the objects and
// texts of the scene. The table is both the input and, for the stored keys, the expected output.
// The fixture's constructor does the loading, so each test gets a session of its own and only has
// to look. The clock starts at the table's quit time, and the expected countdown and claim depend
// on that.
struct Entry {
  const char* key;
  // The literal's type decides which alternative the variant holds, and so which setter writes the
  // key: 1 is an int, 1.0f a float, and the s suffix makes a std::string. Changing 1.0f to 1 in a
  // row changes the type under test, not just the spelling.
  PrefValue value;
};

// Every key of that save with its type and value.
const Entry kSave[] = {
    {"BlackKraken_Guns", 0}, {"BlackKraken_Hull", 0}, {"BlackKraken_Sail", 0}, {"BlackKraken_blackMark", 0},
    {"BlackKraken_maxLvl", 0}, {"BlackKraken_shipExist", 0}, {"BlackKraken_shipIcon", "ship_black"s},
    {"BlackKraken_size", 0.800000011920929f},
    {"BlackPearl_Guns", 3}, {"BlackPearl_Hull", 3}, {"BlackPearl_Sail", 3}, {"BlackPearl_blackMark", 0},
    {"BlackPearl_maxLvl", 1}, {"BlackPearl_shipExist", 1}, {"BlackPearl_shipIcon", "ship_black_2"s},
    {"BlackPearl_size", 1.100000023841858f},
    {"BlackWidow_Guns", 3}, {"BlackWidow_Hull", 3}, {"BlackWidow_Sail", 3}, {"BlackWidow_blackMark", 0},
    {"BlackWidow_maxLvl", 1}, {"BlackWidow_shipExist", 1}, {"BlackWidow_shipIcon", "ship_black_2"s},
    {"BlackWidow_size", 1.100000023841858f},
    {"BonusTutorial", 1},
    {"Brig_Guns", 0}, {"Brig_Hull", 9}, {"Brig_Sail", 0}, {"Brig_maxLvl", 0}, {"Brig_shipExist", 1},
    {"Brig_shipIcon", "ship_3"s}, {"Brig_size", 0.9000000357627869f},
    {"Corvette_Guns", 0}, {"Corvette_Hull", 2}, {"Corvette_Sail", 0}, {"Corvette_maxLvl", 0},
    {"Corvette_shipExist", 1}, {"Corvette_shipIcon", "ship_3"s}, {"Corvette_size", 0.9000000357627869f},
    {"DailyDay", 25}, {"DailyDaysARaw", 1}, {"DailyMonth", 12}, {"DailyYear", 2026},
    {"ExpExponent", 9}, {"ExpMantissa", 5.842440605163574f},
    {"FlyingDutchman_Guns", 0}, {"FlyingDutchman_Hull", 0}, {"FlyingDutchman_Sail", 0},
    {"FlyingDutchman_blackMark", 0}, {"FlyingDutchman_maxLvl", 0}, {"FlyingDutchman_shipExist", 0},
    {"FlyingDutchman_shipIcon", "ship_black"s}, {"FlyingDutchman_size", 0.800000011920929f},
    {"Frigate_Guns", 0}, {"Frigate_Hull", 0}, {"Frigate_Sail", 0}, {"Frigate_maxLvl", 0},
    {"Frigate_shipExist", 0}, {"Frigate_shipIcon", "ship_1"s}, {"Frigate_size", 0.800000011920929f},
    {"Galleon_Guns", 0}, {"Galleon_Hull", 0}, {"Galleon_Sail", 0}, {"Galleon_maxLvl", 0},
    {"Galleon_shipExist", 0}, {"Galleon_shipIcon", "ship_3"s}, {"Galleon_size", 0.800000011920929f},
    {"GlobalEarnings1", 2.200000047683716f}, {"GlobalEarnings1_level", 13},
    {"GlobalEarnings2", 1.7999999523162842f}, {"GlobalEarnings2_level", 9},
    {"GlobalEarnings3", 1.0f}, {"GlobalEarnings3_level", 1},
    {"GlobalEarnings4", 1.0f}, {"GlobalEarnings4_level", 1},
    {"GlobalResetting", 3},
    {"GlobalSpeed1", 1.9000000953674316f}, {"GlobalSpeed1_level", 11},
    {"GlobalSpeed2", 1.600000023841858f}, {"GlobalSpeed2_level", 7},
    {"GlobalSpeed3", 1.0f}, {"GlobalSpeed3_level", 1},
    {"GlobalSpeed4", 1.0f}, {"GlobalSpeed4_level", 1},
    {"GlobalSpins1", 9.0f}, {"GlobalSpins1_current", 26}, {"GlobalSpins1_level", 8}, {"GlobalSpins1_timer", 0},
    {"GlobalSpins2", 7.0f}, {"GlobalSpins2_current", 8}, {"GlobalSpins2_level", 5}, {"GlobalSpins2_timer", 0},
    {"GlobalSpins3", 3.0f}, {"GlobalSpins3_current", 3}, {"GlobalSpins3_level", 1}, {"GlobalSpins3_timer", 0},
    {"GlobalSpins4", 3.0f}, {"GlobalSpins4_current", 3}, {"GlobalSpins4_level", 1}, {"GlobalSpins4_timer", 0},
    {"IslandSpriteLevel_1", 3}, {"IslandSpriteLevel_2", 3}, {"IslandSpriteLevel_3", 0},
    {"IslandSpriteLevel_4", 0},
    {"Level", 39},
    {"Lucky2_num", 0},
    {"Lucky3_num", 0},
    {"Lucky4_num", 0},
    {"Lucky_num", 3},
    {"ManOWar_Guns", 0}, {"ManOWar_Hull", 0}, {"ManOWar_Sail", 0}, {"ManOWar_maxLvl", 0},
    {"ManOWar_shipExist", 0}, {"ManOWar_shipIcon", "ship_2"s}, {"ManOWar_size", 0.800000011920929f},
    {"MoneyExponent", 8}, {"MoneyMantissa", 4.001175403594971f},
    {"PauseTime", "12/24/2026 22:23:17"s},
    {"QuestLevel", 9}, {"QuestOpened", 1},
    {"QuitTime", "12/25/2026 00:05:00"s},
    {"Schooner_Guns", 0}, {"Schooner_Hull", 10}, {"Schooner_Sail", 7}, {"Schooner_maxLvl", 0},
    {"Schooner_shipExist", 1}, {"Schooner_shipIcon", "ship_3"s}, {"Schooner_size", 1.0f},
    {"ShipTutorial", 0},
    {"Sloop_Guns", 7}, {"Sloop_Hull", 10}, {"Sloop_Sail", 10}, {"Sloop_maxLvl", 0}, {"Sloop_shipExist", 1},
    {"Sloop_shipIcon", "ship_3"s}, {"Sloop_size", 1.100000023841858f},
    {"StartExpExponent", 0}, {"StartExpMantissa", 0.0f},
    {"TapTic", 1},
    {"Xebec_Guns", 0}, {"Xebec_Hull", 0}, {"Xebec_Sail", 0}, {"Xebec_maxLvl", 0}, {"Xebec_shipExist", 0},
    {"Xebec_shipIcon", "ship_1"s}, {"Xebec_size", 0.800000011920929f},
    {"tutorial_stage", 6},
};

// The moment of the last coin caught: no time away, so nothing is credited.
constexpr const char* kBack = "12/25/2026 00:05:00";

class OldSave : public ::testing::Test {
 protected:
  // The order matters: the keys go in first, then the restart, so that the scene the tests look at
  // is built from the table and not from an empty store.
  OldSave() : session(Options()) {
    for (const Entry& e : kSave) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // T is a different type in each instantiation of the lambda, so the tests must be if
            // constexpr: a plain if would also compile SetInt with a string, which is an error.
            if constexpr (std::is_same_v<T, int32_t>) session.prefs().SetInt(e.key, v);
            if constexpr (std::is_same_v<T, float>) session.prefs().SetFloat(e.key, v);
            if constexpr (std::is_same_v<T, std::string>) session.prefs().SetString(e.key, v);
          },
          e.value);
    }
    session.Restart(false);
    // Two frames, about 0.03 s in all, give code that runs per frame a turn before a test reads
    // the scene.
    for (int i = 0; i < 2; ++i) session.Step(1.0 / 60);
  }

  // Static because it runs in the constructor's initializer list, before the session member
  // exists.
  static SessionOptions Options() {
    SessionOptions o;
    o.memoryStore = true;
    o.fakeClock = true;
    // ParseTimestamp's result is dereferenced unchecked, so kBack has to stay a well-formed
    // month/day/year timestamp. It must also equal QuitTime in the table: a later start would be
    // time spent away.
    o.clockStart = *ParseTimestamp(kBack);
    return o;
  }

  Scene& scene() { return session.scene(); }
  // A pier's record, reached through the pier that configures it.
  PierRecord& Pier(const std::string& shipName) {
    for (PierManager* p : Components<PierManager>()) {
      if (p->shipName == shipName) return p->Record();
    }
    // The function returns a reference, so a missing pier leaves it nothing to return. ADD_FAILURE
    // only records the name and carries on; the throw is what ends the test.
    ADD_FAILURE() << "no pier " << shipName;
    throw std::runtime_error("no pier");
  }
  // Collects at most one T from each object, as GetComponent gives a single one. The pointers
  // belong to the scene and are not to be kept past a restart.
  template <class T>
  std::vector<T*> Components() {
    std::vector<T*> found;
    scene().ForEachObject([&](GameObject& o) {
      if (auto* c = o.GetComponent<T>()) found.push_back(c);
    });
    return found;
  }

  GameSession session;
};

// Goes through the table and looks each key up in the store, so a key the game adds while loading
// does not fail the test, but a lost or retyped one does.
TEST_F(OldSave, EveryKeyKeepsItsTypeAndValue) {
  // Two upgrades of this save are complete, and their last paid level's value
  // now reaches the ships: that is the one change loading makes.
  const std::map<std::string, PrefValue> completed = {{"GlobalSpeed1", 2.0f}, {"GlobalSpins1", 10.0f}};
  for (const Entry& e : kSave) {
    std::optional<PrefValue> now;
    for (const PrefEntry& p : session.prefs().Entries()) {
      if (p.key == e.key) now = p.value;
    }
    // Ends the test at the first lost key, since the lines below dereference the optional.
    ASSERT_TRUE(now) << e.key;
    // The index tells which type is stored, so an int 1 that came back as a float 1.0 is reported
    // as a change of type.
    EXPECT_EQ(now->index(), e.value.index()) << e.key;
    // The other rows show where the two new values come from. GlobalSpeed2 at level 7 holds 1.6,
    // or 1 + 0.1 × 6, so GlobalSpeed1 at level 11 comes to 2.0 against the saved 1.9. GlobalSpins2
    // at level 5 holds 7, or 3 + 4, so GlobalSpins1 at level 8 comes to 10 against the saved 9.
    const auto done = completed.find(e.key);
    const PrefValue& expected = done == completed.end() ? e.value : done->second;
    if (*now != expected) ADD_FAILURE() << e.key << " changed";
  }
}

TEST_F(OldSave, TheModelHoldsWhatTheSaveHolds) {
  // Inside this test the name hides the game's own Ship component, which the last test uses.
  struct Ship {
    const char* name;
    bool bought, max;
    // The order is hull, sail, guns, unlike the table, which lists guns first: Schooner has Hull
    // 10, Sail 7 and Guns 0, hence {10, 7, 0}.
    DetailLevels levels;
    float size;
    // In these rows the number at the end goes with the size: 0.8 and 0.9 show picture 1, 1.0
    // shows 2 and 1.1 shows 3. Sloop and Brig were both saved with "ship_3" but end up with 3 and
    // 1.
    const char* picture;
  };
  // The save is from when ships shared their pictures: each now shows the one
  // its details give.
  for (const Ship& s : {Ship{"Sloop", true, false, {10, 10, 7}, 1.1f, "ship_sloop_3"},
                        Ship{"Brig", true, false, {9, 0, 0}, 0.9f, "ship_brig_1"},
                        Ship{"BlackPearl", true, true, {3, 3, 3}, 1.1f, "ship_blackpearl_3"},
                        Ship{"Schooner", true, false, {10, 7, 0}, 1.0f, "ship_schooner_2"},
                        Ship{"Frigate", false, false, {0, 0, 0}, 0.8f, "ship_frigate_1"},
                        Ship{"BlackKraken", false, false, {0, 0, 0}, 0.8f, "ship_blackkraken_1"}}) {
    const PierRecord& r = Pier(s.name);
    EXPECT_EQ(r.shipExist(), s.bought) << s.name;
    EXPECT_EQ(r.maxLvl(), s.max) << s.name;
    EXPECT_EQ(r.levels(), s.levels) << s.name;
    EXPECT_FLOAT_EQ(r.size(), s.size) << s.name;
    EXPECT_EQ(r.shipIcon(), s.picture) << s.name;
    // The table has a blackMark key only for the black ships; the other ships must read 0 without
    // one.
    EXPECT_EQ(r.blackMark(), 0) << s.name;
  }
  const GlobalUpgradeRecord& earnings = GlobalUpgradeRecord::Of(scene(), "GlobalEarnings1");
  EXPECT_EQ(earnings.level(), 13);
  EXPECT_FLOAT_EQ(earnings.value(), 2.2f);
  EXPECT_EQ(GlobalUpgradeRecord::Of(scene(), "GlobalSpeed2").level(), 7);
  const LifebuoyRecord& spins1 = LifebuoyRecord::Of(scene(), "GlobalSpins1");
  EXPECT_EQ(spins1.current(), 26);
  EXPECT_EQ(spins1.level(), 8);
  EXPECT_EQ(LifebuoyRecord::Of(scene(), "GlobalSpins2").current(), 8);
  EXPECT_EQ(WheelRecord::Of(scene(), "Lucky").num(), 3);
  EXPECT_EQ(WheelRecord::Of(scene(), "Lucky2").num(), 0);
  const DailyRecord& daily = DailyRecord::Of(scene());
  EXPECT_EQ(daily.daysARaw(), 1);
  // The claim is stored as separate day, month and year keys, 25, 12 and 2026, which is the date
  // of kBack.
  EXPECT_TRUE(daily.ClaimedOn(*ParseTimestamp(kBack)));
  EXPECT_EQ(TutorialRecord::Of(scene(), "tutorial_stage").stage(), 6);
  EXPECT_EQ(QuestRecord::Of(scene()).questLevel(), 9);
  EXPECT_TRUE(QuestRecord::Of(scene()).opened());
  EXPECT_EQ(IslandSpriteRecord::Of(scene(), 2).step(INT32_MAX), 3);
  EXPECT_EQ(IslandSpriteRecord::Of(scene(), 3).step(INT32_MAX), 0);
  EXPECT_FALSE(TutorialFlags::Of(scene()).ShipTutorial());
  EXPECT_TRUE(TutorialFlags::Of(scene()).BonusTutorial());
  EXPECT_TRUE(PlayerSettings::Of(scene()).TapTic());
  EXPECT_EQ(SessionStamps::Of(scene()).QuitTime(), ParseTimestamp(kBack));
  // The two stamps differ, even in their day, so a mix-up of pause and quit would show here.
  EXPECT_EQ(SessionStamps::Of(scene()).PauseTime(), ParseTimestamp("12/24/2026 22:23:17"));
}

// A missing object, one without a Text and one hidden by itself or a parent all give the same
// marker, so a comparison fails with a readable message instead of a null dereference.
std::string TextOf(Scene& scene, const std::string& path) {
  GameObject* o = scene.Find(path);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t && o->activeInHierarchy() ? t->text : "(not shown)";
}

TEST_F(OldSave, TheGameShowsWhatItHolds) {
  const Island& island = Island::Instance(scene());
  EXPECT_EQ(island.Level(), 39);
  // Read back as the decimal it was saved from, not the float's widening.
  EXPECT_NEAR(island.Exp().Mantissa(), 5.8424406, 1e-7);
  // Together with the mantissa this is about 5.84 billion experience.
  EXPECT_EQ(island.Exp().Exponent(), 9);

  // Each bought ship sails at its island, looking as its upgrades left it:
  // the save names the pictures all ships once shared ("ship_3"), so each
  // shows the one of its own that its levels earned.
  struct Fleet {
    const char* name;
    int island;
    const char* picture;
    float size;
  };
  for (const Fleet& f :
       {Fleet{"Sloop", 1, "ship_sloop_3", 1.1f}, Fleet{"Brig", 1, "ship_brig_1", 0.9f},
        Fleet{"BlackPearl", 1, "ship_blackpearl_3", 1.1f}, Fleet{"Schooner", 2, "ship_schooner_2", 1.0f},
        Fleet{"Corvette", 2, "ship_corvette_1", 0.9f}, Fleet{"BlackWidow", 2, "ship_blackwidow_3", 1.1f}}) {
    // For Schooner on island 2 this gives World/Islands/Island2/Island/Ships/Schooner.
    const std::string at = "World/Islands/Island" + std::to_string(f.island) + "/Island/Ships/" + f.name;
    GameObject* o = scene().Find(at);
    // Stops the test here, because the next line dereferences the object.
    ASSERT_TRUE(o && o->activeInHierarchy()) << at;
    const Ship* ship = o->GetComponentInChildren<Ship>();
    ASSERT_TRUE(ship) << at;
    EXPECT_EQ(ship->picture(), f.picture) << f.name;
    EXPECT_FLOAT_EQ(ship->size(), f.size) << f.name;
  }
  // These six have shipExist 0 in the table and, with the six above, make up its twelve ships. A
  // name may belong to several objects, so each match is checked.
  for (const char* notBought : {"Frigate", "Galleon", "BlackKraken", "ManOWar", "Xebec", "FlyingDutchman"}) {
    for (GameObject* o : scene().FindByName(notBought)) EXPECT_EQ(o->GetComponent<Ship>(), nullptr) << notBought;
  }

  // The count may stand above the limit: 26 is kept, not cut to 10. The 10 is the completed
  // upgrade's value, where the save had 9.
  EXPECT_EQ(TextOf(scene(), "World/Islands/Island1/ScreenUI/Lifebuoys/Count"), "26/10");
  EXPECT_EQ(TextOf(scene(), "World/Islands/Island2/ScreenUI/Lifebuoys/Count"), "8/7");
  // The goal is one level above the saved 39.
  EXPECT_EQ(TextOf(scene(), "UI/Quests/Goal"), "Reach level 40");
  // The rank shown is one more than the saved QuestLevel of 9.
  EXPECT_EQ(TextOf(scene(), "UI/Quests/Rank"), "10");
  // Claimed today: the daily button counts down to midnight.
  EXPECT_EQ(TextOf(scene(), "UI/DailyActivator/DailyButton/Title"), "23:55:00");
  // The tutorial is over and stays away.
  EXPECT_FALSE(scene().Find("UI/Tutorial")->activeInHierarchy());
}

}  // namespace
}  // namespace cove
