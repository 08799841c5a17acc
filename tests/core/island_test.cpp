// The progress store: load order, version wipe, money, experience, levels,
// key pairs and named parameters.
#include "core/island.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/event_manager.h"
#include "engine/memory_preferences.h"
#include "support/printers.h"
#include "support/forwarding_preferences.h"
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
    EventManager::Subscribe(*scene, EventNames::kChangeMoney, counter, &Counter::OnMoney);
    EventManager::Subscribe(*scene, EventNames::kAddExp, counter, &Counter::OnExp);
    EventManager::Subscribe(*scene, EventNames::kLevelUp, counter, &Counter::OnLevel);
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
      {24, BigDigit(static_cast<double>(5.2f), 5)}, {25, BigDigit(static_cast<double>(5.4f), 5)},
      {50, BigDigit(1.5, 9)}, {75, BigDigit(2.5, 14)},
      {76, BigDigit(1.5, 15)}, {78, BigDigit(5, 15)},
      {79, BigDigit(7, 15)},  {105, BigDigit(7, 15)},
      // Then 2 % more a level to the table's end, which serves past it.
      {106, BigDigit(static_cast<double>(7.14f), 15)}, {250, BigDigit(static_cast<double>(1.236f), 17)},
      {500, BigDigit(static_cast<double>(1.236f), 17)},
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
  // The float keeps about seven digits; they come back as the decimal they are.
  EXPECT_EQ(island().Money(), BigDigit(1.2345679, 12));
  EXPECT_EQ(prefs.GetInt("MoneyExponent"), 12);
}

TEST_F(Store, EveryMoneyChangeIsWrittenAtOnce) {
  Boot();
  island().ChangeMoney(BigDigit(42));
  // No save point was reached: the app is killed here.
  Restart();
  EXPECT_EQ(island().Money(), BigDigit(42));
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

// A store in memory that keeps every copy it is asked for, or cannot keep one.
class CopyingStore final : public testing::ForwardingPreferences {
 public:
  CopyingStore() : ForwardingPreferences(std::make_unique<MemoryPreferences>()) {}
  std::string KeepCopyAside() override {
    if (cannotCopy) throw std::runtime_error("no room for a copy");
    copies.push_back(inner().Entries());
    return "copy " + std::to_string(copies.size());
  }

  std::vector<std::vector<PrefEntry>> copies;
  bool cannotCopy = false;
};

// Every wipe a rule of the game makes (an older save version, a reset) keeps
// a copy of the save first; a store holding nothing but its version key has
// nothing to keep.
TEST(StoreWipe, EveryWipeKeepsACopyOfTheSaveFirst) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int32_t>> saved;
    bool reset;
    size_t copies;
  } cases[] = {
      {"version 0", {{"GlobalResetting", 0}, {"Level", 9}}, false, 1},
      {"version 2", {{"GlobalResetting", 2}, {"Level", 9}}, false, 1},
      {"no version key", {{"Level", 9}}, false, 1},
      {"the current version", {{"GlobalResetting", 3}, {"Level", 9}}, false, 0},
      {"a fresh store", {}, false, 0},
      {"a reset", {{"GlobalResetting", 3}, {"Level", 9}}, true, 1},
  };
  FakeClock clock(*DateTime::From(2026, 3, 7, 12, 0, 0));
  Random random(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyingStore store;
    for (const auto& [key, value] : c.saved) store.SetInt(key, value);
    Scene scene(Services{&store, &clock, &random, nullptr});
    std::vector<std::string> log;
    scene.SetLogSink([&](const std::string& line) { log.push_back(line); });
    Island& island = Island::Instance(scene);
    if (c.reset) island.Resetting();
    ASSERT_EQ(store.copies.size(), c.copies);
    EXPECT_EQ(island.Level(), c.copies ? 1 : c.saved.empty() ? 1 : 9);
    if (c.copies == 0) continue;
    const auto& copy = store.copies[0];
    const auto level = std::find_if(copy.begin(), copy.end(), [](const PrefEntry& e) { return e.key == "Level"; });
    ASSERT_NE(level, copy.end());
    EXPECT_EQ(level->value, PrefValue(9));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("copy 1"), std::string::npos) << log[0];
  }
}

