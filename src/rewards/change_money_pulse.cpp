// The money counter's pulse on "AddMoneyPulse".
#include "rewards/change_money_pulse.h"

#include "engine/effects.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace cove {

// Fires the "AddMoney" trigger on each kAddMoneyPulse event; Awake looks up the Animator unless
// one is already set, and Start subscribes Pulse.
void ChangeMoneyPulse::Awake() {
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

void ChangeMoneyPulse::Start() {
  EventManager::Subscribe(scene(), EventNames::kAddMoneyPulse, this, &ChangeMoneyPulse::Pulse);
}

void ChangeMoneyPulse::Pulse(const EventArgs&) {
  if (anim) anim->SetTrigger("AddMoney");
}

}  // namespace cove
