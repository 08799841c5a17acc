// The in-memory preferences store.
#include "engine/memory_preferences.h"

#include <utility>

namespace cove {

namespace {

template <typename T, typename Map>
const T* Find(const Map& values, std::string_view key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t fallback) const {
  const int32_t* v = Find<int32_t>(values_, key);
  return v ? *v : fallback;
}

float MemoryPreferences::GetFloat(std::string_view key, float fallback) const {
  const float* v = Find<float>(values_, key);
  return v ? *v : fallback;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(fallback);
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemoryPreferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void MemoryPreferences::Put(std::string_view key, PrefValue value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferences::DeleteAll() { values_.clear(); }

void MemoryPreferences::Transaction(const std::function<void()>& body) {
  if (depth_ > 0) {
    // Joins the outer transaction, which alone decides what is kept.
    ++depth_;
    try {
      body();
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
    return;
  }
  auto before = values_;
  depth_ = 1;
  try {
    body();
  } catch (...) {
    depth_ = 0;
    values_ = std::move(before);
    throw;
  }
  depth_ = 0;
}

std::vector<PrefEntry> MemoryPreferences::Entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace cove
