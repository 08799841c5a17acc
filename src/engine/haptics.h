// The haptics service: named vibration patterns and a global switch.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cove {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(const std::string& pattern) = 0;
  virtual void SetEnabled(bool on) = 0;
  virtual bool enabled() const = 0;
};

// The local implementation: a record of every pattern played while enabled,
// for a person or a test to read, handed on to a motor where the device has one.
class RecordingHaptics final : public Haptics {
 public:
  void Play(const std::string& pattern) override {
    if (!enabled_) return;
    played_.push_back(pattern);
    if (motor_) motor_(pattern);
  }
  // Null for none (the desktop has no motor; the page vibrates the phone).
  void SetMotor(std::function<void(const std::string&)> motor) { motor_ = std::move(motor); }
  void SetEnabled(bool on) override { enabled_ = on; }
  bool enabled() const override { return enabled_; }
  const std::vector<std::string>& played() const { return played_; }

 private:
  bool enabled_ = true;
  std::vector<std::string> played_;
  std::function<void(const std::string&)> motor_;
};

}  // namespace cove
