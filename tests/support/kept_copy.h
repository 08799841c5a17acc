// The copy of the save a wipe keeps: where the log line says it went, and a
// key read back from it, so a test can show the save as it was is still there.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace cove::testing {

// The path the log's "a copy of the save was kept as ..." line names, or "".
inline std::string CopyNamedInLog(const nlohmann::json& log) {
  static const std::string kSaid = "a copy of the save was kept as ";
  std::string copy;
  for (const auto& line : log["lines"]) {
    const std::string l = line;
    if (const auto at = l.find(kSaid); at != std::string::npos) copy = l.substr(at + kSaid.size());
  }
  return copy;
}

// An int key of a store file on disk, read as the file holds it.
inline std::optional<int> IntInStoreFile(const std::string& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return value;
}

}  // namespace cove::testing
