// The in-memory preferences store.
#include "engine/memory_preferences.h"

#include <utility>

namespace cove {

// Keeps preferences in a map and can roll back a failed transaction. Reads go straight to the map.
// While a transaction is open, each write or delete first notes the key's old value, and a wipe
// copies the whole map. Undo puts these back, and the notes are dropped when the transaction ends.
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

std::optional<PrefValue> MemoryPreferences::Find(std::string_view key) const { return FindAnyPref(values_, key); }

void MemoryPreferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemoryPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void MemoryPreferences::Put(std::string_view key, PrefValue value) {
  Remember(key);
  PutPref(values_, key, std::move(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  // Must come before the erase, as the note is taken from the value still in the map.
  Remember(key);
  values_.erase(it);
}

void MemoryPreferences::DeleteAll() {
  // What was changed before the wipe is still undone from the notes, after
  // the copy is put back.
  if (depth_ > 0 && !beforeWipe_) beforeWipe_ = values_;
  values_.clear();
}

void MemoryPreferences::Remember(std::string_view key) {
  // After a wipe the copy already covers every later change, so no more notes are needed.
  if (depth_ == 0 || beforeWipe_) return;
  const auto it = values_.find(key);
  undo_.push_back({std::string(key), it == values_.end() ? std::nullopt : std::optional<PrefValue>(it->second)});
}

void MemoryPreferences::Undo() {
  if (beforeWipe_) values_ = std::move(*beforeWipe_);
  // Newest first, so a key's oldest note wins: 5 set to 6, then 7, goes back to 6, then 5.
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (it->value) {
      values_.insert_or_assign(it->key, std::move(*it->value));
    } else {
      values_.erase(it->key);
    }
  }
}

void MemoryPreferences::Transaction(const std::function<void()>& body) {
  const auto forget = [&] {
    undo_.clear();
    beforeWipe_.reset();
  };
  RunTransaction(
      depth_, body,
      [&] {
        forget();
        return 0;
      },
      [&](int) {
        Undo();
        // Also resets the moved-from copy; left in place, it would stop Remember from noting
        // changes in the next transaction.
        forget();
      },
      forget);
}

std::vector<PrefEntry> MemoryPreferences::Entries() const { return PrefEntries(values_); }

}  // namespace cove
