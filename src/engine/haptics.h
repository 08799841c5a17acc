// The haptics service: named vibration patterns and a global switch.
#pragma once

#include <string>
#include <vector>

namespace cove {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(const std::string& pattern) = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
};

// The local implementation: no motor, but a record of every pattern played
// while enabled, for a person or a test to read.
class RecordingHaptics final : public Haptics {
 public:
  void Play(const std::string& pattern) override {
    if (enabled_) played_.push_back(pattern);
  }
  void SetEnabled(bool on) override { enabled_ = on; }
  bool enabled() const override { return enabled_; }
  const std::vector<std::string>& played() const { return played_; }

 private:
  bool enabled_ = true;
  std::vector<std::string> played_;
};

}  // namespace cove
