// The values of a preferences store held in memory: shared by the in-memory
// store and by the durable stores' read caches. Hashed, as the game reads
// several keys every frame; listed sorted by key.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"

namespace cove {

// Looked up by a string_view without making a string of it.
struct PrefKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// The value under key when it holds a T, else null.
template <typename T>
const T* FindPref(const PrefMap& values, std::string_view key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

inline std::optional<PrefValue> FindAnyPref(const PrefMap& values, std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

template <typename T, typename F>
T PrefOr(const PrefMap& values, std::string_view key, F fallback) {
  const T* v = FindPref<T>(values, key);
  return v ? *v : T(fallback);
}

inline void PutPref(PrefMap& values, std::string_view key, PrefValue value) {
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

// Every entry, sorted by key.
inline std::vector<PrefEntry> PrefEntries(const PrefMap& values) {
  std::vector<PrefEntry> out;
  out.reserve(values.size());
  for (const auto& [key, value] : values) out.push_back({key, value});
  std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return out;
}

// One transaction of a store that keeps its values in memory. A call inside
// another joins it: the outer one alone decides what is kept. For the
// outermost one, `save()` takes what a rollback needs before the body, and
// `restore(saved)` puts it back when the body throws, before the exception
// goes on; `keep()` runs when the body returns.
template <typename Save, typename Restore, typename Keep>
void RunTransaction(int& depth, const std::function<void()>& body, Save save, Restore restore, Keep keep) {
  if (depth > 0) {
    ++depth;
    try {
      body();
    } catch (...) {
      --depth;
      throw;
    }
    --depth;
    return;
  }
  auto saved = save();
  depth = 1;
  try {
    body();
  } catch (...) {
    depth = 0;
    restore(saved);
    throw;
  }
  depth = 0;
  keep();
}

}  // namespace cove
