// The wheel's introduction window of the level-up queue.
#include "rewards/window_unlock_wheel.h"

#include "core/island.h"
#include "engine/scene.h"

namespace cove {

Island& WindowUnlockWheel::Store() const { return Island::Instance(scene()); }

void WindowUnlockWheel::Open(const EventArgs& args) {
  if (Store().Level() != minLevel) {
    // Skipping still goes through Close, because that is what hands the turn to the next window:
    // with minLevel 2, a player at level 3 passes straight on.
    Close();
    return;
  }
  WindowBase::Open(args);
}

void WindowUnlockWheel::Close() {
  WindowBase::Close();
  NextInQueue();
}

void WindowUnlockWheel::Describe(Fields& f) const {
  WindowBase::Describe(f);
  f.Add("minLevel", minLevel);
}

}  // namespace cove
