// The native build's durable store: SQLite in the player's data folder.
#include "app/game_session.h"
#include "engine/platform/sqlite_preferences.h"

namespace cove {

std::unique_ptr<Preferences> OpenDurableStore(const std::filesystem::path& dataDir, std::filesystem::path* dir,
                                              std::string* location, std::string* notice) {
  *dir = dataDir.empty() ? DefaultDataDir() : dataDir;
  auto store = SqlitePreferences::Open(*dir, notice);
  *location = store->FilePath().string();
  return store;
}

}  // namespace cove
