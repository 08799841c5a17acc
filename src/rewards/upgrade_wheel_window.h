// UpgradeWheelWindow: the simple "Rewards Upgraded!" popup that a wheel's
// "UpgradeWheel" event opens directly; its button slides that wheel's panel
// in and closes the popup.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "ui/i_interface_window.h"

namespace cove {

class Button;
class GameObject;
class Text;

class UpgradeWheelWindow : public Component, public IInterfaceWindow {
 public:
  COVE_COMPONENT(UpgradeWheelWindow)

  static constexpr const char* kMessage = "Rewards Upgraded!";

  // Scene configuration: `child` and `fade` are shown while open.
  Ref<GameObject> child;
  Ref<GameObject> fade;
  Ref<Text> text;
  Ref<Button> btn;

  // The handler of "UpgradeWheel" {factor, opener}; other arguments are ignored.
  void Open(const EventArgs& args) override;
  // Also reached from the button.
  void Close() override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cove
