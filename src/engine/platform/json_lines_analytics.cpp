// Analytics as JSON lines in the data folder.
#include "engine/platform/json_lines_analytics.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/local_clock.h"

namespace cove {

namespace {

using ordered_json = nlohmann::ordered_json;

// The JSON type follows whichever alternative the variant holds.
ordered_json ValueJson(const AnalyticsValue& v) {
  return std::visit([](const auto& x) { return ordered_json(x); }, v);
}

// Local time in ISO form, the form log readers expect.
std::string IsoTime(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return buf;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, const LocalClock* clock)
    : file_(std::move(file)), clock_(clock) {
  if (file_.empty()) return;
  std::error_code ec;
  // An error here is not looked at, because without the folder the probe below fails to open and
  // throws.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // Append mode creates a missing file and keeps the lines of earlier runs.
  std::ofstream probe(file_, std::ios::app);
  if (!probe) throw std::runtime_error("cannot open the analytics file " + file_.string() + " for writing");
}

// The callback runs before Init returns, and the flag is set first so that it already sees
// IsInitialized() as true.
void JsonLinesAnalytics::Init(std::function<void()> onInitComplete) {
  initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void JsonLinesAnalytics::ActivateApp() {
  ++activations_;
  ordered_json j;
  // Set first because ordered_json writes keys in insertion order; without a clock the key is left
  // out.
  if (std::string t = Now(); !t.empty()) j["time"] = t;
  j["type"] = "activate";
  Append(j.dump());
}

void JsonLinesAnalytics::LogAppEvent(const std::string& name, float valueToSum,
                                     const AnalyticsParameters& parameters) {
  // Kept in memory whether or not the write succeeds.
  events_.push_back({name, valueToSum, parameters});
  Append(EventLine(events_.back(), Now()));
}

std::string JsonLinesAnalytics::EventLine(const AnalyticsEvent& e, const std::string& time) {
  ordered_json j;
  if (!time.empty()) j["time"] = time;
  j["type"] = "event";
  j["name"] = e.name;
  j["valueToSum"] = e.valueToSum;
  // Starting from object() makes an event without parameters write {} instead of null.
  ordered_json params = ordered_json::object();
  for (const auto& [key, value] : e.parameters) params[key] = ValueJson(value);
  j["parameters"] = std::move(params);
  // Names come from the game, but a bad byte must not stop the log.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string JsonLinesAnalytics::Now() const { return clock_ ? IsoTime(clock_->Now()) : std::string(); }

// The new line joins the backlog before the file is opened, so a failed open keeps it too. With
// two lines left from earlier failures, the next call writes three, oldest first. An empty path
// returns before queuing, which keeps HasUnwrittenLines false.
void JsonLinesAnalytics::Append(std::string line) {
  if (file_.empty()) return;
  backlog_.push_back(std::move(line));
  std::ofstream out(file_, std::ios::app);
  if (!out) return;
  for (const auto& l : backlog_) out << l << '\n';
  // Pushes out buffered text so that a write error shows in the stream state before the backlog is
  // cleared.
  out.flush();
  // A failed write keeps its lines for the next try rather than losing them.
  if (out) backlog_.clear();
}

}  // namespace cove
