// The local analytics service: every app activation and app event becomes one
// JSON line appended to a file in the player's data folder, and is kept in
// memory for tools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics_service.h"

namespace cove {

class LocalClock;

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Appends to `file`, creating its folder and the file if needed; an empty
  // path keeps everything in memory only. With a clock, each line carries its
  // local time. Throws std::runtime_error with a readable message when the
  // file cannot be opened for appending.
  explicit JsonLinesAnalytics(std::filesystem::path file, const LocalClock* clock = nullptr);

  // Initialisation is immediate: there is no remote side to wait for.
  void Init(std::function<void()> onInitComplete = {}) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, float valueToSum,
                   const AnalyticsParameters& parameters) override;

  // Events and activations of this run.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  int activations() const { return activations_; }
  const std::filesystem::path& filePath() const { return file_; }
  // True while some lines could not be written; they are tried again with the next line.
  bool HasUnwrittenLines() const { return !backlog_.empty(); }

  // The line an event is written as: {"type":"event","name":...,"valueToSum":...,
  // "parameters":{...in insertion order}} with "time" first when known.
  static std::string EventLine(const AnalyticsEvent& e, const std::string& time = {});

 private:
  void Append(std::string line);
  std::string Now() const;

  std::filesystem::path file_;
  const LocalClock* clock_;
  bool initialized_ = false;
  int activations_ = 0;
  std::vector<AnalyticsEvent> events_;
  std::vector<std::string> backlog_;
};

}  // namespace cove
