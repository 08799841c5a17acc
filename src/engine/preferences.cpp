#include "engine/preferences.h"

#include <bit>

namespace cove {

std::optional<PrefValue> Preferences::Find(std::string_view key) const {
  // Two fallbacks tell a stored value from none without asking for its type.
  if (const int32_t a = GetInt(key, 0), b = GetInt(key, 1); a == b) return a;
  if (const float f = GetFloat(key, 0.0f), g = GetFloat(key, 1.0f);
      std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(g)) {
    return f;
  }
  if (std::string t = GetString(key, "a"); t == GetString(key, "b")) return t;
  return std::nullopt;
}

}  // namespace cove
