// Faults of the game's own making (a sender and a receiver that disagree on
// an event's arguments) are only logged in play; here they fail the test
// that meets them, unless it catches them on purpose.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace cove::testing {

// For a session or a scene whose faults should all fail the test.
inline void FailOnFault(const std::string& line) { ADD_FAILURE() << "fault: " << line; }

class FaultWatch {
 public:
  FaultWatch() = default;
  FaultWatch(const FaultWatch&) = delete;
  FaultWatch& operator=(const FaultWatch&) = delete;

  // What a scene or a session hands its faults to; it must not outlive this watch.
  std::function<void(const std::string&)> Handler() {
    return [this](const std::string& line) {
      if (catching_) {
        caught_.push_back(line);
      } else {
        FailOnFault(line);
      }
    };
  }
  void Watch(Scene& scene) { scene.SetFaultHandler(Handler()); }

  // The faults met while `f` runs, which then fail nothing.
  std::vector<std::string> Catch(const std::function<void()>& f) {
    std::vector<std::string> outer = std::exchange(caught_, {});
    const bool wasCatching = std::exchange(catching_, true);
    f();
    catching_ = wasCatching;
    return std::exchange(caught_, std::move(outer));
  }

 private:
  bool catching_ = false;
  std::vector<std::string> caught_;
};

}  // namespace cove::testing
