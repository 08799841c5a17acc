// An in-memory preferences store for tests and headless runs. Nothing is durable,
// so a test "restarts the app" by building a new scene over the same store object;
// a killed process simply loses it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pref_map.h"
#include "engine/preferences.h"

namespace cove {

class MemoryPreferences final : public Preferences {
 public:
  bool HasKey(std::string_view key) const override;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
  std::optional<PrefValue> Find(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // A body that throws leaves the store as it was before the outermost
  // Transaction, as the durable store does.
  void Transaction(const std::function<void()>& body) override;

  std::vector<PrefEntry> Entries() const override;
  // Nothing outlives the process, so there is nothing to keep.
  std::string KeepCopyAside() override { return {}; }
  std::string SaveFailure() const override { return {}; }

 private:
  void Put(std::string_view key, PrefValue value);
  // Inside a transaction, notes the key as it was before its first change
  // (nothing: it was absent), so a body that throws is undone without a copy
  // of the whole store at every transaction (the money is saved in one at
  // every tap).
  void Remember(std::string_view key);
  void Undo();

  PrefMap values_;
  int depth_ = 0;
  struct Before {
    std::string key;
    std::optional<PrefValue> value;
  };
  std::vector<Before> undo_;
  std::optional<PrefMap> beforeWipe_;  // the store when a transaction wiped it
};

}  // namespace cove
