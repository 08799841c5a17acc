// ChangeMoneyPulse: plays the money counter's pulse animation when
// "AddMoneyPulse" arrives on the event bus.
#pragma once

#include "core/event_manager.h"
#include "engine/component.h"
#include "engine/ref.h"

namespace cove {

class Animator;

class ChangeMoneyPulse : public Component {
 public:
  COVE_COMPONENT(ChangeMoneyPulse)

  // This object's animation controller, taken when created.
  Ref<Animator> anim;

  // Handler of "AddMoneyPulse"; the arguments are ignored.
  void Pulse(const EventArgs& args);

  void Awake() override;
  void Start() override;
};

}  // namespace cove
