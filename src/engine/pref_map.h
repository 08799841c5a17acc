// The values of a preferences store held in memory, sorted by key: shared by
// the in-memory store and by the durable store's read cache.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/preferences.h"

namespace cove {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// The value under key when it holds a T, else null.
template <typename T>
const T* FindPref(const PrefMap& values, std::string_view key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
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

inline std::vector<PrefEntry> PrefEntries(const PrefMap& values) {
  std::vector<PrefEntry> out;
  out.reserve(values.size());
  for (const auto& [key, value] : values) out.push_back({key, value});
  return out;
}

}  // namespace cove
