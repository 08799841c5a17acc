// The page's storage through the script's imports.
#include "web/local_storage.h"

#include "web/js_imports.h"

namespace cove {

namespace {

// Reads take two steps: a call that returns a byte length, then Take, which copies the waiting
// string out. Take names no key, so it must directly follow the call whose length it is given.
std::string Take(int32_t length) {
  std::string out(static_cast<size_t>(length), '\0');
  cove_js_storage_take(out.data());
  return out;
}

}  // namespace

std::vector<std::string> LocalStorage::Keys() const {
  std::vector<std::string> out;
  const int32_t n = cove_js_storage_count();
  for (int32_t i = 0; i < n; ++i) {
    const int32_t length = cove_js_storage_key(i);
    // Length 0 is an empty key and is kept; only a negative length is skipped.
    if (length >= 0) out.push_back(Take(length));
  }
  return out;
}

std::optional<std::string> LocalStorage::Get(const std::string& key) const {
  const int32_t length = cove_js_storage_get(key.data(), key.size());
  // A stored empty value thus stays distinct from a missing one.
  if (length < 0) return std::nullopt;
  return Take(length);
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return cove_js_storage_set(key.data(), key.size(), value.data(), value.size()) != 0;
}

void LocalStorage::Remove(const std::string& key) { cove_js_storage_remove(key.data(), key.size()); }

}  // namespace cove
