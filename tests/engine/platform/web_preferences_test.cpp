// The browser's store, over a storage of our own in memory: the shared
// contract, then what a closed tab, an edited item and a full storage do.
#include "engine/platform/web_preferences.h"

#include <gtest/gtest.h>

#include "engine/preferences_contract.h"

namespace cove::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(Web, PreferencesContract,
                         ::testing::Values(PreferencesFactory{
                             "Web",
                             [] {
                               return std::shared_ptr<Preferences>(
                                   WebPreferences::Open(std::make_unique<MemoryWebStorage>(), nullptr));
                             }}),
                         FactoryName);

// A storage that a closed tab stops after a number of writes: what reached
// it by then is what the next visit finds.
class ClosingStorage final : public WebStorage {
 public:
  ClosingStorage(MemoryWebStorage* under, int writesLeft) : under_(under), left_(writesLeft) {}
  std::vector<std::string> Keys() const override { return under_->Keys(); }
  std::optional<std::string> Get(const std::string& k) const override { return under_->Get(k); }
  bool Set(const std::string& k, const std::string& v) override {
    if (left_ <= 0) return true;  // the tab is gone: the write never lands
    --left_;
    return under_->Set(k, v);
  }
  void Remove(const std::string& k) override {
    if (left_-- > 0) under_->Remove(k);
  }

 private:
  MemoryWebStorage* under_;
  int left_;
};

// A wrapper that shares the items with the test, so a store can be opened again over them.
struct Shared final : WebStorage {
  MemoryWebStorage* s;
  explicit Shared(MemoryWebStorage* x) : s(x) {}
  std::vector<std::string> Keys() const override { return s->Keys(); }
  std::optional<std::string> Get(const std::string& k) const override { return s->Get(k); }
  bool Set(const std::string& k, const std::string& v) override { return s->Set(k, v); }
  void Remove(const std::string& k) override { s->Remove(k); }
};

std::unique_ptr<WebPreferences> Reopen(MemoryWebStorage& items, std::string* notice = nullptr) {
  return WebPreferences::Open(std::make_unique<Shared>(&items), notice);
}

TEST(WebPreferences, EveryValueIsThereOnTheNextVisit) {
  MemoryWebStorage items;
  {
    auto p = Reopen(items);
    p->SetInt("Level", 39);
    p->SetFloat("MoneyMantissa", 1.2345679f);
    p->SetFloat("Tiny", 1e-38f);
    p->SetString("QuitTime", "03/07/2026 12:00:00");
    p->SetString("Odd", "a:b\n7:c");
    p->DeleteKey("Level");
    p->SetInt("Level", -5);
  }
  auto p = Reopen(items);
  EXPECT_EQ(p->GetInt("Level"), -5);
  EXPECT_EQ(p->GetFloat("MoneyMantissa"), 1.2345679f);
  EXPECT_EQ(p->GetFloat("Tiny"), 1e-38f);
  EXPECT_EQ(p->GetString("QuitTime"), "03/07/2026 12:00:00");
  EXPECT_EQ(p->GetString("Odd"), "a:b\n7:c");
}

// A tab closed at any write inside a transaction or a wipe leaves all of it or none.
TEST(WebPreferences, AClosedTabLeavesABatchWholeOrNotAtAll) {
  for (int cut = 0; cut < 12; ++cut) {
    SCOPED_TRACE("writes before the tab closed: " + std::to_string(cut));
    MemoryWebStorage items;
    Reopen(items)->Transaction([] {});
    {
      auto p = Reopen(items);
      p->SetFloat("MoneyMantissa", 1.5f);
      p->SetInt("MoneyExponent", 3);
      p->SetInt("Other", 1);
    }
    {
      auto p = WebPreferences::Open(std::make_unique<ClosingStorage>(&items, cut), nullptr);
      p->Transaction([&] {
        p->SetFloat("MoneyMantissa", 9.25f);
        p->SetInt("MoneyExponent", 12);
      });
      p->DeleteAll();
      p->SetInt("After", 1);
    }
    auto p = Reopen(items);
    EXPECT_FALSE(items.Get(std::string(WebPreferences::kJournal)));
    if (!p->HasKey("Other")) {
      // The wipe is whole too: every old key is gone.
      EXPECT_FALSE(p->HasKey("MoneyMantissa"));
      EXPECT_FALSE(p->HasKey("MoneyExponent"));
      continue;
    }
    const bool newMoney = p->GetInt("MoneyExponent") == 12;
    EXPECT_EQ(p->GetFloat("MoneyMantissa"), newMoney ? 9.25f : 1.5f);
    EXPECT_EQ(p->GetInt("MoneyExponent"), newMoney ? 12 : 3);
  }
}

struct Damaged {
  const char* name;
  std::string raw;
};

