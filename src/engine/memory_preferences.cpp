// The in-memory preferences store.
#include "engine/memory_preferences.h"

#include <utility>

namespace cove {

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t fallback) const {
  return PrefOr<int32_t>(values_, key, fallback);
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
  return PrefOr<float>(values_, key, fallback);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
  return PrefOr<std::string>(values_, key, fallback);
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemoryPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void MemoryPreferences::Put(std::string_view key, PrefValue value) { PutPref(values_, key, std::move(value)); }

void MemoryPreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

void MemoryPreferences::Transaction(const std::function<void()>& body) {
  RunTransaction(
      depth_, body, [&] { return values_; }, [&](PrefMap& before) { values_ = std::move(before); }, [] {});
}

std::vector<PrefEntry> MemoryPreferences::Entries() const { return PrefEntries(values_); }

}  // namespace cove