// A store that cannot keep a copy stops the wipe: its error goes on, and the
// save is as it was.
TEST(StoreWipe, NoCopyNoWipe) {
  FakeClock clock(*DateTime::From(2026, 3, 7, 12, 0, 0));
  Random random(1);
  CopyingStore store;
  store.SetInt("GlobalResetting", 1);
  store.SetInt("Level", 9);
  store.cannotCopy = true;
  Scene scene(Services{&store, &clock, &random, nullptr});
  EXPECT_THROW(Island::Instance(scene), std::runtime_error);
  EXPECT_EQ(store.GetInt("Level", 0), 9);
  EXPECT_EQ(store.GetInt("GlobalResetting", 0), 1);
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
// swallow every later change and money below zero would refuse every gain.
TEST_F(Store, ANonNumberOrNegativeAmountLoadsAsZero) {
  const std::pair<float, int32_t> bad[] = {{std::nanf(""), 4},
                                           {std::numeric_limits<float>::infinity(), 4},
                                           {-std::numeric_limits<float>::infinity(), 4},
                                           {-5.0f, 0},
                                           {-1.5f, 12},
                                           {-9.99f, -7}};
  for (const char* name : {"Money", "Exp", "StartExp"}) {
    for (auto [m, e] : bad) {
      prefs.DeleteAll();
      prefs.SetInt("GlobalResetting", 3);
      prefs.SetFloat(std::string(name) + "Mantissa", m);
      prefs.SetInt(std::string(name) + "Exponent", e);
      Restart();
      const std::string what = std::string(name) + " " + std::to_string(m) + "e" + std::to_string(e);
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

// A save narrows the mantissa to a float; what the counter showed before a
// restart it shows after it, coin for coin (the counter cuts to whole coins
// below 10^4, then shows four digits and a suffix).
TEST_F(Store, TheShownAmountSurvivesASaveAndRestart) {
  struct Case {
    const char* what;
    std::function<void(Island&)> earn;
  };
  auto amount = [](double m, int64_t e) { return [=](Island& i) { i.ChangeMoney(BigDigit(m, e)); }; };
  auto taps = [](int n, double each) {
    return [=](Island& i) {
      for (int k = 0; k < n; ++k) i.ChangeMoney(BigDigit(each));
    };
  };
  const Case cases[] = {
      {"21", amount(21, 0)},
      {"twenty-one taps of 1", taps(21, 1)},
      {"7", amount(7, 0)},
      {"29", amount(29, 0)},
      {"999", amount(999, 0)},
      {"1000", amount(1000, 0)},
      {"1001", amount(1001, 0)},
      {"2023", amount(2023, 0)},
      {"9999", amount(9999, 0)},
      {"a thousand taps of 2.3", taps(1000, 2.3)},
      {"12340 (12.34K)", amount(12340, 0)},
      {"12345", amount(12345, 0)},
      {"99999", amount(99999, 0)},
      {"4.56M", amount(4.56, 6)},
      {"123.4M", amount(1.234, 8)},
      {"7.77B", amount(7.77, 9)},
      {"20.6", amount(20.6, 0)},
  };
  for (const Case& c : cases) {
    prefs.DeleteAll();
    Restart();
    c.earn(island());
    const std::string shown = island().Money().CustomString();
    const std::string rounded = island().Money().ToString();
    // Experience goes the same way, and its texts round.
    island().ExpUp(island().Money());
    island().Save();
    Restart();
    EXPECT_EQ(island().Money().CustomString(), shown) << c.what;
    EXPECT_EQ(island().Money().ToString(), rounded) << c.what;
    EXPECT_EQ(island().Exp().ToString(), rounded) << c.what;
  }
}

// Every whole amount up to 10^5, and at the K, M and B suffixes, shows the
// same texts after its pair was saved and read back: on the money counter
// (which cuts) and in the other texts (which round).
TEST_F(Store, EveryWholeAmountReadsBackAsItWasShown) {
  Boot();
  int differ = 0;
  std::string first;
  for (int64_t e : {0, 3, 6, 9}) {
    for (int n = 0; n <= 99999; ++n) {
      const BigDigit before(n, e);
      island().SavePair("Probe", before);
      const BigDigit after = island().LoadPair("Probe", Island::SavedMantissa::AsDecimal);
      if (after.CustomString() != before.CustomString() || after.ToString() != before.ToString()) {
        if (differ++ == 0) first = before.ToString() + " came back as " + after.ToString();
      }
    }
  }
  EXPECT_EQ(differ, 0) << "first: " << first;
}

// The level table's needs are floats widened as they are; experience that
// reached one before a restart still reaches it after.
TEST_F(Store, AFullBarStaysFullAfterARestart) {
  for (int level : {1, 2, 25, 40, 76}) {
    prefs.DeleteAll();
    prefs.SetInt("GlobalResetting", 3);
    prefs.SetInt("Level", level);
    Restart();
    const BigDigit need = island().GetMaxExp();
    for (const BigDigit& earned : {need, need + BigDigit(need.Mantissa() * 1e-7, need.Exponent())}) {
      island().ExpUp(earned - island().Exp());
      ASSERT_TRUE(island().Exp() >= need) << level;
      Restart();
      EXPECT_TRUE(island().Exp() >= island().GetMaxExp())
          << "level " << level << ": " << island().Exp().ToString() << " of " << need.ToString();
    }
  }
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
    // Loaded, an amount past what the short format names is the largest it names.
    EXPECT_EQ(island().Money(),
              c.stored > Island::kLargestAmountExponent ? Island::LargestAmount() : BigDigit(5, c.stored))
        << c.exponent;
  }
}

TEST_F(Store, TheLastLevelThereIsStaysTheLast) {
  testing::SaveGameAt(prefs, std::numeric_limits<int32_t>::max());
  Boot();
  island().LevelUp();
  EXPECT_EQ(island().Level(), Island::kLastLevel);
  EXPECT_EQ(prefs.GetInt("Level"), Island::kLastLevel);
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
