// Reading a stored time stamp, replacing one that cannot be read.
#include "core/saved_stamp.h"

#include <optional>

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

namespace {

// A stamp from the store as it may go into a log line: short, and plain
// characters only, whatever an edit put there.
std::string Shown(const std::string& stamp) {
  constexpr size_t kLongest = 40;
  std::string out;
  for (unsigned char c : stamp.substr(0, kLongest)) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  if (stamp.size() > kLongest) out += "...";
  return out;
}

}  // namespace

DateTime ReadStampOrNow(Island& store, Scene& scene, const std::string& key, DateTime now) {
  const std::string stamp = store.GetParameter(key, std::string());
  if (const std::optional<DateTime> t = ParseTimestamp(stamp)) return *t;
  scene.Log("saved " + key + " \"" + Shown(stamp) + "\" is not a time; counting from now");
  store.SetParameter(key, FormatTimestamp(now));
  return now;
}

}  // namespace cove
