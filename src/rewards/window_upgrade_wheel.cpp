// The wheel's "Rewards Upgraded!" window of the level-up queue.
#include "rewards/window_upgrade_wheel.h"

#include <algorithm>

#include "core/island.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "ui/interface_ierarchy.h"
#include "rewards/roulette_rotation.h"
#include "rewards/wheel_button.h"
#include "world/scroll_manager.h"

namespace cove {

Island& WindowUpgradeWheel::Store() const { return Island::Instance(scene()); }

void WindowUpgradeWheel::Start() {
  EventManager::Subscribe(scene(), EventNames::kUpgradeWheel, this, &WindowUpgradeWheel::OnUpgradeWheel);
  subscribed_ = true;
}

void WindowUpgradeWheel::OnDestroy() {
  if (subscribed_) EventManager::Unsubscribe(scene(), EventNames::kUpgradeWheel, this, &WindowUpgradeWheel::OnUpgradeWheel);
}

void WindowUpgradeWheel::OnUpgradeWheel(const EventArgs& args) {
  // Only the event's own two arguments; a longer array is another shape.
  if (args.size() > 2) return;
  // Anything but a panel opener leaves no opener to slide.
  const Ref<Component>* opener = ArgAt<Ref<Component>>(args, 1);
  if (args.size() < 2) return;
  wb = opener ? dynamic_cast<WheelButton*>(opener->get()) : nullptr;
}

RouletteRotation* WindowUpgradeWheel::WheelAtLevel() {
  const int32_t level = Store().Level();
  for (const auto& w : wheels) {
    if (w && std::find(w->levels.begin(), w->levels.end(), level) != w->levels.end()) return w.get();
  }
  return nullptr;
}

void WindowUpgradeWheel::Open(const EventArgs& args) {
  if (!WheelAtLevel()) {
    Close();
    return;
  }
  WindowBase::Open(args);
  if (btn) {
    btn->RemoveAllListeners();
    // Each action checks its target when pressed: the opener or the window
    // may be gone by then.
    Ref<WindowUpgradeWheel> self(this);
    // The wheel that steps up sends its own opener, which OpenWheel toggles
    // next: toggling it here as well would slide the panel in and straight
    // out again, and the button would open nothing.
    RouletteRotation* upgraded = WheelAtLevel();
    if (wb && wb.get() != upgraded->wb.get()) {
      Ref<WheelButton> opener = wb;
      btn->AddListener([opener] {
        if (opener) opener->WheelSwitch();
      });
    }
    btn->AddListener([self] {
      if (self) self->OpenWheel();
    });
    btn->AddListener([self] {
      if (self) self->Close();
    });
  }
  if (text) text->text = kMessage;
}

void WindowUpgradeWheel::Close() {
  WindowBase::Close();
  NextInQueue();
}

void WindowUpgradeWheel::OpenWheel() {
  RouletteRotation* wheel = WheelAtLevel();
  if (!wheel) return;
  if (auto* opener = dynamic_cast<WheelButton*>(wheel->wb.get())) opener->WheelSwitch();
  // One glide at a time from this window.
  if (center_) StopRoutine(center_);
  center_ = StartRoutine(CenterView());
}

Routine WindowUpgradeWheel::CenterView() {
  // Without a queue above the window there is no run to wait for. The
  // condition is read at once: the button closes this window right after,
  // and as the queue's last window that sets Done before the next frame,
  // which would hold the glide back until some later level-up.
  Ref<InterfaceIerarchy> queue(ParentQueue());
  auto done = [queue] { return queue && queue->Done(); };
  if (done()) co_await WaitWhile(done);
  co_await WaitSeconds(kCenterDelay);
  if (sm) sm->Center();
}

void WindowUpgradeWheel::Describe(Fields& f) const {
  WindowBase::Describe(f);
  f.Add("wb", wb ? wb->gameObject().name() : std::string("(none)"));
}

}  // namespace cove
