// The SQLite store: the shared contract, durability across close, reopen and a
// killed process, damaged files, unwritable folders and failing writes.
#include "engine/platform/sqlite_preferences.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/preferences_contract.h"
#include "engine/random.h"

namespace cove::testing {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary so byte-for-byte comparisons hold. A file that cannot be opened yields
// an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content of the file. The stream closes when the function returns, so a store
// opened right afterwards sees these bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void ExecRaw(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only, not from the test, so a caller that depends on
  // the SQL having run has to check HasFatalFailure afterwards.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  // SQLite leaves err null on success, and the fallback keeps a null pointer out of the stream.
  // Freeing null is harmless, so both outcomes share the lines below.
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  // When this is the last connection to a database in write-ahead mode, closing it folds the log
  // into the main file. Tests that read the file's bytes next rely on that; when another
  // connection is still open, the change can stay in the log.
  sqlite3_close(db);
}

// Opens a store that is expected to be sound. The check on the notice does not stop the test, so
// the store is still returned and the caller's own checks run as well.
std::unique_ptr<SqlitePreferences> OpenQuietly(const fs::path& dir,
                                               SqlitePreferences::Options options = {}) {
  std::string notice;
  auto prefs = SqlitePreferences::Open(dir, &notice, std::move(options));
  EXPECT_EQ(notice, "") << "an intact store opens without a notice";
  return prefs;
}

// Files that the store moved aside (not their -wal/-shm/-journal companions).
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> out;
  // Directory order is unspecified, so callers may rely on the number of results and on each path,
  // but not on their order.
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind("prefs.db.damaged-", 0) != 0) continue;
    bool companion = false;
    for (const char* c : {"-wal", "-shm", "-journal"}) {
      const std::string suffix = c;
      // The size check comes first because the subtraction would wrap around for a name shorter
      // than the suffix. A name that ends in -wal is left out, so a moved database with its log
      // counts once.
      companion |= name.size() > suffix.size() &&
                   name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    if (!companion) out.push_back(e.path());
  }
  return out;
}

// Runs body in a child process; returns the wait status.
template <typename Body>
int InChild(Body body) {
  // The child gets a copy of the test's memory, so what it changes there is lost to the parent.
  // Only the files it writes and its wait status carry results back.
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    // _exit ends the child without returning into the test runner and without running exit
    // handlers, so the remaining tests do not run a second time in the child.
    _exit(0);
  }
  int status = 0;
  // Blocks until the child is dead, so its file locks are gone before the parent opens the same
  // store. The result is a raw wait status, to be read with WIFEXITED, WIFSIGNALED and their
  // relatives.
  waitpid(pid, &status, 0);
  return status;
}

// Keeps a store together with the folder it lives in. Members are destroyed in reverse order, so
// the store closes before its TempDir goes; swapping the two would turn that around.
struct Held {
  TempDir dir{"cove-prefs"};
  std::unique_ptr<SqlitePreferences> prefs;
};

INSTANTIATE_TEST_SUITE_P(Sqlite, PreferencesContract,
                         ::testing::Values(PreferencesFactory{
                             "Sqlite",
                             [] {
                               auto held = std::make_shared<Held>();
                               held->prefs = SqlitePreferences::Open(held->dir.path());
                               // The returned pointer refers to the store but shares ownership of
                               // the whole Held, so the folder lives as long as the contract tests
                               // hold the store.
                               return std::shared_ptr<Preferences>(held, held->prefs.get());
                             }}),
                         FactoryName);

// Comparing bits makes a NaN equal to itself and tells -0 from 0, both of which == on floats gets
// the other way round.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Compares entries exactly, floats by their bits (NaN payloads and -0 included).
void ExpectSameEntries(const std::vector<PrefEntry>& got, const std::vector<PrefEntry>& want) {
  // Stops here on a different size, since the loop indexes both vectors with the same i.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key);
    // Has to be fatal: std::get below throws if the two values hold different types. It also
    // catches a value that came back as another type, such as an int read as a float.
    ASSERT_EQ(got[i].value.index(), want[i].value.index()) << want[i].key;
    if (const auto* f = std::get_if<float>(&want[i].value)) {
      EXPECT_EQ(Bits(std::get<float>(got[i].value)), Bits(*f)) << want[i].key;
    } else {
      EXPECT_EQ(got[i].value, want[i].value) << want[i].key;
    }
  }
}

TEST(SqlitePreferences, ValuesSurviveCloseAndReopenExactly) {
  TempDir tmp{"cove-prefs"};
  const fs::path dir = tmp.path() / "nested" / "data";  // created on demand
  // The keys include an empty one, SQL wildcards, quotes and non-ASCII text, so a key pasted into
  // a statement or matched as a pattern would show up. The values sit at the limits of their
  // types, and the NaN carries payload bits that a trip through text would lose.
  const std::vector<PrefEntry> written = {
      {"", std::string("empty key")},
      {"%_*?", 1},
      {"'; DROP TABLE prefs; --", std::string("'; DROP TABLE prefs; --")},
      {"MoneyExponent", std::numeric_limits<int32_t>::max()},
      {"MoneyMantissa", 1.2345679f},
      {"f_denorm", std::numeric_limits<float>::denorm_min()},
      {"f_inf", -std::numeric_limits<float>::infinity()},
      {"f_max", std::numeric_limits<float>::max()},
      {"f_nan", std::bit_cast<float>(0x7fc01234u)},
      {"f_negzero", -0.0f},
      {"f_one_point_two", 1.2f},
      {"i_min", std::numeric_limits<int32_t>::min()},
      {"s_empty", std::string()},
      {"s_quotes", std::string("it's \"quoted\" \\ and ` backticked")},
      {"s_unicode", std::string("Пираты ☠ 海賊 🏴‍☠️")},
      {"s_long", std::string(100000, 'x')},
      {"ключ", std::string("unicode key")},
  };
  {
    auto prefs = SqlitePreferences::Open(dir);
    for (const auto& e : written) {
      // Picks the setter from the type each variant holds. The decay strips const and the
      // reference from v, without which none of the type comparisons would match.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) prefs->SetInt(e.key, v);
            if constexpr (std::is_same_v<T, float>) prefs->SetFloat(e.key, v);
            if constexpr (std::is_same_v<T, std::string>) prefs->SetString(e.key, v);
          },
          e.value);
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  }
  auto reopened = OpenQuietly(dir);
  std::vector<PrefEntry> sorted = written;
  // The list above is not quite in order, as s_unicode stands before s_long. std::string compares
  // bytes as unsigned, so the empty key comes first, capitals come before small letters and the
  // Cyrillic key comes last.
  std::sort(sorted.begin(), sorted.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  ExpectSameEntries(reopened->Entries(), sorted);
}

