// WindowUpgradeWheel: the level-up queue's "Rewards Upgraded!" window, shown
// at the levels where a wheel's rewards step up. Its button slides the wheel
// panel in and glides the island view to the current island.
#pragma once

#include <vector>

#include "core/event_manager.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui/window_base.h"

namespace cove {

class Button;
class Island;
class RouletteRotation;
class ScrollManager;
class Text;
class WheelButton;

class WindowUpgradeWheel : public WindowBase {
 public:
  COVE_COMPONENT(WindowUpgradeWheel)

  static constexpr const char* kMessage = "Rewards Upgraded!";
  // Seconds between the queue running and the glide to the island.
  static constexpr float kCenterDelay = 0.5f;

  // Scene configuration.
  Ref<Text> text;
  Ref<Button> btn;
  std::vector<Ref<RouletteRotation>> wheels;
  Ref<ScrollManager> sm;

  // Run-time state: the opener received with the last "UpgradeWheel".
  Ref<WheelButton> wb;

  // The queue's turn: applies at a step level of any wheel in `wheels`.
  void Open(const EventArgs& args) override;
  void Close() override;
  // Slides in the panel of the first wheel stepping up at this level and
  // glides the island view to it.
  void OpenWheel();
  // The handler of "UpgradeWheel" {factor, opener}.
  void OnUpgradeWheel(const EventArgs& args);

  void Start() override;
  void OnDestroy() override;
  void Describe(Fields& f) const override;

 private:
  Island& Store() const;
  RouletteRotation* WheelAtLevel();
  Routine CenterView();

  bool subscribed_ = false;
  RoutineHandle center_;
};

}  // namespace cove