class UnreadableItem : public ::testing::TestWithParam<Damaged> {};

TEST_P(UnreadableItem, CostsOnlyItsOwnKeyWithACopyKept) {
  MemoryWebStorage items;
  Reopen(items)->SetInt("Level", 7);
  items.items["cove:Bad"] = GetParam().raw;
  std::string notice;
  auto p = Reopen(items, &notice);
  EXPECT_EQ(p->GetInt("Level"), 7);
  EXPECT_FALSE(p->HasKey("Bad"));
  EXPECT_NE(notice.find("Bad"), std::string::npos) << notice;
  EXPECT_NE(notice.find("cove-copy:1"), std::string::npos) << notice;
  ASSERT_TRUE(items.Get("cove-copy:1"));
  EXPECT_NE(items.Get("cove-copy:1")->find(GetParam().raw), std::string::npos);
  // Once copied it is gone, so the next visit is quiet and makes no second copy.
  Reopen(items, &notice);
  EXPECT_EQ(notice, "");
  EXPECT_FALSE(items.Get("cove-copy:2"));
}

INSTANTIATE_TEST_SUITE_P(WebPreferences, UnreadableItem,
                         ::testing::Values(Damaged{"Empty", ""}, Damaged{"UnknownType", "x12"},
                                           Damaged{"TextForInt", "iabc"}, Damaged{"IntTooLarge", "i99999999999"},
                                           Damaged{"TrailingJunk", "i12 "}, Damaged{"EmptyFloat", "f"},
                                           Damaged{"TextForFloat", "f1.5x"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebPreferences, AFullStorageIsReportedAndTheValuesGoWithTheNextWrite) {
  MemoryWebStorage items;
  auto p = Reopen(items);
  EXPECT_EQ(p->SaveFailure(), "");
  items.full = true;
  p->SetInt("Level", 3);
  p->Transaction([&] {
    p->SetFloat("MoneyMantissa", 2.5f);
    p->SetInt("MoneyExponent", 4);
  });
  EXPECT_EQ(p->GetInt("Level"), 3);  // kept in memory meanwhile
  EXPECT_NE(p->SaveFailure(), "");
  EXPECT_THROW(p->KeepCopyAside(), std::runtime_error);
  items.full = false;
  p->SetString("Later", "x");
  EXPECT_EQ(p->SaveFailure(), "");
  auto again = Reopen(items);
  EXPECT_EQ(again->GetInt("Level"), 3);
  EXPECT_EQ(again->GetFloat("MoneyMantissa"), 2.5f);
  EXPECT_EQ(again->GetInt("MoneyExponent"), 4);
}

// A storage that refuses every write from the start: full with a save in it,
// or turned off (the page's stand-in holds nothing). The save it holds is
// read all the same, and the failure shows before anything is written.
TEST(WebPreferences, AStorageThatRefusesWritesAtOpenIsReportedAtOnceAndItsSaveIsRead) {
  struct Case {
    const char* name;
    bool withSave;
  };
  for (const Case& c : {Case{"full, with a save", true}, Case{"turned off", false}}) {
    SCOPED_TRACE(c.name);
    MemoryWebStorage items;
    if (c.withSave) {
      auto first = Reopen(items);
      first->SetInt("Level", 12);
      first->SetInt("GlobalResetting", 3);
    }
    items.full = true;
    auto p = Reopen(items);
    EXPECT_NE(p->SaveFailure(), "") << "the band shows before the game writes anything";
    EXPECT_EQ(p->GetInt("Level"), c.withSave ? 12 : 0);
    EXPECT_EQ(p->HasKey("GlobalResetting"), c.withSave) << "an existing save is never opened as a new game";
    p->SetInt("Level", 13);
    EXPECT_NE(p->SaveFailure(), "");
    items.full = false;
    p->SetInt("Later", 1);
    EXPECT_EQ(p->SaveFailure(), "") << "room again: the first write that lands clears it";
    EXPECT_EQ(Reopen(items)->GetInt("Level"), 13);
    EXPECT_FALSE(items.items.contains(std::string(WebPreferences::kProbe)));
  }
}

TEST(WebPreferences, CopiesAsideAreNumberedAndHoldTheWholeStore) {
  MemoryWebStorage items;
  auto p = Reopen(items);
  p->SetInt("Level", 2);
  EXPECT_EQ(p->KeepCopyAside(), "cove-copy:1");
  EXPECT_EQ(p->KeepCopyAside(), "cove-copy:2");
  p->DeleteAll();
  EXPECT_NE(items.Get("cove-copy:1")->find("Level"), std::string::npos);
  EXPECT_FALSE(Reopen(items)->HasKey("Level"));
}

}  // namespace
}  // namespace cove::testing
