// The shared contract of the preferences stores (instantiated per store).
#include "engine/preferences_contract.h"

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

namespace cove::testing {
namespace {

// The fallbacks given to the reads (7, 7.0f, "fallback") are not among the values written, so a
// lost write cannot pass for one read back. Each loop reuses a single key, so every value after
// the first also replaces an older one.
TEST_P(PreferencesContract, EachTypeReadsBackWhatWasWritten) {
  const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()};
  for (int32_t v : ints) {
    prefs().SetInt("i", v);
    EXPECT_EQ(prefs().GetInt("i", 7), v);
  }
  const float floats[] = {0.0f, -0.0f, 1.2f, -3.5e-38f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity()};
  for (float v : floats) {
    prefs().SetFloat("f", v);
    // Compared as bits because == takes 0.0f and -0.0f for equal, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(prefs().GetFloat("f", 7.0f)), std::bit_cast<uint32_t>(v))
        << v;
  }
  // The empty string must come back as a held value, not as the fallback. The quote and semicolon
  // would break a store that pasted text into SQL, and the last text has characters of several
  // bytes.
  for (const char* v : {"", "plain", "'; DROP TABLE prefs; --", "Über ☠ 海賊"}) {
    prefs().SetString("s", v);
    EXPECT_EQ(prefs().GetString("s", "fallback"), v);
  }
  EXPECT_TRUE(prefs().HasKey("i"));
  EXPECT_TRUE(prefs().HasKey("f"));
  EXPECT_TRUE(prefs().HasKey("s"));
}

TEST_P(PreferencesContract, MissingKeyGivesTheFallback) {
  EXPECT_FALSE(prefs().HasKey("absent"));
  EXPECT_EQ(prefs().GetInt("absent"), 0);
  EXPECT_EQ(prefs().GetInt("absent", 5), 5);
  EXPECT_EQ(prefs().GetFloat("absent"), 0.0f);
  EXPECT_EQ(prefs().GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(prefs().GetString("absent"), "");
  EXPECT_EQ(prefs().GetString("absent", "x"), "x");
  EXPECT_FALSE(prefs().HasKey("absent")) << "a read must not create the key";
}

TEST_P(PreferencesContract, ReadingAsAnotherTypeGivesTheFallback) {
  prefs().SetInt("k", 42);
  EXPECT_EQ(prefs().GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(prefs().GetString("k", "x"), "x");
  // The text is a valid number on purpose: a store that converted on reading would give 42 here
  // instead of the fallback -1.
  prefs().SetString("n", "42");
  EXPECT_EQ(prefs().GetInt("n", -1), -1);
  EXPECT_EQ(prefs().GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(prefs().GetInt("k"), 42) << "a wrong-type read must not change the value";
}

// Find answers with the value held now, of its own type, whatever changed it
// last: a fallback-like value (0, -0, "") is still a held value.
TEST_P(PreferencesContract, FindGivesTheValueHeldNow) {
  // The index is compared first, so std::get<float> below cannot throw on a value of another type.
  // Floats go by their bits, since the sequence below includes a step from 0.0f to -0.0f that ==
  // would not notice.
  auto same = [](const std::optional<PrefValue>& got, const PrefValue& want) {
    if (!got || got->index() != want.index()) return false;
    if (const float* f = std::get_if<float>(&want)) return std::bit_cast<uint32_t>(std::get<float>(*got)) == std::bit_cast<uint32_t>(*f);
    return *got == want;
  };
  EXPECT_FALSE(prefs().Find("k").has_value());
  // Neighbours differ by value, by type or only by the sign of zero, so an answer left over from
  // the previous write shows up. The last one, int -7, is what the rollback check further down
  // expects to find again.
  const PrefValue values[] = {int32_t{0}, int32_t{1}, 0.0f, -0.0f, 1.0f, std::string(), std::string("a"),
                              std::string("b"), int32_t{-7}};
  for (const PrefValue& v : values) {
    // A variant holds one alternative, so just one of these three pointers is non-null and one
    // setter runs per value.
    if (const int32_t* i = std::get_if<int32_t>(&v)) prefs().SetInt("k", *i);
    if (const float* f = std::get_if<float>(&v)) prefs().SetFloat("k", *f);
    if (const std::string* t = std::get_if<std::string>(&v)) prefs().SetString("k", *t);
    EXPECT_TRUE(same(prefs().Find("k"), v)) << "value of type " << v.index();
  }
  // A rolled-back change and a deletion are seen at once.
  EXPECT_THROW(prefs().Transaction([&] {
    prefs().SetString("k", "changed");
    EXPECT_TRUE(same(prefs().Find("k"), std::string("changed")));
    throw std::runtime_error("undo");
  }),
               std::runtime_error);
  // The body had replaced an int with a string, so the undo has to bring back the type as well as
  // the value.
  EXPECT_TRUE(same(prefs().Find("k"), int32_t{-7}));
  prefs().DeleteKey("k");
  EXPECT_FALSE(prefs().Find("k").has_value());
  // DeleteKey has already removed the key, so it is written again to give DeleteAll something to
  // remove.
  prefs().SetFloat("k", 2.0f);
  prefs().DeleteAll();
  EXPECT_FALSE(prefs().Find("k").has_value());
}

TEST_P(PreferencesContract, WritingAnotherTypeReplacesTheValue) {
  prefs().SetInt("k", 3);
  prefs().SetString("k", "three");
  EXPECT_EQ(prefs().GetString("k"), "three");
  EXPECT_EQ(prefs().GetInt("k", -1), -1);
  prefs().SetFloat("k", 3.0f);
  EXPECT_EQ(prefs().GetFloat("k"), 3.0f);
  EXPECT_EQ(prefs().GetString("k", "gone"), "gone");
  // Three writes of three types to one key leave one entry; a store that kept a slot per type
  // would list more.
  ASSERT_EQ(prefs().Entries().size(), 1u);
}

TEST_P(PreferencesContract, DeleteKeyRemovesOnlyThatKey) {
  prefs().SetInt("a", 1);
  prefs().SetInt("b", 2);
  prefs().DeleteKey("a");
  // Deleting a key that was never set must do nothing; an exception here would fail the test.
  prefs().DeleteKey("never-there");
  EXPECT_FALSE(prefs().HasKey("a"));
  EXPECT_EQ(prefs().GetInt("a", -1), -1);
  EXPECT_EQ(prefs().GetInt("b"), 2);
}

TEST_P(PreferencesContract, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  prefs().SetInt("a", 1);
  prefs().SetFloat("b", 2.0f);
  prefs().SetString("c", "3");
  prefs().DeleteAll();
  EXPECT_TRUE(prefs().Entries().empty());
  EXPECT_FALSE(prefs().HasKey("a"));
  prefs().SetInt("a", 4);
  EXPECT_EQ(prefs().GetInt("a"), 4);
}

// The order is by character code, not alphabetical without case: 'C' (67) comes before 'a' (97),
// and "a" before "a_" because a prefix sorts first. Ignoring case would put "C" last. The keys are
// written out of order so that insertion order cannot pass.
TEST_P(PreferencesContract, EntriesAreSortedByKey) {
  prefs().SetString("b", "x");
  prefs().SetInt("a", 1);
  prefs().SetFloat("C", 2.0f);
  prefs().SetInt("a_", 3);
  const std::vector<PrefEntry> entries = prefs().Entries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "C");
  EXPECT_EQ(entries[1].key, "a");
  EXPECT_EQ(entries[2].key, "a_");
  EXPECT_EQ(entries[3].key, "b");
  EXPECT_EQ(entries[0].value, PrefValue(2.0f));
  EXPECT_EQ(entries[1].value, PrefValue(1));
  EXPECT_EQ(entries[3].value, PrefValue(std::string("x")));
}

TEST_P(PreferencesContract, TransactionKeepsItsWrites) {
  prefs().Transaction([&] {
    prefs().SetFloat("MoneyMantissa", 1.5f);
    prefs().SetInt("MoneyExponent", 12);
    EXPECT_EQ(prefs().GetInt("MoneyExponent"), 12) << "writes are visible inside the body";
  });
  EXPECT_EQ(prefs().GetFloat("MoneyMantissa"), 1.5f);
  EXPECT_EQ(prefs().GetInt("MoneyExponent"), 12);
}

// The first body makes the three kinds of change an undo must reverse: an overwrite, a new key and
// a deletion. The second puts a wipe between two writes.
TEST_P(PreferencesContract, ThrowingTransactionLeavesNoneOfItsWrites) {
  prefs().SetInt("kept", 1);
  prefs().SetInt("changed", 1);
  EXPECT_THROW(prefs().Transaction([&] {
    prefs().SetInt("changed", 2);
    prefs().SetInt("added", 3);
    prefs().DeleteKey("kept");
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  EXPECT_EQ(prefs().GetInt("kept"), 1);
  EXPECT_EQ(prefs().GetInt("changed"), 1);
  EXPECT_FALSE(prefs().HasKey("added"));

  // An int is thrown this time, so the rollback cannot depend on the exception deriving from
  // std::exception, and the same int must still reach the caller.
  EXPECT_THROW(prefs().Transaction([&] {
    prefs().SetInt("changed", 5);
    prefs().DeleteAll();
    prefs().SetInt("added", 6);
    throw 7;
  }),
               int);
  // The two are "kept" and "changed", both brought back after the wipe; "added", written after it,
  // is gone.
  EXPECT_EQ(prefs().Entries().size(), 2u);
  EXPECT_EQ(prefs().GetInt("changed"), 1) << "a change made before a wipe goes with it";

  prefs().SetInt("after", 4);
  EXPECT_EQ(prefs().GetInt("after"), 4) << "the store works after a rollback";
}

// The inner body returns normally, yet its end must not make its writes final: only the outcome of
// the outermost transaction decides.
TEST_P(PreferencesContract, NestedTransactionJoinsTheOuterOne) {
  EXPECT_THROW(prefs().Transaction([&] {
    prefs().SetInt("outer", 1);
    prefs().Transaction([&] { prefs().SetInt("inner", 2); });
    EXPECT_EQ(prefs().GetInt("inner"), 2);
    throw std::runtime_error("outer fails");
  }),
               std::runtime_error);
  EXPECT_FALSE(prefs().HasKey("outer"));
  EXPECT_FALSE(prefs().HasKey("inner")) << "the inner body's writes go with the outer one";

  // Here the inner transaction ends first and a write follows it, which still belongs to the outer
  // one and is kept with it.
  prefs().Transaction([&] {
    prefs().Transaction([&] { prefs().SetInt("inner", 2); });
    prefs().SetInt("outer", 1);
  });
  EXPECT_EQ(prefs().GetInt("inner"), 2);
  EXPECT_EQ(prefs().GetInt("outer"), 1);
}

TEST_P(PreferencesContract, KeepingACopyAsideChangesNothingAndTheStoreGoesOn) {
  prefs().SetInt("Level", 9);
  prefs().SetString("QuitTime", "03/07/2026 09:05:00");
  const std::vector<PrefEntry> before = prefs().Entries();
  prefs().KeepCopyAside();
  const std::vector<PrefEntry> after = prefs().Entries();
  // An ASSERT, because the loop below indexes both vectors by the size of one.
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    EXPECT_EQ(after[i].value, before[i].value);
  }
  prefs().SetInt("Level", 10);
  EXPECT_EQ(prefs().GetInt("Level"), 10);
}

// Goes through a single write, a transaction and a wipe, since a store may save by a different
// path for each. An empty text means no failure, and it must be empty before the first write too.
TEST_P(PreferencesContract, AStoreThatSavesReportsNoFailure) {
  EXPECT_EQ(prefs().SaveFailure(), "");
  prefs().SetInt("Level", 9);
  prefs().Transaction([&] { prefs().SetFloat("MoneyMantissa", 1.5f); });
  prefs().DeleteAll();
  EXPECT_EQ(prefs().SaveFailure(), "");
}

}  // namespace
}  // namespace cove::testing
