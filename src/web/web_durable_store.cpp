// The browser build's durable store: the page's storage. The other records
// (analytics, notifications) stay in memory, as the page has no files.
#include "app/game_session.h"
#include "engine/platform/web_preferences.h"
#include "web/local_storage.h"

namespace cove {

std::unique_ptr<Preferences> OpenDurableStore(const std::filesystem::path&, std::filesystem::path* dir,
                                              std::string* location, std::string* notice) {
  *dir = std::filesystem::path();
  *location = "the browser's storage";
  return WebPreferences::Open(std::make_unique<LocalStorage>(), notice);
}

}  // namespace cove
