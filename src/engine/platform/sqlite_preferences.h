// The durable preferences store: one SQLite file in the player's data folder,
// with every value also held in memory so that a read never touches the disk.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pref_map.h"
#include "engine/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cove {

// $XDG_DATA_HOME/corsair-cove, else $HOME/.local/share/corsair-cove. Throws
// std::runtime_error when neither variable gives an absolute folder.
std::filesystem::path DefaultDataDir();
// The same rule over given values (null or empty for an unset variable).
std::filesystem::path DataDirFrom(const char* xdgDataHome, const char* home);

struct SqlitePreferencesOptions {
  // Receives the one line about a failing (and later a recovered) write.
  // Empty: standard error.
  std::function<void(const std::string&)> log;
  // How long a write waits for another program holding the file. Short, since
  // a write runs inside a frame; a write that gives up is retried later.
  std::chrono::milliseconds busyTimeout{100};
};

class SqlitePreferences final : public Preferences {
 public:
  using Options = SqlitePreferencesOptions;

  static constexpr const char* kFileName = "prefs.db";

  // Opens (creating the folder and the file if needed) dataDir/prefs.db.
  // A file that is not a sound preferences store is renamed aside to
  // prefs.db.damaged-YYYYMMDD-HHMMSS (its -wal, -shm and -journal files with it)
  // and a fresh store is started; *notice then gets one line saying so, and is
  // empty otherwise. A sound file with rows it cannot read (a value of the
  // wrong kind or out of range, a key that is not text) keeps every other
  // row: it is copied aside under the same name, those rows are deleted, and
  // *notice names them. Throws std::runtime_error with a readable message when the
  // folder or the file cannot be created, read or written: a test write at
  // open (its log and shared memory included) makes sure no session plays
  // on a store that cannot save it. A second store on the same folder, in
  // this program or another, throws naming the one that holds it
  // (prefs.db.lock beside the file): one writer per save. A -wal left by a
  // crash is checked before SQLite replays it; one that is damaged, or not
  // this save's (every commit writes the save's identity into the header),
  // is kept aside with a copy of the store and *notice says so.
  static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dataDir,
                                                 std::string* notice = nullptr,
                                                 Options options = {});

  ~SqlitePreferences() override;
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;

  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  std::optional<PrefValue> Find(std::string_view key) const override;

  // A write that cannot reach the disk keeps its value in memory, is reported
  // once through the log sink, and is written again with the next write.
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // The body's writes go to disk in one SQLite transaction when the outermost
  // call returns; if the body throws, memory is put back as it was and the
  // exception goes on.
  void Transaction(const std::function<void()>& body) override;

  std::vector<PrefEntry> Entries() const override;
  // Copies the file as it stands (its log with it) to
  // prefs.db.damaged-YYYYMMDD-HHMMSS, the name damaged files are moved to.
  std::string KeepCopyAside() override;
  std::string SaveFailure() const override { return failure_; }

  const std::filesystem::path& FilePath() const { return path_; }
  // True while some values live only in memory after a failed write.
  bool HasUnsavedChanges() const { return wipePending_ || !dirty_.empty(); }

 private:
  SqlitePreferences(std::filesystem::path path, sqlite3* db, Options options,
                    PrefMap values);

  void Put(std::string_view key, PrefValue value);
  // Writes every pending change in one transaction; on failure keeps them pending.
  void Flush();
  bool WritePending();
  void ReportFailure(const std::string& what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  Options options_;
  PrefMap values_;
  // Keys whose value in memory is not yet on disk; wipePending_ says the disk
  // table must be emptied first.
  std::set<std::string, std::less<>> dirty_;
  bool wipePending_ = false;
  int depth_ = 0;
  std::string failure_;  // why the latest write failed; empty once one succeeds
  int lockFd_ = -1;       // prefs.db.lock, held while the store is open: one writer per save

  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* identity_ = nullptr;  // rewrites the save's identity: page 1 in every commit
};

}  // namespace cove
