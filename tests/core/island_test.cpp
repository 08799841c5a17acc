// The progress store: load order, version wipe, money, experience, levels,
// key pairs and named parameters.
#include "core/island.h"

#include "core/event_manager.h"
#include "engine/memory_preferences.h"
#include "support/printers.h"
#include "support/saved_game.h"
#include "support/watched_preferences.h"
#include "support/scene_fixture.h"

namespace cove {
namespace {

class Counter : public Component {
 public:
  COVE_COMPONENT(Counter)
  std::map<std::string, int> heard;
  int levelSeen = 0;
  bool expZeroSeen = false;
  void OnMoney(const EventArgs&) { ++heard["ChangeMoney"]; }
  void OnExp(const EventArgs&) { ++heard["AddExp"]; }
  void OnLevel(const EventArgs&) {
    ++heard["LevelUp"];
    levelSeen = Island::Instance(scene()).Level();
    expZeroSeen = Island::Instance(scene()).Exp().EqualsZero();
  }
};

class Store : public testing::SceneFixture {
 protected:
  void Boot() {
    scene->CreateObject("bus").AddComponent<EventManager>();
    counter = &scene->CreateObject("counter").AddComponent<Counter>();
    EventManager::Subscribe(*scene, "ChangeMoney", counter, &Counter::OnMoney);
    EventManager::Subscribe(*scene, "AddExp", counter, &Counter::OnExp);
    EventManager::Subscribe(*scene, "LevelUp", counter, &Counter::OnLevel);
  }
  void Restart() {
    NewScene();
    Boot();
  }
  Island& island() { return Island::Instance(*scene); }
  Counter* counter = nullptr;
};

TEST_F(Store, AFreshStoreHoldsTheStartingSave) {
  Boot();
  EXPECT_EQ(prefs.GetInt("GlobalResetting"), 3);
  EXPECT_EQ(prefs.GetInt("Level"), 1);
  for (const char* k : {"MoneyMantissa", "ExpMantissa", "StartExpMantissa"}) {
    EXPECT_TRUE(prefs.HasKey(k)) << k;
    EXPECT_EQ(prefs.GetFloat(k), 0.0f);
  }
  for (const char* k : {"MoneyExponent", "ExpExponent", "StartExpExponent"}) {
    EXPECT_TRUE(prefs.HasKey(k)) << k;
    EXPECT_EQ(prefs.GetInt(k), 0);
  }
  EXPECT_TRUE(island().Money().EqualsZero());
  EXPECT_TRUE(island().Exp().EqualsZero());
  EXPECT_EQ(island().Level(), 1);
  EXPECT_EQ(island().GetMaxExp(), BigDigit(1.2000000476837158, 2));
}

TEST_F(Store, OldSaveVersionsAreWipedAndTheCurrentOneKept) {
  struct Case {
    int version;
    bool wiped;
  } cases[] = {{0, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    prefs.DeleteAll();
    prefs.SetInt("GlobalResetting", c.version);
    prefs.SetInt("Level", 9);
    prefs.SetString("Sloop_shipExist", "x");
    Restart();
    EXPECT_EQ(prefs.HasKey("Sloop_shipExist"), !c.wiped) << c.version;
    EXPECT_EQ(island().Level(), c.wiped ? 1 : 9) << c.version;
    EXPECT_EQ(prefs.GetInt("GlobalResetting"), 3);
  }
}

TEST_F(Store, MoneyMayBeSpentDownToZeroButNotBelow) {
  Boot();
  ASSERT_TRUE(island().ChangeMoney(BigDigit(250)));
  EXPECT_FALSE(island().ChangeMoney(BigDigit(-251)));
  EXPECT_EQ(island().Money(), BigDigit(250));
  EXPECT_EQ(counter->heard["ChangeMoney"], 1);  // the refusal sent nothing
  EXPECT_TRUE(island().ChangeMoney(-island().Money()));
  EXPECT_TRUE(island().Money().EqualsZero());
  EXPECT_EQ(counter->heard["ChangeMoney"], 2);
}

TEST_F(Store, ExperiencePilesUpUntilLevelUpClearsIt) {
  Boot();
  island().ExpUp(BigDigit(100));
  island().ExpUp(BigDigit(100));
  EXPECT_EQ(island().Level(), 1);
  EXPECT_EQ(island().Exp(), BigDigit(200));
  EXPECT_EQ(counter->heard["AddExp"], 2);
  EXPECT_EQ(prefs.GetFloat("ExpMantissa"), 2.0f);  // saved at once
  island().LevelUp();
  EXPECT_EQ(island().Level(), 2);
  EXPECT_TRUE(island().Exp().EqualsZero());  // the excess is not carried over
  EXPECT_EQ(counter->levelSeen, 2);          // handlers see the new state...
  EXPECT_TRUE(counter->expZeroSeen);
  EXPECT_EQ(prefs.GetInt("Level"), 2);       // ...and the save follows
  EXPECT_EQ(island().GetMaxExp(), BigDigit(3.6700000762939453, 2));
}

TEST_F(Store, LevelTableEndsAndGaps) {
  struct Case {
    int level;
    BigDigit need;
  } cases[] = {
      {24, BigDigit(7.5, 5)}, {25, BigDigit(static_cast<double>(5.4f), 5)},
      {50, BigDigit(1.5, 9)}, {75, BigDigit(5.5, 14)},
      {76, BigDigit(7, 15)},  {500, BigDigit(7, 15)},
  };
  for (const Case& c : cases) {
    testing::SaveGameAt(prefs, c.level);
    Restart();
    EXPECT_EQ(island().GetMaxExp(), c.need) << c.level;
  }
}

TEST_F(Store, ADamagedLevelNeverReadsOutsideTheTable) {
  for (int bad : {0, -7, std::numeric_limits<int32_t>::min()}) {
    testing::SaveGameAt(prefs, bad);
    Restart();
    EXPECT_EQ(island().Level(), 1) << bad;
    EXPECT_EQ(island().GetMaxExp(), BigDigit(1.2000000476837158, 2));
  }
}

TEST_F(Store, BigNumbersSurviveASaveInSinglePrecision) {
  Boot();
  island().ChangeMoney(BigDigit(1.23456789, 12));
  island().Save();
  Restart();
  EXPECT_EQ(island().Money(), BigDigit(static_cast<double>(1.23456789f), 12));
  EXPECT_EQ(prefs.GetInt("MoneyExponent"), 12);
}

TEST_F(Store, EveryMoneyChangeIsWrittenAtOnce) {
  Boot();
  island().ChangeMoney(BigDigit(42));
  // No save point was reached: the app is killed here.
  Restart();
  EXPECT_EQ(island().Money(), BigDigit(static_cast<double>(4.2f), 1));
}

TEST_F(Store, NamedParameters) {
  Boot();
  island().InitParameter("Sloop_current", 4);
  island().InitParameter("Sloop_current", 9);  // a stored value wins
  EXPECT_EQ(island().GetParameter("Sloop_current", 0), 4);
  island().InitParameter("Speed", 1.5f);
  island().InitParameter("QuitTime", std::string("03/07/2026 12:00:00"));
  EXPECT_EQ(island().GetParameter("Speed", 0.0f), 1.5f);
  EXPECT_EQ(island().GetParameter("QuitTime", std::string()), "03/07/2026 12:00:00");
  // A key never initialised reads as its type's zero, whatever a caller expects.
  EXPECT_EQ(island().GetParameter("Never", 7), 0);
  EXPECT_EQ(island().GetParameter("Never", 7.0f), 0.0f);
  EXPECT_EQ(island().GetParameter("Never", std::string("x")), "");
  island().SetParameter("Sloop_current", 5);
  EXPECT_EQ(prefs.GetInt("Sloop_current"), 5);
  // Names are listed once each, in first-use order, after the store's own.
  auto& names = island().parameters();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Sloop_current"), 1);
  EXPECT_EQ(names.front(), "GlobalResetting");
}

TEST_F(Store, ResettingWipesEverythingAndStartsOver) {
  Boot();
  island().ChangeMoney(BigDigit(5, 3));
  island().LevelUp();
  island().SetParameter("BonusTutorial", 1);
  island().Resetting();
  EXPECT_FALSE(prefs.HasKey("BonusTutorial"));
  EXPECT_EQ(prefs.GetInt("GlobalResetting"), 3);
  EXPECT_EQ(island().Level(), 1);
  EXPECT_TRUE(island().Money().EqualsZero());
}

TEST_F(Store, SaveWritesAllPairsTogether) {
  Boot();
  island().ExpUp(BigDigit(3, 2));
  prefs.DeleteAll();
  island().Save();
  std::vector<std::string> keys;
  for (auto& e : prefs.Entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"ExpExponent", "ExpMantissa", "Level", "MoneyExponent",
                                            "MoneyMantissa", "StartExpExponent",
                                            "StartExpMantissa"}));
}

// An edited or damaged save may hold amounts the game never writes; each
// loads as zero (and is saved so), since a NaN or infinite amount would
// swallow every later change.
TEST_F(Store, ANonNumberAmountLoadsAsZero) {
  const float bad[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (const char* name : {"Money", "Exp", "StartExp"}) {
    for (float m : bad) {
      prefs.DeleteAll();
      prefs.SetInt("GlobalResetting", 3);
      prefs.SetFloat(std::string(name) + "Mantissa", m);
      prefs.SetInt(std::string(name) + "Exponent", 4);
      Restart();
      const std::string what = std::string(name) + " " + std::to_string(m);
      EXPECT_TRUE(island().Money().EqualsZero()) << what;
      EXPECT_TRUE(island().Exp().EqualsZero()) << what;
      EXPECT_TRUE(island().StartExp().EqualsZero()) << what;
      EXPECT_EQ(prefs.GetFloat(std::string(name) + "Mantissa", 1.0f), 0.0f) << what;
      EXPECT_EQ(prefs.GetInt(std::string(name) + "Exponent", 1), 0) << what;
      EXPECT_FALSE(scene->logLines().empty()) << what;
    }
  }
  EXPECT_TRUE(island().ChangeMoney(BigDigit(5)));
  EXPECT_EQ(island().Money(), BigDigit(5));
}

// The stored exponent is 32-bit; an amount past it is kept as the nearest
// storable one rather than wrapped round to the other end.
TEST_F(Store, AnExponentPastThirtyTwoBitsIsSavedAsTheNearest) {
  struct Case {
    int64_t exponent;
    int32_t stored;
  } cases[] = {{int64_t{3'000'000'000}, std::numeric_limits<int32_t>::max()},
               {int64_t{-3'000'000'000}, std::numeric_limits<int32_t>::min()},
               {int64_t{2'000'000'000}, 2'000'000'000}};
  Boot();
  for (const Case& c : cases) {
    island().SavePair("Money", BigDigit(5, c.exponent));
    EXPECT_EQ(prefs.GetInt("MoneyExponent"), c.stored) << c.exponent;
    Restart();
    EXPECT_EQ(island().Money(), BigDigit(5, c.stored)) << c.exponent;
  }
}

TEST_F(Store, TheLastLevelThereIsStaysTheLast) {
  testing::SaveGameAt(prefs, std::numeric_limits<int32_t>::max());
  Boot();
  island().LevelUp();
  EXPECT_EQ(island().Level(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(prefs.GetInt("Level"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(counter->heard["LevelUp"], 1);
}

// A killed start-up must not leave a mantissa without its exponent, so a
// missing pair is created by one write.
TEST(StorePairs, AMissingPairIsCreatedInOneWrite) {
  std::vector<std::vector<std::string>> writes;
  std::vector<std::string> pending;
  testing::WatchedPreferences::Watcher w;
  w.begins = [&](const std::vector<testing::PrefWrite>& ws) {
    pending.clear();
    for (const auto& one : ws) pending.push_back(one.key);
  };
  w.returned = [&] { writes.push_back(pending); };
  testing::WatchedPreferences prefs(std::make_unique<MemoryPreferences>(), std::move(w));
  prefs.SetInt("GlobalResetting", 3);
  prefs.SetFloat("ExpMantissa", 2.0f);  // a half left by an older kill
  FakeClock clock(*DateTime::From(2026, 3, 7));
  Random random(1);
  Scene scene(Services{&prefs, &clock, &random, nullptr});
  scene.SetLogSink(nullptr);
  writes.clear();
  Island::Instance(scene);
  // The write that held the key, or -1.
  auto writeOf = [&](const std::string& key) {
    for (size_t i = 0; i < writes.size(); ++i) {
      if (std::find(writes[i].begin(), writes[i].end(), key) != writes[i].end()) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  for (const char* name : {"Money", "StartExp"}) {
    const std::string n = name;
    EXPECT_NE(writeOf(n + "Mantissa"), -1) << name;
    EXPECT_EQ(writeOf(n + "Mantissa"), writeOf(n + "Exponent")) << name;
  }
  EXPECT_EQ(writeOf("ExpMantissa"), -1) << "the saved half was written over";
  EXPECT_NE(writeOf("ExpExponent"), -1);
  EXPECT_EQ(Island::Instance(scene).Exp(), BigDigit(2));
}

}  // namespace
}  // namespace cove
