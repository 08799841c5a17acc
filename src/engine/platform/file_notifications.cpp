// Notifications kept in a JSON file.
#include "engine/platform/file_notifications.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/local_clock.h"

namespace cove {

namespace {

using ordered_json = nlohmann::ordered_json;

// Local time in ISO form, with microseconds only when there are any, so a
// fire time reads back exactly as it was scheduled.
std::string IsoTime(const DateTime& t) {
  char buf[48];
  // The part of the time within its current second: 250 microseconds past the second gives 250
  // here and the ending ".000250" below.
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      t.Raw().time_since_epoch() % std::chrono::seconds(1))
                      .count();
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(),
                        t.Day(), t.Hour(), t.Minute(), t.Second());
  // The zero padding matters: ParseIso accepts a fraction only as a dot and exactly six digits, so
  // 250 must go out as 000250.
  if (us > 0 && n > 0) std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), ".%06lld", static_cast<long long>(us));
  return buf;
}

std::optional<DateTime> ParseIso(const std::string& s) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result, hence 6 for seven
  // arguments. For "2024-03-05T09:07:02.000250" used becomes 19 and the rest is ".000250".
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) != 6) {
    return std::nullopt;
  }
  auto t = DateTime::From(y, mo, d, h, mi, sec);
  if (!t) return std::nullopt;
  std::string rest = s.substr(static_cast<size_t>(used));
  if (rest.empty()) return t;
  // The size test comes first so that rest[0] exists, and the digit test means that stoll below
  // cannot throw.
  if (rest.size() != 7 || rest[0] != '.' ||
      !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return t->Add(TimeSpan(std::chrono::microseconds(std::stoll(rest.substr(1)))));
}

// Load asks this before its cast, since static_cast would turn a number that names no enumerator
// into an Importance without complaint.
bool KnownImportance(int32_t v) {
  return v == int32_t(Importance::None) || v == int32_t(Importance::Low) ||
         v == int32_t(Importance::Default) || v == int32_t(Importance::High);
}

}  // namespace

// Only a reference to the clock is kept, so the clock must outlive this object. An empty path
// returns before any disk access, and Save stops on the same test.
FileNotifications::FileNotifications(std::filesystem::path file, const LocalClock& clock, std::string* notice)
    : file_(std::move(file)), clock_(clock) {
  if (notice) notice->clear();
  if (file_.empty()) return;
  std::error_code ec;
  if (file_.has_parent_path()) {
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) throw std::runtime_error("cannot create the folder " + file_.parent_path().string() + ": " + ec.message());
  }
  Load(notice);
}

// Everything is parsed into local lists and reaches the members only when the whole file proved
// sound. A missing key, a wrong type, an unknown importance or a bad time all end in the one
// catch, so a fault in the last entry does not leave the members half filled.
void FileNotifications::Load(std::string* notice) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> list;
  int32_t nextId = 1;
  bool sound = false;
  try {
    auto j = ordered_json::parse(text.str());
    for (const auto& c : j.at("channels")) {
      int32_t imp = c.at("importance").get<int32_t>();
      if (!KnownImportance(imp)) throw std::runtime_error("importance");
      channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                          static_cast<Importance>(imp), c.at("description").get<std::string>()});
    }
    for (const auto& n : j.at("notifications")) {
      auto fire = ParseIso(n.at("fireTime").get<std::string>());
      if (!fire) throw std::runtime_error("fireTime");
      ScheduledNotification s;
      s.id = n.at("id").get<int32_t>();
      s.channelId = n.at("channel").get<std::string>();
      s.notification = {n.at("title").get<std::string>(), n.at("text").get<std::string>(), *fire,
                        n.at("smallIcon").get<std::string>(), n.at("largeIcon").get<std::string>()};
      nextId = std::max(nextId, s.id + 1);
      list.push_back(std::move(s));
    }
    // The stored counter can be ahead of the list after a cancel. Ids 3 and 7 alone give 8, but
    // with a stored nextId of 12 the next id is 12, so cancelled ids are not handed out again.
    nextId = std::max(nextId, j.at("nextId").get<int32_t>());
    sound = true;
  } catch (const std::exception&) {
    sound = false;
  }
  if (sound) {
    channels_ = std::move(channels);
    notifications_ = std::move(list);
    nextId_ = nextId;
    return;
  }
  // Keep the unreadable file for a person to look at; never overwrite it silently.
  std::filesystem::path aside = file_;
  aside += ".damaged";
  // Moves on while the candidate name is taken: with .damaged and .damaged.1 both there, it ends
  // on .damaged.2.
  for (int i = 1; std::filesystem::exists(aside, ec) && i < 1000; ++i) {
    aside = file_;
    aside += ".damaged." + std::to_string(i);
  }
  std::filesystem::rename(file_, aside, ec);
  if (notice) {
    *notice = "notifications file " + file_.string() + " could not be read; " +
              (ec ? "left in place" : "moved to " + aside.string()) + " and started afresh";
  }
}

// Rewrites the whole record after each change. A failed write or rename shows only in unsaved_;
// the change itself stays in memory.
void FileNotifications::Save() {
  if (file_.empty()) return;
  ordered_json j;
  j["nextId"] = nextId_;
  j["channels"] = ordered_json::array();
  for (const auto& c : channels_) {
    j["channels"].push_back({{"id", c.id},
                             {"name", c.name},
                             {"importance", static_cast<int32_t>(c.importance)},
                             {"description", c.description}});
  }
  j["notifications"] = ordered_json::array();
  for (const auto& s : notifications_) {
    const Notification& n = s.notification;
    j["notifications"].push_back({{"id", s.id},
                                  {"channel", s.channelId},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"fireTime", IsoTime(n.fireTime)},
                                  {"smallIcon", n.smallIcon},
                                  {"largeIcon", n.largeIcon}});
  }
  // Written beside the file and renamed over it, so a crash leaves the old
  // record or the new one, never half of one.
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  {
    // The inner block closes the stream before the rename. A failed write returns from inside it,
    // with the old file untouched.
    std::ofstream out(tmp, std::ios::trunc);
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw out of the calling method.
    out << j.dump(2, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
      unsaved_ = true;
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file_, ec);
  unsaved_ = bool(ec);
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  // A channel registered again under the same id is replaced where it stands, so ids stay unique
  // and the order holds.
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

// The channel must be registered first: an unknown one gives 0 and stores nothing. Real ids start
// at 1, so 0 cannot be mistaken for one.
int32_t FileNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
  bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
  if (!known) return 0;
  const int32_t id = nextId_++;
  notifications_.push_back({id, channelId, notification});
  Save();
  return id;
}

// Drops the shown ones along with the pending. Channels and nextId_ stay.
void FileNotifications::CancelAllNotifications() {
  notifications_.clear();
  Save();
}

// The strict comparison here and the <= in Shown split the list without overlap: at its exact fire
// time a notification is already shown.
std::vector<ScheduledNotification> FileNotifications::Pending() const {
  const DateTime now = clock_.Now();
  std::vector<ScheduledNotification> out;
  for (const auto& s : notifications_) {
    if (s.notification.fireTime > now) out.push_back(s);
  }
  return out;
}

// Nothing marks a notification as shown; the answer is worked out from the clock at each call, so
// a clock set back makes it pending again.
std::vector<ScheduledNotification> FileNotifications::Shown() const {
  const DateTime now = clock_.Now();
  std::vector<ScheduledNotification> out;
  for (const auto& s : notifications_) {
    if (s.notification.fireTime <= now) out.push_back(s);
  }
  return out;
}

}  // namespace cove