TEST(SqlitePreferences, OverwritesAndDeletionsSurviveReopen) {
  TempDir tmp{"cove-prefs"};
  {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("wiped", 1);
    prefs->DeleteAll();
    prefs->SetInt("k", 1);
    // Changes the type of an existing key from int to string. After reopening there must be one
    // entry for k, with the text and no trace of the int.
    prefs->SetString("k", "now text");
    prefs->SetInt("gone", 2);
    prefs->DeleteKey("gone");
    prefs->Transaction([&] { prefs->SetFloat("pair", 0.5f); });
  }
  auto prefs = OpenQuietly(tmp.path());
  ExpectSameEntries(prefs->Entries(),
                    {{"k", std::string("now text")}, {"pair", 0.5f}});
}

// The store is never closed: the child dies right after its writes returned.
// Two games on one save would each write their own changes, the last writer
// of each key winning: one writer per save, and the second is told who.
TEST(SqlitePreferences, ASecondGameOnTheSameSaveStopsAtOpenNamingTheFirst) {
  TempDir tmp{"cove-prefs"};
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("Level", 19);
    const char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();  // holds the save until killed
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  try {
    SqlitePreferences::Open(tmp.path());
    ADD_FAILURE() << "a second store opened on a save in use";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("in use by another Corsair Cove (process " + std::to_string(child) + ")"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(tmp.path().string()), std::string::npos) << message;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  {
    // The first one killed, its lock went with it.
    auto prefs = OpenQuietly(tmp.path());
    EXPECT_EQ(prefs->GetInt("Level"), 19);
    // Within one program too, a second store on the folder is refused.
    EXPECT_THROW(SqlitePreferences::Open(tmp.path()), std::runtime_error);
  }
  EXPECT_NO_THROW(OpenQuietly(tmp.path()));
}

// The store is never closed: the child dies right after its writes returned.
class KilledChild : public ::testing::TestWithParam<bool> {};

TEST_P(KilledChild, LosesNothingThatWasWritten) {
  const bool bySignal = GetParam();
  TempDir tmp{"cove-prefs"};
  const int status = InChild([&] {
    // release() gives up ownership, so no destructor closes the store on any way out of the child.
    // What the parent finds was put on disk by the writes themselves.
    auto prefs = SqlitePreferences::Open(tmp.path()).release();
    prefs->SetInt("Level", 7);
    prefs->SetFloat("MoneyMantissa", 1.25f);
    prefs->SetString("QuitTime", "03/07/2026 09:05:00");
    prefs->Transaction([&] {
      prefs->SetFloat("ExpMantissa", 2.5f);
      prefs->SetInt("ExpExponent", 9);
    });
    // A delete followed by a new write of the same key checks that the order survives: the parent
    // must find 8, not the earlier 7 and not a missing key.
    prefs->DeleteKey("Level");
    prefs->SetInt("Level", 8);
    // SIGKILL cannot be caught, so nothing in the process gets a chance to tidy up. The other
    // variant falls through to _exit, which skips destructors too.
    if (bySignal) raise(SIGKILL);
    _exit(0);
  });
  // Confirms that the child died in the intended way. Without this, a child that crashed early
  // would be mistaken for the case under test.
  if (bySignal) {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  } else {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto prefs = OpenQuietly(tmp.path());
  EXPECT_EQ(prefs->GetInt("Level"), 8);
  EXPECT_EQ(prefs->GetFloat("MoneyMantissa"), 1.25f);
  EXPECT_EQ(prefs->GetString("QuitTime"), "03/07/2026 09:05:00");
  EXPECT_EQ(prefs->GetFloat("ExpMantissa"), 2.5f);
  EXPECT_EQ(prefs->GetInt("ExpExponent"), 9);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, KilledChild, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sigkill" : "ExitNoClose"; });

TEST(SqlitePreferences, KillInsideTransactionLeavesNoneOfItsWrites) {
  TempDir tmp{"cove-prefs"};
  const int status = InChild([&] {
    auto prefs = SqlitePreferences::Open(tmp.path()).release();
    // These two writes stand outside the transaction and must survive. The parent expects 1.0 and
    // 3, while 9.0, 30 and the key Added must all be missing.
    prefs->SetFloat("MoneyMantissa", 1.0f);
    prefs->SetInt("MoneyExponent", 3);
    prefs->Transaction([&] {
      prefs->SetFloat("MoneyMantissa", 9.0f);
      prefs->SetInt("MoneyExponent", 30);
      prefs->SetInt("Added", 1);
      // Dies while the transaction body is still running, before Transaction can commit.
      raise(SIGKILL);
    });
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  auto prefs = OpenQuietly(tmp.path());
  ExpectSameEntries(prefs->Entries(), {{"MoneyExponent", 3}, {"MoneyMantissa", 1.0f}});
}

struct DamageCase {
  const char* name;
  // Puts a bad prefs.db into the folder.
  void (*make)(const fs::path& dir);
};

void RandomBytes(const fs::path& dir) {
  // The seed is fixed so that a failure can be repeated. The size of 8192 bytes is also what a
  // later test uses to recognise this file after it was moved.
  Random rng(2026);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(rng.Range(0, 256));
  WriteBytes(dir / "prefs.db", bytes);
}

// A real store of a few dozen pages, closed.
std::string FullStore(const fs::path& dir) {
  {
    auto prefs = SqlitePreferences::Open(dir);
    // One transaction saves all 2000 keys together. With 60 characters each, the values alone take
    // 120000 bytes, which leaves room to cut or scramble the file well past its header.
    prefs->Transaction([&] {
      for (int i = 0; i < 2000; ++i) {
        prefs->SetString("key" + std::to_string(i), std::string(60, 'v'));
      }
    });
  }
  // Read only after the inner scope has closed the store; before that, part of the data could
  // still be in the log and missing from these bytes.
  return ReadBytes(dir / "prefs.db");
}

void TruncatedStore(const fs::path& dir) {
  const std::string whole = FullStore(dir);
  ASSERT_GT(whole.size(), 20000u);
  WriteBytes(dir / "prefs.db", whole.substr(0, whole.size() / 2));
}

// SQLite reads the missing end of a cut file as zeros, which can look sound.
void CutByOneByte(const fs::path& dir) {
  const std::string whole = FullStore(dir);
  WriteBytes(dir / "prefs.db", whole.substr(0, whole.size() - 1));
}

// A small store, the size of a fresh game's, cut by one byte.
void SmallStoreCutByOneByte(const fs::path& dir) {
  {
    auto prefs = SqlitePreferences::Open(dir);
    prefs->SetInt("GlobalResetting", 3);
    prefs->SetInt("Level", 12);
  }
  const std::string whole = ReadBytes(dir / "prefs.db");
  WriteBytes(dir / "prefs.db", whole.substr(0, whole.size() - 1));
}

void OneByteAppended(const fs::path& dir) { WriteBytes(dir / "prefs.db", FullStore(dir) + "x"); }

// Only the first half of the header's 100 bytes.
void CutInsideItsHeader(const fs::path& dir) {
  WriteBytes(dir / "prefs.db", FullStore(dir).substr(0, 50));
}

// Readable header and schema, but a scrambled page inside the table.
void ScrambledPage(const fs::path& dir) {
  std::string bytes = FullStore(dir);
  // Guarantees that the sixth 4096-byte block is there in full, since the loop writes into it by
  // index.
  ASSERT_GT(bytes.size(), 6 * 4096u);
  // Offset 20480 is where the sixth block starts, and 64 bytes from there are overwritten. The
  // file keeps its length and its header, so neither of these gives the damage away.
  for (size_t i = 5 * 4096; i < 5 * 4096 + 64; ++i) bytes[i] = static_cast<char>(0xA5);
  WriteBytes(dir / "prefs.db", bytes);
}

void TextFile(const fs::path& dir) { WriteBytes(dir / "prefs.db", "Level=7\n"); }

// What is left of a save cut to nothing, or to its first byte: SQLite takes
// either for a new store.
void EmptyFile(const fs::path& dir) { WriteBytes(dir / "prefs.db", ""); }
void OneByte(const fs::path& dir) { WriteBytes(dir / "prefs.db", FullStore(dir).substr(0, 1)); }

void WrongColumns(const fs::path& dir) {
  // A valid SQLite file whose table has the expected name but other columns, so finding a table
  // called prefs is not enough to accept it.
  ExecRaw(dir / "prefs.db", "CREATE TABLE prefs(name TEXT, data BLOB)");
}

void ForeignDatabase(const fs::path& dir) {
  // A valid database that belongs to something else and has no prefs table. It must be kept aside
  // like a damaged one, not filled with this store's data.
  ExecRaw(dir / "prefs.db", "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT)");
}

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, IsMovedAsideWithOneNoticeAndAFreshStoreWorks) {
  TempDir tmp{"cove-prefs"};
  GetParam().make(tmp.path());
  // An ASSERT that fails inside make leaves only that function, so the test has to stop itself
  // here.
  if (HasFatalFailure()) return;
  // Taken before the store opens, because opening puts a fresh file in this place.
  const std::string original = ReadBytes(tmp.path() / "prefs.db");

  std::string notice;
  {
    auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
    EXPECT_TRUE(prefs->Entries().empty());
    prefs->SetInt("Level", 1);
  }
  const std::vector<fs::path> moved = MovedAside(tmp.path());
  ASSERT_EQ(moved.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes, as
  // EXPECT_EQ would.
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the old file is kept exactly as it was";
  EXPECT_NE(notice.find(moved[0].string()), std::string::npos) << notice;
  EXPECT_NE(notice.find((tmp.path() / "prefs.db").string()), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos) << "one line: " << notice;

  // Opening again without a notice shows that the replacement is a sound store, and the count
  // below shows that the damage is handled once, not on each start.
  auto reopened = OpenQuietly(tmp.path());
  EXPECT_EQ(reopened->GetInt("Level"), 1);
  EXPECT_EQ(MovedAside(tmp.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, DamagedFile,
                         ::testing::Values(DamageCase{"RandomBytes", RandomBytes},
                                           DamageCase{"TruncatedStore", TruncatedStore},
                                           DamageCase{"CutByOneByte", CutByOneByte},
                                           DamageCase{"SmallStoreCutByOneByte", SmallStoreCutByOneByte},
                                           DamageCase{"OneByteAppended", OneByteAppended},
                                           DamageCase{"CutInsideItsHeader", CutInsideItsHeader},
                                           DamageCase{"ScrambledPage", ScrambledPage},
                                           DamageCase{"TextFile", TextFile},
                                           DamageCase{"EmptyFile", EmptyFile},
                                           DamageCase{"OneByte", OneByte},
                                           DamageCase{"WrongColumns", WrongColumns},
                                           DamageCase{"ForeignDatabase", ForeignDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sound file with one row this store cannot read: an edit, or another tool.
struct UnreadableCase {
  const char* name;
  const char* sql;
  const char* key;  // the key that is lost; null for one that is not text
};

// Each statement leaves the database itself intact and spoils one row. For example, 1099511627776
// is 2 to the 40th, far past the int32 limit of 2147483647, and 1e300 fits SQLite's double but not
// a float, which ends near 3.4e38.
const UnreadableCase kUnreadable[] = {
    {"TextNanMantissa", "UPDATE prefs SET value = 'NaN' WHERE key = 'MoneyMantissa'", "MoneyMantissa"},
    {"NullMantissa", "UPDATE prefs SET value = NULL WHERE key = 'MoneyMantissa'", "MoneyMantissa"},
    {"ExponentPast32Bits", "UPDATE prefs SET value = 1099511627776 WHERE key = 'MoneyExponent'",
     "MoneyExponent"},
    {"TextInAnInt", "UPDATE prefs SET value = 'seven' WHERE key = 'Level'", "Level"},
    {"FloatPastFloat", "UPDATE prefs SET value = 1e300 WHERE key = 'MoneyMantissa'", "MoneyMantissa"},
    {"NumberInAString", "UPDATE prefs SET value = 42 WHERE key = 'QuitTime'", "QuitTime"},
    {"UnknownType", "INSERT INTO prefs VALUES('Odd', 9, 1)", "Odd"},
    {"BlobKey", "INSERT INTO prefs VALUES(x'00ff', 1, 5)", nullptr},
    {"KeyWithControlCharacters",
     "INSERT INTO prefs VALUES(char(27) || '[2J' || char(10) || 'x', 3, NULL)", "\x1b[2J\nx"},
};

class UnreadableRow : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableRow, CostsOnlyItsOwnKeyAndACopyOfTheFileIsKept) {
  const UnreadableCase& c = GetParam();
  TempDir tmp{"cove-prefs"};
  const std::vector<PrefEntry> good = {{"Level", 7},
                                       {"MoneyExponent", 3},
                                       {"MoneyMantissa", 2.5f},
                                       {"QuitTime", std::string("03/07/2026 09:05:00")}};
  {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("Level", 7);
    prefs->SetInt("MoneyExponent", 3);
    prefs->SetFloat("MoneyMantissa", 2.5f);
    prefs->SetString("QuitTime", "03/07/2026 09:05:00");
  }
  ExecRaw(tmp.path() / "prefs.db", c.sql);
  if (HasFatalFailure()) return;
  // Read after the edit, since the copy has to match the file with its bad row, not the store as
  // first written.
  const std::string original = ReadBytes(tmp.path() / "prefs.db");

  std::vector<PrefEntry> kept;
  for (const PrefEntry& e : good) {
    // A null key means that none of the good entries is lost. A bad row under a new key, such as
    // Odd, matches none of them either, so all four stay.
    if (!c.key || e.key != c.key) kept.push_back(e);
  }
  std::string notice;
  {
    auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
    ExpectSameEntries(prefs->Entries(), kept);
  }
  const std::vector<fs::path> copies = MovedAside(tmp.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(ReadBytes(copies[0]) == original) << "the copy is the file as it was found";
  EXPECT_NE(notice.find(copies[0].string()), std::string::npos) << notice;
  EXPECT_NE(notice.find((tmp.path() / "prefs.db").string()), std::string::npos) << notice;
  if (c.key) {
    std::string shown = c.key;
    // Builds the key as the notice should show it, with each control character replaced: escape,
    // [2J, newline, x becomes ?[2J?x. The cast keeps UTF-8 bytes, which may be negative as char,
    // from counting as control characters.
    for (char& ch : shown) ch = static_cast<unsigned char>(ch) < 0x20 ? '?' : ch;
    EXPECT_NE(notice.find("\"" + shown + "\""), std::string::npos) << notice;
  }
  EXPECT_EQ(std::count_if(notice.begin(), notice.end(),
                          [](unsigned char ch) { return ch < 0x20; }),
            0)
      << "one line, no control characters: " << notice;

  // The bad row is gone from the file: the next start is quiet.
  auto reopened = OpenQuietly(tmp.path());
  ExpectSameEntries(reopened->Entries(), kept);
  EXPECT_EQ(MovedAside(tmp.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferences, UnreadableRow, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// Text of one value in a file, read through a connection of its own.
std::string RawValue(const fs::path& file, const char* key) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
  // SQLITE_STATIC tells SQLite not to copy the key, which is fine because the caller's string
  // outlives the statement.
  sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
  std::string out = "(none)";
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 0);
    // Copied into out before the statement is finalized, because the text belongs to the
    // statement. A missing row gives "(none)" and an SQL NULL gives "(null)", so the two can be
    // told apart.
    out = text ? reinterpret_cast<const char*>(text) : "(null)";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return out;
}

TEST(SqlitePreferences, TheCopyHoldsWritesStillInTheLog) {
  TempDir tmp{"cove-prefs"};
  // The game is killed with its last writes, the bad one among them, in the log.
  const int status = InChild([&] {
    auto prefs = SqlitePreferences::Open(tmp.path()).release();
    prefs->SetInt("Level", 7);
    prefs->SetFloat("MoneyMantissa", 2.5f);
    // The store's own connection is still open here, so closing the raw one does not fold the log
    // into the main file, and the bad value stays in the log.
    ExecRaw(tmp.path() / "prefs.db", "UPDATE prefs SET value = 'NaN' WHERE key = 'MoneyMantissa'");
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Checks the premise: without a log left behind, the test would pass without showing anything
  // about it.
  ASSERT_TRUE(fs::exists(tmp.path() / "prefs.db-wal"));

  std::string notice;
  auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
  ExpectSameEntries(prefs->Entries(), {{"Level", 7}});
  const std::vector<fs::path> copies = MovedAside(tmp.path());
  ASSERT_EQ(copies.size(), 1u) << notice;
  EXPECT_EQ(RawValue(copies[0], "MoneyMantissa"), "NaN");
  EXPECT_EQ(RawValue(copies[0], "Level"), "7");
}

TEST(SqlitePreferences, ManyUnreadableRowsAreNamedInOneShortLine) {
  TempDir tmp{"cove-prefs"};
  {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("Level", 7);
  }
  ExecRaw(tmp.path() / "prefs.db",
          "INSERT INTO prefs VALUES('a', 1, 'x'), ('b', 1, 'x'), ('c', 1, 'x'), ('d', 1, 'x'), "
          "('e', 1, 'x'), ('f', 1, 'x'), ('g', 1, 'x')");
  std::string notice;
  auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
  ExpectSameEntries(prefs->Entries(), {{"Level", 7}});
  // Seven rows are bad. The notice gives the full count, names the first five, a to e, and sums up
  // the other two, so f must not appear by name.
  EXPECT_NE(notice.find("held 7 values"), std::string::npos) << notice;
  EXPECT_NE(notice.find("\"e\" and 2 more"), std::string::npos) << notice;
  EXPECT_EQ(notice.find("\"f\""), std::string::npos) << notice;
}

TEST(SqlitePreferences, DamagedFileTakesItsCompanionsAlongAndNeverOverwritesAnEarlierOne) {
  TempDir tmp{"cove-prefs"};
  RandomBytes(tmp.path());
  WriteBytes(tmp.path() / "prefs.db-wal", "stale log");
  // The returned store is a temporary and closes at the end of this statement, so the next call
  // can overwrite prefs.db with nothing holding it open.
  SqlitePreferences::Open(tmp.path());
  // Damaged again within the same second: the first name is taken.
  TextFile(tmp.path());
  SqlitePreferences::Open(tmp.path());

  std::vector<fs::path> moved = MovedAside(tmp.path());
  ASSERT_EQ(moved.size(), 2u);
  int withLog = 0;
  for (const fs::path& m : moved) {
    fs::path wal = m;
    wal += "-wal";
    if (fs::exists(wal)) {
      ++withLog;
      EXPECT_EQ(ReadBytes(wal), "stale log");
      // The sizes tell the two files apart: 8192 bytes are the random ones, which had the stale
      // log beside them, and 8 bytes are the text "Level=7" with its newline.
      EXPECT_EQ(fs::file_size(m), 8192u);
    } else {
      EXPECT_EQ(fs::file_size(m), 8u);
    }
  }
  // Exactly one moved file has a log. Two would mean that a log was given to the wrong database,
  // none that it was left behind.
  EXPECT_EQ(withLog, 1);

}

// What a copy kept aside holds, opened in a folder of its own as a player
// putting it back would.
std::vector<PrefEntry> EntriesOfCopy(const fs::path& copy) {
  TempDir dir{"cove-copy"};
  fs::copy_file(copy, dir.path() / "prefs.db");
  // The += works on a temporary path, so copy itself is unchanged. The log must be renamed along
  // with the database, because SQLite looks for it under the database's name plus -wal.
  if (fs::exists(fs::path(copy) += "-wal")) {
    fs::copy_file(fs::path(copy) += "-wal", dir.path() / "prefs.db-wal");
  }
  return OpenQuietly(dir.path())->Entries();
}

// The copy kept before a wipe is the whole store as it stood, under the name
// damaged files get; inside a transaction, the store as it was before it.
// The store goes on in its own file.
TEST(SqlitePreferences, ACopyKeptAsideIsTheWholeStoreUnderADamagedName) {
  TempDir tmp{"cove-prefs"};
  std::vector<fs::path> copies;
  {
    auto prefs = SqlitePreferences::Open(tmp.path());
    prefs->SetInt("Level", 9);
    prefs->SetFloat("MoneyMantissa", 2.5f);
    copies.push_back(prefs->KeepCopyAside());
    copies.push_back(prefs->KeepCopyAside());  // the same second: a name of its own
    prefs->Transaction([&] {
      prefs->SetInt("Level", 10);
      // The transaction has already set Level to 10, yet this copy must still hold 9 like the two
      // before it.
      copies.push_back(prefs->KeepCopyAside());
    });
    // Wipes the store after all copies are made, which shows that they do not share the live
    // file's data.
    prefs->DeleteAll();
  }
  ASSERT_EQ(MovedAside(tmp.path()).size(), 3u);
  EXPECT_NE(copies[0], copies[1]);
  for (const fs::path& copy : copies) {
    EXPECT_EQ(copy.parent_path(), tmp.path());
    EXPECT_EQ(copy.filename().string().rfind("prefs.db.damaged-", 0), 0u) << copy;
    ExpectSameEntries(EntriesOfCopy(copy), {{"Level", 9}, {"MoneyMantissa", 2.5f}});
  }
  EXPECT_TRUE(OpenQuietly(tmp.path())->Entries().empty());
}

// An empty file held a save once (the game never leaves one): it is kept
// aside as damaged, not taken silently for a new store.
TEST(SqlitePreferences, AnEmptyFileIsKeptAsideAndAFreshStoreStarts) {
  TempDir tmp{"cove-prefs"};
  WriteBytes(tmp.path() / "prefs.db", "");
  std::string notice;
  auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
  prefs->SetInt("a", 1);
  EXPECT_NE(notice.find("is empty"), std::string::npos) << notice;
  EXPECT_EQ(MovedAside(tmp.path()).size(), 1u);
}

TEST(SqlitePreferences, UnwritableFolderFailsWithAClearError) {
  TempDir tmp{"cove-prefs"};
  WriteBytes(tmp.path() / "plain-file", "x");
  // A folder under a regular file cannot be made even by root.
  std::vector<fs::path> bad = {tmp.path() / "plain-file" / "sub", tmp.path() / "plain-file"};
  // Root ignores permission bits, so the locked folder would open without an error there and the
  // case is left out.
  if (geteuid() != 0) {
    const fs::path locked = tmp.path() / "locked";
    fs::create_directory(locked);
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    bad.push_back(locked);
  }
  for (const fs::path& dir : bad) {
    try {
      SqlitePreferences::Open(dir);
      ADD_FAILURE() << "opened " << dir;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
    }
  }
}

// A store that opens but cannot write would let a whole session play
// unsaved: its companions in the way of the log or the shared memory stop
// the open with a message naming the file, as an unusable folder does.
TEST(SqlitePreferences, AStoreThatCannotWriteStopsAtOpen) {
  struct Case {
    const char* what;
    void (*block)(const fs::path& dir);
  } cases[] = {
      {"a folder where the shared memory goes", [](const fs::path& d) { fs::create_directory(d / "prefs.db-shm"); }},
      {"a folder where the log goes", [](const fs::path& d) { fs::create_directory(d / "prefs.db-wal"); }},
      {"a shared-memory file that cannot be written",
       [](const fs::path& d) {
         WriteBytes(d / "prefs.db-shm", "");
         fs::permissions(d / "prefs.db-shm", fs::perms::owner_read);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Root writes a file whatever its permissions.
    if (std::string(c.what).find("cannot be written") != std::string::npos && geteuid() == 0) continue;
    TempDir tmp{"cove-prefs"};
    {
      // Makes a sound store and closes it first, so the only obstacle at the next open is the one
      // that block puts in the way.
      auto prefs = SqlitePreferences::Open(tmp.path());
      prefs->SetInt("Level", 7);
    }
    c.block(tmp.path());
    try {
      SqlitePreferences::Open(tmp.path());
      ADD_FAILURE() << "opened a store that cannot write";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find((tmp.path() / "prefs.db").string()), std::string::npos) << e.what();
    }
    // A store that cannot be written is a different matter from a damaged one: its file has to
    // stay in place so that it works again once the obstacle is gone.
    EXPECT_TRUE(MovedAside(tmp.path()).empty()) << "nothing damaged, nothing moved";
  }
}

TEST(SqlitePreferences, FailingWritesAreReportedOnceKeptInMemoryAndWrittenLater) {
  TempDir tmp{"cove-prefs"};
  std::vector<std::string> log;
  SqlitePreferences::Options options;
  // The callback refers to the local log, which is declared before prefs and therefore outlives
  // the store that calls it.
  options.log = [&](const std::string& line) { log.push_back(line); };
  // With no waiting time, a write that meets the other program's lock fails at once instead of
  // stalling the test.
  options.busyTimeout = std::chrono::milliseconds(0);
  auto prefs = SqlitePreferences::Open(tmp.path(), nullptr, options);
  prefs->SetInt("old", 1);

  // Another program holds the write lock, so every save fails for now.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((tmp.path() / "prefs.db").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock straight away, without having to change anything, and
  // holds it until the COMMIT further down.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // A wipe, two single writes and a transaction all fail to reach the file, and none of them may
  // throw. Together they must leave a single log line.
  EXPECT_NO_THROW({
    prefs->DeleteAll();
    prefs->SetInt("Level", 5);
    prefs->SetFloat("MoneyMantissa", 3.5f);
    prefs->Transaction([&] { prefs->SetInt("MoneyExponent", 6); });
  });
  ASSERT_EQ(log.size(), 1u) << "reported once, not once per write";
  EXPECT_NE(log[0].find((tmp.path() / "prefs.db").string()), std::string::npos) << log[0];
  EXPECT_NE(prefs->SaveFailure().find((tmp.path() / "prefs.db").string()), std::string::npos)
      << "the failure stands for whoever shows it: " << prefs->SaveFailure();
  // Reads are answered from memory, which already has the wipe and the new values although the
  // file still holds the old ones.
  EXPECT_EQ(prefs->GetInt("Level"), 5);
  EXPECT_FALSE(prefs->HasKey("old"));
  EXPECT_TRUE(prefs->HasUnsavedChanges());

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // One ordinary write is enough to bring the file up to date: it takes along everything that
  // failed before, including the wipe, so the key old must not come back on reopening.
  prefs->SetString("QuitTime", "03/07/2026 09:05:00");
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(prefs->SaveFailure(), "");
  // The total is two: the first failure and the recovery.
  EXPECT_EQ(log.size(), 2u) << "one line when saving works again";

  // Closes the store before the file is opened again, so the values compared below come from the
  // disk and not from this object's memory.
  prefs.reset();
  auto reopened = OpenQuietly(tmp.path());
  ExpectSameEntries(reopened->Entries(), {{"Level", 5},
                                          {"MoneyExponent", 6},
                                          {"MoneyMantissa", 3.5f},
                                          {"QuitTime", std::string("03/07/2026 09:05:00")}});
}

TEST(DataDir, FollowsXdgThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;  // null: no folder can be found
  };
  // An XDG value counts only if it is an absolute path. Empty or relative ones fall through to
  // HOME, so "relative/xdg" with "/home/p" gives the folder under /home/p/.local/share. HOME has
  // to be absolute as well, and with neither usable there is no folder to return.
  const Case cases[] = {
      {"/xdg", "/home/p", "/xdg/corsair-cove"},
      {nullptr, "/home/p", "/home/p/.local/share/corsair-cove"},
      {"", "/home/p", "/home/p/.local/share/corsair-cove"},
      {"relative/xdg", "/home/p", "/home/p/.local/share/corsair-cove"},
      {nullptr, nullptr, nullptr},
      {"", "relative-home", nullptr},
  };
  for (const Case& c : cases) {
    // A null pointer must not go into a std::string, so unset variables are shown as "(unset)",
    // which also tells them from empty ones in a failure message.
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
    if (c.want) {
      EXPECT_EQ(DataDirFrom(c.xdg, c.home), fs::path(c.want));
    } else {
      EXPECT_THROW(DataDirFrom(c.xdg, c.home), std::runtime_error);
    }
  }
}

}  // namespace
}  // namespace cove::testing

namespace cove::testing {
namespace {


fs::path WithWal(const fs::path& p) { return fs::path(p.string() + "-wal"); }

// A store whose game was killed: every write committed, none checkpointed,
// so its log holds them all.
void KilledAfterWrites(const fs::path& dir, int writes) {
  const int status = InChild([&] {
    auto prefs = SqlitePreferences::Open(dir).release();
    for (int i = 0; i < writes; ++i) prefs->SetInt("Save" + std::to_string(i), i);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(dir / "prefs.db-wal"), 32u);
}

TEST(SqlitePreferencesLog, ACleanCloseLeavesNoLog) {
  TempDir tmp{"cove-wal"};
  {
    auto prefs = OpenQuietly(tmp.path());
    prefs->SetInt("Level", 4);
  }
  EXPECT_FALSE(fs::exists(tmp.path() / "prefs.db-wal"));
  EXPECT_EQ(OpenQuietly(tmp.path())->GetInt("Level"), 4);
}

// A save as an older build kept it, without an identity in its header: made
// and closed, then killed with `writes` commits in its log.
void OldBuildKilledAfterWrites(const fs::path& dir, int writes) {
  const fs::path file = dir / "prefs.db";
  ExecRaw(file, "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                "type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES('Level', 1, 19)");
  ASSERT_FALSE(fs::exists(WithWal(file)));
  const int status = InChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // What that build wrote at each open: the user version, as it stood.
    sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    for (int i = 0; i < writes; ++i) {
      const std::string sql = "INSERT INTO prefs VALUES('Save" + std::to_string(i) + "', 1, " + std::to_string(i) + ")";
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(WithWal(file)), 32u);
}

void ExpectSaves(const SqlitePreferences& prefs, int from, int to) {
  for (int i = from; i < to; ++i) EXPECT_EQ(prefs.GetInt("Save" + std::to_string(i), -1), i) << i;
}

// The identity the header of the file itself (not its log) carries.
std::string HeaderIdentity(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  return bytes.size() < 100 ? "" : bytes.substr(60, 4) + "/" + bytes.substr(68, 4);
}

TEST(SqlitePreferencesLog, ASoundLogOfACrashIsReplayedWithoutANoticeAgainAndAgain) {
  TempDir tmp{"cove-wal"};
  KilledAfterWrites(tmp.path(), 20);
  ExpectSaves(*OpenQuietly(tmp.path()), 0, 20);
  // Killed again, after that replay: the log holds both runs' commits.
  const int status = InChild([&] {
    auto prefs = SqlitePreferences::Open(tmp.path()).release();
    for (int i = 20; i < 30; ++i) prefs->SetInt("Save" + std::to_string(i), i);
    prefs->Transaction([&] { prefs->SetInt("Save30", 30); prefs->DeleteKey("Save0"); });
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto prefs = OpenQuietly(tmp.path());
  ExpectSaves(*prefs, 1, 31);
  EXPECT_FALSE(prefs->HasKey("Save0"));
}

TEST(SqlitePreferencesLog, AnOlderBuildsSaveWithItsCrashLogOpensWithEverythingAndGetsAnIdentity) {
  TempDir tmp{"cove-wal"};
  OldBuildKilledAfterWrites(tmp.path(), 12);
  const fs::path file = tmp.path() / "prefs.db";
  const std::string before = HeaderIdentity(file);
  {
    auto prefs = OpenQuietly(tmp.path());
    EXPECT_EQ(prefs->GetInt("Level"), 19);
    ExpectSaves(*prefs, 0, 12);
    // In the file itself from this open on, not only in its log.
    EXPECT_NE(HeaderIdentity(file), before);
    EXPECT_EQ(HeaderIdentity(file).substr(5), "CCov");
  }
  // From then on its crash logs are told from another save's, and replayed.
  KilledAfterWrites(tmp.path(), 3);
  ExpectSaves(*OpenQuietly(tmp.path()), 0, 12);
}

TEST(SqlitePreferencesLog, AnOlderBuildsSaveKilledBeforeItsIdentityReachedTheFileOpensWithEverything) {
  TempDir tmp{"cove-wal"};
  OldBuildKilledAfterWrites(tmp.path(), 5);
  const fs::path file = tmp.path() / "prefs.db";
  // Its first open by this build, killed after the commit that gave it an
  // identity and before the checkpoint that puts it in the file.
  const int status = InChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA application_id = 1128492918; PRAGMA user_version = 77; COMMIT",
                 nullptr, nullptr, nullptr);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string before = HeaderIdentity(file);
  {
    auto prefs = OpenQuietly(tmp.path());
    ExpectSaves(*prefs, 0, 5);
    EXPECT_NE(HeaderIdentity(file), before) << "the identity reached the file this time";
  }
  KilledAfterWrites(tmp.path(), 2);
  ExpectSaves(*OpenQuietly(tmp.path()), 0, 5);
}

TEST(SqlitePreferencesLog, AnOlderBuildsSaveBesideTheLogOfASaveWithAnIdentityKeepsItAside) {
  TempDir tmp{"cove-wal"};
  ExecRaw(tmp.path() / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                                   "value) WITHOUT ROWID; INSERT INTO prefs VALUES('Level', 1, 7)");
  TempDir other{"cove-other"};
  KilledAfterWrites(other.path(), 4);
  fs::copy_file(other.path() / "prefs.db-wal", tmp.path() / "prefs.db-wal");
  std::string notice;
  {
    auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
    EXPECT_NE(notice.find("is the log of another save"), std::string::npos) << notice;
    EXPECT_EQ(prefs->GetInt("Level"), 7);
    EXPECT_FALSE(prefs->HasKey("Save0"));
  }
  EXPECT_EQ(MovedAside(tmp.path()).size(), 1u);
  EXPECT_FALSE(OpenQuietly(tmp.path())->HasKey("Save0"));
}

TEST(SqlitePreferencesLog, ALogOfAnotherSaveIsKeptAsideAndNeverReplayed) {
  // Logs with valid checksums and pages of the same size: nothing but the
  // identity tells them from the save's own.
  struct Case {
    const char* what;
    void (*make)(const fs::path& dir);
  };
  const Case cases[] = {
      {"another save of this build", [](const fs::path& d) { KilledAfterWrites(d, 6); }},
      {"a save of an older build", [](const fs::path& d) { OldBuildKilledAfterWrites(d, 6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp{"cove-wal"};
    {
      auto prefs = OpenQuietly(tmp.path());
      prefs->SetInt("Level", 7);
    }
    TempDir other{"cove-other"};
    c.make(other.path());
    const std::string foreign = ReadBytes(other.path() / "prefs.db-wal");
    ASSERT_EQ(ReadBytes(other.path() / "prefs.db").substr(16, 2), ReadBytes(tmp.path() / "prefs.db").substr(16, 2));
    WriteBytes(tmp.path() / "prefs.db-wal", foreign);

    std::string notice;
    {
      auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
      EXPECT_NE(notice.find("is the log of another save"), std::string::npos) << notice;
      EXPECT_NE(notice.find("not replayed"), std::string::npos) << notice;
      EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
      EXPECT_EQ(prefs->GetInt("Level"), 7);
      EXPECT_FALSE(prefs->HasKey("Save0"));
      prefs->SetInt("Gold", 5);
    }
    const std::vector<fs::path> kept = MovedAside(tmp.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(ReadBytes(WithWal(kept[0])) == foreign) << "kept as it was";
    EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
    // A clean close wrote nothing of it over the save.
    auto prefs = OpenQuietly(tmp.path());
    EXPECT_EQ(prefs->GetInt("Level"), 7);
    EXPECT_EQ(prefs->GetInt("Gold"), 5);
    EXPECT_FALSE(prefs->HasKey("Save0"));
  }
}

TEST(SqlitePreferencesLog, ADamagedFrameKeepsTheStoreAndItsLogAsideAndRecoversWhatComesBefore) {
  TempDir tmp{"cove-wal"};
  KilledAfterWrites(tmp.path(), 20);
  const fs::path wal = tmp.path() / "prefs.db-wal";
  std::string bytes = ReadBytes(wal);
  const std::string original = bytes;
  // The page data of a frame three from the end: 32 bytes of header, then
  // frames of 24 + 4096 bytes.
  const size_t frames = (bytes.size() - 32) / (24 + 4096);
  ASSERT_GT(frames, 6u);
  const size_t at = 32 + (frames - 3) * (24 + 4096) + 24 + 100;
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
  WriteBytes(wal, bytes);

  std::string notice;
  auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
  EXPECT_NE(notice.find("fails its checksum"), std::string::npos) << notice;
  EXPECT_EQ(notice.find('\n'), std::string::npos) << notice;
  const std::vector<fs::path> kept = MovedAside(tmp.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(ReadBytes(WithWal(kept[0])) == bytes) << "the damaged log is kept as it was";
  EXPECT_NE(notice.find(kept[0].string()), std::string::npos) << notice;
  // The writes before the damaged frame came back.
  EXPECT_TRUE(prefs->HasKey("Save0"));
  EXPECT_TRUE(prefs->HasKey("Save10"));
}

TEST(SqlitePreferencesLog, ALogOfAnotherDatabaseIsKeptAsideAndNeverReplayed) {
  TempDir tmp{"cove-wal"};
  {
    auto prefs = OpenQuietly(tmp.path());
    prefs->SetInt("Level", 19);
  }
  // Another program's database, with pages of another size, killed with its log.
  TempDir other{"cove-other"};
  const int status = InChild([&] {
    sqlite3* db = nullptr;
    sqlite3_open((other.path() / "photos.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA page_size=1024; PRAGMA journal_mode=WAL; CREATE TABLE photos(id, path);"
                     "INSERT INTO photos VALUES(1, 'a');", nullptr, nullptr, nullptr);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(fs::exists(other.path() / "photos.db-wal"));
  fs::copy_file(other.path() / "photos.db-wal", tmp.path() / "prefs.db-wal");

  std::string notice;
  {
    auto prefs = SqlitePreferences::Open(tmp.path(), &notice);
    EXPECT_NE(notice.find("another database"), std::string::npos) << notice;
    EXPECT_EQ(prefs->GetInt("Level"), 19);
  }
  ASSERT_EQ(MovedAside(tmp.path()).size(), 1u);
  EXPECT_TRUE(fs::exists(WithWal(MovedAside(tmp.path())[0])));
  // A clean close wrote nothing of it over the save.
  EXPECT_EQ(OpenQuietly(tmp.path())->GetInt("Level"), 19);
}

}  // namespace
}  // namespace cove::testing
