// The "Rewards Upgraded!" popup.
#include "rewards/upgrade_wheel_window.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "rewards/wheel_button.h"

namespace cove {

void UpgradeWheelWindow::OnEnable() {
  EventManager::Subscribe(scene(), EventNames::kUpgradeWheel, this, &UpgradeWheelWindow::Open);
}

void UpgradeWheelWindow::OnDisable() {
  EventManager::Unsubscribe(scene(), EventNames::kUpgradeWheel, this, &UpgradeWheelWindow::Open);
}

void UpgradeWheelWindow::Open(const EventArgs& args) {
  // Only the event's own two arguments open it; a longer array is another shape.
  if (args.size() > 2) return;
  // Read first, so that a missing opener is reported.
  const Ref<Component>* sent = ArgAt<Ref<Component>>(args, 1);
  if (args.size() < 2) return;
  if (child) child->SetActive(true);
  if (fade) fade->SetActive(true);
  if (btn) {
    btn->RemoveAllListeners();
    // A second argument that is no panel opener leaves only the closing.
    Ref<WheelButton> opener(sent ? dynamic_cast<WheelButton*>(sent->get()) : nullptr);
    btn->AddListener([opener] {
      if (opener) opener->WheelSwitch();
    });
    Ref<UpgradeWheelWindow> self(this);
    btn->AddListener([self] {
      if (self) self->Close();
    });
  }
  if (text) text->text = kMessage;
}

void UpgradeWheelWindow::Close() {
  if (child) child->SetActive(false);
  if (fade) fade->SetActive(false);
}

}  // namespace cove
