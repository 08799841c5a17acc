// The analytics service the game calls: initialisation, app activation (an
// app launch) and named app events with a value to sum and parameters kept
// in the order they were added. Also the in-memory service tests use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cove {

using AnalyticsValue = std::variant<int32_t, std::string, bool, double>;
// Insertion order is part of what the game hands over, so a list, not a map.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string name;
  float valueToSum = 0;
  AnalyticsParameters parameters;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // onInitComplete (may be empty) runs once the service is initialised, at
  // once when it already is.
  virtual void Init(std::function<void()> onInitComplete = {}) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, float valueToSum,
                           const AnalyticsParameters& parameters) = 0;
};

// Keeps everything in memory. With deferInit set, Init leaves the service
// uninitialised until FinishInit(), as a slow device service would.
class MemoryAnalytics final : public AnalyticsService {
 public:
  void Init(std::function<void()> onInitComplete = {}) override {
    ++initCalls_;
    if (onInitComplete) pending_.push_back(std::move(onInitComplete));
    if (!deferInit) FinishInit();
  }
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override { ++activations_; }
  void LogAppEvent(const std::string& name, float valueToSum,
                   const AnalyticsParameters& parameters) override {
    events_.push_back({name, valueToSum, parameters});
  }

  void FinishInit() {
    initialized_ = true;
    auto done = std::move(pending_);
    pending_.clear();
    for (auto& f : done) f();
  }

  bool deferInit = false;
  int initCalls() const { return initCalls_; }
  int activations() const { return activations_; }
  const std::vector<AnalyticsEvent>& events() const { return events_; }

 private:
  bool initialized_ = false;
  int initCalls_ = 0;
  int activations_ = 0;
  std::vector<std::function<void()>> pending_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace cove
