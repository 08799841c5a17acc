// The session's two stamps over the progress store.
#include "model/session_stamps.h"

#include "core/island.h"
#include "core/save_keys.h"
#include "core/saved_stamp.h"
#include "engine/scene.h"

namespace cove {

namespace {

// Keeps two moments in the store as text, each with a plain read, an overwrite, a write that
// applies only when the key is missing, and a read that falls back on the caller's time. The plain
// reads go through Read, which answers a missing or empty text with no value before any parsing.
std::optional<DateTime> Read(const Island& island, const char* key) {
  const std::string text = island.GetParameter(key, std::string());
  if (text.empty()) return std::nullopt;
  return ParseTimestamp(text);
}

}  // namespace

SessionStamps::SessionStamps(Scene& scene) : scene_(scene), island_(Island::Instance(scene)) {}

SessionStamps& SessionStamps::Of(Scene& scene) { return scene.Shared<SessionStamps>(); }

std::optional<DateTime> SessionStamps::QuitTime() const { return Read(island_, SaveKeys::kQuitTime); }

void SessionStamps::StampQuitTime(const DateTime& at) {
  island_.SetParameter(SaveKeys::kQuitTime, FormatTimestamp(at));
}

// An existing stamp is left alone, so calling this at a later start does not lose the time away.
void SessionStamps::KeepQuitTime(const DateTime& now) {
  island_.InitParameter(SaveKeys::kQuitTime, FormatTimestamp(now));
}

// Looks only for text and does not parse it, so this can be true while QuitTime returns none.
bool SessionStamps::HasQuitTime() const { return !island_.GetParameter(SaveKeys::kQuitTime, std::string()).empty(); }

// Not const, because an unreadable stamp is replaced in the store.
DateTime SessionStamps::QuitTimeOrNow(const DateTime& now) {
  return ReadStampOrNow(island_, scene_, SaveKeys::kQuitTime, now);
}

DateTime SessionStamps::PauseTimeOrNow(const DateTime& now) {
  return ReadStampOrNow(island_, scene_, SaveKeys::kPauseTime, now);
}

std::optional<DateTime> SessionStamps::PauseTime() const { return Read(island_, SaveKeys::kPauseTime); }

void SessionStamps::StampPauseTime(const DateTime& at) {
  island_.SetParameter(SaveKeys::kPauseTime, FormatTimestamp(at));
}

void SessionStamps::KeepPauseTime(const DateTime& now) {
  island_.InitParameter(SaveKeys::kPauseTime, FormatTimestamp(now));
}

}  // namespace cove
